// The views of the sides panel besides the sides table: the corners'
// coordinates and the diagonal tree. The tree lists under each side the
// diagonals from the side's first corner, so that every diagonal of the room
// appears once; a side's diagonals are made only when the side is opened.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/mainform.h"
#include "app/messagetables.h"
#include "basedraw/outlinetools.h"
#include "platform/numbers.h"

namespace {

// Above this many diagonal places the tree is built under the wait box.
constexpr int kTreeWaitThreshold = 40;

}  // namespace

// The " : 12.5" suffix that LineNameOfText later finds by its colon to recover the line's name.
std::string LineLengthPart(const CLine& line) { return " : " + vx::FormatFloat(line.Length); }

std::string LineCorrectionPart(const CLine& line) {
  // A line drawn at its measured length shows no correction; otherwise the built length follows
  // with the signed error, the plus sign written only for a positive error.
  if (std::fabs(line.ErrorPercent) <= 1e-12) return {};
  // A rounded error of -0.004 reads 0, not -0.
  const double shown = vx::RoundTo(line.ErrorPercent, -2) + 0.0;
  return " => " + vx::FormatFloat(line.CalcLength) + " (" + (line.ErrorPercent > 0 ? "+" : "") +
         vx::FormatFloat(shown) + ")";
}

// The name is taken from before the space that precedes the colon, so "AB : 12.5" gives colon 3
// and substr(0, 2) == "AB". Text without a colon is returned whole, and hadColon reports whether a
// length was shown.
std::string LineNameOfText(const std::string& text, bool* hadColon) {
  const std::size_t colon = text.find(':');
  if (hadColon) *hadColon = colon != std::string::npos;
  if (colon == std::string::npos) return text;
  return text.substr(0, colon >= 1 ? colon - 1 : 0);
}

// Unlike BuildDiagonalTree, which adds only the length, a refreshed node also gets the correction
// part.
std::string LineTextNow(const std::string& name, const CLine* line) {
  if (!line || line->IsNotMeasured()) return name;
  return name + LineLengthPart(*line) + LineCorrectionPart(*line);
}

// Without allLines, a side lists only the diagonals from its first corner to corners after its
// second. With corners A to E: AB gives AC and AD (AE is skipped), BC gives BD and BE, CD gives
// CE, and DE gives none. That is 5 diagonals, which equals n(n-3)/2.
std::vector<std::string> SideDiagonalTexts(const CLine& side, const CPointArray& corners, const CLineIndex& lines,
                                           bool allLines) {
  std::vector<std::string> texts;
  const int n = corners.Count();
  const int first = allLines ? 0 : corners.IndexOfName(side.Point2) + 1;
  // If the second corner is not found, IndexOfName's result plus one is not positive, so nothing
  // is listed.
  if (!allLines && first <= 0) return texts;
  // By its corners: a side may carry its name the other way round (BA).
  const std::string sideName = side.Point1 + side.Point2;
  for (int i = first; i < n; ++i) {
    // From A the last corner is reached by the closing side, not a diagonal.
    if (!allLines && sideName == "AB" && i == n - 1) continue;
    const std::string& corner = corners.GetPoint(i)->Name;
    if (corner == side.Point1) continue;
    const std::string name = side.Point1 + corner;
    if (name == sideName) continue;
    const CLine* line = lines.Find(name);
    // A line with a zero length, or one not yet measured, shows its bare name, so TVSLineChange
    // leaves the length entry empty.
    if (line && line->Length != 0 && !line->IsNotMeasured()) texts.push_back(name + LineLengthPart(*line) + LineCorrectionPart(*line));
    else texts.push_back(name);
  }
  return texts;
}

void TfmMain::ConnectLinesViews() {
  PCLines.OnChange = [this] { PCLinesChange(); };
  TVSLine.OnExpanding = [this](vx::TreeNode& node, bool&) { TVSLineExpanding(node); };
  TVSLine.OnCollapsed = [this](vx::TreeNode& node) { TVSLineCollapsed(node); };
  TVSLine.OnChange = [this](vx::TreeNode* node) { TVSLineChange(node); };
  TVSLine.OnClick = [this] { TVSLineClick(); };
  cxBFullExpand.OnClick = [this] { cxBFullExpandClick(); };
  cxBFullCollapse.OnClick = [this] { cxBFullCollapseClick(); };
  EAngle.OnKeyPress = [this](std::string& key) { EAngleKeyPress(key); };
  cxBApplyAngle.OnClick = [this] { cxBApplyAngleClick(); };
  cxB45G.OnClick = [this] { cxB45GClick(); };
  cxB90G.OnClick = [this] { cxB90GClick(); };
  cxB180G.OnClick = [this] { cxB180GClick(); };
  dxBBRotate.OnClick = [this] { dxBBRotateClick(); };
  dxBBShags.OnClick = [this] { dxBBShagsClick(); };
  dxBBuildByCircle.OnClick = [this] { dxBBuildByCircleClick(); };
  dxBBuildByPolCircle.OnClick = [this] { dxBBuildByPolCircleClick(); };
  ConnectEllipseEdits();
  // The angle controls start disabled.
  for (vx::Control* c : std::initializer_list<vx::Control*>{&EAngle, &cxBApplyAngle, &cxB45G, &cxB90G, &cxB180G})
    c->SetEnabled(false);
}

void TfmMain::FillCoordinatesGrid() {
  cxLVCoords.SetColumn(0, TextAngle);
  std::vector<std::vector<std::string>> rows;
  for (const CPoint* v : *BasePoints) {
    if (v->IsNotCalculated()) rows.push_back({v->Name, "", ""});
    else rows.push_back({v->Name, vx::FormatFloat(vx::RoundTo(v->X, -2)), vx::FormatFloat(vx::RoundTo(v->Y, -2))});
  }
  // With no corners, one blank row is still shown.
  if (rows.empty()) rows.push_back({"", "", ""});
  cxLVCoords.SetRows(std::move(rows));
}

void TfmMain::BuildDiagonalTree() {
  if (!Lines || Lines->Count() == 0) return;
  ShowConstructionError();
  const int n = BasePoints->Count();
  TVSLine.BeginUpdate();
  TVSLine.Clear();
  // The box is counted in diagonal places: n = 9 gives 54 and waits, while n = 8 gives 40 and does
  // not.
  const bool wait = ViewProcessGreateListDiagonal && n * (n - 3) > kTreeWaitThreshold;
  if (wait) {
    fmProgressBar->SetCaption(GetMessageText(MessageCaptions.get(), kCaptionWait));
    fmProgressBar->cxLComment.SetCaption(TextGenTreeViewDiagon);
    fmProgressBar->Begin(n * (n - 3));
  }
  // A damaged list may hold fewer lines than corners.
  for (int i = 0; i < n && i < Lines->Count(); ++i) {
    // Paced as the builder's box is: a repaint of its own every ten sides
    // cost more than the tree.
    if (wait && i % 10 == 0 && i > 0) fmProgressBar->Steps(10 * (n - 3));
    const CLine* side = Lines->GetLine(i);
    std::string text = side->Name;
    if (side->Length != 0 && !side->IsNotMeasured()) text += LineLengthPart(*side);
    vx::TreeNode* node = TVSLine.Add(std::move(text));
    // The empty child only makes the node openable. Only sides 0 to n-3 have diagonals under the
    // default rule, which matches the AB/BC/CD split in SideDiagonalTexts.
    if (AllLineInTreView || (i < n - 2 && n > 3)) node->AddChild({});
  }
  if (ViewProcessGreateListDiagonal && wait) fmProgressBar->End();
  TVSLine.EndUpdate();
  if (n > 0 && TVSLine.Count() > 0) TVSLine.SetSelected(TVSLine.First());
}

void TfmMain::TVSLineExpanding(vx::TreeNode& node) {
  // Children are rebuilt from the current lines on every expansion. A side whose name is not found
  // keeps no children at all, not even the placeholder.
  node.DeleteChildren();
  if (!Lines) return;
  std::optional<CLineIndex> own;
  // During a full expand every node shares one index; otherwise a single expansion builds its own.
  const CLineIndex& index = TreeLineIndex ? *TreeLineIndex : own.emplace(*Lines);
  const CLine* side = index.Find(LineNameOfText(node.Text(), nullptr));
  if (!side) return;
  for (std::string& text : SideDiagonalTexts(*side, *BasePoints, index, AllLineInTreView)) node.AddChild(std::move(text));
}

void TfmMain::TVSLineCollapsed(vx::TreeNode& node) {
  node.DeleteChildren();
  // The placeholder is put back so the node can be opened again.
  node.AddChild({});
}

void TfmMain::UpdateDiagonalTree(bool moveOn) {
  if (!Lines) return;
  if (BaseBuilt) ShowConstructionError();
  const CLineIndex index(*Lines);
  for (vx::TreeNode* node = TVSLine.First(); node; node = node->Next()) {
    // Placeholders under closed sides keep their empty text.
    if (node->Text().empty()) continue;
    const std::string name = LineNameOfText(node->Text(), nullptr);
    // Each node's text is rebuilt from its name, so lengths and corrections follow the current
    // lines.
    node->SetText(LineTextNow(name, index.Find(name)));
  }
  if (!moveOn) return;
  // After a name was typed, the entry is cleared for the next name instead of moving the
  // selection.
  if (LineNameEdited) {
    {
      FlagScope guard(TrackLineNameEdits, false);
      ENameLine.SetText({});
    }
    ENameLine.SetFocus();
    ELenLine.SetText({});
    return;
  }
  vx::TreeNode* selected = TVSLine.Selected();
  if (!selected) return;
  vx::TreeNode* next = selected->NextSibling();
  // At the last diagonal under a side, the selection moves on to the next side.
  if (!next && selected->Parent()) next = selected->Parent()->NextSibling();
  if (next) TVSLine.SetSelected(next);
}

void TfmMain::TVSLineChange(vx::TreeNode* node) {
  if (!node) return;
  bool hadColon = false;
  const std::string name = LineNameOfText(node->Text(), &hadColon);
  {
    FlagScope guard(TrackLineNameEdits, false);
    ENameLine.SetText(name);
  }
  // A length is looked up only when the node showed one, meaning its text had a colon.
  const CLine* line = hadColon && Lines ? Lines->FindByName(name) : nullptr;
  ELenLine.SetText(line && !line->IsNotMeasured() ? vx::FormatFloat(line->Length) : std::string());
}

void TfmMain::TVSLineClick() {
  ELenLine.SetFocus();
  // The next entry is taken from the tree, not from a typed name.
  LineNameEdited = false;
}

void TfmMain::cxBFullExpandClick() {
  if (!Lines) return;
  const CLineIndex index(*Lines);
  // The destructor of Unshare clears TreeLineIndex on every exit, including an exception, so the
  // pointer never outlives the local index.
  TreeLineIndex = &index;
  struct Unshare {
    const CLineIndex*& shared;
    ~Unshare() { shared = nullptr; }
  } unshare{TreeLineIndex};
  TVSLine.FullExpand();
}

void TfmMain::cxBFullCollapseClick() { TVSLine.FullCollapse(); }

void TfmMain::PCLinesChange() {
  switch (PCLines.ActivePageIndex()) {
    case kLinesTablePage:
      // TableView is used by the build commands to choose which page to show after a rebuild.
      TableView = true;
      FillLinesGrid();
      break;
    case kLinesTreePage: TableView = false; break;
    default: break;
  }
  RefreshShownCornerPage();
}

bool TfmMain::RefreshShownCornerPage() {
  switch (PCLines.ActivePageIndex()) {
    // True only here: UpdateDiagonalTree has already refreshed the error label when the drawing is
    // built, so ShowBaseDrawing need not do it again.
    case kLinesTreePage: UpdateDiagonalTree(false); return true;
    case kCoordinatesPage: FillCoordinatesGrid(); return false;
    case kAnglesPage: RefreshAngleGrid(); return false;
    default: return false;
  }
}
