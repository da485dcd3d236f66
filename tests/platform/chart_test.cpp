/*
 * Checks axis mapping, zoom, resize, the mouse hook and painting on a 210 by 110 chart set up by
 * the fixture. XPos and YPos map values to pixels and XValue and YValue map back. Panning and
 * zooming change each axis's minimum and maximum, and Paint is read through a RecordingCanvas.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/chart.h"
#include "platform/recordingcanvas.h"

namespace {

// A 210 x 110 chart with a margin of 5: the plot rectangle is [5, 205) x [5, 105).
class ChartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    chart.Margin = 5;
    chart.Resize(210, 110);
    chart.BottomAxis.SetMinMax(0, 400);
    chart.LeftAxis.SetMinMax(-100, 100);
  }
  vx::Chart chart{"Chart1"};
};

struct MapCase {
  bool inverted;
  double x;
  double y;
  int px;
  int py;
};

class ChartMapping : public ChartTest, public ::testing::WithParamInterface<MapCase> {};

TEST_P(ChartMapping, AxisEndsLandOnThePlotRectangle) {
  const MapCase c = GetParam();
  chart.BottomAxis.Inverted = c.inverted;
  // The 400 x units span pixels 5 to 204 in 199 steps, so 200 maps to 104.5 and rounds to 105. Y
  // runs up: -100 is pixel 104, and 0 is 54.5, rounded to 55.
  EXPECT_EQ(chart.XPos(c.x), c.px);
  EXPECT_EQ(chart.YPos(c.y), c.py);
  // Reading back may be one pixel's worth off: 400 / 199 units on x, 200 / 99 on y.
  EXPECT_NEAR(chart.XValue(c.px), c.x, 400.0 / 199);
  EXPECT_NEAR(chart.YValue(c.py), c.y, 200.0 / 99);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChartMapping,
                         ::testing::Values(MapCase{false, 0, -100, 5, 104}, MapCase{false, 400, 100, 204, 5},
                                           MapCase{false, 200, 0, 105, 55}, MapCase{true, 0, -100, 204, 104},
                                           MapCase{true, 400, 100, 5, 5}));

TEST_F(ChartTest, EmptyRangeMapsToTheMiddleInsteadOfDividingByZero) {
  chart.BottomAxis.SetMinMax(10000000, 10000000);
  EXPECT_EQ(chart.XPos(10000000), 105);
  EXPECT_EQ(chart.XPos(0), 105);
}

TEST_F(ChartTest, AxisRefusesAMinimumAboveItsMaximum) {
  EXPECT_THROW(chart.BottomAxis.SetMinimum(500), std::invalid_argument);
  EXPECT_THROW(chart.BottomAxis.SetMaximum(-1), std::invalid_argument);
  EXPECT_EQ(chart.BottomAxis.Minimum(), 0);
  EXPECT_EQ(chart.BottomAxis.Maximum(), 400);
}

TEST_F(ChartTest, PercentZoomNarrowsEveryAxisAboutItsCentreThenFiresZoom) {
  int zooms = 0;
  chart.OnZoom = [&] { ++zooms; };
  // 105 moves each end inward by 5% of the range: 0..400 becomes 20..380 and -100..100 becomes
  // -90..90. 95 then moves them out by 5% of 360, which is 18.
  chart.ZoomPercent(105);
  EXPECT_DOUBLE_EQ(chart.BottomAxis.Minimum(), 20);
  EXPECT_DOUBLE_EQ(chart.BottomAxis.Maximum(), 380);
  EXPECT_DOUBLE_EQ(chart.LeftAxis.Maximum(), 90);
  chart.ZoomPercent(95);
  EXPECT_DOUBLE_EQ(chart.BottomAxis.Maximum(), 380 + 18);
  EXPECT_EQ(zooms, 2);
}

TEST_F(ChartTest, CanResizeSeesTheProposedSizeFirst) {
  int seenWidth = 0;
  chart.OnCanResize = [&](int& w, int&) { seenWidth = w; };
  chart.Resize(300, 200);
  EXPECT_EQ(seenWidth, 300);
  EXPECT_EQ(chart.ChartWidth(), 300);
}

TEST_F(ChartTest, HookTurnsALeftPressIntoAPanAndDropsDoubleClicks) {
  int doubleClicksSeen = 0;
  chart.MouseHook = [&](vx::MouseEvent& e) {
    if (e.Message == vx::MouseMessage::LeftDown) e.Message = vx::MouseMessage::RightDown;
    if (e.Message == vx::MouseMessage::LeftDoubleClick) {
      ++doubleClicksSeen;
      return false;
    }
    return true;
  };
  chart.Mouse({vx::MouseMessage::LeftDoubleClick, 50, 50});
  EXPECT_FALSE(chart.Panning());
  chart.Mouse({vx::MouseMessage::LeftDown, 105, 55});
  EXPECT_TRUE(chart.Panning());
  // Dragging right by 19 pixels moves the world with the mouse.
  chart.MouseMove(105 + 19, 55);
  // Dragging right by 19 pixels lowers the minimum by 19 steps of 400 / 199 units; y stays, as the
  // mouse did not move vertically.
  EXPECT_NEAR(chart.BottomAxis.Minimum(), -19 * 400.0 / 199, 1e-9);
  EXPECT_NEAR(chart.LeftAxis.Minimum(), -100, 1e-9);
  chart.Mouse({vx::MouseMessage::LeftUp, 0, 0});
  EXPECT_FALSE(chart.Panning());
  EXPECT_EQ(doubleClicksSeen, 1);
}

TEST_F(ChartTest, PaintClearsTheBackgroundThenHandsTheCanvasOn) {
  vx::RecordingCanvas canvas;
  chart.OnAfterDraw = [](vx::Canvas& c) {
    c.Pen.Color = vx::ColorFromBgr(0x6363FB);
    c.MoveTo(1, 2);
    c.LineTo(3, 4);
    c.LineTo(5, 6);
  };
  chart.Paint(canvas);
  ASSERT_EQ(canvas.Ops.size(), 3u);
  EXPECT_EQ(canvas.Ops[0].Kind, vx::CanvasOpKind::FillRect);
  // MoveTo records no op, so the ops are the fill and two lines. ColorFromBgr reads the low byte
  // as red: 0x6363FB gives red 251.
  EXPECT_EQ(canvas.Ops[0].Rect, (vx::PixelRect{0, 0, 210, 110}));
  EXPECT_EQ(canvas.Ops[2].Points, (std::vector<vx::PixelPoint>{{3, 4}, {5, 6}}));
  EXPECT_EQ(canvas.Ops[1].Pen.Color, vx::Rgb(251, 99, 99));
}

}  // namespace
