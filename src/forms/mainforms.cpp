// The additional-forms tab: the tools of the ribbon and the editors they
// enable. The list of forms and its commands are in formcommands.cpp.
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
#include "platform/numbers.h"

namespace {

using namespace formtools;

constexpr int kMinCount = 4;
// The points a circle, an ellipse, an arc or a rounded corner starts with: a polygon of
// 24 corners falls 0.29 % short of its circle's perimeter (one of 18 already
// 0.51 %), so the film and the profile are not billed by a square.
constexpr int kCurvePoints = 24;
// An arc's points run from one end of its chord to the other: an odd count
// puts one on the apex.
constexpr int kArcPoints = kCurvePoints + 1;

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
  if (tool.Kind == FigureKind::CircleCutOut || tool.Kind == FigureKind::EllipseCutOut ||
      tool.Kind == FigureKind::RoundCorner)
    cxSECountPoint.SetText(std::to_string(kCurvePoints));
  if (tool.Kind == FigureKind::Arc) cxSECountPoint.SetText(std::to_string(kArcPoints));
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
