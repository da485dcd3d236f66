// The two polygon tools of the forms tab: a hole measured like a room, its
// sides and diagonals typed into a tree, and the outline of another ceiling
// file placed as a hole.
#include <string>

#include "app/mainform.h"
#include "app/messagetables.h"
#include "forms/formeditors.h"
#include "model/helpers.h"
#include "model/line.h"
#include "platform/numbers.h"
#include "storage/documentfiles.h"

namespace {

// Shown by OpenPolygonFile when ReadOutlineFromCeilingFile fails, after which the tools are reset.
constexpr int kMessageFileNotBuilt = 80;
// Shown when a typed diagonal names a corner outside the polygon; the missing corner's name goes
// along with the message.
constexpr int kMessageCornerMissing = 93;
// A count below this in the polygon's count editor is ignored, and the polygon and its lines stay
// as they were.
constexpr int kLeastPolygonCorners = 3;
// Separates a line's name from its length in a tree node's text, as in "AB : 2.5"; NodeLineName
// splits on it, while TVLinesByPolygonChange looks for ':' alone.
constexpr const char* kLengthMark = " : ";

// The line name a node shows: its text before " : ", or the whole text.
std::string NodeLineName(const std::string& text) {
  // A placeholder child has empty text and no mark, so it yields an empty name.
  const std::size_t at = text.find(kLengthMark);
  return at == std::string::npos ? text : text.substr(0, at);
}

// Both 0 and kNoValue count as unmeasured; sides made by cxSECountPointByPolygonPropertiesChange
// start at kNoValue.
bool Measured(const CLine* line) { return line && line->Length != 0 && line->Length != vx::kNoValue; }

// The number an editor holds, or 0 when it holds none; the check speaks.
double EditorNumber(const vx::Edit& edit) {
  // An empty or half-typed editor reads as 0, so the file preview is still placed while the user
  // types.
  double value = 0;
  return vx::TryParseFloat(edit.Text(), value) ? value : 0;
}

}  // namespace

// Called from ConnectForms. It builds the rows of the polygon page and the file page, and it wires
// Enter so that it moves focus along each page.
void TfmMain::ConnectPolygonForms() {
  EditorRow(pnPointByPolygon, LPointByPolygon, cxCBPointByPolygon);
  EditorRow(pnCountPointByPolygon, LCountPointByPolygon, cxSECountPointByPolygon);
  EditorRow(pnL1ByPolygon, LL1ByPolygon, dxEL1ByPolygon);
  EditorRow(pnL2ByPolygon, LL2ByPolygon, dxEL2ByPolygon);
  EditorRow(pnL3ByPolygon, LL3ByPolygon, dxEL3ByPolygon);
  // Only a stored form brings a second anchor; it is kept as it came.
  cxCBPointByPolygon2.SetVisible(false);
  // The length editors fill the line name from the node selected in the tree, so it is not typed
  // by hand.
  cxCBPointByPolygon2.SetEnabled(false);
  ENameLineByPolygon.SetEnabled(false);
  ENameLineByPolygon.Width = 60;
  ELenLineByPolygon.Stretch = 1;
  pnLineByPolygon.Add({&ENameLineByPolygon, &ELenLineByPolygon, &cxBApplyByPolygon});
  TVLinesByPolygon.Height = 160;
  tsOptionPolygon.Add({&pnPointByPolygon, &cxCBPointByPolygon2, &pnCountPointByPolygon, &pnL1ByPolygon,
                       &pnL2ByPolygon, &pnL3ByPolygon, &TVLinesByPolygon, &pnLineByPolygon});
  EditorRow(pnNameP1, LNameP1, cxCBNameP1);
  EditorRow(pnNameP2, LNameP2, cxCBNameP2);
  EditorRow(pnTEL1, LTEL1, cxTEL1Raznost);
  EditorRow(pnTEL2, LTEL2, cxTEL2Raznost);
  EditorRow(pnTEL3, LTEL3, cxTEL3Raznost);
  tsOptionFile.Add({&pnNameP1, &pnNameP2, &pnTEL1, &pnTEL2, &pnTEL3});

  // Both buttons run the polygon tool; they stay separate entries that ResetFormTools releases.
  dxBCutPolygon.OnClick = [this] { dxBBPolygonUserClick(); };
  dxBBPolygonUser.OnClick = [this] { dxBBPolygonUserClick(); };
  dxBPolygonFile.OnClick = [this] { dxBPolygonFileClick(); };

  // Enter moves on along the polygon's editors, the last into the tree's
  // length editor.
  auto moveOn = [](vx::Control& to) {
    return [&to](std::string& key) {
      if (key != "\r") return;
      to.SetFocus();
      key.clear();
    };
  };
  cxCBPointByPolygon.OnKeyPress = moveOn(cxSECountPointByPolygon);
  cxCBPointByPolygon2.OnKeyPress = moveOn(cxSECountPointByPolygon);
  cxSECountPointByPolygon.OnKeyPress = [this, moveOn](std::string& key) {
    // Digits, backspace and Enter pass and anything else is cleared; a cleared key is not "\r", so
    // moveOn then does nothing.
    if (key != "\r" && key != "\b" && !(key.size() == 1 && key[0] >= '0' && key[0] <= '9')) key.clear();
    moveOn(dxEL1ByPolygon)(key);
  };
  // Each change of count rebuilds the polygon from unmeasured sides, so typed lengths are lost.
  cxSECountPointByPolygon.OnChange = [this] { cxSECountPointByPolygonPropertiesChange(); };
  // Each editor's Enter focuses the next one; L3 hands on to the length editor under the tree.
  const std::pair<vx::Edit*, vx::Control*> numbers[] = {{&dxEL1ByPolygon, &dxEL2ByPolygon},
                                                        {&dxEL2ByPolygon, &dxEL3ByPolygon},
                                                        {&dxEL3ByPolygon, &ELenLineByPolygon}};
  for (const auto& [edit, next] : numbers) {
    // The structured bindings are copied by init-captures, because C++17 lambdas cannot capture
    // structured bindings directly.
    edit->OnKeyPress = [this, edit = edit, next = next](std::string& key) {
      if (key == "\r") {
        next->SetFocus();
        key.clear();
        return;
      }
      FilterLengthKey(key, edit->Text());
    };
  }
  ELenLineByPolygon.OnKeyPress = [this](std::string& key) {
    if (key == "\r") {
      // The key is cleared before the apply runs, so the editor never receives the Enter.
      key.clear();
      cxBApplyByPolygonClick();
      return;
    }
    FilterLengthKey(key, ELenLineByPolygon.Text());
  };
  cxBApplyByPolygon.OnClick = [this] { cxBApplyByPolygonClick(); };
  TVLinesByPolygon.OnChange = [this](vx::TreeNode* node) { TVLinesByPolygonChange(node); };
  TVLinesByPolygon.OnClick = [this] { ELenLineByPolygon.SetFocus(); };
  TVLinesByPolygon.OnExpanding = [this](vx::TreeNode& node, bool&) { TVLinesByPolygonExpanding(node); };
  TVLinesByPolygon.OnCollapsed = [this](vx::TreeNode& node) { TVLinesByPolygonCollapsed(node); };

  // Every anchor and offset editor on the file page re-validates the placed drawing through the
  // same handler.
  for (vx::ComboBox* combo : {&cxCBNameP1, &cxCBNameP2}) combo->OnChange = [this] { cxCBNameP1PropertiesChange(); };
  for (vx::Edit* edit : {&cxTEL1Raznost, &cxTEL2Raznost, &cxTEL3Raznost})
    edit->OnChange = [this] { cxCBNameP1PropertiesChange(); };
  cxCBNameP1.OnKeyPress = moveOn(cxCBNameP1);
  cxCBNameP2.OnKeyPress = moveOn(cxTEL1Raznost);
  cxTEL1Raznost.OnKeyPress = [this](std::string& key) {
    if (key == "\r") {
      // Enter moves on to L2 only when L3 is enabled; otherwise focus stays in L1.
      if (cxTEL3Raznost.Enabled()) cxTEL2Raznost.SetFocus();
      key.clear();
      return;
    }
    FilterLengthKey(key, cxTEL1Raznost.Text());
  };
  cxTEL2Raznost.OnKeyPress = [this](std::string& key) {
    if (key == "\r") {
      cxTEL3Raznost.SetFocus();
      key.clear();
      return;
    }
    FilterLengthKey(key, cxTEL2Raznost.Text());
  };
  cxTEL3Raznost.OnKeyPress = [this](std::string& key) {
    // Enter in the last editor is swallowed and focus stays there.
    if (key == "\r") key.clear();
    else FilterLengthKey(key, cxTEL3Raznost.Text());
  };
}

// byMeasures chooses the page to read from. The measures page sets the anchors, count, offsets and
// a copy of the lines. The file page sets the anchors, offsets and a copy of the source outline.
// Fields a page does not write keep what f already held.
void TfmMain::ReadPolygonEditors(bool byMeasures, CFigure& f) {
  if (byMeasures) {
    f.Name = cxCBPointByPolygon.Text();
    f.OffsetVariant = cxRGTypeOtstup.ItemIndex() == 1 ? 1 : 0;
    // A second anchor only ever comes with a stored form; it stays.
    f.Name2 = cxCBPointByPolygon2.Text();
    int count = 0;
    vx::TryParseInt(cxSECountPointByPolygon.Text(), count);
    f.Count = count;
    f.L1 = ParseNumber(dxEL1ByPolygon.Text());
    f.L2 = ParseNumber(dxEL2ByPolygon.Text());
    f.L3 = ParseNumber(dxEL3ByPolygon.Text());
    // This is a deep copy: later edits to FormPolygonLines reach a stored form only through the
    // explicit copy in cxBApplyByPolygonClick.
    f.Lines = FormPolygonLines ? std::make_unique<CLineArray>() : nullptr;
    if (FormPolygonLines)
      for (const CLine* line : *FormPolygonLines) f.Lines->Add(std::make_unique<CLine>(*line));
    return;
  }
  f.Name = cxCBNameP1.Text();
  f.Name2 = cxCBNameP2.Text();
  f.L1 = EditorNumber(cxTEL1Raznost);
  f.L2 = EditorNumber(cxTEL2Raznost);
  f.L3 = EditorNumber(cxTEL3Raznost);
  // The stored points are the unplaced source outline, not the preview that ApplyPolygonFromFile
  // moved onto the contour.
  f.Points = FormPolygonSource ? std::make_unique<CPointArray>(*FormPolygonSource) : nullptr;
}

// Returns a copy of the base corners with the figures up to index applied, which is the contour a
// form at that index is anchored on.
std::unique_ptr<CPointArray> TfmMain::ContourBefore(int index) const {
  // Corners not yet placed are no place for a form.
  if (!BaseBuilt) return std::make_unique<CPointArray>();
  auto before = std::make_unique<CPointArray>(*BasePoints);
  // ApplyFigures fills these totals, but here they are discarded; only the resulting corners are
  // returned.
  double curveOutline = 0;
  double curveHoles = 0;
  int curvePoints = 0;
  COptionPointArray levelLines;
  before->ApplyFigures(*Figures, index, curveOutline, curveHoles, curvePoints, levelLines, nullptr);
  return before;
}

// --- the drawing from another ceiling file

void TfmMain::OpenPolygonFile() {
  vx::FileDialogRequest request;
  request.Filter = kOpenFilter;
  const std::optional<std::string> chosen = services_.OpenFileDialog(request);
  // A cancelled dialog releases the file tool, so no tool is left pressed without a drawing.
  if (!chosen) {
    ResetFormTools();
    return;
  }
  auto drawing = std::make_unique<CPointArray>();
  bool read = false;
  {
    // The busy indicator covers only the read.
    vx::BusyScope busy(services_);
    read = ReadOutlineFromCeilingFile(*chosen, *drawing);
  }
  if (!read) {
    ShowMessage(kMessageFileNotBuilt, kCaptionError, vx::kMbOk | vx::kMbIconStop);
    ResetFormTools();
    return;
  }
  // The form keeps the outline only: holes of the other ceiling are no part
  // of what is stored, so the preview shows none either.
  drawing->Holes = std::make_unique<COptionPointArray>();
  // FormPolygon must be set before FillAnchorPointCombos, which lists its corner names into the
  // second combo.
  FormPolygon = std::move(drawing);
  FillAnchorPointCombos();
  // The source is copied before placing, so PlaceFilePreview can always start again from the
  // unmoved outline.
  FormPolygonSource = std::make_unique<CPointArray>(*FormPolygon);
  // With no built base, the drawing stays where the file put it.
  if (BaseBuilt)
    Contour->ApplyPolygonFromFile(cxCBNameP1.Text(), cxCBNameP2.Text(), EditorNumber(cxTEL1Raznost),
                                  EditorNumber(cxTEL2Raznost), EditorNumber(cxTEL3Raznost), *FormPolygon, true, true);
  Chart2.Invalidate();
}

// The first combo offers the contour's corners and the second the drawing's; with no drawing the
// second list is empty.
void TfmMain::FillAnchorPointCombos() {
  std::vector<std::string> outline;
  for (const CPoint* v : *Contour) outline.push_back(v->Name);
  cxCBNameP1.SetItems(std::move(outline));
  std::vector<std::string> drawing;
  if (FormPolygon)
    for (const CPoint* v : *FormPolygon) drawing.push_back(v->Name);
  cxCBNameP2.SetItems(std::move(drawing));
}

void TfmMain::cxCBNameP1PropertiesChange() {
  // LoadFileForm turns AnchorEditsLive off, so filling five editors does not validate five times;
  // edits also count only while the file tool is pressed.
  if (!AnchorEditsLive || !dxBPolygonFile.Down()) return;
  ValidatePolygonFromFile(false);
  Chart2.Invalidate();
}

void TfmMain::PlaceFilePreview() {
  if (!FormPolygonSource) return;
  // A fresh copy each time keeps placements from piling onto the previous one.
  FormPolygon = std::make_unique<CPointArray>(*FormPolygonSource);
  FormPolygon->RenameFrom(-1);
  if (BaseBuilt)
    Contour->ApplyPolygonFromFile(cxCBNameP1.Text(), cxCBNameP2.Text(), EditorNumber(cxTEL1Raznost),
                                  EditorNumber(cxTEL2Raznost), EditorNumber(cxTEL3Raznost), *FormPolygon, true, true);
}

// The editors are filled quietly and the source is set, then the preview is placed with those
// editor values, and only then are the combos filled from the placed drawing.
void TfmMain::LoadFileForm(const CFigure& f) {
  {
    FlagScope quiet(AnchorEditsLive, false);
    cxCBNameP1.SetText(f.Name);
    cxCBNameP2.SetText(f.Name2);
    cxTEL1Raznost.SetText(vx::FormatFloat(f.L1));
    cxTEL2Raznost.SetText(vx::FormatFloat(f.L2));
    cxTEL3Raznost.SetText(vx::FormatFloat(f.L3));
  }
  // A copy is taken, so RenameFrom leaves the figure's own points untouched.
  FormPolygonSource = f.Points ? std::make_unique<CPointArray>(*f.Points) : nullptr;
  if (FormPolygonSource) FormPolygonSource->RenameFrom(-1);
  PlaceFilePreview();
  FillAnchorPointCombos();
}

// True only when the editors still show the selected file form unchanged. Numbers are compared as
// texts formatted by the same FormatFloat, so an L1 of 1.5 matches only if the editor reads
// exactly what FormatFloat(1.5) gives.
bool TfmMain::SelectedFileFormInEditors() const {
  const int index = cxListView1.ItemIndex();
  if (index < 0 || index >= Figures->Count()) return false;
  const CFigure& f = *Figures->GetFigure(index);
  return f.Kind == FigureKind::PolygonFromFile && cxCBNameP1.Text() == f.Name && cxCBNameP2.Text() == f.Name2 &&
         cxTEL1Raznost.Text() == vx::FormatFloat(f.L1) && cxTEL2Raznost.Text() == vx::FormatFloat(f.L2) &&
         cxTEL3Raznost.Text() == vx::FormatFloat(f.L3);
}

// --- the polygon cut-out by measurements

int TfmMain::PolygonCornerCount() const {
  // Once a polygon exists, its corner count wins over the editor's text.
  if (FormPolygon && !FormPolygon->Empty()) return FormPolygon->Count();
  int count = 0;
  vx::TryParseInt(cxSECountPointByPolygon.Text(), count);
  return count;
}

void TfmMain::cxSECountPointByPolygonPropertiesChange() {
  int n = 0;
  // A text that does not parse, or a count below three, leaves everything as it was.
  if (!vx::TryParseInt(cxSECountPointByPolygon.Text(), n) || n < kLeastPolygonCorners) return;
  // A new count starts from unmeasured sides: lengths typed before are gone.
  FormPolygon = std::make_unique<CPointArray>(n, 0);
  FormPolygonLines = std::make_unique<CLineArray>();
  // The sides join consecutive corners and the modulo closes the outline: for n = 4 they join
  // corners 0-1, 1-2, 2-3 and 3-0.
  for (int i = 0; i < n; ++i)
    FormPolygonLines->AddLine(CPointArray::PointNameByIndex(i) + CPointArray::PointNameByIndex((i + 1) % n),
                              vx::kNoValue);
  FillPolygonLineTree();
}

void TfmMain::FillPolygonLineTree() {
  TVLinesByPolygon.BeginUpdate();
  TVLinesByPolygon.Clear();
  const int n = FormPolygon ? FormPolygon->Count() : 0;
  // Only the first n lines are sides; diagonals are added after them, so the top level of the tree
  // lists sides alone.
  for (int i = 0; FormPolygonLines && i < n && i < FormPolygonLines->Count(); ++i) {
    const CLine* line = FormPolygonLines->GetLine(i);
    vx::TreeNode* node =
        TVLinesByPolygon.Add(line->Name + (Measured(line) ? kLengthMark + vx::FormatFloat(line->Length) : ""));
    // Sides that have diagonals to offer open on a placeholder.
    if (AllLineInTreView || (i < n - 2 && n > 3)) node->AddChild({});
  }
  TVLinesByPolygon.EndUpdate();
  TVLinesByPolygon.SetSelected(TVLinesByPolygon.First());
}

// Children are rebuilt on each expansion. They list lines from the side's first corner to later
// corners, and each measured one shows its length.
void TfmMain::TVLinesByPolygonExpanding(vx::TreeNode& node) {
  node.DeleteChildren();
  if (!FormPolygonLines) return;
  const std::string name = NodeLineName(node.Text());
  const CLine* own = FormPolygonLines->FindByName(name);
  if (!own) return;
  const int n = PolygonCornerCount();
  auto indexOf = [n](const std::string& label) {
    for (int i = 0; i < n; ++i)
      if (CPointArray::PointNameByIndex(i) == label) return i;
    return -1;
  };
  // Candidates start after the side's second corner. In a pentagon, the side joining corners 1 and
  // 2 offers corner 1 to corners 3 and 4. If the name is not found, indexOf gives -1, and the max
  // below turns that into a start at 0.
  const int start = AllLineInTreView ? 0 : indexOf(own->Point2) + 1;
  for (int i = std::max(start, 0); i < n; ++i) {
    // From A, the corner before it closes the outline: that is a side.
    if (!AllLineInTreView && i == n - 1 && name == "AB") continue;
    const std::string corner = CPointArray::PointNameByIndex(i);
    // A corner cannot make a line with itself.
    if (corner == own->Point1) continue;
    const std::string candidate = own->Point1 + corner;
    // This skips the candidate that is the side itself.
    if (FormPolygonLines->IndexOfName(candidate) == FormPolygonLines->IndexOfName(name)) continue;
    std::string text = candidate;
    const CLine* line = FormPolygonLines->FindByName(candidate);
    if (Measured(line)) {
      text += kLengthMark + vx::FormatFloat(line->Length);
      // A nonzero error shows the calculated length and the signed percent, rounded to two places,
      // after the typed length.
      if (line->ErrorPercent != 0)
        text += " => " + vx::FormatFloat(line->CalcLength) + " (" + (line->ErrorPercent > 0 ? "+" : "") +
                vx::FormatFloat(vx::RoundTo(line->ErrorPercent, -2)) + ")";
    }
    node.AddChild(text);
  }
}

// The placeholder is put back so that the node can be expanded again; the real children are
// rebuilt on the next expansion.
void TfmMain::TVLinesByPolygonCollapsed(vx::TreeNode& node) {
  node.DeleteChildren();
  node.AddChild({});
}

void TfmMain::TVLinesByPolygonChange(vx::TreeNode* node) {
  if (!node) return;
  const std::string name = NodeLineName(node->Text());
  ENameLineByPolygon.SetText(name);
  const CLine* line =
      node->Text().find(':') != std::string::npos && FormPolygonLines ? FormPolygonLines->FindByName(name) : nullptr;
  ELenLineByPolygon.SetText(line ? vx::FormatFloat(line->Length) : std::string());
}

void TfmMain::RefreshPolygonLineTree(bool moveToNext) {
  for (vx::TreeNode* node = TVLinesByPolygon.First(); node; node = node->Next()) {
    // Placeholder children have empty text and are left alone.
    if (node->Text().empty()) continue;
    const std::string name = NodeLineName(node->Text());
    const CLine* line = FormPolygonLines ? FormPolygonLines->FindByName(name) : nullptr;
    node->SetText(line && line->Length != vx::kNoValue ? name + kLengthMark + vx::FormatFloat(line->Length) : name);
  }
  if (!moveToNext) return;
  if (!TVLinesByPolygon.Selected()) TVLinesByPolygon.SetSelected(TVLinesByPolygon.First());
  vx::TreeNode* selected = TVLinesByPolygon.Selected();
  if (!selected) return;
  vx::TreeNode* next = selected->NextSibling();
  // Selection moves to the next sibling and wraps to the first node after the last one.
  TVLinesByPolygon.SetSelected(next ? next : TVLinesByPolygon.First());
}

void TfmMain::cxBApplyByPolygonClick() {
  if (!FormPolygon || !FormPolygonLines || BasePoints->Empty()) return;
  const int n = PolygonCornerCount();
  const std::string name = ENameLineByPolygon.Text();
  const std::string typed = ELenLineByPolygon.Text();
  if (!typed.empty()) {
    const double length = ParseNumber(typed);
    if (CLine* line = FormPolygonLines->FindByName(name)) {
      line->Length = length;
      // The calculated length starts equal to the typed one.
      line->CalcLength = length;
    } else {
      // This CLine is built only to split the name into its two corners, each of which must be a
      // corner of the polygon.
      const CLine parts(name, length);
      for (const std::string& corner : {parts.Point1, parts.Point2}) {
        bool found = false;
        for (int i = 0; i < n && !found; ++i) found = CPointArray::PointNameByIndex(i) == corner;
        if (!found) {
          ShowMessage(kMessageCornerMissing, kCaptionWarning, vx::kMbOk | vx::kMbIconExclamation, corner);
          return;
        }
      }
      FormPolygonLines->AddLine(name, length);
    }
  } else {
    const int index = FormPolygonLines->IndexOfName(name);
    // A side stays: only a diagonal can be taken away.
    if (index < n) {
      RefreshPolygonLineTree(true);
      return;
    }
    FormPolygonLines->RemoveAt(index);
    RefreshPolygonLineTree(true);
  }
  // Changing the stored form means rebuilding its preview and the resulting contour, refitting the
  // chart and marking the document modified before the room's forms are stored.
  if (CFigure* stored = SelectedPolygonForm()) {
    // Lengths typed for a stored hole change that hole, as a user expects:
    // a copy left for "Применить изменения" was dropped without a word.
    stored->Lines = std::make_unique<CLineArray>();
    for (const CLine* line : *FormPolygonLines) stored->Lines->Add(std::make_unique<CLine>(*line));
    PlacePolygonPreview();
    RebuildResultPolygon();
    FitChart2();
    MarkModified();
    StoreRoomForms();
  } else {
    // The lengths now differ from any stored form: the preview shows them.
    PolygonCutOutSelected = false;
    PlacePolygonPreview();
  }
  Chart2.Invalidate();
  // A removal already refreshed the tree above; only a typed length refreshes here and moves on to
  // the next line.
  if (!typed.empty()) RefreshPolygonLineTree(true);
}

CFigure* TfmMain::SelectedPolygonForm() {
  // Shown from the list; "Ручной ввод" for a new hole clears the selection.
  if (!PolygonCutOutSelected) return nullptr;
  const int index = cxListView1.ItemIndex();
  if (index < 0 || index >= Figures->Count()) return nullptr;
  CFigure* f = Figures->GetFigure(index);
  return f->Kind == FigureKind::PolygonCutOut ? f : nullptr;
}

void TfmMain::PlacePolygonPreview() {
  const int n = PolygonCornerCount();
  const int selected = cxListView1.ItemIndex();
  // A selected polygon cut-out is placed on the contour before itself; a new form goes after every
  // stored figure.
  const bool own = selected >= 0 && selected < Figures->Count() &&
                   Figures->GetFigure(selected)->Kind == FigureKind::PolygonCutOut;
  // On the contour as it stands before the form, whose corner names are the
  // ones the anchors were chosen from.
  const std::unique_ptr<CPointArray> before = ContourBefore(own ? selected : Figures->Count());
  FormPolygon = std::make_unique<CPointArray>();
  const int variant = cxRGTypeOtstup.ItemIndex() == 1 ? 1 : 0;
  const FormResult placed =
      before->ApplyPolygonCutOut(cxCBPointByPolygon.Text(), cxCBPointByPolygon2.Text(), ParseNumber(dxEL1ByPolygon.Text()),
                                 ParseNumber(dxEL2ByPolygon.Text()), ParseNumber(dxEL3ByPolygon.Text()), n,
                                 FormPolygonLines.get(), variant, FormPolygon.get(), false);
  // A shape that cannot be built yet keeps its corners, unplaced.
  if (placed.Code != 0) FormPolygon = std::make_unique<CPointArray>(n, 0);
}

void TfmMain::LoadPolygonForm(const CFigure& f) {
  // This is set first, so SelectedPolygonForm returns this form when lengths are applied later.
  PolygonCutOutSelected = true;
  cxCBPointByPolygon.SetText(f.Name);
  cxCBPointByPolygon2.SetText(f.Name2);
  cxSECountPointByPolygon.SetText(std::to_string(f.Count));
  dxEL1ByPolygon.SetText(vx::FormatFloat(f.L1));
  dxEL2ByPolygon.SetText(vx::FormatFloat(f.L2));
  dxEL3ByPolygon.SetText(vx::FormatFloat(f.L3));
  cxRGTypeOtstup.SetItemIndex(f.OffsetVariant == 0 ? 0 : 1);
  // The editor's own copy; a typed length goes into the form as well.
  FormPolygonLines = std::make_unique<CLineArray>();
  if (f.Lines)
    for (const CLine* line : *f.Lines) FormPolygonLines->Add(std::make_unique<CLine>(*line));
  PlacePolygonPreview();
  FillPolygonLineTree();
}
