// The materials dialog as the user meets it: opened from the material list's
// last row, a real Qt dialog, its buttons clicked.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/mainform.h"
#include "modal.h"
#include "platform/codec.h"
#include "platform/inifile.h"
#include "platform/textio.h"
#include "qt/mainwindow.h"
#include "qt/qtservices.h"
#include "qt/widgets.h"
#include "startfolders.h"

namespace fs = std::filesystem;

namespace {

std::string Catalogue(int n, int first) {
  std::string text = "[Materials]\nCount=" + std::to_string(n) + "\n";
  for (int i = 0; i < n; ++i)
    text += "[Material" + std::to_string(i) + "]\nID=A" + std::to_string(first + i) + "\nName=Мат " +
            std::to_string(first + i) + "\nWidth=320\nKoef=0.05\n";
  return vx::Utf8ToCp1251(text);
}

// The desktop's dialogs, but the file chosen and the messages read by the test.
class CatalogueServices : public vxqt::QtServices {
 public:
  std::string ImportPath;
  std::vector<std::string> Messages;
  int MessageBox(const std::string& text, const std::string&, int) override {
    Messages.push_back(text);
    return vx::kIdOk;
  }
  std::optional<std::string> OpenFileDialog(const vx::FileDialogRequest&) override { return ImportPath; }
};

class MaterialsDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = FreshTestFolder("vx_qt_catalogue_");
    paths = StartFolders(root);
    fs::create_directories(paths.ConfigDir);
    ASSERT_TRUE(vx::WriteFileAtomic(Factura(), Catalogue(5, 0)));
    ASSERT_TRUE(vx::WriteFileAtomic(root / "three.fact", Catalogue(3, 5)));
    services.ImportPath = (root / "three.fact").string();
    form = CreateApplicationForms(services, paths, {});
    window = std::make_unique<vxqt::MainWindow>(*form, services);
    services.SetMainWindow(window.get(), form.get());
    window->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    window.reset();
    form.reset();
    fs::permissions(paths.ConfigDir, fs::perms::owner_all);
    fs::remove_all(root);
  }

  fs::path Factura() const { return paths.ConfigDir / "Factura.ini"; }
  int CountInFile() const { return vx::IniFile(Factura()).ReadInteger("Materials", "Count", -1); }

  // Chooses the list's last row in the ribbon combo; `act` works on the
  // dialog while it is up and leaves it by one of its buttons.
  void OpenDialog(const std::function<void(QDialog&)>& act) {
    WhileModal(
        [&] {
          auto* combo = window->findChild<QComboBox*>("dxMaterial");
          ASSERT_NE(combo, nullptr);
          const int last = combo->count() - 1;
          ASSERT_EQ(combo->itemText(last), "Справочник материалов...");
          combo->setCurrentIndex(last);
          emit combo->activated(last);
        },
        act);
  }
  static void Click(QDialog& dialog, const QString& text) {
    QToolButton* button = FindByText<QToolButton>(dialog, text);
    ASSERT_NE(button, nullptr) << text.toStdString();
    button->click();
    QApplication::processEvents();
  }
  static int Rows(QDialog& dialog) {
    auto* grid = dialog.findChild<QTreeWidget*>("SGMaterials");
    return grid ? grid->topLevelItemCount() : -1;
  }
  // Imports the three and presses Ok; true when the dialog stayed open.
  bool ImportAndOk() {
    bool open = false;
    OpenDialog([&](QDialog& d) {
      Click(d, "Импорт...");
      Click(d, "Ok");
      open = d.isVisible();
      Click(d, "Отмена");
    });
    return open;
  }

  fs::path root;
  vx::PlatformPaths paths;
  CatalogueServices services;
  std::unique_ptr<TfmMain> form;
  std::unique_ptr<vxqt::MainWindow> window;
};

TEST_F(MaterialsDialogTest, ImportedMaterialsReachTheFileOnlyWithOk) {
  OpenDialog([&](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Справочник материалов");
    EXPECT_EQ(Rows(d), 5);
    Click(d, "Импорт...");
    EXPECT_EQ(Rows(d), 8);
    auto* grid = d.findChild<QTreeWidget*>("SGMaterials");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->topLevelItem(7)->text(1), "Мат 7");
    EXPECT_EQ(grid->headerItem()->text(3), "Коеф-т X");
    // Editing is not offered.
    for (QToolButton* b : d.findChildren<QToolButton*>()) EXPECT_TRUE(!b->text().isEmpty() || !b->isVisible());
    if (const char* shot = std::getenv("VELARIX_SCREENSHOT")) d.grab().save(QString::fromLocal8Bit(shot));
    Click(d, "Отмена");
  });
  EXPECT_EQ(CountInFile(), 5);
  EXPECT_EQ(form->Materials->Count(), 8);
  EXPECT_FALSE(form->CurMaterial);

  OpenDialog([&](QDialog& d) {
    EXPECT_EQ(Rows(d), 8);
    Click(d, "Ok");
    EXPECT_FALSE(d.isVisible());
  });
  EXPECT_EQ(CountInFile(), 8);
  EXPECT_TRUE(services.Messages.empty());
  // The ribbon's list offers the eight.
  EXPECT_EQ(window->findChild<QComboBox*>("dxMaterial")->count(), 10);
}

// Escape (Cancel) in the catalogue leaves the ceiling's material as it was.
TEST_F(MaterialsDialogTest, EscapeKeepsTheCeilingsMaterial) {
  auto* combo = window->findChild<QComboBox*>("dxMaterial");
  ASSERT_NE(combo, nullptr);
  combo->setCurrentIndex(1);
  emit combo->activated(1);
  QApplication::processEvents();
  ASSERT_TRUE(form->CurMaterial);
  const std::string id = form->CurMaterial->ID;
  const QString shown = combo->currentText();
  form->Modified = false;
  OpenDialog([&](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); });
  ASSERT_TRUE(form->CurMaterial);
  EXPECT_EQ(form->CurMaterial->ID, id);
  EXPECT_EQ(combo->currentText(), shown);
  EXPECT_FALSE(form->Modified);
}

// A catalogue that cannot be written is reported, the dialog stays open and
// the old file stays whole.
TEST_F(MaterialsDialogTest, AFullDiskKeepsTheOldFile) {
  // A full disk, as a file size limit makes it even for root.
  struct rlimit old {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  const auto oldSignal = signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  small.rlim_cur = 64;
  bool open = false;
  OpenDialog([&](QDialog& d) {
    Click(d, "Импорт...");
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    Click(d, "Ok");
    setrlimit(RLIMIT_FSIZE, &old);
    open = d.isVisible();
    Click(d, "Отмена");
  });
  signal(SIGXFSZ, oldSignal);
  EXPECT_TRUE(open);
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_EQ(services.Messages[0].rfind("Не удалось записать файл!\n" + Factura().string(), 0), 0u);
  EXPECT_EQ(CountInFile(), 5);
}

TEST_F(MaterialsDialogTest, AReadOnlyFolderKeepsTheOldFile) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into a read-only folder";
  fs::permissions(paths.ConfigDir, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_TRUE(ImportAndOk());
  EXPECT_EQ(services.Messages.size(), 1u);
  EXPECT_EQ(CountInFile(), 5);
}

}  // namespace
