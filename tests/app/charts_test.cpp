#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/chartfit.h"
#include "arcwall.h"
#include "basedraw/mainfixture.h"
#include "platform/recordingcanvas.h"

namespace {

// --- equal scale

struct ScaleCase {
  const char* what;
  double xMin, xMax, yMin, yMax;
  int width, height;
  double xMinAfter, xMaxAfter, yMinAfter, yMaxAfter;
};

class EqualScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(EqualScale, WidensOnlyTheFinerAxisAboutItsCentre) {
  const ScaleCase c = GetParam();
  vx::ChartAxis bottom, left;
  bottom.SetMinMax(c.xMin, c.xMax);
  left.SetMinMax(c.yMin, c.yMax);
  EqualizeScale(bottom, left, c.width, c.height);
  EXPECT_DOUBLE_EQ(bottom.Minimum(), c.xMinAfter);
  EXPECT_DOUBLE_EQ(bottom.Maximum(), c.xMaxAfter);
  EXPECT_DOUBLE_EQ(left.Minimum(), c.yMinAfter);
  EXPECT_DOUBLE_EQ(left.Maximum(), c.yMaxAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, EqualScale,
    ::testing::Values(ScaleCase{"same", 0, 400, 0, 300, 800, 600, 0, 400, 0, 300},
                      // Wider: 200 more pixels at 0.5 cm each, half on each side.
                      ScaleCase{"wider", 0, 400, 0, 300, 1000, 600, -50, 450, 0, 300},
                      // Narrower: the X range still fits, Y gets the room.
                      ScaleCase{"narrower", 0, 400, 0, 300, 400, 600, 0, 400, -150, 450},
                      ScaleCase{"not laid out", 0, 400, 0, 300, 0, 600, 0, 400, 0, 300}),
    [](const ::testing::TestParamInfo<ScaleCase>& test) {
      std::string name = test.param.what;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

TEST(FitChart, LeavesOneAndAHalfPercentEachSide) {
  vx::Chart chart("Chart1");
  ChartBounds bounds;
  bounds.Include(0, 0);
  bounds.Include(400, 200);
  FitChartToBounds(chart, bounds);  // no size yet: no equal-scale step
  EXPECT_DOUBLE_EQ(chart.BottomAxis.Minimum(), -6);
  EXPECT_DOUBLE_EQ(chart.BottomAxis.Maximum(), 406);
  EXPECT_DOUBLE_EQ(chart.LeftAxis.Minimum(), -3);
  EXPECT_DOUBLE_EQ(chart.LeftAxis.Maximum(), 203);
}

TEST(FitChart, NothingPlacedGivesTheNoValueMark) {
  vx::Chart chart("Chart1");
  chart.Resize(400, 300);
  FitChartToBounds(chart, ChartBounds{});
  EXPECT_EQ(chart.BottomAxis.Minimum(), vx::kNoValue);
  EXPECT_EQ(chart.BottomAxis.Maximum(), vx::kNoValue);
  EXPECT_EQ(chart.LeftAxis.Maximum(), vx::kNoValue);
}

using ChartsTest = MainWindowFixture;

TEST_F(ChartsTest, OneCentimetreIsTheSamePixelsBothWays) {
  Rectangle();
  const vx::Chart& c = fm->Chart1;
  const double xScale = (c.XPos(300) - c.XPos(0)) / 300.0;
  const double yScale = (c.YPos(0) - c.YPos(400)) / 400.0;
  EXPECT_NEAR(xScale, yScale, 0.01);
  // And stays so when the window changes size.
  fm->Chart1.Resize(1000, 500);
  EXPECT_NEAR((c.XPos(300) - c.XPos(0)) / 300.0, (c.YPos(0) - c.YPos(400)) / 400.0, 0.01);
}

TEST_F(ChartsTest, ZoomStepsAreRememberedUntilTheWholeDrawingIsAskedFor) {
  Rectangle();
  fm->dxRibbon1.SetActiveTabIndex(1);
  const auto width = [&] { return fm->Chart1.BottomAxis.Maximum() - fm->Chart1.BottomAxis.Minimum(); };
  const double whole = width();
  fm->dxBBZoomIn.Click();
  fm->dxBBZoomIn.Click();
  EXPECT_DOUBLE_EQ(fm->ZoomFactor, 1.4);
  fm->dxBBZoomOut.Click();
  EXPECT_DOUBLE_EQ(fm->ZoomFactor, 0.8);
  // A rebuild keeps the user's view (with a margin round it).
  Enter("AC", "500");
  EXPECT_LT(width(), whole * 0.95);
  fm->dxBBZoomAll.Click();
  EXPECT_DOUBLE_EQ(width(), whole);
  EXPECT_DOUBLE_EQ(fm->ZoomFactor, 1.0);
  EXPECT_LT(fm->Chart1.BottomAxis.Minimum(), 0);
  EXPECT_GT(fm->Chart1.LeftAxis.Maximum(), 400);
}

TEST_F(ChartsTest, AWindowResizeRefitsOnlyTheDrawingOfTheShownPage) {
  Rectangle();
  const auto height = [&](const vx::Chart& c) { return c.YPos(0) - c.YPos(400); };
  const auto narrowAndBack = [&] {
    for (vx::Chart* chart : {&fm->Chart1, &fm->Chart2}) {
      chart->Resize(300, 609);
      chart->Resize(809, 609);
    }
  };
  fm->dxRibbon1.SetActiveTabIndex(2);
  fm->dxRibbon1.SetActiveTabIndex(1);
  const int before = height(fm->Chart1);
  // Equal scale only ever widens a range: made narrow and wide again, the
  // chart keeps a much smaller drawing until it is fitted.
  narrowAndBack();
  const int shrunk = height(fm->Chart1);
  EXPECT_LT(shrunk, before / 2);
  fm->dxRibbon1.SetActiveTabIndex(0);
  fm->FormResize();
  EXPECT_EQ(height(fm->Chart1), shrunk);  // no drawing shown, nothing refitted
  fm->cxPageControl1.SetActivePageIndex(1);
  fm->FormResize();
  EXPECT_EQ(height(fm->Chart1), before);
  EXPECT_LT(height(fm->Chart2), before / 2);  // the forms chart waits its turn
  EXPECT_EQ(fm->Caption(), "Velarix");
}

TEST_F(ChartsTest, KeysAndWheelZoomOnlyTheDrawingTabs) {
  Rectangle();
  const double before = fm->Chart1.BottomAxis.Maximum() - fm->Chart1.BottomAxis.Minimum();
  fm->FormKeyDown(107);  // order tab: nothing
  fm->FormMouseWheelUp();
  EXPECT_DOUBLE_EQ(fm->ZoomFactor, 1.0);
  fm->dxRibbon1.SetActiveTabIndex(1);
  fm->FormKeyDown(107);
  const double after = fm->Chart1.BottomAxis.Maximum() - fm->Chart1.BottomAxis.Minimum();
  EXPECT_LT(after, before);
  fm->FormMouseWheelDown();
  EXPECT_DOUBLE_EQ(fm->ZoomFactor, 0.8);
}

// --- renderers

TEST_F(ChartsTest, NothingIsDrawnBeforeTheRoomIsBuilt) {
  Corners(4);
  for (vx::Chart* chart : {&fm->Chart1, &fm->Chart2, &fm->Chart3, &fm->Chart4}) {
    vx::RecordingCanvas canvas;
    chart->Paint(canvas);
    EXPECT_EQ(canvas.Ops.size(), 1u) << chart->Name();  // the background only
  }
}

TEST_F(ChartsTest, TheBaseDrawingHasNamesLengthsAndDiagonals) {
  Room(4, {{"AB", "299.996"}, {"BC", "250.5"}, {"CD", "299.996"}, {"AD", "250.5"}, {"AC", "390.5"}});
  ASSERT_TRUE(fm->BaseBuilt);
  fm->cxBETextLineLen.Click();
  vx::RecordingCanvas canvas;
  fm->Chart1.Paint(canvas);
  ASSERT_EQ(canvas.Count(vx::CanvasOpKind::Polygon), 1);
  const vx::CanvasOp* outline = nullptr;
  for (const vx::CanvasOp& op : canvas.Ops)
    if (op.Kind == vx::CanvasOpKind::Polygon) outline = &op;
  EXPECT_EQ(outline->Pen.Color, vx::Rgb(251, 99, 99));
  EXPECT_EQ(outline->Points.size(), 4u);
  for (const char* name : {"A", "B", "C", "D"}) EXPECT_TRUE(canvas.FindText(name)) << name;
  const vx::CanvasOp* ab = canvas.FindText("300");
  ASSERT_TRUE(ab);
  EXPECT_TRUE(canvas.FindText("250.5"));
  EXPECT_EQ(ab->TextAlign, vx::kAlignCenter | vx::kAlignTop);
  // AB runs up the Y axis: its label sits half a line above the middle.
  const vx::PixelPoint a{fm->Chart1.XPos(0), fm->Chart1.YPos(0)};
  const vx::PixelPoint b{fm->Chart1.XPos(0), fm->Chart1.YPos(299.996)};
  EXPECT_EQ(ab->Points[0].X, a.X);
  EXPECT_EQ(ab->Points[0].Y, a.Y + (b.Y - a.Y) / 2 - canvas.GetTextMetrics().Height / 2);
  // The diagonal is drawn grey; its length only on request.
  EXPECT_EQ(canvas.Count(vx::CanvasOpKind::Line), 1);
  EXPECT_FALSE(canvas.FindText("390.5"));
  fm->cxBETextLenDiagonal.Click();
  EXPECT_TRUE(canvas.FindText("300"));
  vx::RecordingCanvas again;
  fm->Chart1.Paint(again);
  EXPECT_TRUE(again.FindText(vx::FormatFloat(fm->Lines->FindByName("AC")->CalcLength)));
}

// Names hang below and to the right of their corners, lengths straddle their
// sides: a fitted drawing leaves room for them on every edge, whatever the
// room's shape and the chart's size.
TEST_F(ChartsTest, EveryNameAndLengthStaysInsideTheChart) {
  const std::vector<std::pair<std::string, std::string>> wide = {
      {"AB", "120"}, {"BC", "900"}, {"CD", "120"}, {"AD", "900"}, {"AC", "907.97"}};
  const std::vector<std::pair<std::string, std::string>> slanted = {
      {"AB", "420"}, {"BC", "310"}, {"CD", "90"}, {"DE", "210"}, {"EF", "240"}, {"FG", "127.3"}, {"GH", "233.5"},
      {"AH", "204"}, {"AC", "522"}, {"AD", "452.8"}, {"AE", "615.9"}, {"AF", "527.7"}, {"AG", "430"}};
  struct Case {
    int corners;
    const std::vector<std::pair<std::string, std::string>>& lines;
    int width, height;
  };
  for (const Case& c : {Case{4, wide, 809, 609}, Case{4, wide, 300, 700}, Case{8, slanted, 809, 609},
                        Case{8, slanted, 1200, 300}}) {
    // The drawing before is dropped on purpose.
    if (fm->BaseBuilt) services.MessageAnswers = {vx::kIdOk};
    Room(c.corners, c.lines);
    ASSERT_TRUE(fm->BaseBuilt);
    fm->cxBETextLineLen.SetDown(true);
    fm->cxBETextLenDiagonal.SetDown(true);
    fm->Chart1.Resize(c.width, c.height);
    fm->FitChart1();
    vx::RecordingCanvas canvas;
    fm->Chart1.Paint(canvas);
    int texts = 0;
    for (const vx::CanvasOp& op : canvas.Ops) {
      if (op.Kind != vx::CanvasOpKind::Text) continue;
      ++texts;
      EXPECT_GE(op.Rect.Left, 0) << op.Text << " in " << c.width << "x" << c.height;
      EXPECT_GE(op.Rect.Top, 0) << op.Text << " in " << c.width << "x" << c.height;
      EXPECT_LE(op.Rect.Right, c.width) << op.Text << " in " << c.width << "x" << c.height;
      EXPECT_LE(op.Rect.Bottom, c.height) << op.Text << " in " << c.width << "x" << c.height;
    }
    EXPECT_EQ(texts, 2 * c.corners + static_cast<int>(c.lines.size()) - c.corners) << c.width;
  }
}

TEST_F(ChartsTest, ADiagonalToAMissingCornerDrawsNothing) {
  Rectangle();
  fm->Lines->AddLine("AZ", 100);
  vx::RecordingCanvas canvas;
  fm->Chart1.Paint(canvas);
  EXPECT_EQ(canvas.Count(vx::CanvasOpKind::Line), 1);  // AC only
}

TEST_F(ChartsTest, StepByStepShowsThePlacedCornersWithoutLengths) {
  Rectangle();
  fm->cxBETextLineLen.Click();
  fm->StepBuildMode = true;
  fm->BasePoints->GetPoint(3)->X = vx::kNoValue;
  vx::RecordingCanvas canvas;
  fm->Chart1.Paint(canvas);
  ASSERT_EQ(canvas.Count(vx::CanvasOpKind::Polygon), 1);
  EXPECT_EQ(canvas.Ops[1].Points.size(), 3u);
  EXPECT_FALSE(canvas.FindText("400"));
  EXPECT_FALSE(canvas.FindText("D"));
}

TEST_F(ChartsTest, TheFormsChartDrawsTheContourAndItsHoles) {
  Rectangle();
  auto hole = std::make_unique<CPointArray>();
  hole->AddPoint("E", 100, 100);
  hole->AddPoint("F", 100, 200);
  hole->AddPoint("G", 200, 200);
  fm->Contour->Holes->Add(std::move(hole));
  vx::RecordingCanvas canvas;
  fm->Chart2.Paint(canvas);
  EXPECT_EQ(canvas.Count(vx::CanvasOpKind::Polygon), 2);
  // Outline names start beside the corner; hole names are centred there.
  EXPECT_EQ(canvas.FindText("A")->TextAlign, vx::kAlignLeft | vx::kAlignTop);
  EXPECT_EQ(canvas.FindText("E")->TextAlign, vx::kAlignCenter | vx::kAlignTop);
  EXPECT_FALSE(canvas.FindText("E")->TextOpaque);
}

// A round cut-out of 24 corners is one label, its diameter and its form's
// place, on the forms and the cutting charts: no corner of it is named and
// no side of it measured. A cut-out of 8 corners before it keeps its names.
TEST_F(ChartsTest, ARoundCutOutIsLabelledOnceOnTheCharts) {
  Rectangle();
  CircleCutOut("A", 8, 50, 30, 20);
  CircleCutOut("A", 24, 200, 60, 40);
  ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  ASSERT_EQ(fm->Contour->Holes->Count(), 2);
  const CPointArray& few = *fm->Contour->Holes->GetHole(0);
  const CPointArray& round = *fm->Contour->Holes->GetHole(1);
  const std::string side = vx::FormatFloat(vx::RoundTo(round.DistanceBetween(0, 1), -2));
  fm->cxBETextNamePoint.SetDown(true);
  fm->cxBETextLineLen.SetDown(true);
  for (vx::Chart* chart : {&fm->Chart2, &fm->Chart3}) {
    vx::RecordingCanvas canvas;
    chart->Paint(canvas);
    int labels = 0;
    for (const std::string& t : canvas.Texts()) labels += t == "\u00d880 A(l1=200; l2=60)";
    EXPECT_EQ(labels, 1) << chart->Name();
    for (const CPoint* v : round) EXPECT_FALSE(canvas.FindText(v->Name)) << chart->Name() << ": " << v->Name;
    EXPECT_FALSE(canvas.FindText(side)) << chart->Name();
    for (const CPoint* v : few) EXPECT_TRUE(canvas.FindText(v->Name)) << chart->Name() << ": " << v->Name;
    for (const char* kept : {"A", "B", "C", "D", "400", "300"}) EXPECT_TRUE(canvas.FindText(kept)) << kept;
  }
}

// A base drawing with an arc of six sides for a wall: the arc's chord and
// height in place of the names of its inner corners and its sides' lengths.
TEST_F(ChartsTest, TheBaseDrawingLabelsAnArcOnce) {
  Rectangle();
  fm->BasePoints = ArcWallRoom();
  fm->cxBETextNamePoint.SetDown(true);
  fm->cxBETextLineLen.SetDown(true);
  vx::RecordingCanvas canvas;
  fm->Chart1.Paint(canvas);
  EXPECT_TRUE(canvas.FindText("Хорда=400; Высота=50"));
  for (const char* inner : {"C", "D", "E", "F", "G"}) EXPECT_FALSE(canvas.FindText(inner)) << inner;
  for (const char* kept : {"A", "B", "H", "I", "300", "400"}) EXPECT_TRUE(canvas.FindText(kept)) << kept;
  EXPECT_FALSE(canvas.FindText(vx::FormatFloat(vx::RoundTo(fm->BasePoints->DistanceBetween(2, 3), -2))));
}

TEST_F(ChartsTest, TheCuttingChartDrawsSeamRowsOnlyForTheAutomaticLayout) {
  Rectangle();
  fm->CuttingDone = true;
  fm->CutPointRows = std::make_unique<CFloatPointArrayArray>();
  auto row = std::make_unique<CFloatPointArray>();
  row->AddXY(0, 150, "1", false);
  row->AddXY(300, 150, "2", false);
  fm->CutPointRows->Add(std::move(row));
  EXPECT_TRUE(fm->IsOutlineVertex(-1, 300.04, 400));
  EXPECT_FALSE(fm->IsOutlineVertex(-1, 300, 150));
  vx::RecordingCanvas canvas;
  fm->Chart3.Paint(canvas);
  EXPECT_TRUE(canvas.FindText("1"));
  fm->dxBBUserMF.SetDown(true);
  vx::RecordingCanvas user;
  fm->Chart3.Paint(user);
  EXPECT_FALSE(user.FindText("1"));
}

}  // namespace
