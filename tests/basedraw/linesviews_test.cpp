// The diagonal tree, the coordinates and the angles of the sides panel, and
// turning the drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "basedraw/mainfixture.h"
#include "basedraw/outlinetools.h"
#include "basedraw/rooms.h"

namespace {

using Names = std::vector<std::string>;

class TreeTest : public MainWindowFixture {
 protected:
  // The tree as built with the setting off: each diagonal once.
  void CornersOnce(int n) {
    fm->AllLineInTreView = false;
    Corners(n);
  }
  Names TopTexts() const {
    Names texts;
    for (int i = 0; i < fm->TVSLine.Count(); ++i) texts.push_back(fm->TVSLine.Item(i)->Text());
    return texts;
  }
  Names Opened(int side) const {
    vx::TreeNode* node = fm->TVSLine.Item(side);
    node->Expand();
    Names texts;
    for (int i = 0; i < node->Count(); ++i) texts.push_back(node->Child(i)->Text());
    return texts;
  }
  std::vector<bool> Openable() const {
    std::vector<bool> openable;
    for (int i = 0; i < fm->TVSLine.Count(); ++i) openable.push_back(fm->TVSLine.Item(i)->HasChildren());
    return openable;
  }
  int WaitBoxes() const {
    return static_cast<int>(std::count(services.Log.begin(), services.Log.end(), "ShowForm|fmProgressBar|Подождите"));
  }
};

TEST_F(TreeTest, ATriangleHasThreeSidesThatDoNotOpen) {
  CornersOnce(3);
  EXPECT_EQ(TopTexts(), (Names{"AB", "BC", "AC"}));
  EXPECT_EQ(Openable(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(fm->cxLVLines.Rows().size(), 3u);  // under the heading row
  // With the setting each side lists its corner's other lines.
  fm->AllLineInTreView = true;
  fm->BuildDiagonalTree();
  EXPECT_EQ(Opened(1), (Names{"BA"}));
}

TEST_F(TreeTest, EachDiagonalIsListedOnceUnderTheSideOfItsFirstCorner) {
  CornersOnce(4);
  EXPECT_EQ(Openable(), (std::vector<bool>{true, true, false, false}));
  EXPECT_EQ(Opened(0), (Names{"AC"}));
  EXPECT_EQ(Opened(1), (Names{"BD"}));
  CornersOnce(5);
  EXPECT_EQ(Openable(), (std::vector<bool>{true, true, true, false, false}));
  EXPECT_EQ(Opened(0), (Names{"AC", "AD"}));
  EXPECT_EQ(Opened(1), (Names{"BD", "BE"}));
  EXPECT_EQ(Opened(2), (Names{"CE"}));
  fm->AllLineInTreView = true;
  fm->BuildDiagonalTree();
  EXPECT_EQ(Openable(), (std::vector<bool>(5, true)));
  EXPECT_EQ(Opened(0), (Names{"AC", "AD", "AE"}));
  EXPECT_EQ(Opened(3), (Names{"DA", "DB", "DC"}));
  // Closing puts the placeholder back.
  fm->TVSLine.Item(0)->Collapse();
  ASSERT_EQ(fm->TVSLine.Item(0)->Count(), 1);
  EXPECT_EQ(fm->TVSLine.Item(0)->Child(0)->Text(), "");
}

TEST_F(TreeTest, TheWaitBoxShowsFromNineCorners) {
  fm->ViewProcessGreateListDiagonal = true;
  // Every box asked for is shown, however quick the tree.
  fm->fmProgressBar->ShowDelayMs = 0;
  Corners(8);
  EXPECT_EQ(WaitBoxes(), 0);
  Corners(9);
  EXPECT_EQ(WaitBoxes(), 1);
  EXPECT_EQ(fm->fmProgressBar->cxLComment.Caption(), "Идет построение дерева диагоналей...");
  EXPECT_EQ(fm->fmProgressBar->cxPB.Max(), 54);
  EXPECT_EQ(services.Log.back(), "HideForm|fmProgressBar");
  fm->ViewProcessGreateListDiagonal = false;
  Corners(20);
  EXPECT_EQ(WaitBoxes(), 1);
}

TEST_F(TreeTest, TextsShowLengthsAndCorrectionsAsTheyStand) {
  Rectangle();
  fm->AllLineInTreView = false;
  fm->BuildDiagonalTree();
  EXPECT_EQ(TopTexts(), (Names{"AB : 400", "BC : 300", "CD : 400", "AD : 300"}));
  EXPECT_EQ(Opened(0), (Names{"AC : 500"}));
  // A length of 0 is left out when the tree is built, shown once refreshed.
  fm->Lines->GetLine(1)->Length = 0;
  fm->BuildDiagonalTree();
  EXPECT_EQ(fm->TVSLine.Item(1)->Text(), "BC");
  fm->UpdateDiagonalTree(false);
  EXPECT_EQ(fm->TVSLine.Item(1)->Text(), "BC : 0");
}

struct CorrectionCase {
  double calc;
  double error;
  const char* text;
};

class Correction : public ::testing::TestWithParam<CorrectionCase> {};

TEST_P(Correction, ShowsTheBuiltLengthAndTheRoundedError) {
  CLine line("AB", 350);
  line.CalcLength = GetParam().calc;
  line.ErrorPercent = GetParam().error;
  EXPECT_EQ(LineTextNow("AB", &line), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, Correction,
                         ::testing::Values(CorrectionCase{350, 0, "AB : 350"},
                                           CorrectionCase{349.87, -0.0371, "AB : 350 => 349.87 (-0.04)"},
                                           CorrectionCase{350.01, 0.004, "AB : 350 => 350.01 (+0)"},
                                           CorrectionCase{349.99, -0.004, "AB : 350 => 349.99 (0)"}));

TEST_F(TreeTest, ATypedLengthMovesTheSelectionOnFromTheLastChildToTheNextSide) {
  CornersOnce(4);
  fm->PCLines.SetActivePageIndex(1);
  for (const char* length : {"400", "300", "400", "300"}) {
    fm->ELenLine.SetText(length);
    fm->cxBEditValueLine.Click();
  }
  // After the four sides the selection stands on the closing side.
  EXPECT_EQ(fm->TVSLine.Selected(), fm->TVSLine.Item(3));
  vx::TreeNode* ab = fm->TVSLine.Item(0);
  ab->Expand();
  fm->TVSLine.SetSelected(ab->Child(0));
  fm->TVSLine.Click();
  EXPECT_EQ(fm->ENameLine.Text(), "AC");
  fm->ELenLine.SetText("500");
  fm->cxBEditValueLine.Click();
  EXPECT_TRUE(fm->BaseBuilt);
  EXPECT_EQ(ab->Child(0)->Text(), "AC : 500");
  EXPECT_EQ(fm->TVSLine.Selected(), fm->TVSLine.Item(1));
  EXPECT_EQ(fm->ENameLine.Text(), "BC");
  EXPECT_EQ(fm->ELenLine.Text(), "300");
}

TEST_F(TreeTest, AHandTypedNameEmptiesBothEditsAndKeepsTheSelection) {
  CornersOnce(4);
  fm->PCLines.SetActivePageIndex(1);
  fm->TVSLine.Click();
  fm->ENameLine.SetText("BD");  // typed by hand
  fm->ELenLine.SetText("500");
  fm->cxBEditValueLine.Click();
  EXPECT_DOUBLE_EQ(fm->Lines->FindByName("BD")->Length, 500);
  EXPECT_EQ(fm->ENameLine.Text(), "");
  EXPECT_EQ(fm->ELenLine.Text(), "");
  EXPECT_EQ(fm->TVSLine.Selected(), fm->TVSLine.Item(0));
}

TEST_F(TreeTest, ASideNodeBeyondTheLinesReadsNothing) {
  CornersOnce(5);
  // A damaged list: fewer lines than corners.
  fm->Lines->RemoveAt(4);
  fm->Lines->RemoveAt(3);
  fm->BuildDiagonalTree();
  EXPECT_EQ(fm->TVSLine.Count(), 3);
}

TEST_F(TreeTest, CoordinatesOfUnplacedCornersAreEmpty) {
  Room(4, {{"AB", "400"}, {"BC", "300"}});
  fm->PCLines.SetActivePageIndex(2);
  const auto& rows = fm->cxLVCoords.Rows();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[3], (Names{"D", "", ""}));
  Room(4, {{"AB", "400"}, {"BC", "300"}, {"CD", "400"}, {"AD", "300"}, {"AC", "500"}});
  EXPECT_EQ(fm->cxLVCoords.Rows()[1], (Names{"B", "0", "400"}));
  EXPECT_EQ(fm->cxLVCoords.Rows()[2], (Names{"C", "300", "400"}));
}

// The tree, the coordinates and the angles are filled as their page is
// turned to: whichever page a room was typed on, each shows that room once
// turned to. Rectangles of whole sides and diagonal, A at the origin and AB
// along the second axis.
TEST_F(TreeTest, EveryPageShowsTheRoomBuiltWhileAnotherShowed) {
  const int triples[][3] = {{3, 4, 5}, {5, 12, 13}, {8, 15, 17}, {7, 24, 25}, {20, 21, 29}};
  std::mt19937 rng(7310);
  const auto f = [](int v) { return vx::FormatFloat(v); };
  for (int round = 0; round < PropertyCount(8); ++round) {
    const int* t = triples[rng() % 5];
    const int k = 5 + static_cast<int>(rng() % 30);
    const bool across = rng() % 2 != 0;
    const int a = (across ? t[1] : t[0]) * k;
    const int b = (across ? t[0] : t[1]) * k;
    const int typedOn = static_cast<int>(rng() % 4);
    CornersOnce(4);
    fm->PCLines.SetActivePageIndex(typedOn);
    for (const auto& [name, length] : std::vector<std::pair<std::string, int>>{
             {"AB", a}, {"BC", b}, {"CD", a}, {"AD", b}, {"AC", t[2] * k}})
      Enter(name, f(length));
    ASSERT_TRUE(fm->BaseBuilt) << a << " by " << b;
    std::vector<int> pages = {kLinesTablePage, kLinesTreePage, kCoordinatesPage, kAnglesPage};
    std::shuffle(pages.begin(), pages.end(), rng);
    for (int page : pages) {
      fm->PCLines.SetActivePageIndex(page);
      const std::string where = std::to_string(a) + " by " + std::to_string(b) + ", typed on page " +
                                std::to_string(typedOn) + ", page " + std::to_string(page);
      switch (page) {
        case kLinesTablePage:
          ASSERT_GE(fm->cxLVLines.Rows().size(), 2u) << where;
          EXPECT_EQ(fm->cxLVLines.Rows()[0], (Names{"1", "AB", f(a), ""})) << where;
          EXPECT_EQ(fm->cxLVLines.Rows()[1], (Names{"2", "BC", f(b), ""})) << where;
          break;
        case kLinesTreePage:
          ASSERT_GE(TopTexts().size(), 2u) << where;
          EXPECT_EQ(TopTexts()[0], "AB : " + f(a)) << where;
          EXPECT_EQ(TopTexts()[1], "BC : " + f(b)) << where;
          break;
        case kCoordinatesPage:
          EXPECT_EQ(fm->cxLVCoords.Rows(), (std::vector<Names>{{"A", "0", "0"}, {"B", "0", f(a)}, {"C", f(b), f(a)},
                                                              {"D", f(b), "0"}}))
              << where;
          break;
        default:
          EXPECT_EQ(fm->cxLVAngles.Rows(), (std::vector<Names>{{"1", "A", "90"}, {"2", "B", "90"}, {"3", "C", "90"},
                                                              {"4", "D", "90"}}))
              << where;
      }
    }
  }
}

// The error label reads the same whichever page the room was typed on: a
// rectangle whose second diagonal is typed 20 cm long is built with a red
// error naming a line on every page.
TEST_F(TreeTest, TheErrorLabelShowsWhicheverPageTheRoomWasTypedOn) {
  std::vector<std::pair<bool, std::string>> shown;
  for (const int page : {kLinesTablePage, kLinesTreePage, kCoordinatesPage, kAnglesPage}) {
    CornersOnce(4);
    fm->PCLines.SetActivePageIndex(page);
    for (const auto& [name, length] : std::vector<std::pair<std::string, std::string>>{
             {"AB", "300"}, {"BC", "400"}, {"CD", "300"}, {"AD", "400"}, {"AC", "500"}, {"BD", "520"}})
      Enter(name, length);
    ASSERT_TRUE(fm->BaseBuilt) << "page " << page;
    EXPECT_TRUE(fm->LCalcError.Visible()) << "page " << page;
    EXPECT_EQ(fm->LCalcError.FontColor(), vx::kRed) << "page " << page;
    shown.emplace_back(fm->LCalcError.Visible(), fm->LCalcError.Caption());
    // A build no sides-table refill follows shows it too: the diagonal
    // mended to its true length and the room built again on that page.
    fm->Lines->FindByName("BD")->Length = 500;
    fm->BuildBaseDrawing();
    ASSERT_TRUE(fm->BaseBuilt) << "page " << page;
    EXPECT_FALSE(fm->LCalcError.Visible() && fm->LCalcError.FontColor() == vx::kRed)
        << "page " << page << ": " << fm->LCalcError.Caption();
  }
  for (const auto& s : shown) EXPECT_EQ(s, shown.front());
}

// --- angles

class AngleTest : public MainWindowFixture {
 protected:
  void Apply(int row, const std::string& angle) {
    fm->PCLines.SetActivePageIndex(3);
    fm->cxLVAngles.SetItemIndex(row);
    fm->EAngle.SetText(angle);
    fm->cxBApplyAngle.Click();
  }
  double Length(const std::string& name) const {
    const CLine* line = fm->Lines->FindByName(name);
    return line ? line->Length : -1;
  }
};

TEST_F(AngleTest, AnAngleBecomesTheDiagonalBetweenTheNeighbours) {
  Room(4, {{"AB", "400"}, {"BC", "300"}, {"CD", "400"}, {"AD", "300"}});
  ASSERT_FALSE(fm->BaseBuilt);
  const int undo = fm->UndoList->Count();
  Apply(1, "90");
  EXPECT_DOUBLE_EQ(Length("AC"), 500);
  EXPECT_EQ(fm->UndoList->Count(), undo + 1);
  EXPECT_TRUE(fm->BaseBuilt);
  EXPECT_EQ(fm->cxLVAngles.Rows()[1], (Names{"2", "B", "90"}));
  // At A the neighbours are B and the last corner.
  Apply(0, "90");
  EXPECT_DOUBLE_EQ(Length("BD"), 500);
  // Above 180 the angle is 180: the two sides in one line.
  Apply(1, "200");
  EXPECT_EQ(fm->EAngle.Text(), "180");
  EXPECT_DOUBLE_EQ(Length("AC"), 700);
}

TEST_F(AngleTest, NoAngleAndUnmeasuredSidesAreRefused) {
  Room(4, {{"AB", "400"}, {"BC", "300"}, {"CD", "400"}});
  for (const char* angle : {"", "0"}) {
    services.Messages.clear();
    Apply(1, angle);
    ASSERT_EQ(services.Messages.size(), 1u) << angle;
    EXPECT_EQ(services.Messages[0].Text, "Угол должен быть больше нуля!");
  }
  EXPECT_EQ(Length("AC"), -1);
  // At D the side AD has no length: nothing is made from the no-value mark.
  services.Messages.clear();
  Apply(3, "90");
  fm->cxB90G.Click();
  EXPECT_TRUE(services.Messages.empty());
  EXPECT_EQ(Length("AC"), -1);
  EXPECT_EQ(fm->Lines->Count(), 4);
  // The angle edit takes whole degrees.
  std::string key = ".";
  EXPECT_FALSE(fm->EAngle.FilterKey(key));
}

TEST_F(AngleTest, FourTurnsBringCornersAndLampsBack) {
  Rectangle();
  BuildKeepingLengths();
  auto group = std::make_unique<CLampArray>();
  group->Add(std::make_unique<CLamp>(1, 120, 80));
  fm->Lamps->Add(std::move(group));
  const CPointArray before(*fm->BasePoints);
  fm->dxBBRotate.Click();
  EXPECT_NEAR(fm->BasePoints->GetPoint(1)->X, 400, 1e-9);
  EXPECT_NEAR(fm->BasePoints->GetPoint(1)->Y, 0, 1e-9);
  EXPECT_EQ(QuarterTurnsOf(*fm->BasePoints), 1);
  for (int i = 0; i < 3; ++i) fm->dxBBRotate.Click();
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(fm->BasePoints->GetPoint(i)->X, before.GetPoint(i)->X, 1e-9);
    EXPECT_NEAR(fm->BasePoints->GetPoint(i)->Y, before.GetPoint(i)->Y, 1e-9);
  }
  const CLamp* lamp = fm->Lamps->Get(0)->Get(0);
  EXPECT_NEAR(lamp->X, 120, 1e-9);
  EXPECT_NEAR(lamp->Y, 80, 1e-9);
}

TEST_F(AngleTest, ABuildAfterATurnTurnsTheLampsBackWithTheCorners) {
  Rectangle();
  BuildKeepingLengths();
  auto group = std::make_unique<CLampArray>();
  group->Add(std::make_unique<CLamp>(1, 120, 80));
  fm->Lamps->Add(std::move(group));
  fm->dxBBRotate.Click();
  const CLamp* lamp = fm->Lamps->Get(0)->Get(0);
  EXPECT_NEAR(lamp->X, 80, 1e-9);
  EXPECT_NEAR(lamp->Y, -120, 1e-9);
  Enter("AC", "500");  // built again from the lengths, upright
  EXPECT_NEAR(fm->BasePoints->GetPoint(1)->Y, 400, 1e-9);
  EXPECT_NEAR(lamp->X, 120, 1e-9);
  EXPECT_NEAR(lamp->Y, 80, 1e-9);
}

}  // namespace
