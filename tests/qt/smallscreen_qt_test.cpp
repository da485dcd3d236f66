// The window on a 1024 by 600 screen and a 1366 by 768 one, worked with the
// keys and the mouse: the date's calendar, the measures on the status bar,
// the wheel, and what the program says of a file or link it could not open.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCalendarWidget>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QCursor>
#include <QToolButton>
#include <QWheelEvent>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "widgets.h"

namespace fs = std::filesystem;

namespace {

class SmallScreenTest : public WindowTest {
 protected:
  // The test's body runs on an offscreen screen of each size, each in a
  // process of its own started here; true inside such a process.
  bool OnEachScreen(std::initializer_list<QSize> sizes) {
    if (std::getenv("VELARIX_TEST_SCREEN")) return true;
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    for (QSize size : sizes) {
      SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
      const fs::path screens = root / "screens.json";
      std::ofstream(screens) << R"({"screens": [{"name": "S", "x": 0, "y": 0, "width": )" << size.width()
                             << R"(, "height": )" << size.height()
                             << R"(, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
      QProcess child;
      QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
      env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + QString::fromStdString(screens.string()));
      env.insert("VELARIX_TEST_SCREEN", "1");
      child.setProcessEnvironment(env);
      child.setProcessChannelMode(QProcess::MergedChannels);
      child.start(QCoreApplication::applicationFilePath(),
                  {QString("--gtest_filter=%1.%2").arg(test->test_suite_name(), test->name())});
      EXPECT_TRUE(child.waitForFinished(300000));
      const QString output = child.readAll();
      EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
      EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    }
    return false;
  }
  // The screen's free room; the window filling it, as a maximised one does.
  QRect Room() const { return window->screen()->availableGeometry(); }
  void Maximise() {
    window->setGeometry(Room());
    QApplication::processEvents();
  }
  void OpenTab(int index) {
    QTabBar* tabs = window->Ribbon()->Tabs();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    QApplication::processEvents();
    ASSERT_EQ(form->dxRibbon1.ActiveTabIndex(), index);
  }
  void Square() {
    TypeRoom(4, {{"AB", "400"}, {"BC", "400"}, {"CD", "400"}, {"AD", "400"}, {"AC", "565.685424949238"}});
    ASSERT_TRUE(form->BaseBuilt);
  }
  void Shoot(const QString& name) {
    if (const char* dir = std::getenv("VELARIX_SHOTS")) window->grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
  }
};

// Wherever the window stands (maximised, at each edge, partly off the
// screen), the calendar opened from the date with Alt+Down lies whole on the
// screen, so each day and both month arrows can be clicked; a click on a day
// there takes that day.
TEST_F(SmallScreenTest, TheCalendarLiesOnTheScreenWhereverTheWindowStands) {
  if (!OnEachScreen({{1024, 600}, {1366, 768}})) return;
  const QRect room = Room();
  auto* date = Named<QLineEdit>("dxDateZakaz");
  ASSERT_TRUE(date);
  int opened = 0;
  for (bool maximised : {true, false}) {
    if (maximised) Maximise();
    else window->resize(window->minimumWidth(), std::min(room.height(), 560));
    const int w = window->width(), h = window->height();
    const int xs[] = {room.left() - 300, room.left(), room.center().x() - w / 2, room.right() + 1 - w, room.right() - 60};
    const int ys[] = {room.top(), room.bottom() + 1 - h, room.bottom() - 120, room.top() - 40};
    for (int x : xs) {
      for (int y : ys) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y) + (maximised ? " maximised" : ""));
        window->move(x, y);
        QApplication::processEvents();
        date->setFocus();
        QTest::keyClick(date, Qt::Key_Down, Qt::AltModifier);
        QApplication::processEvents();
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr);
        ++opened;
        EXPECT_TRUE(room.contains(popup->frameGeometry()))
            << popup->x() << "," << popup->y() << " " << popup->width() << "x" << popup->height();
        QTest::keyClick(popup, Qt::Key_Escape);
        QApplication::processEvents();
      }
    }
  }
  EXPECT_EQ(opened, 2 * 5 * 4);
  // A click on a day of the calendar takes it.
  window->move(room.topLeft());
  QApplication::processEvents();
  date->setFocus();
  QTest::keyClick(date, Qt::Key_Down, Qt::AltModifier);
  auto* calendar = QApplication::activePopupWidget()->findChild<QCalendarWidget*>();
  ASSERT_TRUE(calendar);
  calendar->setSelectedDate(QDate(2026, 11, 5));
  QTest::keyClick(calendar->focusWidget() ? calendar->focusWidget() : calendar, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(form->dxDateZakaz.Text(), "05.11.2026");
}

// A date typed with a two-digit year is this century's; one that is no day
// is refused and the date the order had stays.
TEST_F(SmallScreenTest, ATwoDigitYearIsTakenAsThisCentury) {
  const struct {
    const char* typed;
    const char* taken;
  } cases[] = {{"5.11.26", "05.11.2026"}, {"05.11.26", "05.11.2026"}, {"29.2.24", "29.02.2024"},
               {"1.1.00", "01.01.2000"},  {"29.2.25", nullptr},        {"5.11.026", nullptr},
               {"31.4.27", nullptr},      {"7.3.2031", "07.03.2031"}};
  auto* date = Named<QLineEdit>("dxDateZakaz");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    form->dxDateZakaz.SetText("13.12.2026");
    QApplication::processEvents();
    date->setFocus();
    QTest::keyClick(date, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(date, c.typed);
    QTest::keyClick(date, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(form->dxDateZakaz.Text(), c.taken ? c.taken : "13.12.2026");
    EXPECT_EQ(date->text().toStdString(), form->dxDateZakaz.Text());
  }
}

// At the least width, at 1024 and at the screen's width, with any note on
// the bar (none, a refused date, one longer than the bar), each measure shows
// its whole text; the note takes what is left beside them and its tip holds
// it whole.
TEST_F(SmallScreenTest, TheMeasuresShowWholeAndTheNoteTakesWhatIsLeft) {
  if (!OnEachScreen({{1024, 600}, {1366, 768}})) return;
  // Rooms of a few sizes, the area and perimeters of each worked out here.
  const std::pair<int, int> rooms[] = {{400, 300}, {1234, 987}, {2999, 1799}};
  const QString notes[] = {QString(), "31.02.2026", QString("Длинная заметка ").repeated(30)};
  auto* date = Named<QLineEdit>("dxDateZakaz");
  QStatusBar* bar = window->statusBar();
  int checked = 0;
  for (const auto& [a, b] : rooms) {
    const std::string ab = std::to_string(a), bc = std::to_string(b);
    char diagonal[32];
    std::snprintf(diagonal, sizeof diagonal, "%.6f", std::sqrt(double(a) * a + double(b) * b));
    TypeRoom(4, {{"AB", ab.c_str()}, {"BC", bc.c_str()}, {"CD", ab.c_str()}, {"AD", bc.c_str()}, {"AC", diagonal}});
    ASSERT_TRUE(form->BaseBuilt);
    for (int width : {window->minimumWidth(), 1024 - 16, Room().width()}) {
      window->resize(width, std::min(Room().height(), 560));
      QApplication::processEvents();
      ASSERT_EQ(window->width(), width);
      for (const QString& note : notes) {
        SCOPED_TRACE(std::to_string(a) + "x" + std::to_string(b) + " at " + std::to_string(width) + " note " +
                     note.left(12).toStdString());
        QString said;
        if (note == "31.02.2026") {
          // Typed into the date: the refusal is the note.
          date->setFocus();
          QTest::keyClick(date, Qt::Key_A, Qt::ControlModifier);
          QTest::keyClicks(date, note);
          QTest::keyClick(date, Qt::Key_Return);
          said = QString::fromStdString(form->dxRibbonStatusBar1.Note());
          ASSERT_TRUE(said.contains(note));
        } else if (!note.isEmpty()) {
          form->dxRibbonStatusBar1.ShowNote(note.toStdString());
          said = note;
        }
        QApplication::processEvents();
        auto* shown = bar->findChild<QLabel*>("StatusNote");
        ASSERT_TRUE(shown);
        const QRect barRect(bar->mapTo(window.get(), QPoint(0, 0)), bar->size());
        int right = 0;
        for (int i = 0; i < 4; ++i) {
          auto* panel = bar->findChild<QLabel*>(QString("StatusPanel%1").arg(i));
          ASSERT_TRUE(panel);
          const QString text = panel->text();
          EXPECT_FALSE(text.isEmpty());
          // The room the text is painted in holds all of it.
          EXPECT_GE(panel->contentsRect().width(), panel->fontMetrics().horizontalAdvance(text)) << text.toStdString();
          const QRect place(panel->mapTo(window.get(), QPoint(0, 0)), panel->size());
          EXPECT_TRUE(barRect.contains(place)) << text.toStdString();
          EXPECT_GE(place.left(), right);
          right = place.right() + 1;
        }
        const QString area = bar->findChild<QLabel*>("StatusPanel0")->text();
        const QString square = QString::number(double(a) * b / 10000.0, 'f', 2);
        EXPECT_TRUE(area.startsWith("Общая площадь: ")) << area.toStdString();
        EXPECT_NEAR(area.section(' ', 2, 2).toDouble(), square.toDouble(), 0.06) << area.toStdString();
        if (!said.isEmpty()) {
          EXPECT_EQ(shown->text(), said);
          EXPECT_EQ(shown->toolTip(), said);
          const QRect place(shown->mapTo(window.get(), QPoint(0, 0)), shown->size());
          EXPECT_GE(place.left(), right);
          EXPECT_LE(place.right(), barRect.right());
          EXPECT_GT(place.width(), 0);
        }
        ++checked;
        if (width == window->minimumWidth() && !said.isEmpty()) Shoot(QString("statusbar-%1").arg(checked));
      }
    }
  }
  EXPECT_EQ(checked, 3 * 3 * 3);
}

// The wheel does one thing: over the forms page's side panel it scrolls the
// panel (or nothing at its ends), never the chart's zoom as well; over the
// chart it zooms and the panel stays. Turns of either way over points spread
// across both.
TEST_F(SmallScreenTest, TheWheelDoesOneThing) {
  if (!OnEachScreen({{1024, 600}, {1366, 768}})) return;
  Maximise();
  Square();
  OpenTab(kFormsPage);
  Pick("dxBRectInOut", "Внутрь");
  auto* chart = Named<QWidget>("Chart2");
  QScrollArea* column = nullptr;
  for (QWidget* w = Named<QWidget>("cxListView1"); w && !column; w = w->parentWidget())
    column = qobject_cast<QScrollArea*>(w);
  ASSERT_TRUE(column && chart);
  const auto axes = [&] {
    return std::vector<double>{form->Chart2.BottomAxis.Minimum(), form->Chart2.BottomAxis.Maximum(),
                               form->Chart2.LeftAxis.Minimum(), form->Chart2.LeftAxis.Maximum()};
  };
  std::mt19937 random(57);
  int overPanel = 0, overChart = 0, scrolled = 0;
  for (int turn = 0; turn < 80; ++turn) {
    const bool panel = turn % 2 == 0;
    QWidget* area = panel ? static_cast<QWidget*>(column->viewport()) : chart;
    const QPoint local(std::uniform_int_distribution<int>(2, area->width() - 3)(random),
                       std::uniform_int_distribution<int>(2, area->height() - 3)(random));
    const QPoint global = area->mapToGlobal(local);
    QWidget* under = window->childAt(window->mapFromGlobal(global));
    ASSERT_TRUE(under);
    SCOPED_TRACE(under->metaObject()->className() + (" " + under->objectName().toStdString()));
    const int delta = (random() % 2 ? 1 : -1) * QWheelEvent::DefaultDeltasPerStep;
    const std::vector<double> before = axes();
    const int scroll = column->verticalScrollBar()->value();
    QWheelEvent wheel(under->mapFromGlobal(global), global, QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(under, &wheel);
    QApplication::processEvents();
    if (panel) {
      ++overPanel;
      EXPECT_EQ(axes(), before);
      scrolled += column->verticalScrollBar()->value() != scroll;
    } else {
      ++overChart;
      EXPECT_NE(axes(), before);
      EXPECT_EQ(column->verticalScrollBar()->value(), scroll);
    }
  }
  EXPECT_EQ(overPanel, 40);
  EXPECT_EQ(overChart, 40);
  // The panel is taller than a small screen: the wheel did scroll it.
  if (column->verticalScrollBar()->maximum() > 0) {
    EXPECT_GT(scrolled, 0);
  }
}

// A recent order moved or deleted, and the program's site and mail with no
// browser or mail program, each say what could not be opened.
TEST_F(SmallScreenTest, WhatCouldNotBeOpenedIsNamed) {
  const fs::path order = root / "gone.vx";
  form->dxRibbon1.SetRecentItems({order.string()});
  QApplication::processEvents();
  QMenu* menu = Named<QToolButton>("appButton")->menu();
  QAction* recent = nullptr;
  for (QAction* a : menu->actions())
    if (a->text().contains("gone.vx")) recent = a;
  ASSERT_TRUE(recent);
  recent->trigger();
  QApplication::processEvents();
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_NE(services.Messages[0].Text.find(order.string()), std::string::npos) << services.Messages[0].Text;
  EXPECT_TRUE(form->dxRibbon1.RecentItems().empty());

  services.ShellSucceeds = false;
  for (const char* item : {"Сайт программы", "Письмо разработчику"}) {
    SCOPED_TRACE(item);
    services.Messages.clear();
    services.Log.clear();
    Pick("dxBarSubItem1", item);
    ASSERT_EQ(services.Messages.size(), 1u);
    std::string link;
    for (const std::string& call : services.Log)
      if (call.rfind("ShellOpen|", 0) == 0) link = call.substr(10, call.find(" -> ") - 10);
    ASSERT_FALSE(link.empty());
    EXPECT_NE(services.Messages[0].Text.find(link), std::string::npos) << services.Messages[0].Text;
  }
}

// A button whose menu opened and closed, the pointer gone elsewhere, is not
// drawn under the pointer (lit, as if pressed or chosen): the ribbon's
// "Настройки" and "Справка", and a tool's drop-down, which otherwise looked
// chosen beside the tool picked from its menu.
TEST_F(SmallScreenTest, AButtonIsNotLitAfterItsMenuCloses) {
  Square();
  OpenTab(kFormsPage);
  for (const char* name : {"dxBarSubItemOptions", "dxBarSubItem1", "dxBRectInOut", "dxBCutEllipse"}) {
    SCOPED_TRACE(name);
    auto* button = Named<QToolButton>(name);
    ASSERT_TRUE(button && button->menu());
    const QPoint at(button->width() - 4, button->height() / 2);
    QTest::mouseMove(button, at);
    QApplication::processEvents();
    ASSERT_TRUE(button->underMouse());
    // The menu is left with Escape once the pointer has moved away.
    QTimer::singleShot(0, [this] {
      QCursor::setPos(window->mapToGlobal(QPoint(window->width() / 2, window->height() - 40)));
      QApplication::processEvents();
      if (QWidget* popup = QApplication::activePopupWidget()) QTest::keyClick(popup, Qt::Key_Escape);
    });
    QTest::mouseClick(button, Qt::LeftButton, {}, at);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_FALSE(button->underMouse());
  }
}

// The fields a user can reach with Tab: shown, enabled, taking the focus by
// Tab, in the main window.
std::set<QWidget*> TabFields(QWidget& window) {
  std::set<QWidget*> fields;
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (!w->isVisible() || !w->isEnabled() || w->window() != &window || w->focusProxy()) continue;
    if (!(w->focusPolicy() & Qt::TabFocus)) continue;
    if (w->visibleRegion().isEmpty()) continue;
    fields.insert(w);
  }
  return fields;
}

// The focus mark stands round the focused widget, every side of it shown:
// the window's own ring, lying round the widget's place in the window.
void ExpectMarked(QWidget& window, QWidget* focused) {
  QWidget* mark = window.findChild<QWidget*>("focusMark");
  const std::string name = focused->metaObject()->className() + (" " + focused->objectName().toStdString());
  ASSERT_TRUE(mark && mark->isVisible()) << name;
  const QRect place(focused->mapTo(&window, QPoint(0, 0)), focused->size());
  const QRect ring(mark->mapTo(&window, QPoint(0, 0)), mark->size());
  // Round the widget; along its inner edge where it meets the window's.
  EXPECT_EQ(ring, place.adjusted(-3, -3, 3, 3).intersected(window.rect())) << name;
  // Not covered by a panel: each side shows along the whole widget.
  const QRegion shown = mark->visibleRegion();
  for (int y : {1, mark->height() / 2, mark->height() - 2})
    for (int x : {1, mark->width() - 2}) EXPECT_TRUE(shown.contains(QPoint(x, y))) << name;
  for (int x : {mark->width() / 4, mark->width() / 2}) {
    EXPECT_TRUE(shown.contains(QPoint(x, 1))) << name;
    EXPECT_TRUE(shown.contains(QPoint(x, mark->height() - 2))) << name;
  }
}

// At 1024 px, on every page, Tab goes from the ribbon through every field of
// the page and back round, and Shift+Tab the other way; every stop is one of
// those fields and is marked.
TEST_F(SmallScreenTest, TabReachesEveryFieldOfEveryPageBothWays) {
  if (!OnEachScreen({{1024, 600}})) return;
  Maximise();
  Square();
  form->CurMaterial = CMaterial{};
  for (int page = 0; page < 5; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    OpenTab(page);
    const std::set<QWidget*> fields = TabFields(*window);
    ASSERT_GT(fields.size(), 5u);
    for (bool forward : {true, false}) {
      SCOPED_TRACE(forward ? "Tab" : "Shift+Tab");
      window->Ribbon()->Tabs()->setFocus();
      QApplication::processEvents();
      std::set<QWidget*> reached;
      for (std::size_t step = 0; step < 2 * fields.size() + 4; ++step) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        reached.insert(focused);
        EXPECT_EQ(fields.count(focused), 1u) << focused->metaObject()->className() << " "
                                             << focused->objectName().toStdString();
        ExpectMarked(*window, focused);
        QTest::keyClick(focused, forward ? Qt::Key_Tab : Qt::Key_Backtab, forward ? Qt::NoModifier : Qt::ShiftModifier);
        QApplication::processEvents();
        QApplication::processEvents();
      }
      for (QWidget* field : fields)
        EXPECT_EQ(reached.count(field), 1u) << "not reached: " << field->metaObject()->className() << " "
                                            << field->objectName().toStdString();
    }
    Shoot(QString("page%1-1024").arg(page));
  }
}

}  // namespace
