// The window on small and usual screens: every ribbon command shows whole
// and takes a click, without a scroll bar; the sheet preview takes the room
// it has.
#include <gtest/gtest.h>

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QImage>
#include <QPainter>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <cstdlib>
#include <vector>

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

  // The row of the tabs: the application button, the tabs and the commands
  // beside them stand side by side, none over another, each whole inside the
  // window; every tab lies whole on its bar and opens on a click. A tab
  // narrower than `whole` says keeps its whole caption for the hover.
  void CheckTabRow(const std::vector<int>& whole) {
    QTabBar* tabs = window->Ribbon()->Tabs();
    std::vector<QWidget*> row = {window->findChild<QToolButton*>("appButton"), tabs};
    for (vx::Control* item : form->dxRibbon1.TabAreaItems) {
      if (item->Visible()) row.push_back(window->findChild<QWidget*>(QString::fromStdString(item->Name())));
    }
    const QRect windowRect(window->mapToGlobal(QPoint(0, 0)), window->size());
    for (std::size_t i = 0; i < row.size(); ++i) {
      ASSERT_NE(row[i], nullptr);
      SCOPED_TRACE(row[i]->objectName().toStdString());
      const QRect place(row[i]->mapToGlobal(QPoint(0, 0)), row[i]->size());
      EXPECT_TRUE(windowRect.contains(place));
      if (i > 0) {
        EXPECT_LE(row[i - 1]->mapToGlobal(QPoint(row[i - 1]->width(), 0)).x(), place.x());
      }
    }
    for (int tab = tabs->count(); tab-- > 0;) {
      SCOPED_TRACE(tab);
      EXPECT_TRUE(tabs->rect().contains(tabs->tabRect(tab)));
      const QString caption = QString::fromStdString(form->dxRibbon1.Tab(tab)->Caption());
      const bool cut = tabs->tabRect(tab).width() < whole[static_cast<std::size_t>(tab)];
      EXPECT_EQ(tabs->tabToolTip(tab), cut ? caption : QString());
      OpenTab(tab);
    }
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
  for (QSize size : {QSize(1024, 600), QSize(1366, 768), QSize(900, 600)}) {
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

TEST_F(WindowFitTest, TheTabsGiveWayToTheCommandsBesideThem) {
  form->CurMaterial = CMaterial{};  // the cutting tab opens only with a material
  QApplication::setActiveWindow(window.get());
  window->setMinimumHeight(0);
  QTabBar* tabs = window->Ribbon()->Tabs();
  ShowSize({1366, 768});
  std::vector<int> whole;
  for (int tab = 0; tab < tabs->count(); ++tab) whole.push_back(tabs->tabRect(tab).width());
  // Down to the narrowest the pages allow, which a 1024-pixel screen holds.
  const int narrowest = window->minimumSizeHint().width();
  ASSERT_LE(narrowest, 900);
  for (int width : {1366, 1024, 1000, 900, narrowest}) {
    SCOPED_TRACE(width);
    ShowSize({width, 600});
    CheckTabRow(whole);
    Shoot(QString("tabrow-%1").arg(width), QRect(0, 0, width, 40));
  }
  // The widest tab gave way first; the short ones stay whole.
  EXPECT_LT(tabs->tabRect(kFormsPage).width(), whole[kFormsPage]);
  EXPECT_EQ(tabs->tabRect(kPrintingPage).width(), whole[kPrintingPage]);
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

TEST_F(WindowFitTest, FieldsAndTheFormsListShowWhatTheyHold) {
  window->setMinimumHeight(0);
  ShowSize({1024, 600});
  QApplication::setActiveWindow(window.get());
  // A name typed and an address the program puts in widen their fields to
  // their texts.
  QLineEdit* client = EditLabelled(*window, "ФИО");
  ASSERT_NE(client, nullptr);
  QTest::mouseClick(client, Qt::LeftButton);
  // Cyrillic letters are past what QTest can type.
  for (QChar letter : QString("Соколова Александра Викторовна")) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letter));
    QApplication::sendEvent(client, &press);
  }
  QApplication::processEvents();
  EXPECT_EQ(form->dxBEClient.Text(), "Соколова Александра Викторовна");
  form->dxBEAdress.SetText("г. Тверь, ул. Советская, д. 12, кв. 4");
  QApplication::processEvents();
  QLineEdit* address = EditLabelled(*window, "Адрес");
  ASSERT_NE(address, nullptr);
  for (QLineEdit* field : {client, address}) {
    EXPECT_GE(field->width(), field->fontMetrics().horizontalAdvance(field->text()) + 8) << field->text().toStdString();
  }
  // Wider fields still leave every command of the tab within reach.
  CheckTab(kOrderPage);
  Shoot("order-1024");

  // The forms list shows eight rows at least, and a long description whole
  // over two lines rather than cut.
  OpenTab(kFormsPage);
  auto* list = window->findChild<QTreeWidget*>("cxListView1");
  ASSERT_NE(list, nullptr);
  const std::string longRow = "Прямоугольник наружу: угол B, отступ L1 = 120, отступ L2 = 35.5, стороны 60 и 40";
  std::vector<std::vector<std::string>> rows(10, {"Срезать угол: угол A, L1 = 20"});
  rows[0] = {longRow};
  form->cxListView1.SetRows(rows);
  QApplication::processEvents();
  const int line = list->fontMetrics().height();
  EXPECT_GE(list->viewport()->height(), 8 * line);
  const QRect first = list->visualRect(list->model()->index(0, 0));
  ASSERT_GT(list->fontMetrics().horizontalAdvance(QString::fromStdString(longRow)), first.width());
  EXPECT_GE(first.height(), 2 * line);
  EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);
  Shoot("forms-1024");
  // Widened while the tab shows: its groups grow back into place, and on a
  // usual screen the list's rows show without scrolling the column.
  ShowSize({1366, 768});
  CheckTab(kFormsPage);
  ExpectReachable(list, window.get());
  Shoot("forms-1366");
}

TEST_F(WindowFitTest, TheFormsColumnFitsAShortWindowAndKeepsTheListsRows) {
  window->setMinimumHeight(0);
  ShowSize({1024, 600});
  QApplication::setActiveWindow(window.get());
  OpenTab(kFormsPage);
  form->cxListView1.SetRows(std::vector<std::vector<std::string>>(12, {"Срезать угол: угол A, L1 = 20"}));
  QWidget* column = window->findChild<QWidget*>("pnFormsSide");
  ASSERT_NE(column, nullptr);
  auto* box = qobject_cast<QScrollArea*>(column->parentWidget()->parentWidget());
  ASSERT_NE(box, nullptr);
  auto* list = window->findChild<QTreeWidget*>("cxListView1");
  auto* picture = window->findChild<QLabel*>("ImageOption");
  ASSERT_NE(list, nullptr);
  ASSERT_NE(picture, nullptr);
  const auto pick = [&](const char* tool) {
    auto* button = window->findChild<QToolButton*>(tool);
    ASSERT_NE(button, nullptr);
    // Left of the middle: a split button's right part opens its menu.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() / 3, button->height() / 2));
    QApplication::processEvents();
  };
  // Eight rows of the list, the fields and the commands, with no scroll bar.
  const auto expectWhole = [&] {
    EXPECT_EQ(box->verticalScrollBar()->maximum(), 0);
    EXPECT_GE(list->viewport()->height(), 8 * list->fontMetrics().height());
    for (const char* command : {"cxBAddFig", "cxBEditFig", "cxBDelFig"}) {
      ExpectReachable(window->findChild<QWidget*>(command), window.get());
    }
  };
  // No tool yet: the empty illustration takes no room.
  {
    SCOPED_TRACE("no tool");
    expectWhole();
    EXPECT_FALSE(picture->isVisible());
    Shoot("forms-column-600-none");
  }
  // A tool of the first options page: its illustration gives way.
  {
    SCOPED_TRACE("lamp");
    pick("dxBLBLamp");
    ASSERT_TRUE(form->dxBLBLamp.Down());
    expectWhole();
    EXPECT_EQ(picture->height(), 0);
    Shoot("forms-column-600-lamp");
  }
  // A tool of two corners leaves room for its illustration.
  {
    SCOPED_TRACE("film cut");
    pick("dxBRazrez");
    ASSERT_TRUE(form->dxBRazrez.Down());
    expectWhole();
    EXPECT_EQ(picture->height(), 90);
    Shoot("forms-column-600-cut");
  }
  // A usual screen shows the cut-outs' fields, variants and illustration too.
  ShowSize({1366, 768});
  for (const char* tool : {"dxBLBLamp", "dxBCutEllipse"}) {
    SCOPED_TRACE(tool);
    pick(tool);
    expectWhole();
    EXPECT_EQ(picture->height(), 90);
  }
  ASSERT_TRUE(form->dxBBCircle.Down());
  Shoot("forms-column-768-circle");
  // A cut-out on the short screen is more than the column holds: the list
  // keeps its eight rows and the column scrolls, the illustration with it.
  ShowSize({1024, 600});
  EXPECT_GT(box->verticalScrollBar()->maximum(), 0);
  EXPECT_GE(list->viewport()->height(), 8 * list->fontMetrics().height());
  EXPECT_EQ(picture->height(), 90);
}

TEST_F(WindowFitTest, AClickOnTheMaterialsTextOpensItsList) {
  auto* material = window->findChild<QComboBox*>("dxMaterial");
  ASSERT_NE(material, nullptr);
  ASSERT_TRUE(material->isEditable());
  QApplication::setActiveWindow(window.get());
  QTest::mouseClick(material->lineEdit(), Qt::LeftButton, {}, QPoint(10, material->lineEdit()->height() / 2));
  QApplication::processEvents();
  EXPECT_TRUE(material->view()->isVisible());
  material->hidePopup();
  // Other combos keep their text for typing.
  auto* segment = window->findChild<QComboBox*>("dxBCLineRaskr");
  ASSERT_NE(segment, nullptr);
  ASSERT_TRUE(segment->isEditable());
  segment->setEnabled(true);
  QTest::mouseClick(segment->lineEdit(), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_FALSE(segment->view()->isVisible());
}

}  // namespace
