#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QTabBar>
#include <QToolButton>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/optionsform.h"
#include "modal.h"
#include "qt/mainwindow.h"
#include "qt/qtservices.h"
#include "qt/widgets.h"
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

}  // namespace
