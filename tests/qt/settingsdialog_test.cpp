#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QAbstractButton>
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
