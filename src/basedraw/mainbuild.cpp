// The main window's side of the builder: it runs the construction on the
// document's corners and lines, and shows what came of it on the page, the
// charts and the status bar.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "app/mainform.h"
#include "app/messagetables.h"
#include "basedraw/adjustment.h"
#include "basedraw/basebuild.h"
#include "platform/numbers.h"

namespace {

constexpr int kMessageTriangleErrors = 89;
constexpr int kTrianglesPerRow = 5;

std::string Measure(const std::string& caption, double value, const std::string& unit) {
  return caption + " " + vx::FormatFloat(vx::RoundTo(value, -2)) + " " + unit;
}

// Of a drawing that is no room, the line that misses most for its tape
// where one misses beyond it (a length typed wrong can fold the room).
// Where every length is met, a length typed wrong may have bent the drawing
// out of the room, which the nearest room weighed tells: a diagonal the
// drawing runs outside where that room meets the others without it, else
// the line that room misses most for its tape, a line without which the
// others stay a room first. Else that diagonal, or, the walls crossing, the
// line that misses most.
std::string LineToCheck(const CPointArray& outline, const CLineArray& lines, const CPointArray& room) {
  const auto name = [&](int k) { return k < 0 ? std::string() : lines.GetLine(k)->Name; };
  if (!MeetsWithinTape(outline, lines)) return name(WorstLineForTape(outline, lines, RoomOfTheLengths));
  int outside = -1;
  for (int k = 0; k < lines.Count() && outside < 0; ++k) {
    const CLine* line = lines.GetLine(k);
    if (line->IsNotMeasured()) continue;
    CLineArray one;
    one.AddLine(line->Name, line->Length);
    if (!DiagonalsRunInside(outline, one, true)) outside = k;
  }
  if (room.Count() == outline.Count()) {
    if (outside >= 0 && RoomWithout(room, lines, outside)) return name(outside);
    const int suspect = WorstLineForTape(room, lines, DrawnAsRoom);
    if (suspect >= 0) return name(suspect);
  }
  return name(outside >= 0 ? outside : WorstLineForTape(outline, lines));
}

bool AllPlaced(const CPointArray& outline) {
  for (const CPoint* v : outline)
    if (v->IsNotCalculated()) return false;
  return true;
}

}  // namespace

void TfmMain::BuildBaseDrawing() {
  const bool mirrored = dxBBInvert.Down();
  dxBBInvert.SetDown(false);
  BaseBuilt = false;
  CuttingDone = false;
  BaseArea = 0;

  if (CornerCount > 10) {
    fmProgressBar->SetCaption(GetMessageText(MessageCaptions.get(), kCaptionWait));
    fmProgressBar->cxLComment.SetCaption(TextMsgBuild);
  }
  BaseBuildOptions options;
  options.AutoBuild = CBAutoBuild.Checked();
  options.ErrorType = ErrorType;
  options.MaxError = MaxError;
  options.Progress = fmProgressBar.get();
  ShowBaseDrawing(BuildBaseOutline(CornerCount, *Lines, options), mirrored);
}

void TfmMain::ShowBaseDrawing(BaseBuildResult&& result, bool mirrored) {
  dxBBInvert.SetDown(false);
  BaseBuilt = false;
  CuttingDone = false;
  BaseArea = 0;
  UnsettledCornerName.clear();
  SettlingDiagonal.clear();
  UnclosedLineName.clear();
  BaseNotARoom = false;
  NearestRoom = CPointArray();

  using Outcome = BaseBuildResult::Outcome;
  if (result.State == Outcome::NoCorners) return;
  BasePoints = std::make_unique<CPointArray>(std::move(result.Points));
  if (result.State == Outcome::Refused) {
    // The old outline is gone; so is everything drawn from it.
    ClearResultContour();
    return;
  }
  dxBBInvert.SetDown(mirrored);

  if (result.State == Outcome::Incomplete) {
    const LineOff off = LineThatCannotClose(*BasePoints, *Lines);
    if (off.Line >= 0) {
      const CLine* line = Lines->GetLine(off.Line);
      UnclosedLineName = line->Name;
      UnclosedLineMiss = off.Miss;
      UnclosedLineLength = line->Length;
    }
    ClearResultContour();
    ShowUnplacedCorners();
    FitChart1();
    if (ErrorTriangle) {
      const std::string triangles = BasePoints->ListUnbuiltTriangles(*Lines, kTrianglesPerRow);
      if (!triangles.empty())
        ShowMessage(kMessageTriangleErrors, kCaptionError, vx::kMbOk | vx::kMbIconStop, triangles);
    }
    return;
  }

  BaseNotARoom = result.NotARoom;
  NearestRoom = std::move(result.NearestRoom);
  if (!result.Ambiguous.empty()) {
    const AmbiguousCorner& first = result.Ambiguous.front();
    UnsettledCornerName = BasePoints->GetPoint(first.Corner)->Name;
    if (first.Partner >= 0) {
      const int lo = std::min(first.Corner, first.Partner);
      const int hi = std::max(first.Corner, first.Partner);
      SettlingDiagonal = BasePoints->GetPoint(lo)->Name + BasePoints->GetPoint(hi)->Name;
    }
  }
  dxBBInvertClick();
  LUnKnowPoints.SetVisible(false);
  BaseArea = result.Area;
  Area = BaseArea;
  FitChart1();
  LUnKnowPoints.SetCaption({});
  AreaPanelListsCorners = false;
  dxRibbonStatusBar1.SetPanelText(0, {});
  UpdateMeasuresStatusBar();
  EnableOutlineCommands(true);
  BaseBuilt = true;
  TurnLampsBack();
  RebuildResultPolygon();
  // The error label shows on every page.
  if (!RefreshShownCornerPage()) ShowConstructionError();
  for (vx::Chart* chart : {&Chart2, &Chart3, &Chart4}) chart->Invalidate();
}

void TfmMain::ShowUnplacedCorners() {
  const std::string names = UnplacedCornerNames(*BasePoints);
  AreaPanelListsCorners = true;
  // The reason goes with the corners, whether or not the box is asked for:
  // an empty drawing alone tells the user nothing.
  std::string status = TextNotCalcPoint + names;
  std::string panel = TextNotCalcPoint + " " + names;
  const std::string triangles = BasePoints->ListUnbuiltTriangles(*Lines, std::numeric_limits<int>::max());
  if (!triangles.empty()) {
    std::string why = FormatTemplate(MessageText(MessageTexts.get(), kMessageTriangleErrors), {triangles});
    std::replace(why.begin(), why.end(), '\n', ' ');
    while (!status.empty() && status.back() == ' ') status.pop_back();
    status += "; " + why;
    // The side panel has the room the status bar lacks in a narrow window.
    while (!panel.empty() && panel.back() == ' ') panel.pop_back();
    panel += "; " + why;
  }
  LUnKnowPoints.SetCaption(panel);
  LUnKnowPoints.SetVisible(true);
  dxRibbonStatusBar1.SetPanelText(0, status);
}

void TfmMain::ClearResultContour() {
  Contour = std::make_unique<CPointArray>();
  CutContour.reset();
  LevelLines = std::make_unique<COptionPointArray>();
  CuttingDone = false;
  Area = 0;
  FormCurveLength = 0;
  CutOutCurveLength = 0;
  CurvePointCount = 0;
  UpdateMeasuresStatusBar();
  for (vx::Chart* chart : {&Chart1, &Chart2, &Chart3, &Chart4}) chart->Invalidate();
}

void TfmMain::dxBBInvertClick() {
  for (vx::Chart* chart : {&Chart1, &Chart2, &Chart3}) {
    chart->BottomAxis.Inverted = dxBBInvert.Down();
    chart->Invalidate();
  }
  MarkModified();
}

void TfmMain::UpdateMeasuresStatusBar() {
  // The list of unplaced corners stays until a build places them all; the
  // area must not replace it, whatever the language calls the area.
  const bool rewritten = !AreaPanelListsCorners;
  if (rewritten) {
    // The firm edition's layout puts the area to be paid here.
    dxRibbonStatusBar1.SetPanelText(0, FirmEdition ? std::string() : Measure(StatusAllPlosch, Area * 0.0001, UnitMetr2));
  }
  if (CutContour && BaseBuilt) Perimeter = CutContour->GetPerimeter();
  else if (rewritten && AllPlaced(*BasePoints)) Perimeter = BasePoints->GetPerimeter();
  else Perimeter = 0;
  if (Perimeter < 0) Perimeter = 0;
  dxRibbonStatusBar1.SetPanelText(1, Measure(StatusPerim, Perimeter * 0.01, UnitMetr));
  CutOutPerimeter = CutContour ? CutContour->GetHolesPerimeter() : 0;
  dxRibbonStatusBar1.SetPanelText(2, Measure(StatusPerimCurv, (BaseCurveLength + FormCurveLength) * 0.01, UnitMetr));
  dxRibbonStatusBar1.SetPanelText(3, Measure(StatusPerimVirez, CutOutPerimeter * 0.01, UnitMetr));
}

void TfmMain::EnableOutlineCommands(bool enabled) {
  for (vx::Button* b : {&dxBBShags, &dxBBInvert, &dxBBRotate}) b->SetEnabled(enabled);
}

void TfmMain::ShowPerimetersAsZero() {
  dxRibbonStatusBar1.SetPanelText(1, Measure(StatusPerim, 0, UnitMetr));
  dxRibbonStatusBar1.SetPanelText(2, Measure(StatusPerimCurv, 0, UnitMetr));
  dxRibbonStatusBar1.SetPanelText(3, Measure(StatusPerimVirez, 0, UnitMetr));
}

// ", AB: 12.3 см": the line the error label names and how far it is drawn
// from its length.
std::string TfmMain::LineMiss(const std::string& name, double miss) const {
  return ", " + name + ": " + vx::FormatFloat(vx::RoundTo(miss, -1)) + " " + UnitSm;
}

void TfmMain::ShowConstructionError() {
  if (!Lines) return;
  const double e = vx::RoundTo(Lines->ComputeErrors(*BasePoints, ErrorType), -2);
  if (BaseBuilt && !UnsettledCornerName.empty()) {
    // A clean error would hide that the lengths allow another room.
    LCalcError.SetCaption(FormatTemplate(MessageText(MessageTexts.get(), kMessageAmbiguousCorner),
                                         {UnsettledCornerName, SettlingDiagonal}));
    LCalcError.SetFontColor(vx::kRed);
    LCalcError.SetVisible(true);
    return;
  }
  if (BaseBuilt && BaseNotARoom) {
    LCalcError.SetCaption(
        FormatTemplate(MessageText(MessageTexts.get(), kMessageNotARoom), {LineToCheck(*BasePoints, *Lines, NearestRoom)}));
    LCalcError.SetFontColor(vx::kRed);
    LCalcError.SetVisible(true);
    return;
  }
  if (e == 0) {
    LCalcError.SetVisible(false);
    return;
  }
  std::string caption = TextPogreshost + " " + vx::FormatFloat(std::fabs(e)) + "%";
  bool lineOff = false;
  for (const CLine* line : *Lines) lineOff = lineOff || (BaseBuilt && std::fabs(line->ErrorPercent) > MaxError);
  const bool red = std::fabs(e) > MaxError || lineOff;
  // A total can hide one line that is far off (a mean, or many lines); a
  // built drawing that contradicts a measured length must say which: the
  // one most likely typed wrong, unless every line is met within its tape.
  if (red && BaseBuilt && !MeetsWithinTape(*BasePoints, *Lines)) {
    // A line without which the others are drawn as a room before one
    // without which they are not, as for a drawing that is none.
    const int worst = WorstLineForTape(*BasePoints, *Lines, RoomOfTheLengths);
    if (worst >= 0) {
      const CLine* line = Lines->GetLine(worst);
      caption += LineMiss(line->Name, std::fabs(line->CalcLength - line->Length));
    }
  }
  LCalcError.SetCaption(caption);
  LCalcError.SetFontColor(red ? vx::kRed : vx::kBlack);
  LCalcError.SetVisible(true);
}

void TfmMain::ShowUnclosedLine() {
  if (BaseBuilt || UnclosedLineName.empty()) {
    LCalcError.SetCaption({});
    return;
  }
  // In the words of a built drawing's error: the hundreds of corners left
  // unplaced behind one length typed wrong say nothing of which it is.
  const double percent = vx::RoundTo(UnclosedLineMiss / UnclosedLineLength * 100, -2);
  LCalcError.SetCaption(TextPogreshost + " " + vx::FormatFloat(percent) + "%" +
                        LineMiss(UnclosedLineName, UnclosedLineMiss));
  LCalcError.SetFontColor(vx::kRed);
  LCalcError.SetVisible(true);
}
