// The additional-forms tab: the editors read into a form, the checks, the
// list of the ceiling's forms and the commands that add, change and remove
// a form.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/mainform.h"
#include "app/messagetables.h"
#include "forms/formeditors.h"
#include "forms/formtools.h"
#include "forms/illustrations.h"
#include "forms/outlineedit.h"
#include "forms/resultcontour.h"
#include "platform/numbers.h"

namespace {

using namespace formtools;

// Every editor of the first options page.
constexpr unsigned kFirstPageFields = kCount | kL1 | kL2 | kL3 | kA | kB | kC | kAnchors;
constexpr int kMessageFormsNotApplied = 114;
constexpr int kMessageFormDamaged = 115;
constexpr int kMessageFormDoesNotFit = 116;
constexpr int kMessageCutOutOutside = 156;
constexpr int kMessageSharesFilm = 157;
constexpr int kMessageLampOutside = 168;
constexpr int kMessageCornerLost = 169;
constexpr const char* kFormNotAppliedMark = "(!) ";

// The tool that made a stored form; null for kinds whose tools are not here.
const Tool* ToolOfForm(const CFigure& f) {
  const bool out = f.SubKind == FigureSubKind::Outward;
  const bool cut = f.SubKind == FigureSubKind::CutOut;
  switch (f.Kind) {
    case FigureKind::Triangle:
      return &kFormTools[cut ? kTriangleCut : out ? kTriangleOut : kTriangleIn];
    case FigureKind::Rectangle:
      return &kFormTools[cut ? kRectangleCut : out ? kRectangleOut : kRectangleIn];
    case FigureKind::DeleteCorner:
      return &kFormTools[kDeleteCornerTool];
    case FigureKind::CutCorner:
      return &kFormTools[kCutCornerTool];
    case FigureKind::NewPoint:
      return &kFormTools[kNewPointTool];
    case FigureKind::RoundCorner:
      return &kFormTools[f.SubKind == FigureSubKind::Inward ? kRoundIn : kRoundOut];
    case FigureKind::Arc:
      return &kFormTools[out ? kArcOut : kArcIn];
    case FigureKind::CircleCutOut:
      return &kFormTools[kCircleTool];
    case FigureKind::EllipseCutOut:
      return &kFormTools[kEllipseTool];
    case FigureKind::CurvedSection:
      return &kFormTools[kCurvedSectionTool];
    case FigureKind::FilmCut:
      return &kFormTools[kFilmCutTool];
    case FigureKind::Level:
      return &kFormTools[kLevelTool];
    case FigureKind::ShiftSide:
      return &kFormTools[kShiftSideTool];
    case FigureKind::PolygonCutOut:
      return &kFormTools[kPolygonTool];
    case FigureKind::PolygonFromFile:
      return &kFormTools[kFileTool];
    default:
      return nullptr;
  }
}

// The number an editor holds; text that is no number reads as 0 and is
// replaced by "0", so the user sees what was taken. The key filter lets no
// minus sign in, but a pasted one would put a form off its side or a hole
// outside the room: it is no number here either.
double ReadNumber(vx::Edit& edit) {
  double value = 0;
  if (vx::TryParseFloat(edit.Text(), value) && std::isfinite(value) && value >= 0) return value;
  edit.SetText("0");
  return 0;
}

// The same figures on a form without its owned lists.
void CopyValues(const CFigure& from, CFigure& to) {
  to.Name = from.Name;
  to.Name2 = from.Name2;
  to.Count = from.Count;
  to.OffsetVariant = from.OffsetVariant;
  to.Index = from.Index;
  to.L1 = from.L1;
  to.L2 = from.L2;
  to.L3 = from.L3;
  to.A = from.A;
  to.B = from.B;
  to.C = from.C;
  to.SubKind = from.SubKind;
  to.Kind = from.Kind;
}

}  // namespace

// --- the editors

void TfmMain::ReadFormEditors(unsigned fields, CFigure& f) {
  if (fields & (kPolygonPage | kFilePage)) {
    ReadPolygonEditors((fields & kPolygonPage) != 0, f);
    return;
  }
  if (fields & kCornerPair) {
    f.Name = cxCBP1.Text();
    f.Name2 = cxCBP2.Text();
  } else {
    f.Name = dxENamePoint.Text();
  }
  if (fields & kCutOffsets) {
    f.L1 = ReadNumber(cxEL1);
    f.L2 = ReadNumber(cxEL2);
  }
  if (fields & kHeight) f.L1 = ReadNumber(cxEL2);
  if (fields & kAnchors) {
    f.OffsetVariant = cxRGTypeOtstup.ItemIndex() == 1 ? 1 : 0;
    f.Name2 = f.OffsetVariant == 1 ? dxENamePoint2.Text() : std::string();
  }
  if (fields & kCount) {
    cxSECountPointPropertiesChange();
    int count = CountPointMinimum;
    vx::TryParseInt(cxSECountPoint.Text(), count);
    // A lamp group holds as many lamps as its form counts.
    if (f.Kind == FigureKind::LampGroup) count = std::min(count, kMaxGroupLamps);
    f.Count = count;
  }
  const std::pair<unsigned, std::pair<vx::Edit*, double*>> numbers[] = {
      {kL1, {&dxEL1, &f.L1}}, {kL2, {&dxEL2, &f.L2}}, {kL3, {&dxEL3, &f.L3}},
      {kA, {&dxEA, &f.A}},    {kB, {&dxEB, &f.B}},    {kC, {&dxEC, &f.C}}};
  for (const auto& [field, pair] : numbers)
    if (fields & field) *pair.second = ReadNumber(*pair.first);
}

void TfmMain::OnFigureParamChanged() {}

void TfmMain::cxSECountPointPropertiesChange() {
  // A curve needs its points, a lamp group one lamp; a count typed below
  // the least is raised to it.
  int count = 0;
  if (!vx::TryParseInt(cxSECountPoint.Text(), count) || count < CountPointMinimum)
    cxSECountPoint.SetText(std::to_string(CountPointMinimum));
  OnFigureParamChanged();
}

// --- the checks

bool TfmMain::ShowFormCheck(const FormCheck& check, bool showMessages) {
  if (check.Accepted()) return true;
  if (showMessages && check.Argument2.empty()) ShowMessage(check.Message, check.Caption, check.Style, check.Argument);
  else if (showMessages)
    services_.MessageBox(
        FormatTemplate(MessageText(MessageTexts.get(), check.Message), {check.Argument, check.Argument2}),
        GetMessageText(MessageCaptions.get(), check.Caption), check.Style);
  return false;
}

std::string TfmMain::FormRowName(int index, const CFigure& f) const {
  return std::to_string(index + 1) + " \"" + f.GetDescription(*DopLineNames) + "\"";
}

FormCheck TfmMain::CheckInFinishedRoom(CFigure& candidate, int index) {
  if (!BaseBuilt) return {};
  const bool append = index >= Figures->Count();
  if (append) Figures->Add(std::make_unique<CFigure>(std::move(candidate)));
  else std::swap(candidate, *Figures->GetFigure(index));
  const ResultContour trial = RebuildResultContour(*BasePoints, *Figures, QDelPoint, VDelPoint);
  if (append) candidate = std::move(*Figures->RemoveAt(Figures->Count() - 1));
  else std::swap(candidate, *Figures->GetFigure(index));
  // Corners within the tidying's tolerance are one corner: a form that
  // leaves a room kept apart only by less than that makes no room, and a
  // wall shift to within it of the opposite wall reaches that wall.
  if (trial.TidyingRefused > 0 &&
      trial.TidyingRefused > RebuildResultContour(*BasePoints, *Figures, QDelPoint, VDelPoint).TidyingRefused)
    return {candidate.Kind == FigureKind::ShiftSide ? kMessageShiftTooDeep : kMessageFormDoesNotFit, 0, 0x30, {}, {}};
  // A form that leaves walls running over one another makes no room.
  if (!candidate.MakesHole() && Contour && !forms::StillOneRoom(*BasePoints, *trial.Contour) &&
      forms::StillOneRoom(*BasePoints, *Contour))
    return {kMessageFormDoesNotFit, 0, 0x30, {}, {}};
  if (!candidate.MakesHole()) return {};
  for (const FormFailure& failure : trial.Failures) {
    if (failure.Figure != index) continue;
    if (failure.Code == kFormOverlaps) {
      const int other = failure.Other;
      const std::string otherName =
          other >= 0 && other < Figures->Count() && other != index ? FormRowName(other, *Figures->GetFigure(other))
                                                                   : std::to_string(other + 1);
      return {kMessageCutOutOverlaps, 0, 0x30, candidate.GetDescription(*DopLineNames), otherName};
    }
    if (failure.Code == kFormOutside) {
      // The outline the later forms leave: as outside as the walls now.
      const int message = candidate.Kind == FigureKind::CircleCutOut      ? kMessageCircleOutside
                          : candidate.Kind == FigureKind::EllipseCutOut   ? kMessageEllipseOutside
                          : candidate.Kind == FigureKind::Rectangle       ? kMessageRectangleOutside
                          : candidate.Kind == FigureKind::Triangle        ? kMessageTriangleOutside
                          : candidate.Kind == FigureKind::PolygonCutOut   ? kMessagePolygonOutside
                          : candidate.Kind == FigureKind::PolygonFromFile ? kMessageFileOutside
                                                                          : kMessageFormDoesNotFit;
      return {message, 0, 0x30, {}, {}};
    }
  }
  return {};
}

bool TfmMain::ValidateTool(const FormTool& tool, bool showMessages) {
  // No contour to cut a polygon out of: refused without a word.
  if (tool.Kind == FigureKind::PolygonCutOut && (!BaseBuilt || !Contour || Contour->Empty())) return false;
  CFigure candidate(std::string(), tool.Kind, tool.SubKind, 0);
  ReadFormEditors(tool.Fields, candidate);
  // Corners not yet placed are no place for a form: none of them is found.
  CPointArray unbuilt;
  const std::optional<FormCheck> check = CheckFigure(BaseBuilt ? *Contour : unbuilt, candidate);
  if (check && !ShowFormCheck(*check, showMessages)) return false;
  return ShowFormCheck(CheckInFinishedRoom(candidate, Figures->Count()), showMessages);
}

bool TfmMain::ValidateDeleteCorner(bool showMessages) {
  return ValidateTool(kFormTools[kDeleteCornerTool], showMessages);
}
bool TfmMain::ValidateCutCorner(bool showMessages) { return ValidateTool(kFormTools[kCutCornerTool], showMessages); }
bool TfmMain::ValidateNewPoint(bool showMessages) { return ValidateTool(kFormTools[kNewPointTool], showMessages); }
bool TfmMain::ValidateRoundCorner(bool showMessages) {
  return ValidateTool(kFormTools[dxBRoundAngleOut.Down() ? kRoundOut : kRoundIn], showMessages);
}
bool TfmMain::ValidateRectangle(bool showMessages) {
  return ValidateTool(kFormTools[dxBOutRect.Down() ? kRectangleOut : kRectangleIn], showMessages);
}
bool TfmMain::ValidateTriangle(bool showMessages) {
  return ValidateTool(kFormTools[dxBOut.Down() ? kTriangleOut : kTriangleIn], showMessages);
}
bool TfmMain::ValidateRectangleCutOut(bool showMessages) {
  return ValidateTool(kFormTools[kRectangleCut], showMessages);
}
bool TfmMain::ValidateTriangleCutOut(bool showMessages) { return ValidateTool(kFormTools[kTriangleCut], showMessages); }
bool TfmMain::ValidateArc(bool showMessages) {
  return ValidateTool(kFormTools[dxBOutArc.Down() ? kArcOut : kArcIn], showMessages);
}
bool TfmMain::ValidateCircleCutOut(bool showMessages) { return ValidateTool(kFormTools[kCircleTool], showMessages); }
bool TfmMain::ValidateEllipseCutOut(bool showMessages) { return ValidateTool(kFormTools[kEllipseTool], showMessages); }
bool TfmMain::ValidateCurvedSection() { return ValidateTool(kFormTools[kCurvedSectionTool], true); }
bool TfmMain::ValidatePolygonCutOut() { return ValidateTool(kFormTools[kPolygonTool], true); }
bool TfmMain::ValidatePolygonFromFile(bool showMessages) {
  // A distance that is no number: all three read as 0, and the editors say
  // so. Only when the command asks: while typing, an emptied editor stays.
  double value = 0;
  if (showMessages && !(vx::TryParseFloat(cxTEL1Raznost.Text(), value) &&
                        vx::TryParseFloat(cxTEL2Raznost.Text(), value) && vx::TryParseFloat(cxTEL3Raznost.Text(), value))) {
    FlagScope quiet(AnchorEditsLive, false);
    for (vx::Edit* e : {&cxTEL1Raznost, &cxTEL2Raznost, &cxTEL3Raznost}) e->SetText("0");
  }
  PlaceFilePreview();
  return ValidateTool(kFormTools[kFileTool], showMessages);
}

// The reserved kind has no tool on the ribbon; its check stands ready for
// the day it gets one.
bool TfmMain::ValidateMinusCeiling(bool showMessages) {
  FormPolygon = FormPolygonSource ? std::make_unique<CPointArray>(*FormPolygonSource) : nullptr;
  CPointArray unbuilt;
  const FormCheck check =
      CheckMinusCeiling(BaseBuilt ? *Contour : unbuilt, cxCBNameP1.Text(), ReadNumber(cxTEL1Raznost));
  return ShowFormCheck(check, showMessages);
}

void TfmMain::ShowOptionImage() {
  const bool twoCorners = cxRGTypeOtstup.Visible() && cxRGTypeOtstup.ItemIndex() == 1;
  // The first pressed button names the picture, for one corner and for two.
  const struct {
    const vx::Button& Pressed;
    int One;
    int Two;
  } pictures[] = {
      {dxBCut, 1, 14},           {dxBCutRectPM, 3, 15},   {dxBPolygonFile, 22, 22}, {dxBCutPolygon, 11, 13},
      {dxBBCircle, 8, 17},       {dxBBEllipse, 19, 18},   {dxBOut, 23, 23},         {dxBOutRect, 24, 24},
      {dxBInArc, 25, 25},        {dxBRoundAngleIn, 26, 26},
      {dxBTriangleInOut, 0, 0},  {dxBRectInOut, 2, 2},    {dxBCutPoint, 4, 4},      {dxBDelPoint, 5, 5},
      {dxBArc, 6, 6},            {dxBRazrez, 7, 7},       {dxBLBUroven, 9, 9},      {dxBLArcManual, 10, 10},
      {dxBLBRoundPoint, 12, 12}, {dxBLBMoveLine, 16, 16}, {dxBLBNewPoint, 20, 20},  {dxBLBLamp, 21, 21},
  };
  for (const auto& p : pictures) {
    if (p.Pressed.Down()) {
      ImageOption.SetSvg(forms::FormIllustration(twoCorners ? p.Two : p.One));
      return;
    }
  }
  ImageOption.SetSvg({});
}
bool TfmMain::ValidateFilmCut() { return ValidateTool(kFormTools[kFilmCutTool], true); }
bool TfmMain::ValidateLevel() { return ValidateTool(kFormTools[kLevelTool], true); }
bool TfmMain::ValidateShiftSide() { return ValidateTool(kFormTools[kShiftSideTool], true); }

std::optional<CPoint> TfmMain::FindContourPoint(const std::string& name) const {
  const forms::CornerPlace place = forms::FindCorner(*Contour, name);
  if (!place.Polygon) return std::nullopt;
  return *place.Polygon->GetPoint(place.Index);
}

// --- the list

std::string TfmMain::cxListView1Data(int index) const {
  if (!CutContour || index < 0 || index >= Figures->Count()) return {};
  return Figures->GetFigure(index)->GetDescription(*DopLineNames);
}

void TfmMain::FillFormsList() {
  const int selected = cxListView1.ItemIndex();
  std::vector<std::vector<std::string>> rows;
  for (int i = 0; i < Figures->Count(); ++i) rows.push_back({cxListView1Data(i)});
  // A stored form the outline was built without is marked, and the list's
  // hint says why, so that nobody takes the drawing for the whole order.
  std::string why;
  for (const FormFailure& failure : FormFailures) {
    if (failure.Figure < 0 || failure.Figure >= static_cast<int>(rows.size())) continue;
    std::string& caption = rows[static_cast<std::size_t>(failure.Figure)][0];
    caption = kFormNotAppliedMark + caption;
    if (!why.empty()) why += '\n';
    why += std::to_string(failure.Figure + 1) + ". " + FailureReason(failure);
  }
  cxListView1.SetHint(why.empty() ? kFormsListHint : why);
  dxRibbonStatusBar1.SetPanelText(4, FormFailures.empty() ? std::string()
                                                          : GetMessageText(MessageTexts.get(), kMessageFormsNotApplied));
  cxListView1.SetRows(std::move(rows));
  FlagScope guard(UpdatingFigureList, true);
  cxListView1.SetItemIndex(selected);
}

void TfmMain::SelectForm(int index) {
  // From no selection, so that the form is loaded even when it was the
  // selected one already.
  {
    FlagScope guard(UpdatingFigureList, true);
    cxListView1.SetItemIndex(-1);
  }
  cxListView1.SetItemIndex(index);
}

void TfmMain::cxListView1SelectItem() {
  if (UpdatingFigureList) return;
  const int index = cxListView1.ItemIndex();
  if (index < 0 || index >= Figures->Count()) {
    ResetFormTools();
    return;
  }
  FlagScope guard(UpdatingFigureList, true);
  const CFigure& f = *Figures->GetFigure(index);
  const FormTool* tool = ToolOfForm(f);
  if (tool) SelectFormTool(*tool);
  else ResetFormTools();
  if (tool && (tool->Fields & kCornerPair)) {
    cxCBP1.SetText(f.Name);
    cxCBP2.SetText(f.Name2);
  }
  if (f.Kind == FigureKind::PolygonCutOut) LoadPolygonForm(f);
  if (f.Kind == FigureKind::PolygonFromFile) LoadFileForm(f);
  dxENamePoint.SetText(f.Name);
  dxENamePoint2.SetText(f.Name2);
  cxSECountPoint.SetText(std::to_string(f.Count));
  vx::Edit* dims[] = {&dxEL1, &dxEL2, &dxEL3, &dxEA, &dxEB, &dxEC};
  const double values[] = {f.L1, f.L2, f.L3, f.A, f.B, f.C};
  for (std::size_t i = 0; i < std::size(dims); ++i) dims[i]->SetText(vx::FormatFloat(values[i]));
  cxBEditFig.SetEnabled(true);
  cxBDelFig.SetEnabled(true);
  cxRGTypeOtstup.SetItemIndex(f.OffsetVariant == 0 ? 0 : 1);
  cxRGTypeOtstupPropertiesChange();
}

// --- the commands

void TfmMain::cxBAddFigClick() {
  const FormTool* tool = PressedFormTool();
  if (!tool || !ValidateTool(*tool, true)) return;
  const bool lampGroup = tool->Kind == FigureKind::LampGroup;
  // Lamps are spread across the contour: without one there is no place.
  if (lampGroup && (!BaseBuilt || !CutContour || CutContour->Empty())) {
    ShowMessage(3, 0, 0x30);
    return;
  }
  auto form = std::make_unique<CFigure>(std::string(), tool->Kind, tool->SubKind, 0);
  ReadFormEditors(tool->Fields, *form);
  const int count = form->Count;
  const int index = Figures->Add(std::move(form));
  if (lampGroup) {
    CFloatPoint low;
    CFloatPoint high;
    CutContour->GetBounds(low, high);
    Lamps->AddGroup(count, low, high, index);
  }
  RebuildResultPolygon();
  FitChart2();
  ResetFormTools();
  SelectForm(Figures->Count() - 1);
  RefreshPointNameLists();
  MarkModified();
  StoreRoomForms();
}

void TfmMain::cxBEditFigClick() {
  const int index = cxListView1.ItemIndex();
  if (index < 0 || index >= Figures->Count()) return;
  CFigure& form = *Figures->GetFigure(index);

  // The check judges the form in its own place: on the forms before it.
  Contour = ContourBefore(index);

  // The form changes only once the check passed; a refusal leaves it whole.
  // Without its tool pressed, a form is judged by its own kind's check, and
  // a kind without a check here is not changed through these editors.
  const FormTool* pressed = PressedFormTool();
  const FormTool* tool = pressed ? pressed : ToolOfForm(form);
  bool changed = false;
  if (tool && tool->Kind == form.Kind) {
    CFigure candidate;
    CopyValues(form, candidate);
    if (tool->Fields & (kCutOffsets | kHeight | kPolygonPage | kFilePage)) {
      ReadFormEditors(tool->Fields, candidate);
    } else {
      // Every editor goes in, the count only where the kind has one, and
      // the corners from the page the kind uses.
      const unsigned fields = kFirstPageFields & ~(tool->Fields & kCount ? 0u : kCount);
      ReadFormEditors(fields | (tool->Fields & kCornerPair), candidate);
      if (!(tool->Fields & kCornerPair)) candidate.Name2 = dxENamePoint2.Text();
    }
    if (pressed && tool->Item) candidate.SubKind = tool->SubKind;
    const std::optional<FormCheck> check = CheckFigure(*Contour, candidate);
    if (check && ShowFormCheck(*check, true) && ShowFormCheck(CheckInFinishedRoom(candidate, index), true)) {
      CopyValues(candidate, form);
      // Its corners are the ones just chosen.
      form.CornerLost = false;
      // A polygon's lines and a drawing's points, edited on a copy, go in
      // only now.
      if (candidate.Lines) form.Lines = std::move(candidate.Lines);
      if (candidate.Points) form.Points = std::move(candidate.Points);
      changed = true;
    }
  }
  RebuildResultPolygon();
  if (!changed) return;
  FitChart2();
  RefreshPointNameLists();
  MarkModified();
  StoreRoomForms();
}

void TfmMain::cxBDelfigClick() {
  const int index = cxListView1.ItemIndex();
  if (index < 0 || index >= Figures->Count()) {
    for (vx::Button* b : {&cxBAddFig, &cxBEditFig, &cxBDelFig}) b->SetEnabled(false);
    return;
  }
  if (Figures->GetFigure(index)->Kind == FigureKind::LampGroup) {
    // The selected lamp is known by its place among the groups, which
    // changes with the group gone.
    if (Lamps->DeleteGroup(index) >= 0) SelectedLamp.reset();
  }
  RemoveForm(index);
  {
    FlagScope guard(UpdatingFigureList, true);
    cxListView1.SetItemIndex(-1);
  }
  RebuildResultPolygon();
  if (Figures->Empty()) ResetFormTools();
  else SelectForm(Figures->Count() - 1);
  FitChart2();
  RefreshPointNameLists();
  MarkModified();
  StoreRoomForms();
  if (cxListView1.ItemIndex() < 0)
    for (vx::Button* b : {&cxBAddFig, &cxBEditFig, &cxBDelFig}) b->SetEnabled(false);
}

namespace {

// Where a corner stood, and how many corners its polygon had.
struct CornerSeen {
  int Form = 0;
  std::string Name;
  CFloatPoint P;
  int PolygonCount = 0;
};

bool CornerStands(CPointArray& contour, const CornerSeen& seen) {
  // A corner still where it was must still have its name.
  const auto at = [&seen](const CPointArray& polygon) -> const CPoint* {
    for (const CPoint* v : polygon)
      if (std::abs(v->X - seen.P.X) <= 0.01 && std::abs(v->Y - seen.P.Y) <= 0.01) return v;
    return nullptr;
  };
  const CPoint* there = at(contour);
  if (!there && contour.Holes)
    for (const CPointArray* hole : *contour.Holes)
      if ((there = at(*hole))) break;
  if (there) return there->Name == seen.Name;
  // A corner that moved keeps its name only while no corner came or went
  // on its polygon.
  const forms::CornerPlace place = forms::FindCorner(contour, seen.Name);
  return place.Polygon && place.Polygon->Count() == seen.PolygonCount;
}

}  // namespace

void TfmMain::RemoveForm(int index) {
  std::vector<CornerSeen> seen;
  for (int j = index + 1; j < Figures->Count(); ++j) {
    const CFigure& f = *Figures->GetFigure(j);
    if (f.CornerLost) continue;
    const std::unique_ptr<CPointArray> before = ContourBefore(j);
    for (const std::string& name : f.CornerNames()) {
      const forms::CornerPlace place = forms::FindCorner(*before, name);
      if (place.Polygon) seen.push_back({j - 1, name, place.P, place.Polygon->Count()});
    }
  }
  Figures->RemoveAt(index);
  Lamps->FormRemoved(index);
  int form = -1;
  std::unique_ptr<CPointArray> after;
  for (const CornerSeen& corner : seen) {
    if (corner.Form != form) after = ContourBefore(form = corner.Form);
    if (!CornerStands(*after, corner)) Figures->GetFigure(corner.Form)->CornerLost = true;
  }
}

std::string TfmMain::FailureReason(const FormFailure& failure) const {
  const auto text = [this](int message) { return GetMessageText(MessageTexts.get(), message); };
  switch (failure.Code) {
    case kDamagedForm:
      return text(kMessageFormDamaged);
    case kFormOutside:
      return text(kMessageCutOutOutside);
    case kFormOverlaps: {
      const int other = failure.Other;
      const std::string name = other >= 0 && other < Figures->Count() ? FormRowName(other, *Figures->GetFigure(other))
                                                                      : std::to_string(other + 1);
      return FormatTemplate(text(kMessageSharesFilm), {name});
    }
    case kFormCornerLost:
      return FormatTemplate(text(kMessageCornerLost), {Figures->GetFigure(failure.Figure)->Name});
    case kLampOutside:
      return text(kMessageLampOutside);
    default:
      return text(kMessageFormDoesNotFit);
  }
}

// --- lamps

void TfmMain::AddLampFailures() {
  if (!CutContour) return;
  for (const CLampArray* group : *Lamps) {
    const int id = group->GroupId;
    if (id < 0 || id >= Figures->Count() || Figures->GetFigure(id)->Kind != FigureKind::LampGroup) continue;
    for (const CLamp* lamp : *group) {
      if (!forms::PointInsideOutline(*CutContour, lamp->X, lamp->Y)) {
        FormFailures.push_back({id, kLampOutside});
        break;
      }
    }
  }
  std::stable_sort(FormFailures.begin(), FormFailures.end(),
                   [](const FormFailure& a, const FormFailure& b) { return a.Figure < b.Figure; });
}

CLamp* TfmMain::SelectedLampItem() const { return SelectedLamp ? Lamps->LampAt(*SelectedLamp) : nullptr; }

void TfmMain::cxBDelLampClick() {
  if (!SelectedLampItem()) {
    SelectedLamp.reset();
    return;
  }
  CLampArray& group = *Lamps->GetGroup(SelectedLamp->Group);
  group.RemoveAt(SelectedLamp->Lamp);
  SelectedLamp.reset();
  Chart2.Invalidate();
  // The group id comes from the file: only the lamp-group form that made
  // the group counts its lamps.
  const int id = group.GroupId;
  if (id >= 0 && id < Figures->Count()) {
    CFigure& form = *Figures->GetFigure(id);
    if (form.Kind == FigureKind::LampGroup && form.Count > 0) --form.Count;
  }
  FillFormsList();
  MarkModified();
}

void TfmMain::cxEL1KeyPress(std::string& key) {
  if (key == "\r") {
    if (cxCBP2.Enabled()) cxCBP2.SetFocus();
    else if (cxEL2.Enabled()) cxEL2.SetFocus();
    key.clear();
    return;
  }
  FilterLengthKey(key, cxEL1.Text());
}

void TfmMain::cxEL2KeyPress(std::string& key) {
  if (key == "\r") {
    key.clear();
    PressFormCommand();
    return;
  }
  FilterLengthKey(key, cxEL2.Text());
}

// The command Enter runs in a form's last editor: the change of the form
// chosen in the list, else a new form.
void TfmMain::PressFormCommand() {
  if (cxListView1.ItemIndex() >= 0 && cxBEditFig.Usable()) cxBEditFig.Click();
  else cxBAddFig.Click();
}

// --- corner and side names

void TfmMain::RefreshPointNameLists() {
  if (!CutContour) return;
  const PointNameLists names = CollectPointNames(*CutContour);
  {
    FlagScope controls(UpdatingControls, true);
    {
      FlagScope cut(UpdatingCutParams, true);
      for (vx::ComboBox* combo : {&dxENamePoint, &cxCBP1, &cxCBP2}) combo->SetItems(names.Corners);
      for (vx::ComboBox* combo : {&cxCBPointByPolygon, &cxCBNullPointMontage}) combo->SetItems(names.Outline);
      // Setting the items keeps every combo's text.
      dxBCLineRaskr.SetItems(names.Segments);
      for (vx::ComboBox* combo : {&dxENamePoint, &cxCBNullPointMontage})
        if (combo->Text().empty()) combo->SetText("A");
    }
    // Showing the lists changes nothing of the document.
    if (cxPageControl1.ActivePageIndex() == kCuttingPage) LayOutForSegment();
  }
}
