// The window as a desktop program: its keys, and a ribbon in which every
// command a user can press does something and says what.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusFrame>
#include <QFile>
#include <QLibraryInfo>
#include <QScreen>
#include <QKeyEvent>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <filesystem>

#include "platform/textio.h"
#include "qt/widgets.h"

namespace fs = std::filesystem;

namespace {

class DesktopTest : public WindowTest {
 protected:
  void Press(QKeyCombination key) {
    QApplication::setActiveWindow(window.get());
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
    QTest::keyClick(target, key.key(), key.keyboardModifiers());
    QApplication::processEvents();
  }
};

TEST_F(DesktopTest, StandardKeysSaveOpenAndShowTheHelp) {
  // Ctrl+S on a changed order: the save dialog asks for the name, the file is written.
  form->dxBEClient.SetText("Иванов");
  ASSERT_TRUE(form->Modified);
  const fs::path saved = root / "Иванов.vx";
  services.DialogAnswers = {saved.string()};
  Press(Qt::CTRL | Qt::Key_S);
  ASSERT_EQ(services.FileDialogs.size(), 1u);
  EXPECT_TRUE(fs::exists(saved));
  EXPECT_FALSE(form->Modified);

  // Ctrl+O: the open dialog, cancelled.
  Press(Qt::CTRL | Qt::Key_O);
  ASSERT_EQ(services.FileDialogs.size(), 2u);
  EXPECT_EQ(services.FileDialogs[1].Filter.rfind("Velarix|*.vx", 0), 0u);

  // F1: the guide is handed to the desktop.
  const fs::path help = fs::path(form->ProgramDir) / "Velarix.html";
  ASSERT_TRUE(vx::WriteFileAtomic(help, "<html></html>"));
  Press(QKeyCombination(Qt::Key_F1));
  ASSERT_FALSE(services.Log.empty());
  EXPECT_EQ(services.Log.back(), "ShellOpen|" + help.string() + " -> ok");
  EXPECT_TRUE(services.Messages.empty());
}

TEST_F(DesktopTest, TheApplicationMenuShowsItsKeys) {
  for (const char* caption : {"Новый", "Открыть", "Сохранить", "Сохранить как...", "Выход"}) {
    QAction* action = FindByText<QAction>(*window, QString::fromUtf8(caption));
    ASSERT_NE(action, nullptr) << caption;
    EXPECT_FALSE(action->shortcut().isEmpty()) << caption;
  }
  EXPECT_EQ(FindByText<QAction>(*window, "Сохранить")->shortcut(), QKeySequence(QKeySequence::Save));
}

// Every command on the ribbon's tabs and menus that the user can press has a
// handler and a tool tip; those not built yet are disabled and say so.
TEST_F(DesktopTest, EveryUsableRibbonCommandHasAHandlerAndAHint) {
  std::vector<vx::Button*> buttons;
  std::function<void(vx::Control&)> collect = [&](vx::Control& c) {
    if (c.Kind() == vx::ControlKind::Button) {
      auto& b = static_cast<vx::Button&>(c);
      buttons.push_back(&b);
      for (vx::Control* item : b.DropDown) collect(*item);
    }
    for (vx::Control* child : c.Children()) collect(*child);
  };
  for (int i = 0; i < form->dxRibbon1.TabCount(); ++i) collect(*form->dxRibbon1.Tab(i));
  for (vx::Control* c : form->dxRibbon1.ApplicationMenu) collect(*c);
  for (vx::Control* c : form->dxRibbon1.TabAreaItems) collect(*c);
  ASSERT_GT(buttons.size(), 60u);
  int notBuilt = 0;
  for (vx::Button* b : buttons) {
    SCOPED_TRACE(b->Name());
    const bool menu = b->Style() == vx::ButtonStyle::Menu;
    if (b->NotBuilt()) {
      ++notBuilt;
      EXPECT_FALSE(b->Usable());
      EXPECT_NE(b->Hint().find("ещё не работает"), std::string::npos);
      continue;
    }
    if (!b->Visible() || !b->Enabled()) continue;
    EXPECT_TRUE(b->OnClick || menu);
    auto* widget = window->findChild<QToolButton*>(QString::fromStdString(b->Name()));
    if (widget) {
      EXPECT_FALSE(widget->toolTip().isEmpty());
    }
  }
  EXPECT_GT(notBuilt, 0);

  // On screen: disabled, the hint as tool tip.
  for (vx::Control* c : form->NotBuiltCommands()) {
    auto* widget = window->findChild<QWidget*>(QString::fromStdString(c->Name()));
    if (!widget) continue;  // items of a drop-down are menu actions
    SCOPED_TRACE(c->Name());
    EXPECT_FALSE(widget->isEnabled());
    EXPECT_EQ(widget->toolTip().toStdString(), c->Hint());
  }
}

TEST_F(DesktopTest, RibbonTabsAnswerTheirAltKeys) {
  QTabBar* tabs = window->Ribbon()->Tabs();
  const QString base = tabs->tabText(1);
  const int at = base.indexOf('&');
  ASSERT_GE(at, 0);
  const auto key = Qt::Key(base[at + 1].toUpper().unicode());
  EXPECT_EQ(QKeySequence::mnemonic(base), QKeySequence(Qt::ALT | key));
  QApplication::setActiveWindow(window.get());
  // Cyrillic letters are past what QTest can type.
  QKeyEvent press(QEvent::KeyPress, key, Qt::AltModifier, base.mid(at + 1, 1).toLower());
  QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(), &press);
  QApplication::processEvents();
  EXPECT_EQ(form->dxRibbon1.ActiveTabIndex(), 1);
}

// The window's place is kept with the user's settings and used again while a
// screen still shows it; one that no screen shows is not.
TEST_F(DesktopTest, TheWindowPlaceSurvivesARestartWhileItFits) {
  const QRect available = window->screen()->availableGeometry();
  EXPECT_TRUE(available.contains(window->geometry()));
  const QRect place(available.x() + (available.width() - window->minimumWidth()) / 2, available.y() + 30,
                    window->minimumWidth(), 640);
  window->setGeometry(place);
  QApplication::processEvents();
  form->Modified = false;
  window->close();  // the settings are written on the way out
  QApplication::processEvents();
  window.reset();
  form.reset();

  form = CreateApplicationForms(services, vx::PlatformPaths::UnderRoot(root), {});
  EXPECT_EQ(form->WindowGeometry.Width, place.width());
  window = std::make_unique<vxqt::MainWindow>(*form, services);
  EXPECT_EQ(window->geometry(), place);

  form->WindowGeometry = {available.right() + 500, 0, 700, 640, false};
  auto off = std::make_unique<vxqt::MainWindow>(*form, services);
  EXPECT_TRUE(available.contains(off->geometry()));
}

// At its smallest the window still shows every ribbon tab on its bar, with
// the commands beside them not over them.
TEST_F(DesktopTest, AtItsSmallestTheRibbonTabsStayOnTheirBarAndApart) {
  // The window is held to the least width its pages and ribbon need wherever
  // the screen has room for it; the test's screen may not, so the window is
  // set to it here.
  vxqt::RibbonWidget* ribbon = window->Ribbon();
  const QRect available = window->screen()->availableGeometry();
  const int least = window->minimumSizeHint().width();
  EXPECT_GE(window->minimumWidth(), std::min(least, available.width() - 40));
  window->setMinimumWidth(0);
  window->resize(least, window->height());
  QApplication::processEvents();
  ASSERT_EQ(window->width(), least);
  QTabBar* tabs = ribbon->Tabs();
  for (int i = 0; i < tabs->count(); ++i) EXPECT_TRUE(tabs->rect().contains(tabs->tabRect(i))) << i;
  for (QWidget* w : ribbon->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    // The focus frame rings the focused tab bar on purpose.
    if (w == tabs || !w->isVisible() || w->y() > tabs->y() + tabs->height() || qobject_cast<QFocusFrame*>(w)) continue;
    EXPECT_FALSE(tabs->geometry().intersects(w->geometry())) << qPrintable(w->objectName());
    EXPECT_LE(w->geometry().right(), ribbon->rect().right()) << qPrintable(w->objectName());
  }
}

// Qt's own dialogs speak the language of the chosen language file.
TEST_F(DesktopTest, QtsDialogsSpeakTheProgramsLanguage) {
  if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qt_ru.qm")) {
    GTEST_SKIP() << "qt6-translations-l10n is not installed";
  }
  const vx::PlatformPaths paths = vx::PlatformPaths::UnderRoot(root);
  fs::copy(fs::path(VELARIX_SOURCE_DATA_DIR) / "Language", paths.ProgramDir / "Language");
  window.reset();
  form = CreateApplicationForms(services, paths, {});
  window = std::make_unique<vxqt::MainWindow>(*form, services);
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8("Отмена"));
  window.reset();  // its translator goes with it
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
}

}  // namespace
