// The drawing charts under a real mouse: presses, moves and releases sent to
// the chart widgets, and the undo and redo buttons clicked.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QTabBar>
#include <QTest>
#include <cstdlib>
#include <memory>

#include "widgets.h"

namespace {

class ChartMouseWindowTest : public WindowTest {
 protected:
  // Sizes and activates the window before the room is typed, then stops the test body if the base
  // is not built, so every test starts on the drawing page of a 100 by 50 rectangle.
  void SetUp() override {
    WindowTest::SetUp();
    window->resize(1280, 820);
    QApplication::setActiveWindow(window.get());
    // 100 by 50: A (0, 0), B (0, 50), C (100, 50), D (100, 0).
    TypeRoom(4, {{"AB", "50"}, {"BC", "100"}, {"CD", "50"}, {"AD", "100"}, {"AC", "111.80339887"}});
    ASSERT_TRUE(form->BaseBuilt);
    Show(kBaseDrawingPage);
  }

  // Processing events after the tab switch lets the page lay out, so the pixel positions taken
  // from a chart afterwards match the screen.
  void Show(int page) {
    window->Ribbon()->Tabs()->setCurrentIndex(page);
    QApplication::processEvents();
  }

  // A missing chart is a non-fatal failure: the null pointer is still returned and the test goes
  // on.
  QWidget* Chart(const char* name) {
    QWidget* w = window->findChild<QWidget*>(name);
    if (!w) ADD_FAILURE() << "no chart " << name;
    return w;
  }

  // Maps model coordinates to widget pixels through the chart's axes; for example, corner C at
  // (100, 50) becomes the pixel where C is drawn.
  static QPoint Px(const vx::Chart& chart, double x, double y) { return {chart.XPos(x), chart.YPos(y)}; }

  // Only one move is sent between press and release, so the chart sees a single jump to the
  // target; the final processEvents lets queued updates land before the checks.
  static void Drag(QWidget* w, Qt::MouseButton button, QPoint from, QPoint to) {
    QTest::mousePress(w, button, {}, from);
    QTest::mouseMove(w, to);
    QTest::mouseRelease(w, button, {}, to);
    QApplication::processEvents();
  }

  // Fails fatally if the button is missing or disabled, so the click always reaches a live button.
  void ClickButton(const QString& text) {
    auto* b = FindByText<QAbstractButton>(*window, text);
    ASSERT_TRUE(b) << text.toStdString();
    ASSERT_TRUE(b->isEnabled()) << text.toStdString();
    QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
  }

  // FindByName's result is dereferenced directly, so the name must be one of A to D typed in
  // SetUp.
  CPoint& Corner(const char* name) { return *form->BasePoints->FindByName(name); }
};

TEST_F(ChartMouseWindowTest, ACornerDraggedWithTheMouseIsUndoneAndRedoneWithTheButtons) {
  QWidget* chart = Chart("Chart1");
  const vx::Chart& model = form->Chart1;
  const QPoint from = Px(model, Corner("C").X, Corner("C").Y);
  const QPoint to = from + QPoint(40, -20);
  // The expected values are read back from the target pixel through the same chart, so an exact
  // equality holds at any scale.
  const double x = model.XValue(to.x());
  const double y = model.YValue(to.y());
  auto* redo = FindByText<QAbstractButton>(*window, "↷");
  ASSERT_TRUE(redo);
  EXPECT_FALSE(redo->isEnabled());

  Drag(chart, Qt::LeftButton, from, to);
  EXPECT_DOUBLE_EQ(Corner("C").X, x);
  EXPECT_DOUBLE_EQ(Corner("C").Y, y);
  EXPECT_EQ(form->dxBENamePointAfterInsert.Text(), "C");
  EXPECT_TRUE(form->UndoList->UndoListItem(form->UndoList->Count() - 1)->IsPointMove);

  // Undo puts C back at its typed place (100, 50) and enables redo; redo then restores the dragged
  // place and leaves nothing more to redo.
  ClickButton("↶");
  EXPECT_NEAR(Corner("C").X, 100, 1e-3);
  EXPECT_NEAR(Corner("C").Y, 50, 1e-3);
  EXPECT_TRUE(redo->isEnabled());
  ClickButton("↷");
  EXPECT_DOUBLE_EQ(Corner("C").X, x);
  EXPECT_FALSE(redo->isEnabled());
}

TEST_F(ChartMouseWindowTest, EmptySpacePansWithTheFourWayArrow) {
  QWidget* chart = Chart("Chart1");
  const double left = form->Chart1.BottomAxis.Minimum();
  // (50, 25) is the rectangle's centre, away from every corner, so the press starts a pan rather
  // than a point move.
  const QPoint empty = Px(form->Chart1, 50, 25);
  QTest::mousePress(chart, Qt::LeftButton, {}, empty);
  QApplication::processEvents();
  EXPECT_EQ(chart->cursor().shape(), Qt::SizeAllCursor);
  QTest::mouseMove(chart, empty + QPoint(-30, 0));
  QTest::mouseRelease(chart, Qt::LeftButton, {}, empty + QPoint(-30, 0));
  QApplication::processEvents();
  EXPECT_EQ(chart->cursor().shape(), Qt::ArrowCursor);
  // Dragging left by 30 pixels shifts the view right, so the axis minimum grows while the corner's
  // model coordinates stay the same.
  EXPECT_GT(form->Chart1.BottomAxis.Minimum(), left);
  EXPECT_DOUBLE_EQ(form->AxisMin.X, form->Chart1.BottomAxis.Minimum());
  EXPECT_NEAR(Corner("C").X, 100, 1e-3);
}

TEST_F(ChartMouseWindowTest, ALampIsDraggedWithTheRightButton) {
  // The lamp sits at (30, 25) and is added before the forms page is shown, so it is drawn on
  // Chart2.
  auto group = std::make_unique<CLampArray>();
  group->Add(std::make_unique<CLamp>(1, 30, 25));
  form->Lamps->Add(std::move(group));
  Show(kFormsPage);
  QWidget* chart = Chart("Chart2");
  const vx::Chart& model = form->Chart2;
  const double left = model.BottomAxis.Minimum();
  const QPoint from = Px(model, 30, 25);
  const QPoint to = from + QPoint(25, 10);
  const double x = model.XValue(to.x());
  Drag(chart, Qt::RightButton, from, to);
  const CLamp* lamp = form->Lamps->GetGroup(0)->GetLamp(0);
  EXPECT_DOUBLE_EQ(lamp->X, x);
  EXPECT_DOUBLE_EQ(lamp->Y, model.YValue(to.y()));
  // An unchanged axis minimum shows that the right-button drag moved the lamp and did not pan.
  EXPECT_EQ(model.BottomAxis.Minimum(), left);  // no pan
  ASSERT_TRUE(form->SelectedLamp);
  EXPECT_TRUE(form->Modified);
}

TEST_F(ChartMouseWindowTest, TheRulerButtonMeasuresBetweenClickedCornersOverTheGrid) {
  form->dxBBShowSetka.Click();
  form->dxBEShagSetki.SetText("20");
  ClickButton("Линейка");
  QWidget* chart = Chart("Chart1");
  const vx::Chart& model = form->Chart1;
  // The clicks pair up as A to C and B to D, giving two ruler lines whose diagonals cross at the
  // centre (50, 25).
  for (const char* end : {"A", "C", "B", "D"}) {
    QTest::mouseClick(chart, Qt::LeftButton, {}, Px(model, Corner(end).X, Corner(end).Y));
    QApplication::processEvents();
  }
  ASSERT_EQ(form->RulerLines1->Count(), 2);
  EXPECT_EQ(form->RulerLines1->GetLine(1)->Point1, "B");
  EXPECT_EQ(form->RulerLines1->GetLine(1)->Point2, "D");
  // The segments are green on the chart.
  const QImage image = chart->grab().toImage();
  const QPoint middle = Px(model, 50, 25);
  int green = 0;
  // The check scans an 81 by 41 pixel box around the crossing for exact green (0, 128, 0).
  for (int dx = -40; dx <= 40; ++dx)
    for (int dy = -20; dy <= 20; ++dy)
      if (image.pixelColor(middle + QPoint(dx, dy)) == QColor(0, 128, 0)) ++green;
  EXPECT_GT(green, 0);
  // If the environment variable is set, the whole window is saved to the file it names.
  if (const char* shot = std::getenv("VELARIX_SCREENSHOT")) window->grab().save(QString::fromLocal8Bit(shot));
}

}  // namespace
