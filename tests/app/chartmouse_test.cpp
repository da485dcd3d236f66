/*
 * Drives the main window's charts with synthetic mouse messages and checks the effect on the
 * document. It covers hit tests on corners, hole corners and lamps, the corner drag with its undo
 * and redo records, lamp drags and pans, wheel zoom, ruler segments, grid labels, and the points
 * of a hand-drawn film piece. ChartMouse sets each axis to one unit per pixel, so Px turns
 * centimetre coordinates into exact pixels and offsets can be reasoned about in whole pixels.
 * Painting goes to a recording canvas, and texts drawn with the ruler or grid pen stand for what
 * appears on screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "basedraw/mainfixture.h"
#include "platform/recordingcanvas.h"

namespace {

using vx::MouseMessage;

// The main window with its charts at one pixel per centimetre from the plot's
// lower-left corner (24, 584), the base drawing page shown.
class ChartMouse : public MainWindowFixture {
 protected:
  // The base drawing page is active at the start; tests about the forms chart's ruler switch pages
  // themselves.
  void SetUp() override {
    MainWindowFixture::SetUp();
    fm->dxRibbon1.SetActiveTabIndex(kBaseDrawingPage);
  }

  // 100 (AD) by 50 (AB): A (0, 0), B (0, 50), C (100, 50), D (100, 0).
  void SmallRoom() {
    // The diagonal AC is √(100² + 50²) ≈ 111.803, which fixes a right-angled rectangle so the base
    // drawing can be built.
    Room(4, {{"AB", "50"}, {"BC", "100"}, {"CD", "50"}, {"AD", "100"}, {"AC", "111.80339887"}});
    ASSERT_TRUE(fm->BaseBuilt);
    OnePixelPerCm(fm->Chart1);
    OnePixelPerCm(fm->Chart2);
  }

  static void OnePixelPerCm(vx::Chart& chart) {
    const vx::PixelRect r = chart.ChartRect();
    // The range runs from 0 to the last pixel's offset; for a plot 700 pixels wide that is 0..699,
    // one unit per pixel. The left axis gets the same treatment from the bottom.
    chart.BottomAxis.SetMinMax(0, r.Right - 1 - r.Left);
    chart.LeftAxis.SetMinMax(0, r.Bottom - 1 - r.Top);
  }
  static vx::PixelPoint Px(const vx::Chart& chart, double x, double y) { return {chart.XPos(x), chart.YPos(y)}; }

  static void Send(vx::Chart& chart, MouseMessage message, vx::PixelPoint p) { chart.Mouse({message, p.X, p.Y}); }
  // The press and release share one pixel with no move in between, so the chart sees a click
  // rather than a drag.
  static void Click(vx::Chart& chart, vx::PixelPoint p) {
    Send(chart, MouseMessage::LeftDown, p);
    Send(chart, MouseMessage::LeftUp, p);
  }
  // A single move lies between press and release; `right` switches both to the right button.
  static void Drag(vx::Chart& chart, vx::PixelPoint from, vx::PixelPoint to, bool right = false) {
    Send(chart, right ? MouseMessage::RightDown : MouseMessage::LeftDown, from);
    chart.MouseMove(to.X, to.Y);
    Send(chart, right ? MouseMessage::RightUp : MouseMessage::LeftUp, to);
  }

  // The result is dereferenced without a check, so the name must be one of the base corners.
  CPoint& Corner(const char* name) { return *fm->BasePoints->FindByName(name); }

  // One group of lamps numbered from 1.
  void Lamps(std::initializer_list<std::pair<double, double>> places) {
    auto group = std::make_unique<CLampArray>();
    int number = 0;
    // Lamps are numbered 1, 2, 3… in the order given. Each call appends a new group.
    for (const auto& [x, y] : places) group->Add(std::make_unique<CLamp>(++number, x, y));
    fm->Lamps->Add(std::move(group));
  }

  std::vector<std::string> TextsDrawnWith(const vx::Chart& chart, vx::CanvasPen pen) {
    vx::RecordingCanvas canvas;
    // Paint is not const, hence the cast. Only text operations drawn with the exact given pen are
    // collected.
    const_cast<vx::Chart&>(chart).Paint(canvas);
    std::vector<std::string> texts;
    for (const vx::CanvasOp& op : canvas.Ops)
      if (op.Kind == vx::CanvasOpKind::Text && op.Pen == pen) texts.push_back(op.Text);
    return texts;
  }
};

const vx::CanvasPen kRulerPen{vx::kGreen, 1, vx::PenStyle::Dot};
const vx::CanvasPen kGridPen{vx::kGray, 1, vx::PenStyle::Dot};

// --- hit tests

TEST_F(ChartMouse, HitsWithinThreePixelsTheFirstInListOrder) {
  SmallRoom();
  const vx::Chart& chart = fm->Chart1;
  const vx::PixelPoint c = Px(chart, 100, 50);
  struct Case {
    int dx, dy;
    bool hit;
  } cases[] = {{0, 0, true}, {3, 3, true}, {-3, 3, true}, {3, -3, true}, {4, 0, false}, {0, -4, false}, {4, 4, false}};
  for (const Case& k : cases) {
    const auto p = fm->FindChartPointNear(c.X + k.dx, c.Y + k.dy, fm->BasePoints.get(), chart);
    EXPECT_EQ(p.has_value(), k.hit) << k.dx << "," << k.dy;
    if (p) {
      EXPECT_EQ(p->Name, "");
    }
  }
  // Zoomed far out A and B share a pixel: A comes first.
  fm->Chart1.BottomAxis.SetMinMax(-20000, 20000);
  fm->Chart1.LeftAxis.SetMinMax(-20000, 20000);
  const auto p = fm->FindChartPointNear(chart.XPos(0), chart.YPos(50), fm->BasePoints.get(), chart);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->Y, 0);
}

TEST_F(ChartMouse, TheFormsChartHitsHoleCornersAndLampsWithinHalfTheirSize) {
  SmallRoom();
  auto hole = std::make_unique<CPointArray>();
  hole->AddPoint("E", 40, 20);
  hole->AddPoint("F", 60, 20);
  hole->AddPoint("G", 50, 30);
  fm->Contour->Holes->Add(std::move(hole));
  Lamps({{20, 25}});
  const vx::Chart& chart = fm->Chart2;
  // E is found 2 pixels to the right of its own pixel.
  const auto e = fm->RulerPointNear(1, chart.XPos(40) + 2, chart.YPos(20), chart);
  ASSERT_TRUE(e);
  EXPECT_EQ(fm->RulerVertexAt(1, e->X, e->Y)->Name, "E");
  // 0.75 cm at 96 pixels per inch is 28 pixels: a lamp is hit 14 pixels away.
  ASSERT_EQ(fm->LampSizePixels(), 28);
  const vx::PixelPoint lamp = Px(chart, 20, 25);
  // 14 pixels in both directions still hits (square again), while 15 along X alone misses.
  EXPECT_TRUE(fm->RulerPointNear(1, lamp.X + 14, lamp.Y - 14, chart));
  EXPECT_FALSE(fm->RulerPointNear(1, lamp.X + 15, lamp.Y, chart));
  // A lamp found as a vertex is named by its number.
  EXPECT_EQ(fm->RulerVertexAt(1, 20, 25)->Name, "1");
}

TEST_F(ChartMouse, DoubleClicksNeverReachAChart) {
  for (auto proc : {&TfmMain::Chart1WindowProc, &TfmMain::Chart2WindowProc, &TfmMain::Chart3WindowProc}) {
    vx::MouseEvent message{MouseMessage::LeftDoubleClick, 50, 50};
    // Each chart's window procedure answers false to a left double-click.
    EXPECT_FALSE(((*fm).*proc)(message));
  }
}

// --- the corner drag and its history

TEST_F(ChartMouse, ACornerDraggedIsRecordedOnceAndGoesBackAndForth) {
  SmallRoom();
  fm->Modified = false;
  const std::size_t records = fm->UndoList->Count();
  // At one pixel per cm this moves C 20 cm right and 5 cm up.
  Drag(fm->Chart1, Px(fm->Chart1, 100, 50), Px(fm->Chart1, 120, 55));
  EXPECT_DOUBLE_EQ(Corner("C").X, 120);
  EXPECT_DOUBLE_EQ(Corner("C").Y, 55);
  EXPECT_EQ(fm->dxBENamePointAfterInsert.Text(), "C");
  // The whole drag, including its moves, makes exactly one undo record.
  ASSERT_EQ(fm->UndoList->Count(), records + 1);
  const CValueLine& record = *fm->UndoList->UndoListItem(fm->UndoList->Count() - 1);
  EXPECT_TRUE(record.IsPointMove);
  EXPECT_EQ(record.Name, "C");
  EXPECT_NEAR(record.OldPos.X, 100, 1e-3);
  EXPECT_NEAR(record.OldPos.Y, 50, 1e-3);
  EXPECT_DOUBLE_EQ(record.NewPos.X, 120);
  EXPECT_TRUE(fm->Modified);
  EXPECT_FALSE(fm->Dragging);
  // The sides now disagree with the drawing: the error shows beside the table.
  EXPECT_TRUE(fm->LCalcError.Visible());
  // The outline after the forms follows.
  EXPECT_TRUE(fm->Contour->FindByCoords(120, 55));

  fm->Modified = false;
  // Undo puts C back and rebuilds the contour, so (100, 50) is on the outline again and redo
  // becomes available.
  fm->cxBBackEdit.Click();
  EXPECT_NEAR(Corner("C").X, 100, 1e-3);
  EXPECT_NEAR(Corner("C").Y, 50, 1e-3);
  EXPECT_TRUE(fm->Contour->FindByCoords(100, 50));
  EXPECT_TRUE(fm->Modified);
  EXPECT_TRUE(fm->cxBBackBackEdit.Enabled());
  fm->cxBBackBackEdit.Click();
  EXPECT_DOUBLE_EQ(Corner("C").X, 120);
  EXPECT_FALSE(fm->cxBBackBackEdit.Enabled());

  // A length typed afterwards forgets the drag.
  Enter("AB", "55");
  for (const CValueLine* r : *fm->UndoList) EXPECT_FALSE(r->IsPointMove);
  EXPECT_EQ(fm->UndoList->UndoListItem(fm->UndoList->Count() - 1)->Name, "AB");
}

TEST_F(ChartMouse, APressAndReleaseOnACornerRecordsNothing) {
  // The undo leaves one redo record. A click that moves nothing must not add an undo record, since
  // a new edit would empty the redo list.
  SmallRoom();
  fm->cxBBackEdit.Click();
  ASSERT_EQ(fm->RedoList->Count(), 1);
  fm->Modified = false;
  const std::size_t records = fm->UndoList->Count();
  Click(fm->Chart1, Px(fm->Chart1, 100, 50));
  EXPECT_EQ(fm->UndoList->Count(), records);
  EXPECT_EQ(fm->RedoList->Count(), 1);
  EXPECT_FALSE(fm->Modified);
}

TEST_F(ChartMouse, UndoAndRedoOfLinesGiveTheTypedNamesAndButtonsFollowTheLists) {
  Corners(4);
  EXPECT_FALSE(fm->cxBBackEdit.Enabled());
  Enter("AB", "300");
  // The name typed for this side is CB.
  Enter("CB", "200");  // stored as BC
  Enter("BC", "250");
  EXPECT_TRUE(fm->cxBBackEdit.Enabled());
  fm->cxBBackEdit.Click();
  // After one undo BC holds its earlier length of 200.
  EXPECT_EQ(fm->Lines->FindByName("BC")->Length, 200);
  EXPECT_EQ(LineNames(), (std::vector<std::string>{"AB", "BC", "CD", "AD"}));
  fm->cxBBackEdit.Click();
  // After a second undo the side is unmeasured again and listed as CB, as typed.
  EXPECT_TRUE(fm->Lines->FindByName("BC")->IsNotMeasured());
  EXPECT_EQ(LineNames(), (std::vector<std::string>{"AB", "CB", "CD", "AD"}));
  EXPECT_EQ(fm->RedoList->Count(), 2);
  // The drawing is not built: the three perimeters read 0 and no error shows.
  EXPECT_EQ(fm->dxRibbonStatusBar1.PanelText(1), fm->StatusPerim + " 0 " + fm->UnitMetr);
  EXPECT_EQ(fm->dxRibbonStatusBar1.PanelText(2), fm->StatusPerimCurv + " 0 " + fm->UnitMetr);
  EXPECT_EQ(fm->dxRibbonStatusBar1.PanelText(3), fm->StatusPerimVirez + " 0 " + fm->UnitMetr);
  EXPECT_EQ(fm->LCalcError.Caption(), "");
  fm->cxBBackBackEdit.Click();
  // Redo gives back the length of 200 and the name CB.
  EXPECT_EQ(fm->Lines->FindByName("BC")->Length, 200);
  EXPECT_EQ(fm->Lines->FindByName("BC")->Name, "CB");
  // A new edit makes the undone one unreachable.
  Enter("CD", "300");
  EXPECT_TRUE(fm->RedoList->Empty());
  EXPECT_FALSE(fm->cxBBackBackEdit.Enabled());
  // New empties both lists.
  fm->ResetDocument();
  EXPECT_FALSE(fm->cxBBackEdit.Enabled());
}

// --- lamps

TEST_F(ChartMouse, ARightPressOnALampDragsItBesideItPans) {
  SmallRoom();
  // Lamp 2 at (80, 25) is the one pressed; lamp 1 at (20, 25) stays put.
  Lamps({{20, 25}, {80, 25}});
  fm->Modified = false;
  vx::Chart& chart = fm->Chart2;
  Send(chart, MouseMessage::RightDown, Px(chart, 80, 25));
  // A right press on a lamp does not start a pan.
  EXPECT_FALSE(chart.Panning());
  chart.MouseMove(Px(chart, 70, 30).X, Px(chart, 70, 30).Y);
  Send(chart, MouseMessage::RightUp, Px(chart, 70, 30));
  const CLamp* lamp = fm->Lamps->GetGroup(0)->GetLamp(1);
  // At one pixel per cm the lamp lands on exactly (70, 30).
  EXPECT_EQ(lamp->X, 70);
  EXPECT_EQ(lamp->Y, 30);
  ASSERT_TRUE(fm->SelectedLamp);
  // Lamp index 1 is the second lamp in the group.
  EXPECT_EQ(fm->SelectedLamp->Lamp, 1);
  EXPECT_TRUE(fm->Modified);
  // The last logged service call moved the pointer onto the lamp's pixel at the press.
  EXPECT_EQ(services.Log.back(), "MovePointer|Chart2|" + std::to_string(Px(chart, 80, 25).X) + "," +
                                     std::to_string(Px(chart, 80, 25).Y));

  Send(chart, MouseMessage::RightDown, Px(chart, 50, 40));
  // A right press away from any lamp pans, with the four-way cursor.
  EXPECT_TRUE(chart.Panning());
  EXPECT_EQ(chart.Cursor(), vx::ChartCursor::SizeAll);
  Send(chart, MouseMessage::RightUp, Px(chart, 50, 40));
  EXPECT_EQ(chart.Cursor(), vx::ChartCursor::Default);
  // A left click on empty space ends with no lamp selected.
  Click(chart, Px(chart, 50, 40));
  EXPECT_FALSE(fm->SelectedLamp);
}

// Only the base drawing, where a press may grab a corner, shows the four-way
// arrow for a pan begun with the left button.
TEST_F(ChartMouse, ALeftPressOnEmptySpacePansTheFormsAndCuttingChartsWithTheirOwnCursor) {
  SmallRoom();
  for (vx::Chart* chart : {&fm->Chart2, &fm->Chart3}) {
    SCOPED_TRACE(chart->Name());
    // (400, 300) is empty space on both charts.
    Send(*chart, MouseMessage::LeftDown, {400, 300});
    EXPECT_TRUE(chart->Panning());
    EXPECT_EQ(chart->Cursor(), vx::ChartCursor::Default);
    Send(*chart, MouseMessage::LeftUp, {400, 300});
  }
}

// The wheel zooms a chart about the pointer: the point under it stays.
TEST_F(ChartMouse, TheWheelZoomsAboutThePointer) {
  SmallRoom();
  vx::Chart& chart = fm->Chart1;
  const vx::PixelPoint pointer = Px(chart, 100, 50);
  // Wheel-up zooms in on C's pixel, and the value under the pointer stays within one unit of C.
  fm->FormMouseWheelUp(&chart, pointer.X, pointer.Y);
  EXPECT_NEAR(chart.XValue(pointer.X), 100, 1.0);
  EXPECT_NEAR(chart.YValue(pointer.Y), 50, 1.0);
  // The new axis minimum is also remembered in AxisMin.
  EXPECT_DOUBLE_EQ(fm->AxisMin.X, chart.BottomAxis.Minimum());
  // The ribbon's button still zooms about the middle.
  const double middle = (chart.BottomAxis.Minimum() + chart.BottomAxis.Maximum()) / 2;
  fm->dxBBZoomIn.Click();
  EXPECT_NEAR((chart.BottomAxis.Minimum() + chart.BottomAxis.Maximum()) / 2, middle, 1.0);
}

TEST_F(ChartMouse, ALeftPressOnEmptySpacePansTheBaseDrawingAndRemembersTheAxes) {
  SmallRoom();
  vx::Chart& chart = fm->Chart1;
  // (400, 300) is empty space, so the press starts a pan with the four-way cursor.
  Send(chart, MouseMessage::LeftDown, {400, 300});
  EXPECT_TRUE(chart.Panning());
  EXPECT_EQ(chart.Cursor(), vx::ChartCursor::SizeAll);
  chart.MouseMove(380, 290);
  Send(chart, MouseMessage::LeftUp, {380, 290});
  EXPECT_FALSE(chart.Panning());
  EXPECT_EQ(chart.Cursor(), vx::ChartCursor::Default);
  // Moving the pointer 20 pixels left shifts the view right, so min X goes from 0 to 20. Moving 10
  // pixels up lowers min Y from 0 to −10.
  EXPECT_DOUBLE_EQ(fm->AxisMin.X, 20);
  EXPECT_DOUBLE_EQ(fm->AxisMin.Y, -10);
  EXPECT_DOUBLE_EQ(fm->AxisMax.X, chart.BottomAxis.Maximum());
  // Pixels are signed: a drag past the top-left corner.
  Send(chart, MouseMessage::LeftDown, Px(chart, 0, 0));
  chart.MouseMove(-30, -40);
  EXPECT_DOUBLE_EQ(Corner("A").X, chart.XValue(-30));
  EXPECT_DOUBLE_EQ(Corner("A").Y, chart.YValue(-40));
  EXPECT_LT(Corner("A").X, chart.BottomAxis.Minimum());
  Send(chart, MouseMessage::LeftUp, {-30, -40});
}

// --- the ruler

TEST_F(ChartMouse, ARulerSegmentMeasuresTwoCornersAndFollowsThem) {
  // A at (0, 0) and C at (300, 400) give a 3-4-5 triangle, so the segment reads 500.
  Rectangle();
  OnePixelPerCm(fm->Chart1);
  fm->dxBRuler.Click();
  // The ruler button enables dxBarStatic2.
  EXPECT_TRUE(fm->dxBarStatic2.Enabled());
  Click(fm->Chart1, Px(fm->Chart1, 0, 0));
  EXPECT_TRUE(fm->RulerFirstSet);
  EXPECT_TRUE(fm->RulerLines1->Empty());
  Click(fm->Chart1, Px(fm->Chart1, 300, 400));
  ASSERT_EQ(fm->RulerLines1->Count(), 1);
  EXPECT_EQ(fm->RulerLines1->GetLine(0)->Point1, "A");
  EXPECT_EQ(fm->RulerLines1->GetLine(0)->Point2, "C");
  EXPECT_EQ(TextsDrawnWith(fm->Chart1, kRulerPen), std::vector<std::string>{"500"});

  // The button on another page empties only that page's segments.
  fm->RulerLines2->Add(std::make_unique<CLine>());
  fm->dxRibbon1.SetActiveTabIndex(kFormsPage);
  fm->dxBRuler.Click();
  EXPECT_TRUE(fm->RulerLines2->Empty());
  fm->dxRibbon1.SetActiveTabIndex(kBaseDrawingPage);
  ASSERT_EQ(fm->RulerLines1->Count(), 1);
  OnePixelPerCm(fm->Chart1);
  // C is dragged to (600, 400); the segment follows it and reads √(600² + 400²) ≈ 721.11, shown as
  // "721.1".
  Drag(fm->Chart1, Px(fm->Chart1, 300, 400), Px(fm->Chart1, 600, 400));
  EXPECT_EQ(TextsDrawnWith(fm->Chart1, kRulerPen), std::vector<std::string>{"721.1"});
}

TEST_F(ChartMouse, TheRulerStoresOnlyWholeSegmentsInsideThePlot) {
  SmallRoom();
  fm->dxBRuler.Click();
  vx::Chart& chart = fm->Chart1;
  // A second click on empty space: nothing, and the ruler starts afresh.
  Click(chart, Px(chart, 0, 0));
  Click(chart, {400, 300});
  EXPECT_TRUE(fm->RulerLines1->Empty());
  EXPECT_FALSE(fm->RulerFirstSet);
  // Releases outside the plot rectangle store nothing.
  Send(chart, MouseMessage::LeftDown, Px(chart, 0, 0));
  // (2, 2) lies left of and above the plot, whose lower-left corner is at (24, 584).
  Send(chart, MouseMessage::LeftUp, {2, 2});
  Send(chart, MouseMessage::LeftDown, Px(chart, 100, 50));
  Send(chart, MouseMessage::LeftUp, {2, 2});
  EXPECT_TRUE(fm->RulerLines1->Empty());
  // The pointer snapped onto each picked corner.
  EXPECT_EQ(services.Log.back(), "MovePointer|Chart1|" + std::to_string(chart.XPos(100)) + "," +
                                     std::to_string(chart.YPos(50)));
  // New drops a half-made segment, a drag and the ruler.
  Send(chart, MouseMessage::LeftDown, Px(chart, 0, 0));
  // The press on A leaves a ruler anchor for the reset to drop.
  ASSERT_TRUE(fm->RulerAnchor);
  fm->ResetDocument();
  EXPECT_FALSE(fm->RulerAnchor);
  EXPECT_FALSE(fm->RulerFirstSet);
  EXPECT_FALSE(fm->dxBRuler.Down());
  EXPECT_FALSE(fm->dxBarStatic2.Enabled());
}

TEST_F(ChartMouse, ALampEndIsStoredByNumberAndAZeroSegmentHasNoLabel) {
  SmallRoom();
  Lamps({{20, 25}, {80, 25}, {60, 0}});
  fm->dxRibbon1.SetActiveTabIndex(kFormsPage);
  fm->dxBRuler.Click();
  vx::Chart& chart = fm->Chart2;
  OnePixelPerCm(chart);
  // The first click picks corner D at (100, 0); the second picks lamp 3 at (60, 0), 40 cm away.
  Click(chart, Px(chart, 100, 0));
  Click(chart, Px(chart, 60, 0));
  ASSERT_EQ(fm->RulerLines2->Count(), 1);
  // The lamp end is stored under the lamp's number.
  EXPECT_EQ(fm->RulerLines2->GetLine(0)->Point2, "3");
  EXPECT_EQ(TextsDrawnWith(chart, kRulerPen), std::vector<std::string>{"40"});
  // The segment follows the lamp.
  fm->Lamps->GetGroup(0)->GetLamp(2)->X = 90;
  // Moving lamp 3 to x = 90 brings the segment down to 10.
  EXPECT_EQ(TextsDrawnWith(chart, kRulerPen), std::vector<std::string>{"10"});

  fm->RulerLines2->Add(std::make_unique<CLine>("DD", 0));
  fm->RulerLines2->GetLine(1)->Point1 = fm->RulerLines2->GetLine(1)->Point2 = "D";
  vx::RecordingCanvas canvas;
  chart.Paint(canvas);
  int marks = 0;
  for (const vx::CanvasOp& op : canvas.Ops)
    if (op.Kind == vx::CanvasOpKind::Rectangle && op.Pen == kRulerPen) ++marks;
  // Four rectangles in the ruler pen are drawn across the two segments. The label check below
  // shows the zero-length segment gets no text.
  EXPECT_EQ(marks, 4);
  EXPECT_EQ(TextsDrawnWith(chart, kRulerPen), std::vector<std::string>{"10"});
}

// --- the grid

TEST_F(ChartMouse, TheGridCoversTheDrawingInWholeSteps) {
  SmallRoom();
  fm->dxBBShowSetka.Click();
  // Step 30 over a 100 × 50 room: columns at 0, 30, 60, 90, 120 and rows at 0, 30, 60. Each row
  // and column is labelled at both ends, so "60" and "0" appear four times each and there are 16
  // labels in all.
  fm->dxBEShagSetki.SetText("30");
  std::vector<std::string> texts = TextsDrawnWith(fm->Chart1, kGridPen);
  const auto count = [&](const std::string& label) { return std::count(texts.begin(), texts.end(), label); };
  // X from 0 to 100: five columns, labelled at both ends; Y from 0 to 50: three rows.
  EXPECT_EQ(count("120"), 2);
  EXPECT_EQ(count("90"), 2);
  EXPECT_EQ(count("60"), 4);
  EXPECT_EQ(count("0"), 4);
  EXPECT_EQ(texts.size(), 16u);

  // A step that is no whole number above 0 draws nothing; a tiny step over a
  // large room is capped.
  for (const char* step : {"", "0", "2.5", "x"}) {
    fm->dxBEShagSetki.SetText(step);
    EXPECT_TRUE(TextsDrawnWith(fm->Chart1, kGridPen).empty()) << step;
  }
  Corner("C").X = 20000;
  fm->dxBEShagSetki.SetText("1");
  texts = TextsDrawnWith(fm->Chart1, kGridPen);
  // With step 1 over a 20000-wide room, labels stop at 1000.
  EXPECT_EQ(count("1000"), 2);
  EXPECT_EQ(count("1001"), 0);
  // Step building mode draws no grid.
  fm->StepBuildMode = true;
  EXPECT_TRUE(TextsDrawnWith(fm->Chart1, kGridPen).empty());
}

TEST_F(ChartMouse, TheGridStepTakesOnlyDigits) {
  for (const auto& [key, passes] : std::vector<std::pair<std::string, bool>>{
           {"7", true}, {"\b", true}, {"a", false}, {",", false}, {"-", false}}) {
    std::string k = key;
    // FilterKey empties a rejected key; digits and backspace pass.
    fm->dxBEShagSetki.FilterKey(k);
    EXPECT_EQ(!k.empty(), passes) << key;
  }
}

// --- the points of a hand-drawn film piece

class UserSeamClicks : public ChartMouse {
 protected:
  void SetUp() override {
    ChartMouse::SetUp();
    // The file holds a cutting drawing with a hand-drawn piece; with both buttons down, clicks on
    // Chart3 edit UserSeamPoints.
    const std::string path = std::string(VELARIX_TEST_DATA_DIR) + "/storage/user_seams.vx";
    ASSERT_TRUE(fm->OpenCeilingFile(path));
    ASSERT_TRUE(fm->UserSeamPoints);
    fm->dxBLBMultiFactura.SetDown(true);
    fm->dxBBUserMF.SetDown(true);
    OnePixelPerCm(fm->Chart3);
  }
};

TEST_F(UserSeamClicks, StillClicksAddPointsCornersAreNamedRightClicksRemove) {
  vx::Chart& chart = fm->Chart3;
  Click(chart, {300, 300});
  // A click on empty space adds an unnamed point at the value under the pointer.
  ASSERT_EQ(fm->UserSeamPoints->Count(), 1);
  EXPECT_EQ(fm->UserSeamPoints->GetPoint(0)->Name, "");
  EXPECT_DOUBLE_EQ(fm->UserSeamPoints->GetPoint(0)->X, chart.XValue(300));

  const CPoint* corner = fm->CutContour->GetPoint(1);
  // A click 2 pixels right of and 1 pixel above a cut-contour corner snaps to it, taking the
  // corner's name and exact coordinates.
  Click(chart, {chart.XPos(corner->X) + 2, chart.YPos(corner->Y) - 1});
  ASSERT_EQ(fm->UserSeamPoints->Count(), 2);
  EXPECT_FALSE(fm->UserSeamPoints->GetPoint(1)->Name.empty());
  EXPECT_EQ(fm->UserSeamPoints->GetPoint(1)->X, corner->X);
  EXPECT_EQ(fm->UserSeamPoints->GetPoint(1)->Y, corner->Y);

  // A pan from empty space adds nothing.
  Drag(chart, {320, 320}, {340, 330});
  EXPECT_EQ(fm->UserSeamPoints->Count(), 2);

  const CPoint* free = fm->UserSeamPoints->GetPoint(0);
  const vx::PixelPoint near{chart.XPos(free->X) + 1, chart.YPos(free->Y) - 1};
  // A right click one pixel from the free point removes it, leaving only the corner point.
  Send(chart, MouseMessage::RightDown, near);
  Send(chart, MouseMessage::RightUp, near);
  ASSERT_EQ(fm->UserSeamPoints->Count(), 1);
  EXPECT_EQ(fm->UserSeamPoints->GetPoint(0)->X, corner->X);
}

}  // namespace
