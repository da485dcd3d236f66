#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QAbstractButton>
#include <QCheckBox>
#include <QStyleOptionToolButton>
#include <QTabWidget>
#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QTabBar>
#include <QToolButton>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/optionsform.h"
#include "platform/textio.h"
#include "modal.h"
#include "qt/mainwindow.h"
#include "qt/qtservices.h"
#include "qt/widgets.h"
#include "platform/textio.h"
#include "startfolders.h"

namespace fs = std::filesystem;

namespace {

// The window on the desktop's own services, so the dialog is a real Qt
// dialog; the program folder holds the shipped Russian file and an English one.
class SettingsDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = FreshTestFolder("vx_qt_options_");
    const vx::PlatformPaths paths = StartFolders(root);
    const fs::path language = paths.ProgramDir / "Language";
    fs::create_directories(language);
    fs::copy_file(fs::path(VELARIX_SOURCE_DATA_DIR) / "Language" / "Velarix_rus.lng", language / "Velarix_rus.lng");
    for (const char* name : {"Velarix_eng.lng", "Velarix_xx.lng", "ListLanguage.txt"}) {
      fs::copy_file(fs::path(VELARIX_TEST_DATA_DIR) / "lang" / name, language / name);
    }
    form = CreateApplicationForms(services, paths, {});
    window = std::make_unique<vxqt::MainWindow>(*form, services);
    services.SetMainWindow(window.get(), form.get());
    window->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    window.reset();
    form.reset();
    fs::remove_all(root);
  }

  fs::path root;
  vxqt::QtServices services;
  std::unique_ptr<TfmMain> form;
  std::unique_ptr<vxqt::MainWindow> window;

  // Opens the dialog from the ribbon's menu item and lets `act` work on it
  // while it is shown.
  void OpenDialog(const std::function<void(QDialog&)>& act) {
    WhileModal([&] { form->dxBarButton8.Click(); }, act);
  }
};

TEST_F(SettingsDialogTest, ChoosingAnotherLanguageRenamesTheRibbon) {
  QTabBar* tabs = window->Ribbon()->Tabs();
  ASSERT_EQ(tabs->tabText(0).remove('&'), "Информация о заказе");
  OpenDialog([&](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Настройки");
    if (const char* shot = std::getenv("VELARIX_SCREENSHOT")) dialog.grab().save(QString::fromLocal8Bit(shot));
    QComboBox* languages = nullptr;
    for (QComboBox* c : dialog.findChildren<QComboBox*>()) {
      if (c->count() > 0 && c->itemText(0) == "Русский") languages = c;
    }
    ASSERT_NE(languages, nullptr);
    // Only the files made for this program are offered, in the list's order.
    ASSERT_EQ(languages->count(), 2);
    EXPECT_EQ(languages->currentIndex(), 0);
    EXPECT_EQ(languages->itemText(1), "English");
    languages->setCurrentIndex(1);
    emit languages->activated(1);
    QApplication::processEvents();
    // The dialog relabels itself at once; the program waits for OK.
    EXPECT_NE(FindByText<QToolButton>(dialog, "OK"), nullptr);
    EXPECT_EQ(tabs->tabText(0).remove('&'), "Информация о заказе");
    QToolButton* ok = FindByText<QToolButton>(dialog, "OK");
    ASSERT_NE(ok, nullptr);
    ok->click();
  });
  EXPECT_EQ(form->DefLanguage, "Velarix_eng.lng");
  EXPECT_EQ(tabs->tabText(0).remove('&'), "Order");
  EXPECT_EQ(tabs->tabText(3).remove('&'), "Cutting");
  // Keys the file lacks fall back to the built-in texts.
  EXPECT_EQ(form->dxBMBarZakaz.Caption(), "Заказ");
  EXPECT_EQ(form->dxRibbon1.RecentHeader, "Recent ceilings:");
}

TEST_F(SettingsDialogTest, CancelKeepsTheLanguage) {
  OpenDialog([&](QDialog& dialog) {
    for (QComboBox* c : dialog.findChildren<QComboBox*>()) {
      if (c->count() == 2) {
        c->setCurrentIndex(1);
        emit c->activated(1);
      }
    }
    QToolButton* cancel = FindByText<QToolButton>(dialog, "Cancel");
    ASSERT_NE(cancel, nullptr);
    cancel->click();
  });
  EXPECT_EQ(form->DefLanguage, "Velarix_rus.lng");
  EXPECT_EQ(window->Ribbon()->Tabs()->tabText(0).remove('&'), "Информация о заказе");
}

// Every text of the language file: the menus built from the ribbon's items
// too, not only what the window renames by itself.
TEST_F(SettingsDialogTest, ANewLanguageRenamesSubmenusHeadersAndTheRecentPane) {
  // The English file with the keys of the menus added.
  const fs::path file = fs::path(form->ProgramDir) / "Language" / "Velarix_eng.lng";
  std::string english;
  ASSERT_TRUE(vx::ReadFileBytes(file, english));
  english +=
      "\n[MainMenuPopUpOptions]\n4=Grid\n5=Coordinate sheet variants\n\n"
      "[MainMenu3Popup]\n0=Point offsets\n2=Seam offsets\n";
  ASSERT_TRUE(vx::WriteFileAtomic(file, english));
  const auto menuTexts = [&] {
    QStringList texts;
    for (QMenu* menu : window->findChildren<QMenu*>()) {
      texts << menu->title();
      for (QAction* a : menu->actions()) texts << a->text();
    }
    return texts;
  };
  const QStringList before = menuTexts();
  for (const char* russian : {"Сетка", "Варианты печатных форм для координат", "Отступы от точек", "Отступы шва от отрезка"})
    ASSERT_TRUE(before.contains(QString::fromUtf8(russian))) << russian;
  OpenDialog([&](QDialog& dialog) {
    for (QComboBox* c : dialog.findChildren<QComboBox*>()) {
      if (c->count() == 2 && c->itemText(1) == "English") {
        c->setCurrentIndex(1);
        emit c->activated(1);
      }
    }
    QApplication::processEvents();
    QToolButton* ok = FindByText<QToolButton>(dialog, "OK");
    ASSERT_NE(ok, nullptr);
    ok->click();
  });
  ASSERT_EQ(form->DefLanguage, "Velarix_eng.lng");
  const QStringList after = menuTexts();
  for (const char* text : {"Grid", "Coordinate sheet variants", "Point offsets", "Seam offsets"})
    EXPECT_TRUE(after.contains(text)) << text;
  for (const char* russian : {"Сетка", "Варианты печатных форм для координат", "Отступы от точек", "Отступы шва от отрезка"})
    EXPECT_FALSE(after.contains(QString::fromUtf8(russian))) << russian;
  // The pane of recent files, as the application button opens it.
  auto* app = window->findChild<QToolButton*>("appButton");
  ASSERT_NE(app, nullptr);
  QStringList shown;
  QTimer::singleShot(0, [&] {
    for (QAction* a : app->menu()->actions()) shown << a->text();
    app->menu()->close();
  });
  QTest::mouseClick(app, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_TRUE(shown.contains("Recent ceilings:"));
  EXPECT_FALSE(shown.contains(QString::fromUtf8("Последние потолки:")));
}

TEST_F(SettingsDialogTest, TheAboutBoxShowsItsPictureApartAndEnterClosesIt) {
  bool closed = false;
  WhileModal([&] { form->dxBarLargeButton12.Click(); },
             [&](QDialog& dialog) {
               auto* picture = dialog.findChild<QLabel*>("Image1");
               auto* first = dialog.findChild<QLabel*>("Label1");
               ASSERT_TRUE(picture && first);
               EXPECT_FALSE(picture->geometry().intersects(first->geometry()));
               // Every line whole in the box.
               for (QLabel* label : dialog.findChildren<QLabel*>()) {
                 if (label == picture) continue;
                 EXPECT_GE(label->height(), label->minimumSizeHint().height()) << label->objectName().toStdString();
               }
               if (const char* dir = std::getenv("VELARIX_SHOTS"))
                 dialog.grab().save(QString::fromLocal8Bit(dir) + "/about.png");
               QApplication::setActiveWindow(&dialog);
               QTest::keyClick(&dialog, Qt::Key_Return);
               QApplication::processEvents();
               closed = !dialog.isVisible();
             });
  EXPECT_TRUE(closed);
}

// The user's copy of the producer settings is written on OK only when a
// setting of that file changed: each tick of every page, clicked with the
// mouse, is written (but the one the user's view settings keep); an untouched
// dialog writes nothing, so a removed copy stays away and the shipped file
// stays in use.
TEST_F(SettingsDialogTest, OkWritesTheUsersCopyOnlyWhenASettingChanged) {
  const fs::path user = fs::path(form->PathSettings) / "Settings.ini";
  const auto clickOk = [](QDialog& dialog) {
    QToolButton* ok = FindByText<QToolButton>(dialog, "Ok");
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
  };
  OpenDialog(clickOk);
  EXPECT_FALSE(fs::exists(user));
  // Every tick the dialog shows, page by page.
  std::vector<std::pair<int, QString>> ticks;
  OpenDialog([&](QDialog& dialog) {
    auto* pages = dialog.findChild<QTabWidget*>();
    ASSERT_TRUE(pages);
    for (int page = 0; page < pages->count(); ++page) {
      if (!pages->isTabVisible(page)) continue;
      pages->setCurrentIndex(page);
      QApplication::processEvents();
      for (QCheckBox* box : pages->widget(page)->findChildren<QCheckBox*>())
        if (box->isVisible() && box->isEnabled()) ticks.push_back({page, box->objectName()});
    }
  });
  ASSERT_GE(ticks.size(), 5u);
  int written = 0;
  for (const auto& [page, name] : ticks) {
    SCOPED_TRACE(name.toStdString());
    fs::remove(user);
    OpenDialog([&](QDialog& dialog) {
      auto* pages = dialog.findChild<QTabWidget*>();
      QTabBar* bar = pages->tabBar();
      QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
      auto* box = dialog.findChild<QCheckBox*>(name);
      ASSERT_TRUE(box && box->isVisible());
      QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
      clickOk(dialog);
    });
    // The one tick kept with the user's view settings, not the producer's.
    EXPECT_EQ(fs::exists(user), name != "CBAllLineInTreView");
    written += fs::exists(user);
  }
  EXPECT_GE(written, 5);
  fs::remove(user);
  OpenDialog(clickOk);
  EXPECT_FALSE(fs::exists(user));
}

// A field that cannot be typed into does not look like one that can; and no
// button draws the arrow of a drop-down it does not have (the about box's
// "Ok" among them).
TEST_F(SettingsDialogTest, FieldsAndButtonsLookWhatTheyDo) {
  // The style option is what the style draws from; it is protected, so it is
  // reached through a member pointer (a cast to a subclass would not be one).
  struct Peek : QToolButton {
    using QToolButton::initStyleOption;
  };
  constexpr auto styleOption = &Peek::initStyleOption;
  const auto checkButtons = [styleOption](QWidget& top) {
    int seen = 0;
    for (QToolButton* button : top.findChildren<QToolButton*>()) {
      QStyleOptionToolButton option;
      (button->*styleOption)(&option);
      const bool arrow = option.features & (QStyleOptionToolButton::HasMenu | QStyleOptionToolButton::MenuButtonPopup);
      EXPECT_EQ(arrow, button->menu() != nullptr) << button->objectName().toStdString() << " "
                                                  << button->text().toStdString();
      ++seen;
    }
    return seen;
  };
  EXPECT_GT(checkButtons(*window), 20);
  WhileModal([&] { form->dxBarLargeButton12.Click(); }, [&](QDialog& dialog) {
    EXPECT_GE(checkButtons(dialog), 1);
    EXPECT_NE(FindByText<QToolButton>(dialog, "Ok"), nullptr);
  });
  OpenDialog([&](QDialog& dialog) {
    EXPECT_GE(checkButtons(dialog), 2);
    auto* pages = dialog.findChild<QTabWidget*>();
    std::vector<std::pair<QString, QColor>> readOnly, editable;
    for (int page = 0; page < pages->count(); ++page) {
      if (!pages->isTabVisible(page)) continue;
      pages->setCurrentIndex(page);
      QApplication::processEvents();
      for (QLineEdit* edit : pages->widget(page)->findChildren<QLineEdit*>()) {
        if (!edit->isVisible() || !edit->isEnabled()) continue;
        const QColor fill = edit->grab().toImage().pixelColor(4, edit->height() / 2);
        (edit->isReadOnly() ? readOnly : editable).push_back({edit->objectName(), fill});
      }
    }
    ASSERT_GE(readOnly.size(), 1u);
    ASSERT_GE(editable.size(), 3u);
    for (const auto& [name, fill] : readOnly)
      for (const auto& [other, otherFill] : editable)
        EXPECT_NE(fill, otherFill) << name.toStdString() << " and " << other.toStdString();
  });
}

}  // namespace

namespace {

// The stretch shown as a fraction or in percent: the width the panel of
// several materials proposes is the roll stretched across, whichever form
// the edits show and whenever the form changes, and "Добавить" stores it.
TEST_F(SettingsDialogTest, TheStretchFormKeepsTheProposedWorkWidth) {
  // The program started afresh with a catalogue of its own.
  window.reset();
  form.reset();
  const vx::PlatformPaths paths = StartFolders(root);
  fs::create_directories(paths.DefaultInstallDir);
  ASSERT_TRUE(vx::WriteFileAtomic(paths.DefaultInstallDir / "Factura.ini",
                                  "[Materials]\nCount=2\n[Material0]\nID=MT-320\nName=Mat\nWidth=320\nKoef=0.07\n"
                                  "KoefY=0.07\n[Material1]\nID=MT-320-5\nName=Mat\nWidth=320\nKoef=0.05\nKoefY=0.05\n"));
  form = CreateApplicationForms(services, paths, {});
  window = std::make_unique<vxqt::MainWindow>(*form, services);
  services.SetMainWindow(window.get(), form.get());
  window->show();
  QApplication::processEvents();
  ASSERT_EQ(form->Materials->Count(), 2);
  form->dxBECountPoints.SetText("4");
  form->dxBECountPoints.Exit();
  form->dxBBBuild.Click();
  for (auto [name, length] : {std::pair{"AB", "400"}, {"BC", "300"}, {"CD", "400"}, {"AD", "300"}, {"AC", "500"}}) {
    form->ENameLine.SetText(name);
    form->ELenLine.SetText(length);
    form->cxBEditValueLine.Click();
  }
  form->dxMaterial.SetItemIndex(1);
  ASSERT_TRUE(form->CurMaterial);
  window->Ribbon()->Tabs()->setCurrentIndex(kCuttingPage);
  form->dxBLBMultiFactura.Click();
  QApplication::processEvents();
  auto* width = window->findChild<QLineEdit*>("cxTEWidthFact");
  auto* add = window->findChild<QAbstractButton*>("cxBAddMultFact");
  ASSERT_TRUE(width && add);
  // The first visit: 320 stretched by 7 %.
  EXPECT_EQ(width->text(), "342.4");

  const auto chooseForm = [&](const QString& caption) {
    OpenDialog([&](QDialog& dialog) {
      QRadioButton* item = FindByText<QRadioButton>(dialog, caption);
      ASSERT_NE(item, nullptr);
      item->click();
      QToolButton* ok = FindByText<QToolButton>(dialog, "Ok");
      ASSERT_NE(ok, nullptr);
      ok->click();
    });
    QApplication::processEvents();
  };
  chooseForm("процентом (10%=10%)");
  ASSERT_EQ(form->KoefType, 1);
  EXPECT_EQ(form->dxBEKoefRasY.Text(), "7");
  EXPECT_EQ(width->text(), "342.4");
  add->click();
  QApplication::processEvents();
  ASSERT_EQ(form->MultiMaterials->Count(), 1);
  EXPECT_EQ(form->MultiMaterials->GetMaterial(0)->WorkWidth, 342.4);

  chooseForm("коэффициентом (10%=0.1)");
  ASSERT_EQ(form->KoefType, 0);
  EXPECT_EQ(form->dxBEKoefRasY.Text(), "0.07");
  // The listed material's own width shown for change stays; a new choice
  // in the combo proposes its roll again.
  EXPECT_EQ(width->text(), "342.4");

  // With the list cleared, a film stretched by 5 %: 336.
  window->findChild<QAbstractButton*>("cxBClearMultFact")->click();
  form->dxMaterial.SetItemIndex(2);
  QApplication::processEvents();
  EXPECT_EQ(form->dxBEKoefRasY.Text(), "0.05");
  EXPECT_EQ(width->text(), "336");
}

}  // namespace
