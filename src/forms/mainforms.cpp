// The additional-forms tab: the tools of the ribbon, the editors they
// enable, the list of the ceiling's forms and the commands that add, change
// and remove a form.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/mainform.h"
#include "app/messagetables.h"
#include "forms/formeditors.h"
#include "forms/illustrations.h"
#include "forms/outlineedit.h"
#include "platform/numbers.h"

namespace {

enum FormField : unsigned {
  kCount = 1u << 0,
  kL1 = 1u << 1,
  kL2 = 1u << 2,
  kL3 = 1u << 3,
  kA = 1u << 4,
  kB = 1u << 5,
  kC = 1u << 6,
  // The second anchor and the offset variant of the cut-outs.
  kAnchors = 1u << 7,
  // The two-corner kinds: Name and Name2 from cxCBP1 and cxCBP2; the film
  // cut's offsets L1 and L2 from cxEL1 and cxEL2, or the height of a level
  // or wall shift into L1 from cxEL2.
  kCornerPair = 1u << 8,
  kCutOffsets = 1u << 9,
  kHeight = 1u << 10,
  // Every field of the polygon cut-out, from its page, with its lines.
  kPolygonPage = 1u << 11,
  // Every field of the drawing from a file, from its page, with its points.
  kFilePage = 1u << 12,
};

// Every editor of the first options page.
constexpr unsigned kFirstPageFields = kCount | kL1 | kL2 | kL3 | kA | kB | kC | kAnchors;
constexpr int kMinCount = 4;
// The points a circle, an arc or a rounded corner starts with: a polygon of
// 24 corners falls 0.29 % short of its circle's perimeter (one of 18 already
// 0.51 %), so the film and the profile are not billed by a square.
constexpr int kCurvePoints = 24;
constexpr int kMessageFormsNotApplied = 114;
constexpr int kMessageFormDamaged = 115;
constexpr int kMessageFormDoesNotFit = 116;
constexpr int kMessageCutOutOutside = 156;
constexpr const char* kFormNotAppliedMark = "(!) ";
constexpr const char* kFormsListHint = "Список дополнительных форм";

}  // namespace

struct TfmMain::FormTool {
  vx::Button MainControls::*Button;
  // The direction item of a drop-down tool; null for a plain one.
  vx::Button MainControls::*Item;
  FigureKind Kind;
  FigureSubKind SubKind;
  unsigned Fields;
  // A selected form of the tool's kind stays selected and its values come
  // into the editors; otherwise the tool clears the selection.
  bool KeepsMatching;
};

namespace {

using Tool = TfmMain::FormTool;

// In the order the add command tests them: the cut-out items before the
// rest of their drop-downs.
const Tool kFormTools[] = {
    {&MainControls::dxBTriangleInOut, &MainControls::dxBCut, FigureKind::Triangle, FigureSubKind::CutOut,
     kL1 | kL2 | kL3 | kA | kB | kC | kAnchors, true},
    {&MainControls::dxBRectInOut, &MainControls::dxBCutRectPM, FigureKind::Rectangle, FigureSubKind::CutOut,
     kL1 | kL2 | kL3 | kA | kB | kAnchors, true},
    {&MainControls::dxBTriangleInOut, &MainControls::dxBOut, FigureKind::Triangle, FigureSubKind::Outward,
     kL1 | kA | kB | kC, true},
    {&MainControls::dxBTriangleInOut, &MainControls::dxBIn, FigureKind::Triangle, FigureSubKind::Inward,
     kL1 | kA | kB | kC, true},
    {&MainControls::dxBRectInOut, &MainControls::dxBOutRect, FigureKind::Rectangle, FigureSubKind::Outward,
     kL1 | kA | kB, true},
    {&MainControls::dxBRectInOut, &MainControls::dxBInRect, FigureKind::Rectangle, FigureSubKind::Inward,
     kL1 | kA | kB, true},
    {&MainControls::dxBDelPoint, nullptr, FigureKind::DeleteCorner, FigureSubKind::None, 0, false},
    {&MainControls::dxBCutPoint, nullptr, FigureKind::CutCorner, FigureSubKind::None, kL1 | kL2, false},
    {&MainControls::dxBLBNewPoint, nullptr, FigureKind::NewPoint, FigureSubKind::None, kL1, false},
    {&MainControls::dxBLBRoundPoint, &MainControls::dxBRoundAngleOut, FigureKind::RoundCorner,
     FigureSubKind::Outward, kCount | kL1 | kL2, true},
    {&MainControls::dxBLBRoundPoint, &MainControls::dxBRoundAngleIn, FigureKind::RoundCorner, FigureSubKind::Inward,
     kCount | kL1 | kL2, true},
    {&MainControls::dxBArc, &MainControls::dxBOutArc, FigureKind::Arc, FigureSubKind::Outward,
     kCount | kL1 | kL2 | kL3 | kA, true},
    {&MainControls::dxBArc, &MainControls::dxBInArc, FigureKind::Arc, FigureSubKind::Inward,
     kCount | kL1 | kL2 | kL3 | kA, true},
    {&MainControls::dxBCutEllipse, &MainControls::dxBBCircle, FigureKind::CircleCutOut, FigureSubKind::CutOut,
     kCount | kL1 | kL2 | kL3 | kAnchors, false},
    // L3 counts only from two corners; the variant enables it.
    {&MainControls::dxBCutEllipse, &MainControls::dxBBEllipse, FigureKind::EllipseCutOut, FigureSubKind::CutOut,
     kCount | kL1 | kL2 | kL3 | kA | kB | kAnchors, false},
    {&MainControls::dxBLArcManual, nullptr, FigureKind::CurvedSection, FigureSubKind::None, kCornerPair, false},
    {&MainControls::dxBRazrez, nullptr, FigureKind::FilmCut, FigureSubKind::Inward, kCornerPair | kCutOffsets, true},
    {&MainControls::dxBLBUroven, nullptr, FigureKind::Level, FigureSubKind::None, kCornerPair | kHeight, true},
    {&MainControls::dxBLBMoveLine, nullptr, FigureKind::ShiftSide, FigureSubKind::None, kCornerPair | kHeight, true},
    {&MainControls::dxBLBLamp, nullptr, FigureKind::LampGroup, FigureSubKind::None, kCount, false},
    {&MainControls::dxBCutPolygon, &MainControls::dxBBPolygonUser, FigureKind::PolygonCutOut, FigureSubKind::None,
     kPolygonPage | kAnchors, false},
    {&MainControls::dxBCutPolygon, &MainControls::dxBPolygonFile, FigureKind::PolygonFromFile, FigureSubKind::None,
     kFilePage, false},
};

enum ToolIndex {
  kTriangleCut,
  kRectangleCut,
  kTriangleOut,
  kTriangleIn,
  kRectangleOut,
  kRectangleIn,
  kDeleteCornerTool,
  kCutCornerTool,
  kNewPointTool,
  kRoundOut,
  kRoundIn,
  kArcOut,
  kArcIn,
  kCircleTool,
  kEllipseTool,
  kCurvedSectionTool,
  kFilmCutTool,
  kLevelTool,
  kShiftSideTool,
  kLampTool,
  kPolygonTool,
  kFileTool,
};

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

void TfmMain::ConnectForms() {
  const auto row = EditorRow;
  row(pnNamePoint, LNamePoint, dxENamePoint);
  row(pnNamePoint2, LNamePoint2, dxENamePoint2);
  row(pnCountPoint, LCountPoint, cxSECountPoint);
  row(pnL1, LL1, dxEL1);
  row(pnL2, LL2, dxEL2);
  row(pnL3, LL3, dxEL3);
  row(pnA, LA, dxEA);
  row(pnB, LB, dxEB);
  row(pnC, LC, dxEC);
  // The tools never ask for the second anchor: a cut-out measured from two
  // corners runs from the first toward the corner after it. Only a stored
  // form brings another one, and it is kept as it came.
  pnNamePoint2.SetVisible(false);
  tsOptionForm.Add({&pnNamePoint, &pnNamePoint2, &pnCountPoint, &pnL1, &pnL2, &pnL3, &pnA, &pnB, &pnC});
  ConnectPolygonForms();
  row(pnCBP1, LCBP1, cxCBP1);
  row(pnCBP2, LCBP2, cxCBP2);
  row(pnEL1, cxLabel12, cxEL1);
  row(pnEL2, Label6, cxEL2);
  tsOptionTwoCorners.Add({&pnCBP1, &pnCBP2, &pnEL1, &pnEL2});
  for (vx::TabSheet* page : {&tsOptionForm, &tsOptionTwoCorners, &tsOptionPolygon, &tsOptionFile}) {
    cxPCTypeOption.AddPage(page);
    page->SetTabVisible(false);
  }
  // The offset variants serve the cut-outs of the first page and the polygon.
  cxGBParam.Add({&cxPCTypeOption, &cxRGTypeOtstup});
  cxListView1.SetHint(kFormsListHint);

  dxBOut.OnClick = [this] { dxBOutClick(); };
  dxBTriangleInOut.OnClick = [this] { dxBOutClick(); };
  dxBIn.OnClick = [this] { dxBInClick(); };
  dxBCut.OnClick = [this] { dxBCutClick(); };
  dxBOutRect.OnClick = [this] { dxBOutRectClick(); };
  dxBRectInOut.OnClick = [this] { dxBOutRectClick(); };
  dxBInRect.OnClick = [this] { dxBInRectClick(); };
  dxBCutRectPM.OnClick = [this] { dxBCutRectPMClick(); };
  dxBDelPoint.OnClick = [this] { dxBDelPointClick(); };
  dxBCutPoint.OnClick = [this] { dxBCutPointClick(); };
  dxBLBNewPoint.OnClick = [this] { dxBLBNewPointClick(); };
  dxBRoundAngleOut.OnClick = [this] { dxBRoundAngleOutClick(); };
  dxBLBRoundPoint.OnClick = [this] { dxBRoundAngleOutClick(); };
  dxBRoundAngleIn.OnClick = [this] { dxBRoundAngleInClick(); };
  dxBArc.OnClick = [this] { dxBOutArcClick(); };
  dxBOutArc.OnClick = [this] { dxBOutArcClick(); };
  dxBInArc.OnClick = [this] { dxBInArcClick(); };
  dxBCutEllipse.OnClick = [this] { dxBBCircleClick(); };
  dxBBCircle.OnClick = [this] { dxBBCircleClick(); };
  dxBBEllipse.OnClick = [this] { dxBBEllipseClick(); };
  dxBLArcManual.OnClick = [this] { dxBLArcManualClick(); };
  cxRGTypeOtstup.OnClick = [this] { cxRGTypeOtstupPropertiesChange(); };
  dxENamePoint.OnChange = [this] { dxENamePointPropertiesChange(); };
  dxBRazrez.OnClick = [this] { dxBRazrezClick(); };
  dxBLBUroven.OnClick = [this] { dxBLBUrovenClick(); };
  dxBLBMoveLine.OnClick = [this] { dxBLBMoveLineClick(); };
  dxBLBRazPotolok.OnClick = [this] { dxBLBRazPotolokClick(); };
  dxBLBLamp.OnClick = [this] { dxBLBLampClick(); };

  cxBAddFig.OnClick = [this] { cxBAddFigClick(); };
  cxBEditFig.OnClick = [this] { cxBEditFigClick(); };
  cxBDelFig.OnClick = [this] { cxBDelfigClick(); };
  cxListView1.OnSelectItem = [this] { cxListView1SelectItem(); };

  // Enter moves on to the first enabled editor after this one; in the last
  // one it runs the form's command.
  std::vector<vx::Control*> chain = {&dxENamePoint, &dxENamePoint2, &cxSECountPoint, &dxEL1,
                                     &dxEL2,        &dxEL3,         &dxEA,           &dxEB, &dxEC};
  auto enterMovesOn = [this, chain](std::size_t from) {
    for (std::size_t i = from + 1; i < chain.size(); ++i) {
      if (chain[i]->Enabled() && chain[i]->Visible() && chain[i]->Parent() && chain[i]->Parent()->Visible()) {
        chain[i]->SetFocus();
        return;
      }
    }
    PressFormCommand();
  };
  // Enter is taken by the move, so a combo does not add the typed name to
  // its list.
  dxENamePoint.OnKeyPress = [enterMovesOn](std::string& key) {
    if (key != "\r") return;
    enterMovesOn(0);
    key.clear();
  };
  dxENamePoint2.OnKeyPress = [enterMovesOn](std::string& key) {
    if (key != "\r") return;
    enterMovesOn(1);
    key.clear();
  };
  cxSECountPoint.OnKeyPress = [this, enterMovesOn](std::string& key) {
    if (key == "\r") {
      cxSECountPointPropertiesChange();
      enterMovesOn(2);
      key.clear();
    } else if (key != "\b" && !(key.size() == 1 && key[0] >= '0' && key[0] <= '9')) {
      key.clear();
    }
  };
  cxSECountPoint.OnChange = [this] { OnFigureParamChanged(); };
  cxSECountPoint.OnExit = [this] { cxSECountPointPropertiesChange(); };
  vx::Edit* numbers[] = {&dxEL1, &dxEL2, &dxEL3, &dxEA, &dxEB, &dxEC};
  for (std::size_t i = 0; i < std::size(numbers); ++i) {
    vx::Edit* edit = numbers[i];
    edit->OnKeyPress = [this, edit, enterMovesOn, i](std::string& key) {
      if (key == "\r") {
        enterMovesOn(i + 3);
        key.clear();
        return;
      }
      FilterLengthKey(key, edit->Text());
    };
    edit->OnChange = [this] { OnFigureParamChanged(); };
  }
  dxENamePoint2.OnChange = [this] { OnFigureParamChanged(); };
  cxEL1.OnKeyPress = [this](std::string& key) { cxEL1KeyPress(key); };
  cxEL2.OnKeyPress = [this](std::string& key) { cxEL2KeyPress(key); };
}

// --- the tools

void TfmMain::ResetFormTools() {
  SelectedLamp.reset();
  cxRGTypeOtstup.SetItemIndex(0);
  cxRGTypeOtstup.SetVisible(false);
  PolygonCutOutSelected = false;
  dxENamePoint2.SetText({});
  for (vx::Button* b :
       {&dxBTriangleInOut, &dxBOut, &dxBIn, &dxBCut, &dxBRectInOut, &dxBOutRect, &dxBInRect, &dxBCutRectPM,
        &dxBDelPoint, &dxBCutPoint, &dxBArc, &dxBOutArc, &dxBInArc, &dxBLBRoundPoint, &dxBRoundAngleOut,
        &dxBRoundAngleIn, &dxBLBNewPoint, &dxBCutEllipse, &dxBBCircle, &dxBBEllipse, &dxBCutPolygon,
        &dxBBPolygonUser, &dxBPolygonFile, &dxBRazrez, &dxBLBRazPotolok, &dxBLBUroven, &dxBLArcManual,
        &dxBLBMoveLine, &dxBLBLamp}) {
    b->SetDown(false);
  }
  cxEL1.SetEnabled(true);
  cxPCTypeOption.SetActivePageIndex(kOptionFormPage);
  LCountPoint.SetEnabled(false);
  cxSECountPoint.SetEnabled(false);
  cxSECountPoint.SetText(std::to_string(kMinCount));
  CountPointMinimum = kMinCount;
  for (vx::Control* c : std::initializer_list<vx::Control*>{&LL1, &LL2, &LL3, &LA, &LB, &LC}) c->SetEnabled(false);
  for (vx::Edit* e : {&dxEL1, &dxEL2, &dxEL3, &dxEA, &dxEB, &dxEC}) {
    e->SetEnabled(false);
    e->SetText("0");
  }
  for (vx::Button* b : {&cxBAddFig, &cxBEditFig, &cxBDelFig}) b->SetEnabled(false);
  ImageOption.SetSvg({});

  LNamePoint.SetCaption(TextAngle);
  LNamePoint2.SetCaption(TextAngle);
  LCountPoint.SetCaption(TextCountPoint);
  LL1.SetCaption(TextOtstup + " L1");
  LL2.SetCaption(TextOtstup + " L2");
  LL3.SetCaption(TextOtstup + " L3");
  LA.SetCaption(TextStorona + " A");
  LB.SetCaption(TextStorona + " B");
  LC.SetCaption(TextStorona + " C");
  cxCBP1.SetCaption(TextAngle + " X1");
  cxCBP2.SetCaption(TextAngle + " X2");
  LCBP1.SetCaption(cxCBP1.Caption());
  LCBP2.SetCaption(cxCBP2.Caption());
  cxLabel12.SetCaption(TextOtstup + " L1");
  Label6.SetCaption(TextOtstup + " L2");

  // A polygon under construction is dropped; one that belongs to a form
  // stays with the form.
  FormPolygon.reset();
  FormPolygonLines.reset();
  Chart2.Invalidate();
}

void TfmMain::SelectFormTool(const FormTool& tool) {
  ResetFormTools();
  (this->*tool.Button).SetDown(true);
  if (tool.Item) (this->*tool.Item).SetDown(true);
  const std::pair<unsigned, std::pair<vx::Label*, vx::Edit*>> editors[] = {
      {kCount, {&LCountPoint, &cxSECountPoint}}, {kL1, {&LL1, &dxEL1}}, {kL2, {&LL2, &dxEL2}},
      {kL3, {&LL3, &dxEL3}},                     {kA, {&LA, &dxEA}},    {kB, {&LB, &dxEB}},
      {kC, {&LC, &dxEC}}};
  for (const auto& [field, pair] : editors) {
    const bool on = (tool.Fields & field) != 0;
    pair.first->SetEnabled(on);
    pair.second->SetEnabled(on);
  }
  cxRGTypeOtstup.SetVisible((tool.Fields & kAnchors) != 0);
  // A stored form brings its own count below.
  if (tool.Kind == FigureKind::CircleCutOut || tool.Kind == FigureKind::Arc || tool.Kind == FigureKind::RoundCorner)
    cxSECountPoint.SetText(std::to_string(kCurvePoints));
  if (tool.Fields & kCornerPair) {
    // A curved section is its two corners alone; a film cut has its two
    // offsets, a level and a wall shift their height.
    cxPCTypeOption.SetActivePageIndex(kOptionTwoCornersPage);
    cxEL1.SetEnabled((tool.Fields & kCutOffsets) != 0);
    cxEL2.SetEnabled((tool.Fields & (kCutOffsets | kHeight)) != 0);
  }
  if (tool.Fields & kHeight) HeightEditorLabels();
  if (tool.Fields & kPolygonPage) {
    cxPCTypeOption.SetActivePageIndex(kOptionPolygonPage);
    cxSECountPointByPolygonPropertiesChange();
  }
  if (tool.Fields & kFilePage) {
    cxPCTypeOption.SetActivePageIndex(kOptionFilePage);
    cxTEL2Raznost.SetEnabled(true);
    cxTEL3Raznost.SetEnabled(true);
  }
  LabelFormTool(tool.Kind);
  cxBAddFig.SetEnabled(true);
  cxRGTypeOtstupPropertiesChange();
  ShowOptionImage();
  // The film cut names the round cut-outs' corners on the chart.
  Chart2.Invalidate();

  const int selected = cxListView1.ItemIndex();
  if (selected < 0 || selected >= Figures->Count()) return;
  const CFigure& f = *Figures->GetFigure(selected);
  if (tool.KeepsMatching && f.Kind == tool.Kind) {
    if (tool.Fields & kCornerPair) {
      cxCBP1.SetText(f.Name);
      cxCBP2.SetText(f.Name2);
      cxEL1.SetText(vx::FormatFloat(tool.Fields & kCutOffsets ? f.L1 : 0));
      cxEL2.SetText(vx::FormatFloat(tool.Fields & kCutOffsets ? f.L2 : f.L1));
    }
    dxENamePoint.SetText(f.Name);
    // The anchors too: the edit command writes them back, and a cut-out
    // measured from two corners must not turn into one measured from one.
    dxENamePoint2.SetText(f.Name2);
    cxRGTypeOtstup.SetItemIndex(f.OffsetVariant == 0 ? 0 : 1);
    if (tool.Fields & kCount) cxSECountPoint.SetText(std::to_string(f.Count));
    vx::Edit* dims[] = {&dxEL1, &dxEL2, &dxEL3, &dxEA, &dxEB, &dxEC};
    const double values[] = {f.L1, f.L2, f.L3, f.A, f.B, f.C};
    for (std::size_t i = 0; i < std::size(dims); ++i) dims[i]->SetText(vx::FormatFloat(values[i]));
    cxBEditFig.SetEnabled(true);
    cxBDelFig.SetEnabled(true);
  } else if (!UpdatingFigureList) {
    FlagScope guard(UpdatingFigureList, true);
    cxListView1.SetItemIndex(-1);
  }
  cxRGTypeOtstupPropertiesChange();
}

void TfmMain::dxBOutClick() { SelectFormTool(kFormTools[kTriangleOut]); }
void TfmMain::dxBInClick() { SelectFormTool(kFormTools[kTriangleIn]); }
void TfmMain::dxBCutClick() { SelectFormTool(kFormTools[kTriangleCut]); }
void TfmMain::dxBOutRectClick() { SelectFormTool(kFormTools[kRectangleOut]); }
void TfmMain::dxBInRectClick() { SelectFormTool(kFormTools[kRectangleIn]); }
void TfmMain::dxBCutRectPMClick() { SelectFormTool(kFormTools[kRectangleCut]); }
void TfmMain::dxBDelPointClick() { SelectFormTool(kFormTools[kDeleteCornerTool]); }
void TfmMain::dxBCutPointClick() { SelectFormTool(kFormTools[kCutCornerTool]); }
void TfmMain::dxBLBNewPointClick() { SelectFormTool(kFormTools[kNewPointTool]); }
void TfmMain::dxBRoundAngleOutClick() { SelectFormTool(kFormTools[kRoundOut]); }
void TfmMain::dxBRoundAngleInClick() { SelectFormTool(kFormTools[kRoundIn]); }
void TfmMain::dxBOutArcClick() { SelectFormTool(kFormTools[kArcOut]); }
void TfmMain::dxBInArcClick() { SelectFormTool(kFormTools[kArcIn]); }
void TfmMain::dxBBCircleClick() { SelectFormTool(kFormTools[kCircleTool]); }
void TfmMain::dxBBEllipseClick() { SelectFormTool(kFormTools[kEllipseTool]); }
void TfmMain::dxBLArcManualClick() { SelectFormTool(kFormTools[kCurvedSectionTool]); }
void TfmMain::dxBBPolygonUserClick() { SelectFormTool(kFormTools[kPolygonTool]); }
void TfmMain::dxBPolygonFileClick() {
  SelectFormTool(kFormTools[kFileTool]);
  OpenPolygonFile();
}

void TfmMain::LabelFormTool(FigureKind kind) {
  switch (kind) {
    case FigureKind::Arc:
      LL2.SetCaption(TextHorda + " L2");
      LL3.SetCaption(TextArc + " L3");
      LA.SetCaption(TextHeight + " H");
      break;
    case FigureKind::CircleCutOut:
      LL3.SetCaption(TextRadius + "R");
      break;
    case FigureKind::EllipseCutOut:
      LA.SetCaption(TextRadius + "R1");
      LB.SetCaption(TextRadius + "R2");
      break;
    default:
      break;
  }
}

void TfmMain::cxRGTypeOtstupPropertiesChange() {
  if (!cxRGTypeOtstup.Visible()) return;
  // The ellipse's L3 places its second point, which only two corners need.
  if (dxBBEllipse.Down()) {
    const bool twoCorners = cxRGTypeOtstup.ItemIndex() == 1;
    LL3.SetEnabled(twoCorners);
    dxEL3.SetEnabled(twoCorners);
  }
  ShowOptionImage();
}

void TfmMain::dxENamePointPropertiesChange() {
  if (dxBArc.Down() && Contour) {
    // The whole side after the corner is the chord the arc is offered.
    const int index = Contour->IndexOfName(dxENamePoint.Text());
    if (index >= 0) {
      dxEL2.SetText(vx::FormatFloat(vx::RoundTo(Contour->DistanceBetween(index, (index + 1) % Contour->Count()), -2)));
      if (cxRGTypeOtstup.ItemIndex() == 1) dxENamePoint2.SetText(Contour->NextByIndex(index)->Name);
    }
  }
  OnFigureParamChanged();
}

void TfmMain::dxBRazrezClick() { SelectFormTool(kFormTools[kFilmCutTool]); }
void TfmMain::dxBLBUrovenClick() { SelectFormTool(kFormTools[kLevelTool]); }
void TfmMain::dxBLBMoveLineClick() { SelectFormTool(kFormTools[kShiftSideTool]); }
// The reserved kind's tool makes nothing.
void TfmMain::dxBLBRazPotolokClick() {}

void TfmMain::dxBLBLampClick() {
  SelectFormTool(kFormTools[kLampTool]);
  cxEL1.SetEnabled(false);
  HeightEditorLabels();
  CountPointMinimum = 1;
}

void TfmMain::HeightEditorLabels() {
  cxLabel12.SetCaption(TextOtstup);
  Label6.SetCaption(TextOtstup + " L1");
}

const TfmMain::FormTool* TfmMain::PressedFormTool() const {
  for (const FormTool& tool : kFormTools) {
    if ((this->*tool.Button).Down() && (!tool.Item || (this->*tool.Item).Down())) return &tool;
  }
  return nullptr;
}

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
  if (showMessages) ShowMessage(check.Message, check.Caption, check.Style, check.Argument);
  return false;
}

bool TfmMain::ValidateTool(const FormTool& tool, bool showMessages) {
  // No contour to cut a polygon out of: refused without a word.
  if (tool.Kind == FigureKind::PolygonCutOut && (!BaseBuilt || !Contour || Contour->Empty())) return false;
  CFigure candidate(std::string(), tool.Kind, tool.SubKind, 0);
  ReadFormEditors(tool.Fields, candidate);
  // Corners not yet placed are no place for a form: none of them is found.
  CPointArray unbuilt;
  const std::optional<FormCheck> check = CheckFigure(BaseBuilt ? *Contour : unbuilt, candidate);
  return !check || ShowFormCheck(*check, showMessages);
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
    const int reason = failure.Code == kDamagedForm   ? kMessageFormDamaged
                       : failure.Code == kFormOutside ? kMessageCutOutOutside
                                                      : kMessageFormDoesNotFit;
    why += std::to_string(failure.Figure + 1) + ". " + GetMessageText(MessageTexts.get(), reason);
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
    if (check && ShowFormCheck(*check, true)) {
      CopyValues(candidate, form);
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
  Figures->RemoveAt(index);
  Lamps->FormRemoved(index);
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

// --- lamps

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
