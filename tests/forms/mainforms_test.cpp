// The forms tab driven as the user drives it: a tool, the editors, the
// buttons and the list, on a built 400 x 400 room.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "app/messagetables.h"
#include "basedraw/mainfixture.h"
#include "forms/hole_cases.h"
#include "model/clipperpath.h"
#include "model/helpers.h"
#include "platform/recordingcanvas.h"
#include "platform/textio.h"

namespace {

class FormsTab : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    Room(4, {{"AB", "400"}, {"BC", "400"}, {"CD", "400"}, {"AD", "400"}, {"AC", "565.685424949238"}});
    ASSERT_TRUE(fm->BaseBuilt);
    ASSERT_DOUBLE_EQ(fm->Area, 160000);
    fm->dxRibbon1.SetActiveTabIndex(kFormsPage);
  }

  void Fill(const std::string& corner, const std::vector<std::pair<vx::Edit*, std::string>>& values) {
    fm->dxENamePoint.SetText(corner);
    for (const auto& [edit, text] : values) edit->SetText(text);
  }

  void CutCorner(const std::string& corner, const std::string& l1, const std::string& l2) {
    fm->dxBCutPoint.Click();
    Fill(corner, {{&fm->dxEL1, l1}, {&fm->dxEL2, l2}});
    fm->cxBAddFig.Click();
  }

  void InwardRectangle(const std::string& corner, const std::string& l1, const std::string& a, const std::string& b) {
    fm->dxBInRect.Click();
    Fill(corner, {{&fm->dxEL1, l1}, {&fm->dxEA, a}, {&fm->dxEB, b}});
    fm->cxBAddFig.Click();
  }

  std::string Message(int number, const std::string& argument = {}) const {
    return FormatTemplate(GetMessageText(fm->MessageTexts.get(), number), {argument});
  }

  int Rows() const { return static_cast<int>(fm->cxListView1.Rows().size()); }
};

TEST_F(FormsTab, AddedFormsShowInTheListAndDeleteGivesTheAreaBack) {
  CutCorner("C", "100", "100");
  ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  EXPECT_DOUBLE_EQ(fm->Area, 160000 - 5000);
  EXPECT_EQ(Rows(), 1);
  EXPECT_NE(fm->cxListView1.Rows()[0][0].find("C(l1=100; l2=100)"), std::string::npos) << fm->cxListView1.Rows()[0][0];
  // The new form is selected and back in its tool.
  EXPECT_EQ(fm->cxListView1.ItemIndex(), 0);
  EXPECT_TRUE(fm->dxBCutPoint.Down());
  EXPECT_EQ(fm->dxEL2.Text(), "100");
  EXPECT_TRUE(fm->cxBEditFig.Enabled());
  EXPECT_TRUE(fm->Modified);

  InwardRectangle("A", "100", "100", "50");
  ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  EXPECT_DOUBLE_EQ(fm->Area, 160000 - 5000 - 5000);
  EXPECT_EQ(Rows(), 2);
  EXPECT_EQ(fm->cxListView1.ItemIndex(), 1);
  EXPECT_TRUE(fm->dxBRectInOut.Down() && fm->dxBInRect.Down());
  EXPECT_EQ(fm->Figures->GetFigure(1)->SubKind, FigureSubKind::Inward);

  fm->cxBDelFig.Click();
  EXPECT_DOUBLE_EQ(fm->Area, 160000 - 5000);
  EXPECT_EQ(Rows(), 1);
  EXPECT_EQ(fm->cxListView1.ItemIndex(), 0);

  fm->cxBDelFig.Click();
  EXPECT_DOUBLE_EQ(fm->Area, 160000);
  EXPECT_EQ(Rows(), 0);
  EXPECT_FALSE(fm->dxBCutPoint.Down());
  for (vx::Button* b : {&fm->cxBAddFig, &fm->cxBEditFig, &fm->cxBDelFig}) EXPECT_FALSE(b->Enabled()) << b->Name();
}

TEST_F(FormsTab, TriangleCutItemMakesACutOutThoughTheTriangleToolIsDown) {
  fm->dxBCut.Click();
  Fill("A", {{&fm->dxEL1, "20"}, {&fm->dxEL2, "10"}, {&fm->dxEL3, "10"}, {&fm->dxEA, "30"}, {&fm->dxEB, "25"},
             {&fm->dxEC, "20"}});
  EXPECT_TRUE(fm->dxBTriangleInOut.Down());
  EXPECT_TRUE(fm->cxRGTypeOtstup.Visible());
  fm->cxBAddFig.Click();
  ASSERT_EQ(fm->Figures->Count(), 1);
  EXPECT_EQ(fm->Figures->GetFigure(0)->Kind, FigureKind::Triangle);
  EXPECT_EQ(fm->Figures->GetFigure(0)->SubKind, FigureSubKind::CutOut);
  ASSERT_TRUE(fm->Contour->Holes);
  EXPECT_EQ(fm->Contour->Holes->Count(), 1);
}

struct Refusal {
  const char* what;
  void (TfmMain::*tool)();
  const char* corner;
  const char* values[6];  // L1, L2, L3, A, B, C
  int variant;
  int message;
  const char* argument;
};

const Refusal kRefusals[] = {
    {"corner not found", &TfmMain::dxBCutPointClick, "Q", {"10", "10"}, 0, 95, "Q"},
    {"zero offset", &TfmMain::dxBCutPointClick, "B", {"0", "10"}, 0, 25, ""},
    {"offset longer than its side", &TfmMain::dxBCutPointClick, "B", {"10", "401"}, 0, 26, ""},
    {"text that is no number", &TfmMain::dxBLBNewPointClick, "B", {"abc"}, 0, 27, ""},
    {"recess past the side", &TfmMain::dxBInRectClick, "A", {"401", "", "", "30", "10"}, 0, 37, ""},
    {"cut-out from a missing corner", &TfmMain::dxBCutRectPMClick, "Q", {"20", "10", "10", "30", "40"}, 0, 98, "Q"},
    {"cut-out second corner unplaceable", &TfmMain::dxBCutRectPMClick, "A", {"20", "50", "10", "30", "40"}, 0, 38,
     ""},
    {"cut-out L3 too long", &TfmMain::dxBCutRectPMClick, "A", {"20", "10", "41", "30", "40"}, 0, 49, ""},
    {"cut-out diagonals miss", &TfmMain::dxBCutRectPMClick, "A", {"10", "10", "10", "30", "40"}, 1, 34, ""},
    {"cut-out L3 and A miss", &TfmMain::dxBCutClick, "A", {"30", "400", "5000", "30", "25", "20"}, 1, 51, ""},
};

TEST_F(FormsTab, EveryRefusalShowsItsMessageAndStoresNothing) {
  vx::Edit* editors[] = {&fm->dxEL1, &fm->dxEL2, &fm->dxEL3, &fm->dxEA, &fm->dxEB, &fm->dxEC};
  for (const Refusal& r : kRefusals) {
    services.Messages.clear();
    (fm.get()->*r.tool)();
    fm->dxENamePoint.SetText(r.corner);
    for (int i = 0; i < 6; ++i)
      if (r.values[i]) editors[i]->SetText(r.values[i]);
    fm->cxRGTypeOtstup.SetItemIndex(r.variant);
    fm->cxBAddFig.Click();
    ASSERT_EQ(services.Messages.size(), 1u) << r.what;
    EXPECT_EQ(services.Messages[0].Text, Message(r.message, r.argument)) << r.what;
    EXPECT_EQ(fm->Figures->Count(), 0) << r.what;
  }
  // The editor that held no number shows what was read.
  fm->dxBLBNewPoint.Click();
  fm->dxENamePoint.SetText("B");
  fm->dxEL1.SetText("abc");
  fm->cxBAddFig.Click();
  EXPECT_EQ(fm->dxEL1.Text(), "0");
}

TEST_F(FormsTab, APastedMinusSignIsNoNumber) {
  // The key filter keeps a minus sign out; pasted, it would put a recess
  // before its corner, off the side, or a hole outside the room.
  struct Case {
    const char* what;
    void (TfmMain::*tool)();
    const char* values[6];  // L1, L2, L3, A, B, C
    int negative;           // the editor pasted into
  };
  const Case cases[] = {
      {"recess offset", &TfmMain::dxBInRectClick, {"-50", "", "", "100", "50"}, 0},
      {"triangle offset", &TfmMain::dxBInClick, {"-50", "", "", "100", "80", "80"}, 0},
      {"cut-out distance from the wall", &TfmMain::dxBCutRectPMClick, {"20", "-30", "-30", "30", "40"}, 1},
  };
  vx::Edit* editors[] = {&fm->dxEL1, &fm->dxEL2, &fm->dxEL3, &fm->dxEA, &fm->dxEB, &fm->dxEC};
  for (const Case& c : cases) {
    (fm.get()->*c.tool)();
    fm->dxENamePoint.SetText("A");
    for (int i = 0; i < 6; ++i)
      if (c.values[i] && *c.values[i]) editors[i]->SetText(c.values[i]);
    fm->cxBAddFig.Click();
    services.Messages.clear();
    EXPECT_EQ(editors[c.negative]->Text(), "0") << c.what;
    const CPointArray& contour = *fm->CutContour;
    std::vector<const CPointArray*> polygons = {&contour};
    if (contour.Holes)
      for (const CPointArray* hole : *contour.Holes) polygons.push_back(hole);
    for (const CPointArray* polygon : polygons)
      for (const CPoint* p : *polygon)
        EXPECT_TRUE(p->X > -1e-6 && p->Y > -1e-6) << c.what << ": " << p->Name << " " << p->X << "," << p->Y;
    while (!fm->Figures->Empty()) fm->cxBDelFig.Click();
  }
}

TEST_F(FormsTab, EditChangesTheSelectedFormOnlyWhenItsCheckPasses) {
  CutCorner("C", "100", "100");
  fm->Modified = false;
  fm->dxEL1.SetText("50");
  fm->cxBEditFig.Click();
  EXPECT_DOUBLE_EQ(fm->Figures->GetFigure(0)->L1, 50);
  EXPECT_DOUBLE_EQ(fm->Area, 160000 - 2500);
  EXPECT_TRUE(fm->Modified);

  const int corners = fm->Contour->Count();
  fm->dxEL1.SetText("1000");
  fm->cxBEditFig.Click();
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_EQ(services.Messages[0].Text, Message(26));
  EXPECT_DOUBLE_EQ(fm->Figures->GetFigure(0)->L1, 50);
  // The whole contour is back, not the one the check was run on.
  EXPECT_EQ(fm->Contour->Count(), corners);
  EXPECT_DOUBLE_EQ(fm->Area, 160000 - 2500);
}

TEST_F(FormsTab, EditWithTheToolReleasedStillRunsTheFormsCheck) {
  CutCorner("C", "100", "100");
  fm->dxBCutPoint.SetDown(false);
  fm->dxEL1.SetText("1000");
  fm->cxBEditFig.Click();
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_EQ(services.Messages[0].Text, Message(26));
  EXPECT_DOUBLE_EQ(fm->Figures->GetFigure(0)->L1, 100);

  fm->Modified = false;
  fm->dxEL1.SetText("30");
  fm->cxBEditFig.Click();
  EXPECT_DOUBLE_EQ(fm->Figures->GetFigure(0)->L1, 30);
  EXPECT_TRUE(fm->Modified);
}

TEST_F(FormsTab, EditJudgesTheFormOnTheFormsBeforeIt) {
  // A point 200 along AB, then a corner cut after it: the side after A is
  // 200 long in the whole contour but 400 where the first form stands.
  fm->dxBLBNewPoint.Click();
  Fill("A", {{&fm->dxEL1, "200"}});
  fm->cxBAddFig.Click();
  CutCorner("D", "50", "50");
  ASSERT_EQ(fm->Figures->Count(), 2);
  fm->cxListView1.SetItemIndex(0);
  EXPECT_TRUE(fm->dxBLBNewPoint.Down());
  EXPECT_EQ(fm->dxEL1.Text(), "200");
  fm->dxEL1.SetText("300");
  fm->cxBEditFig.Click();
  EXPECT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  EXPECT_DOUBLE_EQ(fm->Figures->GetFigure(0)->L1, 300);
}

TEST_F(FormsTab, DirectionButtonsTurnARecessIntoAProtrusion) {
  InwardRectangle("A", "100", "100", "50");
  fm->dxBOutRect.Click();
  // The selected rectangle stays selected with its values.
  EXPECT_EQ(fm->cxListView1.ItemIndex(), 0);
  EXPECT_EQ(fm->dxEA.Text(), "100");
  fm->cxBEditFig.Click();
  EXPECT_EQ(fm->Figures->GetFigure(0)->SubKind, FigureSubKind::Outward);
  EXPECT_DOUBLE_EQ(fm->Area, 165000);
  // A tool of another kind leaves the form alone.
  fm->dxBCutPoint.Click();
  EXPECT_EQ(fm->cxListView1.ItemIndex(), -1);
}

TEST_F(FormsTab, DeletingALampGroupFormTakesItsGroupAndTheSelectedLamp) {
  CutCorner("C", "100", "100");
  CutCorner("A", "50", "50");
  auto lampForm = std::make_unique<CFigure>("", FigureKind::LampGroup, FigureSubKind::None, 0);
  lampForm->Count = 2;
  fm->Figures->Add(std::move(lampForm));
  auto group = std::make_unique<CLampArray>();
  group->GroupId = 2;
  group->Add(std::make_unique<CLamp>(1, 100, 200));
  group->Add(std::make_unique<CLamp>(2, 300, 200));
  fm->Lamps->Add(std::move(group));
  fm->RebuildResultPolygon();

  fm->cxListView1.SetItemIndex(0);
  fm->cxBDelFig.Click();
  ASSERT_EQ(fm->Lamps->Count(), 1);
  EXPECT_EQ(fm->Lamps->GetGroup(0)->GroupId, 1);

  fm->cxListView1.SetItemIndex(1);
  // A lamp group has no tool here: none is pressed, its count is shown, and
  // the editors do not change it, since its lamps would not follow.
  EXPECT_EQ(fm->cxSECountPoint.Text(), "2");
  EXPECT_FALSE(fm->dxBCutPoint.Down() || fm->dxBLBLamp.Down());
  fm->cxSECountPoint.SetText("7");
  fm->cxBEditFig.Click();
  EXPECT_EQ(fm->Figures->GetFigure(1)->Count, 2);
  // A lamp picked on the chart after the form was picked in the list.
  fm->SelectedLamp = LampPlace{0, 1};
  fm->cxBDelFig.Click();
  EXPECT_EQ(fm->Lamps->Count(), 0);
  EXPECT_FALSE(fm->SelectedLamp.has_value());
  EXPECT_EQ(fm->Figures->Count(), 1);
}

TEST_F(FormsTab, ANewDocumentOrCornerCountForgetsTheSelection) {
  struct Case {
    const char* what;
    std::function<void()> drop;
  };
  const Case cases[] = {
      {"new document", [this] { fm->ResetDocument(); }},
      {"corner count",
       [this] {
         services.MessageAnswers = {vx::kIdOk};
         Corners(5);
       }},
  };
  for (const Case& c : cases) {
    CutCorner("C", "100", "100");
    ASSERT_TRUE(fm->cxBDelFig.Enabled()) << c.what;
    fm->SelectedLamp = LampPlace{0, 0};
    c.drop();
    EXPECT_EQ(fm->Figures->Count(), 0) << c.what;
    EXPECT_FALSE(fm->SelectedLamp.has_value()) << c.what;
    EXPECT_EQ(fm->cxListView1.ItemIndex(), -1) << c.what;
    EXPECT_TRUE(fm->cxListView1.Rows().empty()) << c.what;
    EXPECT_FALSE(fm->dxBCutPoint.Down()) << c.what;
    // Nothing is left to change or delete.
    for (vx::Button* b : {&fm->cxBAddFig, &fm->cxBEditFig, &fm->cxBDelFig}) EXPECT_FALSE(b->Enabled()) << c.what;
    Room(4, {{"AB", "400"}, {"BC", "400"}, {"CD", "400"}, {"AD", "400"}, {"AC", "565.685424949238"}});
    ASSERT_TRUE(fm->BaseBuilt);
  }
}

TEST_F(FormsTab, TheToolPickedAgainKeepsTheSelectedCutOutsAnchors) {
  // A hole measured from A and B: its first corner at (10,20), its second
  // at (10,50).
  fm->dxBCutRectPM.Click();
  fm->cxRGTypeOtstup.SetItemIndex(1);
  Fill("A", {{&fm->dxEL1, "22.360679775"},
             {&fm->dxEL2, "380.131556175"},
             {&fm->dxEL3, "350.142828000"},
             {&fm->dxEA, "30"},
             {&fm->dxEB, "40"}});
  fm->cxBAddFig.Click();
  ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  ASSERT_EQ(fm->Figures->Count(), 1);
  ASSERT_EQ(fm->Figures->GetFigure(0)->OffsetVariant, 1);
  fm->Figures->GetFigure(0)->Name2 = "B";

  fm->cxListView1.SetItemIndex(-1);
  fm->cxListView1.SetItemIndex(0);
  // The user picks the form's own tool again and changes one side.
  fm->dxBCutRectPM.Click();
  ASSERT_EQ(fm->cxListView1.ItemIndex(), 0);
  EXPECT_EQ(fm->cxRGTypeOtstup.ItemIndex(), 1);
  EXPECT_EQ(fm->dxENamePoint2.Text(), "B");
  fm->dxEB.SetText("45");
  fm->cxBEditFig.Click();
  ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  const CFigure& f = *fm->Figures->GetFigure(0);
  EXPECT_DOUBLE_EQ(f.B, 45);
  EXPECT_EQ(f.OffsetVariant, 1);
  EXPECT_EQ(f.Name2, "B");
  // The hole stays where its anchors put it.
  ASSERT_TRUE(fm->CutContour->Holes && fm->CutContour->Holes->Count() == 1);
  bool found = false;
  for (const CPoint* p : *fm->CutContour->Holes->GetHole(0))
    found = found || (std::abs(p->X - 10) < 1e-3 && std::abs(p->Y - 20) < 1e-3);
  EXPECT_TRUE(found);
}

TEST_F(FormsTab, TabsRefillCornerAndSideNamesFromTheCuttingContour) {
  fm->dxBCutRectPM.Click();
  Fill("A", {{&fm->dxEL1, "20"}, {&fm->dxEL2, "10"}, {&fm->dxEL3, "10"}, {&fm->dxEA, "30"}, {&fm->dxEB, "40"}});
  fm->cxBAddFig.Click();
  fm->dxRibbon1.SetActiveTabIndex(kBaseDrawingPage);
  fm->dxENamePoint.SetText({});
  fm->dxRibbon1.SetActiveTabIndex(kFormsPage);
  EXPECT_EQ(fm->dxENamePoint.Items(), (std::vector<std::string>{"A", "B", "C", "D", "E", "F", "G", "H"}));
  EXPECT_EQ(fm->cxCBPointByPolygon.Items(), (std::vector<std::string>{"A", "B", "C", "D"}));
  EXPECT_EQ(fm->dxBCLineRaskr.Items(),
            (std::vector<std::string>{"AB", "BC", "CD", "AD", "EF", "FG", "GH", "EH"}));
  EXPECT_EQ(fm->dxENamePoint.Text(), "A");
  EXPECT_EQ(fm->cxCBNullPointMontage.Text(), "A");
  // A corner of the hole is found after those of the outline.
  ASSERT_TRUE(fm->FindContourPoint("E").has_value());
  EXPECT_DOUBLE_EQ(fm->FindContourPoint("E")->X, 10);
  EXPECT_DOUBLE_EQ(fm->FindContourPoint("E")->Y, 20);
  EXPECT_FALSE(fm->FindContourPoint("Q").has_value());
}

TEST_F(FormsTab, EnterMovesToTheFirstEnabledEditor) {
  fm->dxBCutPoint.Click();
  std::vector<std::string> focused;
  for (vx::Control* c : std::initializer_list<vx::Control*>{&fm->cxSECountPoint, &fm->dxEL1, &fm->dxEL2, &fm->dxEL3}) {
    c->Mirror = [&focused](vx::Control& control, vx::ControlChange change) {
      if (change == vx::ControlChange::Focus) focused.push_back(control.Name());
    };
  }
  std::string key = "\r";
  fm->dxENamePoint.FilterKey(key);
  key = "\r";
  fm->dxEL1.FilterKey(key);
  key = "\r";
  fm->dxEL2.FilterKey(key);
  EXPECT_EQ(focused, (std::vector<std::string>{"dxEL1", "dxEL2"}));
}

TEST_F(FormsTab, ACountBelowFourBecomesFour) {
  fm->dxBRoundAngleIn.Click();
  fm->cxSECountPoint.SetText("2");
  fm->cxSECountPoint.Exit();
  EXPECT_EQ(fm->cxSECountPoint.Text(), "4");
}

// A circle, an ellipse, an arc or a rounded corner starts with points
// enough that its polygon is within 0.5 % of the curve's length (an arc's
// count is odd, so that a point stands on its apex); a stored form keeps
// the count it holds.
TEST_F(FormsTab, CurveToolsOfferPointsEnoughAndStoredFormsKeepTheirCount) {
  const std::pair<vx::Button*, const char*> offers[] = {
      {&fm->dxBBCircle, "24"}, {&fm->dxBBEllipse, "24"},      {&fm->dxBOutArc, "25"},
      {&fm->dxBInArc, "25"},   {&fm->dxBRoundAngleOut, "24"}, {&fm->dxBRoundAngleIn, "24"}};
  for (const auto& [tool, count] : offers) {
    tool->Click();
    EXPECT_EQ(fm->cxSECountPoint.Text(), count) << tool->Name();
  }
  // The pipe of radius 5 typed with the count as offered is round.
  fm->dxBBCircle.Click();
  Fill("A", {{&fm->dxEL1, "100"}, {&fm->dxEL2, "100"}, {&fm->dxEL3, "5"}});
  fm->cxBAddFig.Click();
  ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  ASSERT_EQ(fm->CutContour->Holes->Count(), 1);
  EXPECT_EQ(fm->CutContour->Holes->GetHole(0)->Count(), 24);
  EXPECT_NEAR(fm->CutContour->GetHolesPerimeter() / (2 * M_PI * 5), 1, 0.005);

  // Four points stored stay four: the tool's offer is no change to a form.
  fm->cxSECountPoint.SetText("4");
  fm->cxBEditFig.Click();
  ASSERT_EQ(fm->Figures->GetFigure(0)->Count, 4);
  fm->dxBOutArc.Click();
  EXPECT_EQ(fm->cxListView1.ItemIndex(), -1);
  fm->cxListView1.SetItemIndex(0);
  EXPECT_EQ(fm->cxSECountPoint.Text(), "4");
  EXPECT_EQ(fm->CutContour->Holes->GetHole(0)->Count(), 4);
}

// A circle added inside the room stays inside only as long as the room
// does: made narrower, the room leaves it outside, and it is left out of
// the drawing and the area, marked and named, as a form that does not fit.
TEST_F(FormsTab, ACutOutTheRoomLeavesOutsideIsMarkedAndTakesNoArea) {
  CircleCutOut("A", 24, 200, 300, 40);
  ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  ASSERT_EQ(fm->CutContour->Holes->Count(), 1);
  EXPECT_LT(fm->Area, 160000 - 4900);

  Enter("BC", "300");
  Enter("AD", "300");
  Enter("AC", "500");
  ASSERT_TRUE(fm->BaseBuilt);
  ASSERT_EQ(fm->FormFailures.size(), 1u);
  EXPECT_EQ(fm->CutContour->Holes->Count(), 0);
  EXPECT_DOUBLE_EQ(fm->Area, 120000);
  EXPECT_EQ(fm->CutOutCurveLength, 0);
  EXPECT_EQ(fm->cxListView1.Rows()[0][0].rfind("(!) ", 0), 0u);
  EXPECT_EQ(fm->cxListView1.Hint(), "1. Форма не применена: вырез выходит за контур потолка.");
  EXPECT_EQ(fm->dxRibbonStatusBar1.PanelText(4), "Чертеж содержит формы, которые не применены!");

  // Made wide again, the room takes the hole back.
  Enter("BC", "400");
  Enter("AD", "400");
  Enter("AC", "565.685424949238");
  EXPECT_TRUE(fm->FormFailures.empty());
  EXPECT_EQ(fm->CutContour->Holes->Count(), 1);
  EXPECT_EQ(fm->dxRibbonStatusBar1.PanelText(4), "");
}

// The client sheet counts the corners a firm bills: a round hole, circle or
// ellipse, is one hole, not the points it is drawn with; a rectangular
// cut-out's corners count.
TEST_F(FormsTab, TheClientSheetCountsNoPointsOfRoundHoles) {
  fm->dxBBCircle.Click();
  fm->cxSECountPoint.SetText("24");
  Fill("A", {{&fm->dxEL1, "100"}, {&fm->dxEL2, "100"}, {&fm->dxEL3, "20"}});
  fm->cxBAddFig.Click();
  fm->dxBCutRectPM.Click();
  Fill("A", {{&fm->dxEL1, "250"}, {&fm->dxEL2, "100"}, {&fm->dxEL3, "100"}, {&fm->dxEA, "50"}, {&fm->dxEB, "50"}});
  fm->cxBAddFig.Click();
  fm->dxBBEllipse.Click();
  fm->cxSECountPoint.SetText("24");
  Fill("B", {{&fm->dxEL1, "200"}, {&fm->dxEL2, "100"}, {&fm->dxEA, "20"}, {&fm->dxEB, "10"}});
  fm->cxBAddFig.Click();
  ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  ASSERT_EQ(fm->CutContour->Holes->Count(), 3);

  fm->dxBPrinterClientClick();
  const vx::RecordingCanvas& sheet = services.LastPicture;
  const vx::CanvasOp* label = sheet.FindText("Количество углов:");
  ASSERT_NE(label, nullptr);
  std::string value;
  for (const vx::CanvasOp& op : sheet.Ops)
    if (op.Kind == vx::CanvasOpKind::Text && &op != label && op.Points[0].Y == label->Points[0].Y) value = op.Text;
  EXPECT_EQ(value, "8");
}

// An ellipse typed a quarter millimetre short of the far wall is added; a
// quarter millimetre across it (well under a square millimetre of film
// outside) is refused at "Добавить" as outside the room.
TEST_F(FormsTab, AnEllipseAcrossAWallByAHairIsRefused) {
  struct Case {
    const char* L2;
    bool Refused;
  };
  for (const Case& c : {Case{"320.025", true}, Case{"319.975", false}}) {
    SCOPED_TRACE(c.L2);
    services.Messages.clear();
    fm->dxBBEllipse.Click();
    fm->cxSECountPoint.SetText("24");
    Fill("A", {{&fm->dxEL1, "200"}, {&fm->dxEL2, c.L2}, {&fm->dxEA, "40"}, {&fm->dxEB, "60"}});
    fm->cxBAddFig.Click();
    if (c.Refused) {
      ASSERT_EQ(services.Messages.size(), 1u);
      EXPECT_EQ(services.Messages.front().Text, Message(151));
      EXPECT_EQ(fm->Figures->Count(), 0);
      EXPECT_DOUBLE_EQ(fm->Area, 160000);
    } else {
      ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
      EXPECT_EQ(fm->Figures->Count(), 1);
      EXPECT_LT(fm->Area, 160000 - 7000);
    }
  }
}

// --- lamps

class LampsTab : public FormsTab {
 protected:
  void AddLamps(const std::string& count) {
    fm->dxBLBLamp.Click();
    fm->cxSECountPoint.SetText(count);
    fm->cxBAddFig.Click();
  }

  std::vector<int> Numbers(int group) const {
    std::vector<int> numbers;
    for (const CLamp* lamp : *fm->Lamps->GetGroup(group)) numbers.push_back(lamp->Number);
    return numbers;
  }

  int Ellipses(const vx::RecordingCanvas& canvas, vx::Color color) const {
    int n = 0;
    for (const vx::CanvasOp& op : canvas.Ops)
      if (op.Kind == vx::CanvasOpKind::Ellipse && op.Pen.Color == color) ++n;
    return n;
  }
};

constexpr vx::Color kRed{255, 0, 0};
constexpr vx::Color kGreen{0, 128, 0};

TEST_F(LampsTab, TheToolSpreadsAGroupAcrossTheContour) {
  CutCorner("C", "100", "100");
  AddLamps("3");
  ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  ASSERT_EQ(fm->Figures->Count(), 2);
  EXPECT_EQ(fm->Figures->GetFigure(1)->Kind, FigureKind::LampGroup);
  EXPECT_EQ(fm->Figures->GetFigure(1)->Count, 3);
  ASSERT_EQ(fm->Lamps->Count(), 1);
  const CLampArray& group = *fm->Lamps->GetGroup(0);
  EXPECT_EQ(group.GroupId, 1);
  ASSERT_EQ(group.Count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(group.GetLamp(i)->X, 100.0 * (i + 1));
    EXPECT_DOUBLE_EQ(group.GetLamp(i)->Y, 200);
  }
  EXPECT_TRUE(fm->Modified);

  // Fewer than four lamps are a group too; the count editor keeps them.
  fm->dxBLBLamp.Click();
  fm->cxSECountPoint.SetText("1");
  fm->cxSECountPoint.Exit();
  EXPECT_EQ(fm->cxSECountPoint.Text(), "1");
  fm->cxSECountPoint.SetText("0");
  fm->cxSECountPoint.Exit();
  EXPECT_EQ(fm->cxSECountPoint.Text(), "1");
  AddLamps("2");
  EXPECT_EQ(Numbers(1), (std::vector<int>{4, 5}));
  // Other tools still ask for four points at least.
  fm->dxBRoundAngleIn.Click();
  fm->cxSECountPoint.SetText("2");
  fm->cxSECountPoint.Exit();
  EXPECT_EQ(fm->cxSECountPoint.Text(), "4");
}

TEST_F(LampsTab, TheDeleteKeyRemovesTheSelectedLampOnTheFormsTabOnly) {
  AddLamps("3");
  AddLamps("2");
  fm->Modified = false;
  fm->FormKeyUp(46);  // nothing selected
  EXPECT_EQ(fm->Lamps->GetLampCount(), 5);

  fm->SelectedLamp = LampPlace{0, 1};
  fm->dxRibbon1.SetActiveTabIndex(kBaseDrawingPage);
  fm->FormKeyUp(46);
  EXPECT_EQ(fm->Lamps->GetLampCount(), 5);
  fm->dxRibbon1.SetActiveTabIndex(kFormsPage);

  fm->SelectedLamp = LampPlace{0, 1};
  fm->FormKeyUp(46);
  EXPECT_EQ(Numbers(0), (std::vector<int>{1, 3}));
  EXPECT_EQ(fm->Figures->GetFigure(0)->Count, 2);
  EXPECT_FALSE(fm->SelectedLamp.has_value());
  EXPECT_TRUE(fm->Modified);

  // The first lamp of the second group goes from that group only.
  fm->SelectedLamp = LampPlace{1, 0};
  fm->cxBDelLampClick();
  EXPECT_EQ(Numbers(0), (std::vector<int>{1, 3}));
  EXPECT_EQ(Numbers(1), (std::vector<int>{5}));
  EXPECT_EQ(fm->Figures->GetFigure(1)->Count, 1);
}

TEST_F(LampsTab, AGroupIdFromTheFileThatNamesNoLampFormLowersNoCount) {
  CutCorner("C", "100", "100");
  auto group = std::make_unique<CLampArray>();
  group->GroupId = 0;  // the cut corner
  group->Add(std::make_unique<CLamp>(1, 100, 200));
  fm->Lamps->Add(std::move(group));
  fm->Figures->GetFigure(0)->Count = 4;
  fm->SelectedLamp = LampPlace{0, 0};
  fm->FormKeyUp(46);
  EXPECT_EQ(fm->Lamps->GetLampCount(), 0);
  EXPECT_EQ(fm->Figures->GetFigure(0)->Count, 4);
  // A place that names no lamp deletes nothing.
  fm->SelectedLamp = LampPlace{3, 0};
  fm->FormKeyUp(46);
  EXPECT_FALSE(fm->SelectedLamp.has_value());
}

TEST_F(LampsTab, MarksAreRedTheSelectedOneGreenNumbersWithCornerNames) {
  AddLamps("3");
  fm->SelectedLamp = LampPlace{0, 2};
  if (!fm->cxBETextNamePoint.Down()) fm->cxBETextNamePoint.Click();
  vx::RecordingCanvas canvas;
  fm->Chart2.Paint(canvas);
  EXPECT_EQ(Ellipses(canvas, kRed), 6);
  EXPECT_EQ(Ellipses(canvas, kGreen), 2);
  const vx::CanvasOp* three = canvas.FindText("3");
  ASSERT_TRUE(three);
  EXPECT_FALSE(three->TextOpaque);
  EXPECT_EQ(three->Points[0].X, fm->Chart2.XPos(300 + 4.25));
  EXPECT_EQ(three->Points[0].Y, fm->Chart2.YPos(200 - 4.25));

  fm->cxBETextNamePoint.Click();
  ASSERT_FALSE(fm->cxBETextNamePoint.Down());
  vx::RecordingCanvas plain;
  fm->Chart2.Paint(plain);
  EXPECT_EQ(Ellipses(plain, kRed), 6);
  EXPECT_FALSE(plain.FindText("1"));
}

// --- film cut, level and wall shift

class TwoCornerTab : public FormsTab {
 protected:
  void TwoCorners(vx::Button& tool, const std::string& x1, const std::string& x2, const std::string& l1,
                  const std::string& l2) {
    tool.Click();
    fm->cxCBP1.SetText(x1);
    fm->cxCBP2.SetText(x2);
    if (fm->cxEL1.Enabled()) fm->cxEL1.SetText(l1);
    fm->cxEL2.SetText(l2);
    fm->cxBAddFig.Click();
  }

  // A rectangular cut-out of 80 by 60, its corners E to H.
  void CutOut() {
    fm->dxBCutRectPM.Click();
    Fill("A", {{&fm->dxEL1, "200"}, {&fm->dxEL2, "150"}, {&fm->dxEL3, "150"}, {&fm->dxEA, "80"}, {&fm->dxEB, "60"}});
    fm->cxBAddFig.Click();
    ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
    ASSERT_EQ(fm->Contour->Holes->Count(), 1);
  }
};

TEST_F(TwoCornerTab, TheToolsShowTheSecondPageWithTheirEditors) {
  struct Case {
    vx::Button* tool;
    bool l1;
    const char* l2Label;
  };
  const Case cases[] = {{&fm->dxBRazrez, true, "Отступ L2"},
                        {&fm->dxBLBUroven, false, "Отступ L1"},
                        {&fm->dxBLBMoveLine, false, "Отступ L1"}};
  for (const Case& c : cases) {
    c.tool->Click();
    EXPECT_TRUE(c.tool->Down()) << c.tool->Name();
    EXPECT_EQ(fm->cxPCTypeOption.ActivePageIndex(), kOptionTwoCornersPage) << c.tool->Name();
    EXPECT_EQ(fm->cxEL1.Enabled(), c.l1) << c.tool->Name();
    EXPECT_TRUE(fm->cxEL2.Enabled()) << c.tool->Name();
    EXPECT_EQ(fm->Label6.Caption(), c.l2Label) << c.tool->Name();
    EXPECT_TRUE(fm->cxBAddFig.Enabled()) << c.tool->Name();
  }
  fm->dxBCutPoint.Click();
  EXPECT_EQ(fm->cxPCTypeOption.ActivePageIndex(), kOptionFormPage);
}

TEST_F(TwoCornerTab, ALevelWidensTheFilmAndComesBackIntoItsTool) {
  TwoCorners(fm->dxBLBUroven, "A", "C", "", "30");
  ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  ASSERT_EQ(fm->Figures->Count(), 1);
  const CFigure& level = *fm->Figures->GetFigure(0);
  EXPECT_EQ(level.Kind, FigureKind::Level);
  EXPECT_EQ(level.SubKind, FigureSubKind::None);
  EXPECT_EQ(level.Name2, "C");
  EXPECT_EQ(level.L1, 30);
  EXPECT_NEAR(fm->Area, 160000 + 30 * 430 + 400 * 30, 1e-6);
  EXPECT_EQ(fm->Contour->Count(), 6);
  EXPECT_EQ(fm->LevelLines->Count(), 1);
  EXPECT_TRUE(fm->dxBLBUroven.Down());
  EXPECT_EQ(fm->cxCBP2.Text(), "C");
  EXPECT_EQ(fm->cxEL2.Text(), "30");

  // Edited to 40 through the same editor.
  fm->cxEL2.SetText("40");
  fm->cxBEditFig.Click();
  EXPECT_EQ(fm->Figures->GetFigure(0)->L1, 40);
  EXPECT_NEAR(fm->Area, 160000 + 40 * 440 + 400 * 40, 1e-6);
}

TEST_F(TwoCornerTab, AWallShiftNarrowsTheRoom) {
  TwoCorners(fm->dxBLBMoveLine, "B", "C", "", "50");
  ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  EXPECT_NEAR(fm->Area, 400 * 350, 1e-6);
  EXPECT_EQ(fm->Contour->Count(), 4);
  ASSERT_EQ(fm->LevelLines->Count(), 1);
  EXPECT_EQ(fm->LevelLines->GetHole(0)->Count(), 4);
  // Picked in the list, the shift comes back into its tool.
  fm->dxBCutPoint.Click();
  fm->cxListView1.SetItemIndex(0);
  EXPECT_TRUE(fm->dxBLBMoveLine.Down());
  EXPECT_EQ(fm->cxCBP1.Text(), "B");
  EXPECT_EQ(fm->cxEL2.Text(), "50");
  EXPECT_EQ(fm->cxPCTypeOption.ActivePageIndex(), kOptionTwoCornersPage);
}

TEST_F(TwoCornerTab, AFilmCutRunsFromTheCutOutToTheWall) {
  CutOut();
  const double area = fm->Area;
  TwoCorners(fm->dxBRazrez, "E", "A", "10", "50");
  ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  ASSERT_EQ(fm->Contour->Holes->Count(), 2);
  EXPECT_EQ(fm->Contour->Holes->GetHole(1)->Count(), 2);
  EXPECT_DOUBLE_EQ(fm->Area, area);
  const CFigure& cut = *fm->Figures->GetFigure(1);
  EXPECT_EQ(cut.Kind, FigureKind::FilmCut);
  EXPECT_EQ(cut.L1, 10);
  EXPECT_EQ(cut.L2, 50);
  EXPECT_EQ(fm->cxEL1.Text(), "10");
  EXPECT_EQ(fm->cxEL2.Text(), "50");
}

TEST_F(FormsTab, TheReservedKindsCheckWantsAnExistingCornerAndChangesNothing) {
  const CPointArray before = *fm->Contour;
  fm->cxCBNameP1.SetText("Z");
  fm->cxTEL1Raznost.SetText("10");
  EXPECT_FALSE(fm->ValidateMinusCeiling(false));
  EXPECT_TRUE(services.Messages.empty());
  EXPECT_FALSE(fm->ValidateMinusCeiling(true));
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_EQ(services.Messages[0].Text, Message(97, "Z"));
  services.Messages.clear();
  fm->cxCBNameP1.SetText("B");
  EXPECT_TRUE(fm->ValidateMinusCeiling(true));
  EXPECT_TRUE(services.Messages.empty());
  ASSERT_EQ(fm->Contour->Count(), before.Count());
  for (int i = 0; i < before.Count(); ++i) {
    EXPECT_EQ(fm->Contour->GetPoint(i)->X, before.GetPoint(i)->X);
    EXPECT_EQ(fm->Contour->GetPoint(i)->Y, before.GetPoint(i)->Y);
  }
  EXPECT_EQ(fm->Figures->Count(), 0);
}

TEST_F(TwoCornerTab, EveryRefusalShowsItsMessageAndStoresNothing) {
  struct TwoCornerRefusal {
    vx::Button* tool;
    const char* x1;
    const char* x2;
    const char* l1;
    const char* l2;
    int message;
    const char* argument;
  };
  const TwoCornerRefusal refusals[] = {
      {&fm->dxBRazrez, "A", "C", "10", "10", 50, ""},   {&fm->dxBRazrez, "Q", "A", "10", "10", 48, "Q"},
      {&fm->dxBRazrez, "E", "A", "10", "500", 55, ""},  {&fm->dxBLBUroven, "A", "C", "", "0", 56, ""},
      {&fm->dxBLBUroven, "A", "Z", "", "10", 47, "Z"},  {&fm->dxBLBMoveLine, "B", "C", "", "0", 59, ""},
      {&fm->dxBLBMoveLine, "W", "C", "", "10", 52, "W"},
  };
  CutOut();
  for (const TwoCornerRefusal& r : refusals) {
    services.Messages.clear();
    TwoCorners(*r.tool, r.x1, r.x2, r.l1, r.l2);
    ASSERT_EQ(services.Messages.size(), 1u) << r.message;
    EXPECT_EQ(services.Messages[0].Text, Message(r.message, r.argument));
    EXPECT_EQ(fm->Figures->Count(), 1) << r.message;
  }
}

TEST_F(TwoCornerTab, AFileWithTheseFormsOpensAppliedAndSavesAsRead) {
  CutOut();
  TwoCorners(fm->dxBRazrez, "E", "A", "10", "50");
  TwoCorners(fm->dxBLBUroven, "A", "C", "", "30");
  TwoCorners(fm->dxBLBMoveLine, "C", "D", "", "20");
  fm->dxBLBLamp.Click();
  fm->cxSECountPoint.SetText("3");
  fm->cxBAddFig.Click();
  // The reserved kind comes only from a file; it changes nothing.
  auto minus = std::make_unique<CFigure>("B", FigureKind::MinusCeiling, FigureSubKind::None, 20);
  minus->Points = std::make_unique<CPointArray>();
  minus->Points->AddPoint("A", 0, 0);
  minus->Points->AddPoint("B", 0, 50);
  fm->Figures->Add(std::move(minus));
  fm->RebuildResultPolygon();
  ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  ASSERT_TRUE(fm->FormFailures.empty());
  const double area = fm->Area;

  const std::filesystem::path folder = FreshTestFolder("vx_forms_file_");
  std::filesystem::create_directories(folder);
  const std::filesystem::path first = folder / "forms.vx";
  const std::filesystem::path second = folder / "again.vx";
  services.DialogAnswers.push_back(first.string());
  fm->dxBarLargeButton18.Click();
  services.DialogAnswers.push_back(first.string());
  fm->dxBarLargeButton2.Click();
  ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  EXPECT_EQ(fm->Figures->Count(), 6);
  EXPECT_DOUBLE_EQ(fm->Area, area);
  EXPECT_EQ(fm->LevelLines->Count(), 2);
  EXPECT_EQ(fm->Contour->Holes->Count(), 2);
  EXPECT_EQ(fm->Lamps->GetLampCount(), 3);
  services.DialogAnswers.push_back(second.string());
  fm->dxBarLargeButton18.Click();
  std::string a;
  std::string b;
  ASSERT_TRUE(vx::ReadFileBytes(first, a));
  ASSERT_TRUE(vx::ReadFileBytes(second, b));
  EXPECT_EQ(a, b);
  std::filesystem::remove_all(folder);
}

TEST_F(TwoCornerTab, EnterInTheFirstOffsetMovesToTheSecondCorner) {
  fm->dxBRazrez.Click();
  std::string key = "\r";
  fm->cxEL1.FilterKey(key);
  EXPECT_TRUE(key.empty());
  key = "5";
  fm->cxEL2.FilterKey(key);
  EXPECT_EQ(key, "5");
  key = "x";
  fm->cxEL2.FilterKey(key);
  EXPECT_TRUE(key.empty());
}

}  // namespace

namespace {

using UnbuiltRoom = MainWindowFixture;

TEST_F(UnbuiltRoom, FormsAreRefusedWhileCornersAreUnplaced) {
  Room(4, {{"AB", "400"}, {"BC", "400"}});
  ASSERT_FALSE(fm->BaseBuilt);
  // As an opened file leaves it: the contour made from the unplaced corners,
  // all of them kept.
  fm->QDelPoint = false;
  fm->RebuildResultPolygon();
  ASSERT_TRUE(fm->Contour->FindByName("B"));
  fm->dxBCutPoint.Click();
  fm->dxENamePoint.SetText("B");
  fm->dxEL1.SetText("10");
  fm->dxEL2.SetText("10");
  fm->cxBAddFig.Click();
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_EQ(services.Messages[0].Text, FormatTemplate(GetMessageText(fm->MessageTexts.get(), 95), {"B"}));
  EXPECT_EQ(fm->Figures->Count(), 0);
}

TEST_F(UnbuiltRoom, APolygonCutOutWithoutAContourIsRefusedWithoutAWord) {
  fm->dxBBPolygonUser.Click();
  fm->cxCBPointByPolygon.SetText("A");
  fm->cxSECountPointByPolygon.SetText("4");
  fm->cxBAddFig.Click();
  EXPECT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  EXPECT_EQ(fm->Figures->Count(), 0);
}

TEST_F(UnbuiltRoom, NoLampGroupWithoutAContour) {
  fm->dxBLBLamp.Click();
  fm->cxBAddFig.Click();
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_EQ(services.Messages[0].Text, GetMessageText(fm->MessageTexts.get(), 3));
  EXPECT_EQ(fm->Figures->Count(), 0);
  EXPECT_EQ(fm->Lamps->Count(), 0);
}

}  // namespace

namespace {

std::vector<std::string> Texts(const vx::TreeNode* first) {
  std::vector<std::string> texts;
  for (; first; first = first->NextSibling()) texts.push_back(first->Text());
  return texts;
}

TEST_F(FormsTab, PolygonTreeOffersEachDiagonalOnce) {
  fm->AllLineInTreView = false;
  fm->dxBBPolygonUser.Click();
  fm->cxSECountPointByPolygon.SetText("5");
  vx::TreeView& tree = fm->TVLinesByPolygon;
  ASSERT_EQ(Texts(tree.First()), (std::vector<std::string>{"AB", "BC", "CD", "DE", "AE"}));
  const std::vector<std::vector<std::string>> offered = {{"AC", "AD"}, {"BD", "BE"}, {"CE"}, {}, {}};
  for (int i = 0; i < 5; ++i) {
    vx::TreeNode* node = tree.Item(i);
    EXPECT_EQ(node->HasChildren(), !offered[static_cast<std::size_t>(i)].empty()) << node->Text();
    node->Expand();
    EXPECT_EQ(Texts(node->Child(0)), offered[static_cast<std::size_t>(i)]) << node->Text();
  }
}

TEST_F(FormsTab, ANewCornerCountDropsTypedLengths) {
  fm->dxBBPolygonUser.Click();
  fm->cxSECountPointByPolygon.SetText("4");
  fm->ELenLineByPolygon.SetText("120");
  fm->cxBApplyByPolygon.Click();
  EXPECT_EQ(fm->TVLinesByPolygon.Item(0)->Text(), "AB : 120");
  EXPECT_EQ(fm->TVLinesByPolygon.Selected(), fm->TVLinesByPolygon.Item(1));
  // A name that is no corner of the hole is refused.
  fm->TVLinesByPolygon.Item(0)->Expand();
  fm->TVLinesByPolygon.SetSelected(fm->TVLinesByPolygon.Item(0)->Child(0));
  fm->ENameLineByPolygon.SetText("AF");
  fm->ELenLineByPolygon.SetText("10");
  fm->cxBApplyByPolygon.Click();
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_EQ(services.Messages[0].Text, Message(93, "F"));
  fm->cxSECountPointByPolygon.SetText("6");
  EXPECT_EQ(fm->TVLinesByPolygon.Item(0)->Text(), "AB");
  EXPECT_EQ(fm->FormPolygonLines->Count(), 6);
  EXPECT_EQ(fm->FormPolygonLines->GetLine(5)->Name, "AF");
}

TEST_F(FormsTab, PolygonWithoutItsFirstSideIsRefused) {
  fm->dxBBPolygonUser.Click();
  fm->cxCBPointByPolygon.SetText("A");
  fm->cxSECountPointByPolygon.SetText("4");
  fm->dxEL1ByPolygon.SetText("100");
  fm->dxEL2ByPolygon.SetText("50");
  fm->dxEL3ByPolygon.SetText("50");
  fm->cxBAddFig.Click();
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_EQ(services.Messages[0].Text, Message(65));
  fm->dxEL3ByPolygon.SetText("500");
  fm->FormPolygonLines->GetLine(0)->Length = 100;
  fm->cxBAddFig.Click();
  ASSERT_EQ(services.Messages.size(), 2u);
  EXPECT_EQ(services.Messages[1].Text, Message(64));
  EXPECT_EQ(Rows(), 0);
}

}  // namespace

namespace {

// Lengths typed for a stored polygon cut-out change that cut-out at once.
TEST_F(FormsTab, LengthsTypedForAStoredPolygonChangeIt) {
  const auto type = [this](const char* name, const char* length) {
    fm->ENameLineByPolygon.SetText(name);
    fm->ELenLineByPolygon.SetText(length);
    fm->cxBApplyByPolygon.Click();
  };
  fm->dxBBPolygonUser.Click();
  fm->cxCBPointByPolygon.SetText("A");
  fm->cxSECountPointByPolygon.SetText("4");
  fm->dxEL1ByPolygon.SetText("100");
  fm->dxEL2ByPolygon.SetText("50");
  fm->dxEL3ByPolygon.SetText("50");
  using Lengths = std::initializer_list<std::pair<const char*, const char*>>;
  for (const auto& [name, length] : Lengths{{"AB", "100"}, {"BC", "50"}, {"CD", "100"}, {"DA", "50"},
                                            {"AC", "111.80339887"}})
    type(name, length);
  fm->cxBAddFig.Click();
  ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  ASSERT_EQ(fm->Figures->Count(), 1);
  EXPECT_NEAR(fm->Area, 155000, 1);

  fm->cxListView1.SetItemIndex(-1);
  fm->cxListView1.SetItemIndex(0);
  ASSERT_TRUE(fm->PolygonCutOutSelected);
  fm->Modified = false;
  for (const auto& [name, length] : Lengths{{"BC", "60"}, {"DA", "60"}, {"AC", "116.61903790"}}) type(name, length);
  const CFigure& stored = *fm->Figures->GetFigure(0);
  ASSERT_TRUE(stored.Lines);
  EXPECT_EQ(stored.Lines->FindByName("BC")->Length, 60);
  EXPECT_NEAR(fm->Area, 154000, 1);
  EXPECT_TRUE(fm->Modified);
  EXPECT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
}

// Another ceiling's outline is read under the wait cursor.
TEST_F(FormsTab, AnotherFilesOutlineIsReadUnderTheWaitCursor) {
  services.DialogAnswers.push_back(std::string(VELARIX_TEST_DATA_DIR) + "/storage/full.vx");
  fm->dxBPolygonFile.Click();
  const auto at = [this](const char* entry) {
    return std::find(services.Log.begin(), services.Log.end(), entry) - services.Log.begin();
  };
  ASSERT_LT(at("Busy|1"), static_cast<long>(services.Log.size()));
  EXPECT_LT(at("Busy|1"), at("Busy|0"));
  EXPECT_TRUE(fm->FormPolygonSource);
}

// Distances that are no number read as 0 when the command checks them, and
// the three editors show it.
TEST_F(FormsTab, FileDistancesThatAreNoNumberBecomeZero) {
  // The drawing read from another file: here the room itself.
  fm->FormPolygonSource = std::make_unique<CPointArray>(*fm->BasePoints);
  fm->cxTEL1Raznost.SetText("12");
  fm->cxTEL2Raznost.SetText("x");
  fm->cxTEL3Raznost.SetText("30");
  EXPECT_FALSE(fm->ValidatePolygonFromFile(false));
  EXPECT_EQ(fm->cxTEL2Raznost.Text(), "x");
  EXPECT_FALSE(fm->ValidatePolygonFromFile(true));
  for (const vx::Edit* e : {&fm->cxTEL1Raznost, &fm->cxTEL2Raznost, &fm->cxTEL3Raznost}) EXPECT_EQ(e->Text(), "0");
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_EQ(services.Messages[0].Text, Message(33));
}

}  // namespace

namespace {

ClipperLib::Path ToPath(const CPointArray& polygon) {
  ClipperLib::Path path;
  for (const CPoint* v : polygon) path.push_back(ToClipperPoint(v->X, v->Y));
  return path;
}

// Film the room gives: its outline less its holes, by Clipper on the
// contour's own corners (cm², scaled as the program scales).
double NetFilm(const CPointArray& contour) {
  double area = std::abs(ClipperLib::Area(ToPath(contour)));
  ClipperLib::Paths holes;
  if (contour.Holes)
    for (const CPointArray* hole : *contour.Holes)
      if (hole->Count() > 2) holes.push_back(ToPath(*hole));
  ClipperLib::Clipper clipper;
  clipper.AddPaths(holes, ClipperLib::ptSubject, true);
  ClipperLib::Paths merged;
  clipper.Execute(ClipperLib::ctUnion, merged, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  for (const ClipperLib::Path& p : merged) area -= std::abs(ClipperLib::Area(p));
  return area / (kClipperScale * kClipperScale);
}

}  // namespace

// A cut-out that meets another hole, or repeats one, is refused at Add and
// at Apply with a message naming both forms; so is a film cut along another.
TEST_F(FormsTab, ACutOutOverAnotherHoleIsRefusedNamingBothForms) {
  CircleCutOut("A", 24, 50, 20, 20);
  ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  const double once = fm->Area;
  // The row selected, Add pressed again: the same circle.
  fm->cxListView1.SetItemIndex(0);
  fm->cxBAddFig.Click();
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_EQ(services.Messages.front().Text,
            FormatTemplate(GetMessageText(fm->MessageTexts.get(), 158),
                           {fm->Figures->GetFigure(0)->GetDescription(*fm->DopLineNames),
                            "1 \"" + fm->Figures->GetFigure(0)->GetDescription(*fm->DopLineNames) + "\""}));
  EXPECT_EQ(fm->Figures->Count(), 1);
  EXPECT_DOUBLE_EQ(fm->Area, once);
  services.Messages.clear();

  // Two rectangles that share a 50 x 50 corner: the second is refused.
  fm->dxBCutRectPM.Click();
  Fill("C", {{&fm->dxEL1, "100"}, {&fm->dxEL2, "100"}, {&fm->dxEL3, "100"}, {&fm->dxEA, "100"}, {&fm->dxEB, "100"}});
  fm->cxBAddFig.Click();
  ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  fm->dxBCutRectPM.Click();
  Fill("C", {{&fm->dxEL1, "150"}, {&fm->dxEL2, "150"}, {&fm->dxEL3, "150"}, {&fm->dxEA, "100"}, {&fm->dxEB, "100"}});
  fm->cxBAddFig.Click();
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_NE(services.Messages.front().Text.find("2 \""), std::string::npos) << services.Messages.front().Text;
  EXPECT_EQ(fm->Figures->Count(), 2);
  services.Messages.clear();

  // Moved onto the circle by Apply: refused, the rectangle stays as it was.
  fm->cxListView1.SetItemIndex(1);
  const double before = fm->Area;
  Fill("A", {{&fm->dxEL1, "40"}, {&fm->dxEL2, "20"}, {&fm->dxEL3, "20"}, {&fm->dxEA, "50"}, {&fm->dxEB, "50"}});
  fm->cxBEditFig.Click();
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_NE(services.Messages.front().Text.find("1 \""), std::string::npos) << services.Messages.front().Text;
  EXPECT_EQ(fm->Figures->GetFigure(1)->L1, 100);
  EXPECT_DOUBLE_EQ(fm->Area, before);
  EXPECT_NEAR(fm->Area, NetFilm(*fm->CutContour), 0.01);
}

// Rows that share film, as a file may bring them: both are left out and
// marked, in whichever order they stand, and the area is the room's less
// the holes that count.
TEST_F(FormsTab, RowsThatShareFilmAreLeftOutWhateverTheirOrder) {
  const auto circle = [](double l1) {
    auto f = std::make_unique<CFigure>("A", FigureKind::CircleCutOut, FigureSubKind::CutOut, l1);
    f->L2 = 100;
    f->L3 = 40;
    f->Count = 24;
    return f;
  };
  for (const std::vector<double>& order : {std::vector<double>{200, 200, 60}, {60, 200, 200}, {200, 60, 200}}) {
    fm->Figures->Clear();
    for (double l1 : order) fm->Figures->Add(circle(l1));
    fm->RebuildResultPolygon();
    ASSERT_EQ(fm->CutContour->Holes->Count(), 1) << order[0];
    EXPECT_NEAR(fm->CutContour->Holes->GetHole(0)->GetArea(), fm->Area < 160000 ? 160000 - fm->Area : 0, 0.01);
    EXPECT_NEAR(fm->Area, NetFilm(*fm->CutContour), 0.01);
    int marked = 0;
    for (const auto& row : fm->cxListView1.Rows()) marked += row[0].rfind("(!) ", 0) == 0;
    EXPECT_EQ(marked, 2);
    EXPECT_NE(fm->cxListView1.Hint().find(Message(157, "")), 0u);
  }
}

// A later form that leaves a cut-out outside the room leaves it out and
// marks it; typed in the other order the cut-out is refused. Either way the
// area is the room's without the hole.
TEST_F(FormsTab, ACutOutALaterFormLeavesOutsideIsLeftOutInEitherOrder) {
  const auto cutOut = [this] {
    fm->dxBCutRectPM.Click();
    Fill("A", {{&fm->dxEL1, "100"}, {&fm->dxEL2, "20"}, {&fm->dxEL3, "20"}, {&fm->dxEA, "50"}, {&fm->dxEB, "40"}});
    fm->cxBAddFig.Click();
  };
  cutOut();
  ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  EXPECT_DOUBLE_EQ(fm->Area, 160000 - 2000);
  InwardRectangle("A", "80", "100", "80");
  ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  EXPECT_DOUBLE_EQ(fm->Area, 160000 - 8000);
  EXPECT_EQ(fm->CutContour->Holes->Count(), 0);
  EXPECT_EQ(fm->cxListView1.Rows()[0][0].rfind("(!) ", 0), 0u);

  fm->Figures->Clear();
  fm->RebuildResultPolygon();
  InwardRectangle("A", "80", "100", "80");
  cutOut();
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_EQ(services.Messages.front().Text, Message(152));
  EXPECT_DOUBLE_EQ(fm->Area, 160000 - 8000);
}

// A wall shift that reaches the opposite walls would fold the room over;
// one that leaves the walls within the tidying's centimetre of each other
// reaches them too, since corners that near are one corner.
TEST_F(FormsTab, AWallShiftToTheOppositeWallIsRefused) {
  struct Case {
    const char* h;
    bool refused;
  };
  ASSERT_TRUE(fm->QDelPoint);
  ASSERT_EQ(fm->VDelPoint, 1);
  for (const Case& c : {Case{"450", true}, Case{"800", true}, Case{"400", true}, Case{"399", true}, Case{"398", false},
                        Case{"45", false}}) {
    fm->Figures->Clear();
    fm->RebuildResultPolygon();
    services.Messages.clear();
    fm->dxBLBMoveLine.Click();
    fm->cxCBP1.SetText("A");
    fm->cxCBP2.SetText("B");
    fm->cxEL2.SetText(c.h);
    fm->cxBAddFig.Click();
    EXPECT_EQ(services.Messages.size(), c.refused ? 1u : 0u) << c.h;
    if (c.refused) {
      EXPECT_EQ(services.Messages.front().Text, Message(159)) << c.h;
      EXPECT_DOUBLE_EQ(fm->Area, 160000) << c.h;
    } else {
      EXPECT_NEAR(fm->Area, 400 * (400 - ParseNumber(c.h)), 0.01) << c.h;
    }
  }
}

// A form whose room the tidying of near corners would flatten (a slit of a
// cut-out narrower than the tolerance) is refused at "Добавить" and at
// "Применить изменения"; the room and the form stay as they were.
TEST_F(FormsTab, AFormTheTidyingWouldFlattenIsRefused) {
  const auto slit = [this](const char* width) {
    fm->dxBCutRectPM.Click();
    Fill("A", {{&fm->dxEL1, "100"}, {&fm->dxEL2, "20"}, {&fm->dxEL3, "20"}, {&fm->dxEA, "50"}, {&fm->dxEB, width}});
  };
  slit("0.5");
  fm->cxBAddFig.Click();
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_EQ(services.Messages.front().Text, Message(116));
  EXPECT_EQ(fm->Figures->Count(), 0);
  EXPECT_DOUBLE_EQ(fm->Area, 160000);
  services.Messages.clear();
  slit("2");
  fm->cxBAddFig.Click();
  ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  ASSERT_EQ(fm->Figures->Count(), 1);
  EXPECT_NEAR(fm->Area, 160000 - 100, 1e-6);

  fm->cxListView1.SetItemIndex(0);
  fm->dxEB.SetText("0.5");
  fm->cxBEditFig.Click();
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_EQ(services.Messages.front().Text, Message(116));
  EXPECT_EQ(fm->Figures->GetFigure(0)->B, 2);
  EXPECT_NEAR(fm->Area, 160000 - 100, 1e-6);
  EXPECT_TRUE(fm->FormFailures.empty());
}

// A triangle on the wall below a protrusion whose first side runs back
// along the protrusion's lower wall: the room would touch itself there
// (Clipper's tidy-up sees no area in it), and it is refused at "Добавить"
// like a form that folds the room. Set lower, it is a room.
TEST_F(FormsTab, AFormWhoseWallsRunBackOverOthersIsRefused) {
  fm->dxBOutRect.Click();
  Fill("C", {{&fm->dxEL1, "50"}, {&fm->dxEA, "100"}, {&fm->dxEB, "80"}});
  fm->cxBAddFig.Click();
  ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  ASSERT_NEAR(fm->Area, 160000 + 8000, 1e-6);
  ASSERT_EQ(Describe(*fm->Contour).substr(0, 80),
            "A(0,0) B(0,400) C(400,400) D(400,350) E(480,350) F(480,250) G(400,250) H(400,0)");
  struct Case {
    const char* L1;
    bool Refused;
  };
  for (const Case& c : {Case{"0", true}, Case{"10", false}}) {
    SCOPED_TRACE(c.L1);
    services.Messages.clear();
    // From G down the wall: a right angle at its first corner, apex 60 out.
    fm->dxBOut.Click();
    Fill("G", {{&fm->dxEL1, c.L1}, {&fm->dxEA, "100"}, {&fm->dxEB, "116.619037896906"}, {&fm->dxEC, "60"}});
    fm->cxBAddFig.Click();
    if (c.Refused) {
      ASSERT_EQ(services.Messages.size(), 1u);
      EXPECT_EQ(services.Messages.front().Text, Message(116));
      EXPECT_EQ(fm->Figures->Count(), 1);
      EXPECT_NEAR(fm->Area, 160000 + 8000, 1e-6);
    } else {
      ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
      EXPECT_EQ(fm->Figures->Count(), 2);
      EXPECT_NEAR(fm->Area, 160000 + 8000 + 3000, 0.01);
    }
  }
}

// A form hung on a corner that a removal renames stays where the user put
// it or is marked; it never jumps to the corner that now has the name.
TEST_F(FormsTab, AFormWhoseCornerARemovalRenamedIsMarked) {
  fm->dxBOutRect.Click();
  Fill("A", {{&fm->dxEL1, "100"}, {&fm->dxEA, "200"}, {&fm->dxEB, "100"}});
  fm->cxBAddFig.Click();
  CircleCutOut("C", 24, 100, 20, 30);
  ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  const double withBoth = fm->Area;
  fm->cxListView1.SetItemIndex(0);
  fm->cxBDelFig.Click();
  ASSERT_EQ(fm->Figures->Count(), 1);
  EXPECT_TRUE(fm->CutContour->Holes == nullptr || fm->CutContour->Holes->Count() == 0);
  EXPECT_DOUBLE_EQ(fm->Area, 160000);
  EXPECT_LT(withBoth, 160000 + 20000);
  EXPECT_EQ(fm->cxListView1.Rows()[0][0].rfind("(!) ", 0), 0u);
  EXPECT_EQ(fm->cxListView1.Hint(), "1. " + Message(169, "C"));
  // Given its corner again, it is a form like any other.
  fm->cxListView1.SetItemIndex(0);
  fm->dxENamePoint.SetText("B");
  fm->cxBEditFig.Click();
  EXPECT_EQ(fm->CutContour->Holes->Count(), 1);
  EXPECT_EQ(fm->cxListView1.Rows()[0][0].rfind("(!) ", 0), std::string::npos);

  // A removal that renames nothing marks nothing: a cut corner at C and a
  // circle from A, the cut corner removed.
  fm->Figures->Clear();
  fm->RebuildResultPolygon();
  CutCorner("C", "50", "50");
  CircleCutOut("A", 24, 100, 20, 30);
  fm->cxListView1.SetItemIndex(0);
  fm->cxBDelFig.Click();
  EXPECT_FALSE(fm->Figures->GetFigure(0)->CornerLost);
  EXPECT_EQ(fm->CutContour->Holes->Count(), 1);
}

// What the forms tab shows of an order: each row, the hint over the list,
// the holes drawn and the area.
std::vector<std::string> FormsShown(const TfmMain& window) {
  std::vector<std::string> out;
  for (const std::vector<std::string>& row : window.cxListView1.Rows()) out.push_back("row " + row[0]);
  out.push_back("hint " + window.cxListView1.Hint());
  if (window.CutContour && window.CutContour->Holes)
    for (const CPointArray* hole : *window.CutContour->Holes) {
      CFloatPoint lo, hi;
      hole->GetBounds(lo, hi);
      out.push_back("hole " + vx::FormatFloat(vx::RoundTo(lo.X, -1)) + "," + vx::FormatFloat(vx::RoundTo(lo.Y, -1)) +
                    " .. " + vx::FormatFloat(vx::RoundTo(hi.X, -1)) + "," + vx::FormatFloat(vx::RoundTo(hi.Y, -1)));
    }
  out.push_back("area " + vx::FormatFloat(vx::RoundTo(window.Area, -2)));
  return out;
}

// In a process of its own (the test program run again): the order
// VELARIX_FORMS_OPEN opened and what its forms tab shows written to
// VELARIX_FORMS_OUT, one line each.
TEST_F(FormsTab, OpenedInAProcessOfItsOwn) {
  const char* opened = std::getenv("VELARIX_FORMS_OPEN");
  const char* listed = std::getenv("VELARIX_FORMS_OUT");
  if (!opened || !listed) GTEST_SKIP() << "run by the tests of reopened orders";
  ASSERT_TRUE(fm->OpenCeilingFile(opened));
  std::ofstream text(listed);
  for (const std::string& line : FormsShown(*fm)) text << line << '\n';
}

// The mark of a form whose corner a removal took is the order's: saved and
// opened, in a new window and in a program started afresh, the circle's row
// is still marked, no hole stands at the square's C and the area is the
// room's; given its corner again, the reopened form counts.
TEST_F(FormsTab, AFormWhoseCornerWasLostStaysMarkedWhenSavedAndOpened) {
  fm->dxBOutRect.Click();
  Fill("A", {{&fm->dxEL1, "100"}, {&fm->dxEA, "200"}, {&fm->dxEB, "100"}});
  fm->cxBAddFig.Click();
  CircleCutOut("C", 24, 100, 20, 30);
  fm->cxListView1.SetItemIndex(0);
  fm->cxBDelFig.Click();
  ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  const std::vector<std::string> typed = FormsShown(*fm);
  ASSERT_EQ(typed.front().rfind("row (!) ", 0), 0u) << typed.front();
  ASSERT_EQ(typed.back(), "area 160000");

  const std::filesystem::path file = Root() / "lost.vx";
  ASSERT_TRUE(fm->WriteCeilingFile(file.string()));
  vx::ScriptedServices again;
  auto window = CreateApplicationForms(again, StartFolders(Root() / "again"), {});
  ASSERT_TRUE(window->OpenCeilingFile(file.string()));
  EXPECT_TRUE(again.Messages.empty()) << again.Messages.front().Text;
  EXPECT_EQ(FormsShown(*window), typed);
  ASSERT_EQ(window->Figures->Count(), 1);
  EXPECT_TRUE(window->Figures->GetFigure(0)->CornerLost);
  EXPECT_EQ(window->Figures->GetFigure(0)->Name, "C");

  // Saved again from the reopened window, the file is the same.
  const std::filesystem::path second = Root() / "lost2.vx";
  ASSERT_TRUE(window->WriteCeilingFile(second.string()));
  std::string a, b;
  ASSERT_TRUE(vx::ReadFileBytes(file, a) && vx::ReadFileBytes(second, b));
  EXPECT_EQ(a.substr(a.find("\nVer4\n")), b.substr(b.find("\nVer4\n")));

  const std::filesystem::path out = Root() / "shown.txt";
  const std::string command = "VELARIX_FORMS_OPEN='" + file.string() + "' VELARIX_FORMS_OUT='" + out.string() + "' '" +
                              std::filesystem::read_symlink("/proc/self/exe").string() +
                              "' --gtest_filter=FormsTab.OpenedInAProcessOfItsOwn >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::vector<std::string> elsewhere;
  std::ifstream text(out);
  for (std::string line; std::getline(text, line);) elsewhere.push_back(line);
  EXPECT_EQ(elsewhere, typed);

  // Given its corner again in the reopened window, it is a form like any other.
  window->dxRibbon1.SetActiveTabIndex(kFormsPage);
  window->cxListView1.SetItemIndex(0);
  window->dxENamePoint.SetText("B");
  window->cxBEditFig.Click();
  EXPECT_FALSE(window->Figures->GetFigure(0)->CornerLost);
  ASSERT_TRUE(window->CutContour->Holes);
  EXPECT_EQ(window->CutContour->Holes->Count(), 1);
  EXPECT_NEAR(window->Area, 160000 - 24 * 0.5 * 30 * 30 * std::sin(2 * std::acos(-1.0) / 24), 1);
}

// A lamp the room no longer holds marks its group's row.
TEST_F(FormsTab, ALampOutsideTheRoomMarksItsGroup) {
  fm->dxBLBLamp.Click();
  fm->cxSECountPoint.SetText("3");
  fm->cxBAddFig.Click();
  ASSERT_EQ(fm->Lamps->GetLampCount(), 3);
  EXPECT_TRUE(fm->FormFailures.empty());
  // The room made narrower under the last lamp (at x = 300).
  Enter("BC", "250");
  Enter("AD", "250");
  Enter("AC", "471.699");
  ASSERT_TRUE(fm->BaseBuilt);
  ASSERT_EQ(fm->FormFailures.size(), 1u);
  EXPECT_EQ(fm->cxListView1.Rows()[0][0].rfind("(!) ", 0), 0u);
  EXPECT_EQ(fm->cxListView1.Hint(), "1. " + Message(168));
}

namespace {

// The number in a measure text: "Общая площадь: 15.5 кв. м" gives 15.5;
// the sheet's "19.48 (15.01)" gives the real area in brackets.
double NumberIn(const std::string& text) {
  const std::size_t bracket = text.find('(');
  const std::size_t from = bracket != std::string::npos ? bracket + 1 : text.find_first_of("0123456789");
  return from == std::string::npos ? -1 : std::atof(text.c_str() + from);
}

}  // namespace

// Generated rooms of 400 x 400 with forms in random order, some cut-outs
// sharing film or repeated: the status bar's area and cut-out perimeter and
// the client sheet's area are those of the tests' own account of the room
// with its near corners merged (the tidying is on), in every order of the
// rows.
TEST_F(FormsTab, GeneratedFormsShowTheAccountsAreaOnTheStatusBarAndTheSheet) {
  std::mt19937 rng(5502);
  const int cases = holecases::CaseCount(40) / 4 + 1;
  for (int c = 0; c < cases; ++c) {
    holecases::Generated g = holecases::Generate(rng, 400, 400);
    holecases::Account expected = holecases::Expect(g);
    while (!holecases::SimpleOutline(expected.Outline)) {
      g = holecases::Generate(rng, 400, 400);
      expected = holecases::Expect(g);
    }
    for (int shuffle = 0; shuffle < 2; ++shuffle) {
      std::vector<int> order(g.CutOuts.size());
      for (std::size_t k = 0; k < order.size(); ++k) order[k] = static_cast<int>(k);
      std::shuffle(order.begin(), order.end(), rng);
      std::vector<int> rows;
      CFigureArray forms = holecases::Rows(g, expected, order, rng, rows);
      fm->Figures->Clear();
      while (!forms.Empty()) fm->Figures->Add(forms.RemoveAt(0));
      fm->RebuildResultPolygon();
      const std::string where = "case " + std::to_string(c) + " order " + std::to_string(shuffle);
      ASSERT_TRUE(fm->QDelPoint);
      const holecases::TidiedRoom room = holecases::Tidy(expected, fm->VDelPoint);
      EXPECT_NEAR(fm->Area, room.Area, 0.01) << where;
      EXPECT_NEAR(fm->CutContour->GetHolesPerimeter(), room.HolePerimeter, 0.01) << where;
      EXPECT_NEAR(NumberIn(fm->dxRibbonStatusBar1.PanelText(0)), room.Area / 10000, 0.0051) << where;
      EXPECT_NEAR(NumberIn(fm->dxRibbonStatusBar1.PanelText(3)), room.HolePerimeter / 100, 0.0051) << where;

      fm->dxBPrinterClientClick();
      const vx::RecordingCanvas& sheet = services.LastPicture;
      const vx::CanvasOp* label = sheet.FindText("Площадь:");
      ASSERT_NE(label, nullptr) << where;
      std::string value;
      for (const vx::CanvasOp& op : sheet.Ops)
        if (op.Kind == vx::CanvasOpKind::Text && &op != label && op.Points[0].Y == label->Points[0].Y) value = op.Text;
      EXPECT_NEAR(NumberIn(value), room.Area / 10000, 0.0051) << where << ": " << value;
      fm->dxRibbon1.SetActiveTabIndex(kFormsPage);
    }
  }
}

// A film cut from a circle that a repeated circle from a file leaves out is
// no cut either: its row is marked and the cut-out perimeter has no slit.
TEST_F(FormsTab, AFilmCutFromACutOutLeftOutIsLeftOut) {
  CircleCutOut("A", 24, 200, 100, 40);
  ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  const double circle = fm->CutContour->GetHolesPerimeter();
  const CPoint start = *fm->CutContour->Holes->GetHole(0)->GetPoint(0);
  fm->dxBRazrez.Click();
  fm->cxCBP1.SetText("A");
  fm->cxEL1.SetText("200");
  fm->cxCBP2.SetText(start.Name);
  fm->cxEL2.SetText("0");
  fm->cxBAddFig.Click();
  ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  ASSERT_EQ(fm->Figures->Count(), 2);
  ASSERT_EQ(fm->CutContour->Holes->Count(), 2);
  EXPECT_NEAR(fm->CutContour->GetHolesPerimeter(), circle + 2 * std::hypot(start.X, start.Y - 200), 0.01);

  // The circle again, as a file holds it after the film cut.
  fm->Figures->Add(holecases::Copy(*fm->Figures->GetFigure(0)));
  fm->RebuildResultPolygon();
  EXPECT_TRUE(fm->CutContour->Holes == nullptr || fm->CutContour->Holes->Count() == 0);
  EXPECT_EQ(fm->CutContour->GetHolesPerimeter(), 0);
  EXPECT_DOUBLE_EQ(fm->Area, 160000);
  EXPECT_EQ(fm->FormFailures.size(), 3u);
  EXPECT_EQ(NumberIn(fm->dxRibbonStatusBar1.PanelText(3)), 0);
  const auto rows = fm->cxListView1.Rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1][0].rfind("(!) ", 0), 0u) << rows[1][0];
  EXPECT_NE(fm->cxListView1.Hint().find("2. " + Message(116)), std::string::npos) << fm->cxListView1.Hint();
}

// A film cut added twice would be cut twice: the second is refused naming
// the first, and a file's repeated pair both stay out.
TEST_F(FormsTab, AFilmCutAlongAnotherIsRefused) {
  CircleCutOut("A", 24, 200, 100, 40);
  ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  const std::string holeCorner = fm->CutContour->Holes->GetHole(0)->GetPoint(0)->Name;
  const auto filmCut = [&] {
    fm->dxBRazrez.Click();
    fm->cxCBP1.SetText("A");
    fm->cxEL1.SetText("200");
    fm->cxCBP2.SetText(holeCorner);
    fm->cxEL2.SetText("0");
    fm->cxBAddFig.Click();
  };
  filmCut();
  ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  ASSERT_EQ(fm->Figures->Count(), 2);
  const double perimeter = fm->CutContour->GetHolesPerimeter();
  filmCut();
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_NE(services.Messages.front().Text.find("накладывается на форму 2"), std::string::npos)
      << services.Messages.front().Text;
  EXPECT_EQ(fm->Figures->Count(), 2);
  EXPECT_DOUBLE_EQ(fm->CutContour->GetHolesPerimeter(), perimeter);

  // The same pair from a file: neither is cut.
  fm->Figures->Add(holecases::Copy(*fm->Figures->GetFigure(1)));
  fm->RebuildResultPolygon();
  EXPECT_EQ(fm->CutContour->Holes->Count(), 1);
  EXPECT_EQ(fm->FormFailures.size(), 2u);
}
