// The window on small and usual screens: every ribbon command shows whole
// and takes a click, without a scroll bar; the sheet preview takes the room
// it has.
#include <gtest/gtest.h>

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QImage>
#include <QPainter>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <cstdlib>

#include "qt/widgets.h"

namespace {

// The room the window manager's frame takes on a 1024-pixel screen.
constexpr int kNarrowScreen = 1024 - 16;

class WindowFitTest : public WindowTest {
 protected:
  void ShowSize(QSize size) {
    window->resize(size);
    QApplication::processEvents();
    ASSERT_EQ(window->size(), size);
  }
  void OpenTab(int index) {
    QTabBar* tabs = window->Ribbon()->Tabs();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    QApplication::processEvents();
    ASSERT_EQ(form->dxRibbon1.ActiveTabIndex(), index);
  }
  // Pictures to look at, when asked for.
  void Shoot(const QString& name, const QRect& part = {}) {
    if (const char* dir = std::getenv("VELARIX_SHOTS")) {
      window->grab(part.isNull() ? QRect(QPoint(0, 0), window->size()) : part)
          .save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
    }
  }

  // The widget lies whole inside its window, which lies inside the main
  // window, and a click at its middle and near its corners lands on it.
  static void ExpectReachable(QWidget* widget, QWidget* mainWindow) {
    ASSERT_TRUE(widget->isVisible());
    const QRect global(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    const QRect windowRect(mainWindow->mapToGlobal(QPoint(0, 0)), mainWindow->size());
    EXPECT_TRUE(windowRect.contains(global)) << global.x() << "," << global.y() << " " << global.width() << "x"
                                             << global.height();
    const QRect inner = global.adjusted(3, 3, -3, -3);
    // Hit as the window's own mouse handling finds its widgets: a part cut
    // off by a parent is not hit.
    QWidget* top = widget->window();
    for (QPoint at : {inner.center(), inner.topLeft(), inner.topRight(), inner.bottomLeft(), inner.bottomRight()}) {
      QWidget* hit = top->childAt(top->mapFromGlobal(at));
      EXPECT_TRUE(hit == widget || widget->isAncestorOf(hit)) << (hit ? hit->objectName().toStdString() : "nothing");
    }
  }

  // A click runs a button's command, focuses a field; the command's handler
  // is the test's own for the click.
  void ExpectClickReaches(vx::Control& control, QWidget* widget) {
    if (!control.Usable()) return;
    if (control.Kind() == vx::ControlKind::Button) {
      auto& button = static_cast<vx::Button&>(control);
      // A drop-down of its own opens its menu in a loop of its own.
      if (button.Style() == vx::ButtonStyle::Menu) {
        EXPECT_NE(qobject_cast<QToolButton*>(widget)->menu(), nullptr);
        return;
      }
      const bool down = button.Down();
      auto own = std::move(button.OnClick);
      int clicks = 0;
      button.OnClick = [&] { ++clicks; };
      // Left of the middle: a split button's right part opens its menu.
      QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(widget->width() / 3, widget->height() / 2));
      QApplication::processEvents();
      EXPECT_EQ(clicks, 1);
      button.OnClick = std::move(own);
      button.SetDown(down);
      return;
    }
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(widget->width() / 3, widget->height() / 2));
    QApplication::processEvents();
    QWidget* focus = QApplication::focusWidget();
    // A list-only combo opens its list instead.
    auto* combo = qobject_cast<QComboBox*>(widget);
    const bool listOpen = combo && combo->view()->isVisible();
    EXPECT_TRUE(focus == widget || widget->isAncestorOf(focus) || listOpen);
    if (listOpen) combo->hidePopup();
  }

  void CheckTab(int index) {
    vx::RibbonTab& tab = *form->dxRibbon1.Tab(index);
    for (vx::RibbonGroup* group : tab.Groups()) {
      SCOPED_TRACE(group->Name());
      auto* folded = window->findChild<QToolButton*>(QString::fromStdString(group->Name()));
      ASSERT_NE(folded, nullptr);
      for (vx::Control* item : group->Children()) {
        if (!item->Visible()) continue;
        SCOPED_TRACE(item->Name());
        auto* widget = window->findChild<QWidget*>(QString::fromStdString(item->Name()));
        ASSERT_NE(widget, nullptr);
        if (!folded->isVisible()) {
          ExpectReachable(widget, window.get());
          ExpectClickReaches(*item, widget);
          continue;
        }
        // A folded group opens below its button, the command inside it.
        ExpectReachable(folded, window.get());
        QTest::mouseClick(folded, Qt::LeftButton);
        QApplication::processEvents();
        QWidget* popup = widget->window();
        ASSERT_NE(popup, window.get());
        ASSERT_TRUE(popup->isVisible());
        ExpectReachable(widget, window.get());
        ExpectClickReaches(*item, widget);
        // A command run closes the group; a field keeps it open.
        if (item->Kind() == vx::ControlKind::Button && item->Usable() &&
            static_cast<vx::Button*>(item)->Style() != vx::ButtonStyle::Menu) {
          EXPECT_FALSE(popup->isVisible());
        }
        popup->hide();
      }
    }
    for (vx::Control* item : form->dxRibbon1.TabAreaItems) {
      if (!item->Visible() || item->Kind() != vx::ControlKind::Button) continue;
      SCOPED_TRACE(item->Name());
      ExpectReachable(window->findChild<QWidget*>(QString::fromStdString(item->Name())), window.get());
    }
  }
};

TEST_F(WindowFitTest, EveryCommandOfEveryTabShowsWholeAndTakesAClick) {
  // A 1024-pixel screen holds the window with its frame.
  EXPECT_LE(window->minimumSizeHint().width(), kNarrowScreen);
  EXPECT_LE(window->Ribbon()->minimumSizeHint().width(), kNarrowScreen);
  form->CurMaterial = CMaterial{};  // the cutting tab opens only with a material
  QApplication::setActiveWindow(window.get());
  for (QSize size : {QSize(1024, 600), QSize(1366, 768)}) {
    SCOPED_TRACE(size.width());
    // A screen shorter than the design's minimum height lowers it to what
    // the screen has; the offscreen screen is not that short.
    window->setMinimumHeight(0);
    ShowSize(size);
    for (int tab = 0; tab < form->dxRibbon1.TabCount(); ++tab) {
      SCOPED_TRACE(tab);
      OpenTab(tab);
      CheckTab(tab);
      Shoot(QString("%1x%2-tab%3").arg(size.width()).arg(size.height()).arg(tab));
    }
  }
}

TEST_F(WindowFitTest, ThePreviewTakesTheRoomBesideItsOptions) {
  window->setMinimumHeight(0);
  ShowSize({1024, 600});
  ASSERT_TRUE(form->OpenCeilingFile(std::string(VELARIX_TEST_DATA_DIR) + "/storage/full.vx"));
  OpenTab(kPrintingPage);
  auto* box = window->findChild<QScrollArea*>("SBNewImage");
  ASSERT_NE(box, nullptr);
  auto* sheet = qobject_cast<QLabel*>(box->widget());
  ASSERT_NE(sheet, nullptr);
  QWidget* options = window->findChild<QWidget*>("pnPrintOptions");
  ASSERT_NE(options, nullptr);
  // The client's sheet has no options: their column gives its room up and
  // the sheet shows at its own size, 21 cm at 96 dpi.
  EXPECT_FALSE(options->isVisible());
  EXPECT_EQ(sheet->width(), 793);
  EXPECT_EQ(box->horizontalScrollBar()->maximum(), 0);
  Shoot("preview-client-1024");

  // The installers' sheet shows its options; the sheet narrows to the room
  // left, whole across and upright as the page.
  QToolButton* installers = FindByText<QToolButton>(*window, "Для монтажников");
  ASSERT_NE(installers, nullptr);
  QTest::mouseClick(installers, Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_EQ(form->PrintMode, 6);
  EXPECT_TRUE(options->isVisible());
  EXPECT_EQ(box->horizontalScrollBar()->maximum(), 0);
  EXPECT_LT(sheet->width(), 793);
  EXPECT_GT(sheet->width(), box->viewport()->width() - 40);
  EXPECT_NEAR(static_cast<double>(sheet->height()) / sheet->width(), 297.0 / 210.0, 0.01);
  Shoot("preview-installers-1024");
}

}  // namespace
