// A film piece drawn by hand in the window: user seams on, corners clicked
// on the cutting chart, a material chosen in the panel, Add.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <cstdlib>

#include "widgets.h"

namespace {

// Each test starts with a four-corner room built and the cutting page open, with two narrow rolls
// in the material list.
class UserPiecesWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    window->resize(1280, 820);
    QApplication::setActiveWindow(window.get());
    // AC is the diagonal of a 300 by 500 rectangle, sqrt(300² + 500²) ≈ 583.095, so the typed room
    // closes as a rectangle.
    TypeRoom(4, {{"AB", "300"}, {"BC", "500"}, {"CD", "300"}, {"AD", "500"}, {"AC", "583.09518948"}});
    ASSERT_TRUE(form->BaseBuilt);
    // Two rolls narrower than the room, so that it takes seams.
    for (auto [id, width] : {std::pair{"M1", 130.0}, {"G2", 200.0}}) {
      auto m = std::make_unique<CMaterial>();
      m->ID = id;
      m->Name = "Белый мат";
      m->Width = width;
      m->KoefX = m->KoefY = 0.07;
      form->Materials->Add(std::move(m));
    }
    form->FillMaterialCombo({});
    form->dxMaterial.SetItemIndex(1);
    ASSERT_TRUE(form->CurMaterial);
    window->Ribbon()->Tabs()->setCurrentIndex(kCuttingPage);
    QApplication::processEvents();
  }

  // Only records a failure and returns null, so each caller still asserts before using the widget.
  template <class W>
  W* Named(const char* name) {
    W* w = window->findChild<W*>(name);
    if (!w) ADD_FAILURE() << "no widget " << name;
    return w;
  }

  // Turns room coordinates into chart pixels through Chart3's XPos and YPos, and handles the
  // events before the next click so the points arrive in order.
  void Click(QWidget* chart, double x, double y) {
    QTest::mouseClick(chart, Qt::LeftButton, {}, QPoint(form->Chart3.XPos(x), form->Chart3.YPos(y)));
    QApplication::processEvents();
  }
};

TEST_F(UserPiecesWindowTest, APieceDrawnOnTheChartIsAddedWithItsStrips) {
  form->dxBBUserMF.Click();
  ASSERT_TRUE(form->dxBBUserMF.Down());
  ASSERT_TRUE(form->UserSeamPoints);
  QWidget* chart = Named<QWidget>("Chart3");
  ASSERT_TRUE(chart);

  // Two corners of the room (they snap to the corner) and two free points.
  CFloatPoint lo, hi;
  form->CutContour->GetBounds(lo, hi);
  // The two room corners lie on the left edge, and the two free points lie halfway across the top
  // and bottom, which marks out a piece half the room wide.
  const double midX = (lo.X + hi.X) / 2;
  Click(chart, lo.X, lo.Y);
  Click(chart, lo.X, hi.Y);
  Click(chart, midX, hi.Y);
  Click(chart, midX, lo.Y);
  ASSERT_EQ(form->UserSeamPoints->Count(), 4);
  EXPECT_FALSE(form->UserSeamPoints->GetPoint(0)->Name.empty());

  auto* combo = Named<QComboBox>("cxCBPolFactura");
  ASSERT_TRUE(combo);
  ASSERT_GE(combo->count(), 2);
  // Picked as from the drop-down.
  combo->setCurrentIndex(1);
  emit combo->activated(1);
  QApplication::processEvents();
  EXPECT_EQ(form->cxTEPolArticul.Text(), "G2");
  auto* add = Named<QAbstractButton>("cxBPolEdit");
  ASSERT_TRUE(add && add->isVisible());
  QTest::mouseClick(add, Qt::LeftButton);
  QApplication::processEvents();

  // After Add, the pieces tree shows one layer holding one piece, selected, with the material's ID
  // and name as its caption.
  auto* tree = Named<QTreeWidget>("TVMFUser");
  ASSERT_TRUE(tree && tree->isVisible());
  ASSERT_GE(tree->topLevelItemCount(), 1);
  EXPECT_EQ(tree->topLevelItem(0)->text(0), "Слой 1");
  ASSERT_EQ(tree->topLevelItem(0)->childCount(), 1);
  EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0)->child(0));
  EXPECT_EQ(tree->topLevelItem(0)->child(0)->text(0), "G2, Белый мат");
  ASSERT_TRUE(form->UserSeamLines && form->Panels);
  EXPECT_FALSE(form->UserSeamLines->Empty());
  EXPECT_FALSE(form->Panels->Empty());
  // The picture is saved only when the variable names a file.
  if (const char* shot = std::getenv("VELARIX_SCREENSHOT")) window->grab().save(QString::fromLocal8Bit(shot));
}

}  // namespace
