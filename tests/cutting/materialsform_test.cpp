/*
 * Tests the TfmMaterials dialog, both on a catalogue of its own and as the main window opens it
 * from its material combo. ScriptedServices plays the user's part: WhileModal runs test code while
 * a dialog is up, DialogAnswers answers file dialogs in order, and Messages records what was
 * shown. The combo fixture writes a five-material user catalogue and a three-material import file
 * into a fresh folder, then builds the main window. The tests check that Cancel keeps the file on
 * disk while Ok writes only the user's copy. They also check that export keeps foreign sections,
 * and that write failures are reported with the old file intact and the dialog left open.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/mainform.h"
#include "cutting/materialsform.h"
#include "platform/inifile.h"
#include "platform/scriptedservices.h"
#include "platform/textio.h"
#include "startfolders.h"

namespace fs = std::filesystem;

namespace {

// A catalogue of `n` materials named M0, M1, ...
std::string Catalogue(int n, int first = 0) {
  // IDs and names count from `first`, so Catalogue(3, 5) gives A5..A7 and M5..M7, which follow a
  // five-entry catalogue.
  std::string text = "[Materials]\nCount=" + std::to_string(n) + "\n";
  for (int i = 0; i < n; ++i)
    text += "[Material" + std::to_string(i) + "]\nID=A" + std::to_string(first + i) + "\nName=M" +
            std::to_string(first + i) + "\nWidth=320\nKoef=0.05\n";
  return text;
}

std::vector<std::string> Names(const CMaterialArray& materials) {
  std::vector<std::string> names;
  for (const CMaterial* m : materials) names.push_back(m->Name);
  return names;
}

// The dialog on a catalogue of its own.
class MaterialsDialog : public ::testing::Test {
 protected:
  void Load(int n) {
    // A fresh array is needed because LoadFromIni appends.
    materials = CMaterialArray();
    materials.LoadFromIni(vx::IniFile::FromBytes(Catalogue(n)));
  }
  // With koefType 1 the coefficient columns show percents, such as 6.5 for 0.065; with 0 they are
  // headed as raw coefficients.
  std::unique_ptr<TfmMaterials> Shown(int koefType = 0) {
    auto dialog = std::make_unique<TfmMaterials>(services, materials, koefType);
    dialog->FormShow();
    return dialog;
  }

  vx::ScriptedServices services;
  CMaterialArray materials;
};

TEST_F(MaterialsDialog, GridShowsTheCatalogueAndTheSelectedRowInTheEdits) {
  Load(2);
  materials.GetMaterial(1)->KoefX = 0.065;
  auto d = Shown(1);
  EXPECT_EQ(d->Caption(), "Справочник материалов");
  EXPECT_EQ(d->SGMaterials.Columns(), (std::vector<std::string>{"Артикул", "Фактура и цвет", "Ширина", "% по X", "% по Y"}));
  EXPECT_EQ(d->cxLabel4.Caption(), "Процент растяжения по X:");
  EXPECT_EQ(d->SGMaterials.Rows()[1], (std::vector<std::string>{"A1", "M1", "320", "6.5", "5"}));
  EXPECT_EQ(d->SGMaterials.ItemIndex(), 0);
  EXPECT_EQ(d->cxTEID.Text(), "A0");
  d->SGMaterials.SetItemIndex(1);
  // CurrentRow runs one ahead of the grid's ItemIndex: index 1 gives row 2.
  EXPECT_EQ(d->CurrentRow, 2);
  EXPECT_EQ(d->cxSEKoefX.Text(), "6.5");
  EXPECT_FALSE(d->Edited);
  // Typing marks the row edited; saving a row is not offered.
  d->cxTName.SetText("x");
  EXPECT_TRUE(d->Edited);
  EXPECT_TRUE(d->SBSave.Visible());
  EXPECT_FALSE(d->SBSave.Enabled());
  // Typing only marks the edit; the material itself is unchanged.
  EXPECT_EQ(materials.GetMaterial(1)->Name, "M1");

  Load(0);
  auto empty = Shown();
  EXPECT_EQ(empty->SGMaterials.Columns()[3], "Коеф-т X");
  // An empty catalogue still shows one blank row, and selecting it clears the edits.
  EXPECT_EQ(empty->SGMaterials.Rows(), (std::vector<std::vector<std::string>>{{"", "", "", "", ""}}));
  empty->SGMaterials.SetItemIndex(0);
  EXPECT_EQ(empty->cxTEID.Text(), "");
}

TEST_F(MaterialsDialog, UpAndDownMoveTheSelectedMaterialWithinTheList) {
  Load(3);
  auto d = Shown();
  // Up on the first row changes nothing.
  d->cxBFactlUp.Click();
  EXPECT_EQ(Names(materials), (std::vector<std::string>{"M0", "M1", "M2"}));
  d->cxBFactDown.Click();
  EXPECT_EQ(Names(materials), (std::vector<std::string>{"M1", "M0", "M2"}));
  EXPECT_EQ(d->CurrentRow, 2);
  EXPECT_EQ(d->SGMaterials.ItemIndex(), 1);
  EXPECT_EQ(d->cxTName.Text(), "M0");
  d->cxBFactDown.Click();
  // The second Down is on the last row and changes nothing, so M0 stays at row 3.
  d->cxBFactDown.Click();
  EXPECT_EQ(Names(materials), (std::vector<std::string>{"M1", "M2", "M0"}));
  EXPECT_EQ(d->CurrentRow, 3);
  d->cxBFactlUp.Click();
  EXPECT_EQ(Names(materials), (std::vector<std::string>{"M1", "M0", "M2"}));
  EXPECT_EQ(d->SGMaterials.Rows()[1][1], "M0");
}

// The main window with its catalogue in the user's folder.
class MaterialsFromTheCombo : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test gets its own folder, which TearDown removes.
    root = FreshTestFolder("vx_catalogue_");
    paths = StartFolders(root);
    fs::create_directories(paths.ConfigDir);
    ASSERT_TRUE(vx::WriteFileAtomic(Factura(), Catalogue(5)));
    ASSERT_TRUE(vx::WriteFileAtomic(root / "three.fact", Catalogue(3, 5)));
    fm = CreateApplicationForms(services, paths, {});
    ASSERT_EQ(fm->Materials->Count(), 5);
    fm->dxMaterial.SetItemIndex(1);
  }
  void TearDown() override {
    // The window goes first. Permissions are restored because one test makes ConfigDir read-only,
    // which would block remove_all.
    fm.reset();
    fs::permissions(paths.ConfigDir, fs::perms::owner_all);
    fs::remove_all(root);
  }
  fs::path Factura() const { return paths.ConfigDir / "Factura.ini"; }
  int CountInFile(const fs::path& path) const { return vx::IniFile(path).ReadInteger("Materials", "Count", -1); }
  // Chooses the combo's last row; `act` works on the dialog while it is up.
  void OpenDialog(const std::function<void(TfmMaterials&)>& act) {
    // The hook takes `act` by reference, so it is cleared before OpenDialog returns.
    services.WhileModal = [&](vx::Form& form) { act(dynamic_cast<TfmMaterials&>(form)); };
    // Choosing the last combo row opens the dialog; the hook runs while it is modal.
    fm->dxMaterial.SetItemIndex(static_cast<int>(fm->dxMaterial.Items().size()) - 1);
    services.WhileModal = nullptr;
  }
  void Import(TfmMaterials& d) {
    // The next file dialog, the import picker, takes this answer.
    services.DialogAnswers.push_back((root / "three.fact").string());
    d.cxBImport.Click();
  }

  fs::path root;
  vx::PlatformPaths paths;
  vx::ScriptedServices services;
  std::unique_ptr<TfmMain> fm;
};

TEST_F(MaterialsFromTheCombo, ImportThenCancelKeepsTheFileAndOkWritesIt) {
  const std::string before = fm->CurMaterial ? fm->CurMaterial->ID : "";
  OpenDialog([&](TfmMaterials& d) {
    Import(d);
    // Five rows plus three imported make 8.
    EXPECT_EQ(d.SGMaterials.Rows().size(), 8u);
    EXPECT_EQ(d.SGMaterials.Rows()[7][1], "M7");
    d.BBClose.Click();
  });
  EXPECT_EQ(services.FileDialogs.back().Filter, "Справочник фактур|*.fact");
  EXPECT_EQ(services.FileDialogs.back().FileName, "Factura.fact");
  // Cancelled: the imports stay in memory, the file is as it was and the
  // ceiling keeps the material it had.
  EXPECT_EQ(fm->Materials->Count(), 8);
  EXPECT_EQ(CountInFile(Factura()), 5);
  EXPECT_EQ(fm->CurMaterial ? fm->CurMaterial->ID : "", before);
  EXPECT_EQ(fm->dxMaterial.Text().empty(), before.empty());
  EXPECT_EQ(fm->cxCBFacturaM.Items().size(), 8u);

  fm->dxMaterial.SetItemIndex(2);
  const std::string chosen = fm->dxMaterial.Text();
  OpenDialog([&](TfmMaterials& d) { d.BBSave.Click(); });
  EXPECT_EQ(CountInFile(Factura()), 8);
  EXPECT_EQ(vx::IniFile(Factura()).ReadString("Material7", "Name", ""), "M7");
  // The combo shows the material still chosen, and lists the catalogue.
  ASSERT_TRUE(fm->CurMaterial);
  EXPECT_EQ(fm->dxMaterial.Text(), chosen);
  // The 8 materials are listed with two more rows, the last of which opens the dialog.
  EXPECT_EQ(fm->dxMaterial.Items().size(), 10u);
}

TEST_F(MaterialsFromTheCombo, TheShippedCatalogueIsNeverWritten) {
  // With no user copy, startup reads the copy in DefaultInstallDir.
  fs::remove(Factura());
  fs::create_directories(paths.DefaultInstallDir);
  ASSERT_TRUE(vx::WriteFileAtomic(paths.DefaultInstallDir / "Factura.ini", Catalogue(2)));
  fm = CreateApplicationForms(services, paths, {});
  ASSERT_EQ(fm->Materials->Count(), 2);
  OpenDialog([&](TfmMaterials& d) {
    Import(d);
    d.BBSave.Click();
  });
  // Ok writes 2 + 3 = 5 to the user's ConfigDir copy, never to the install copy.
  EXPECT_EQ(CountInFile(paths.DefaultInstallDir / "Factura.ini"), 2);
  EXPECT_EQ(CountInFile(Factura()), 5);
  // The next start reads the user's copy.
  fm = CreateApplicationForms(services, paths, {});
  EXPECT_EQ(fm->Materials->Count(), 5);
}

TEST_F(MaterialsFromTheCombo, ExportKeepsTheOtherSectionsOfTheFile) {
  const fs::path target = root / "more.fact";
  ASSERT_TRUE(vx::WriteFileAtomic(target, Catalogue(7) + "[Notes]\nText=kept\n"));
  OpenDialog([&](TfmMaterials& d) {
    services.DialogAnswers.push_back(target.string());
    d.cxBExport.Click();
    // A nullopt answer cancels the second export, so the file keeps what the first one wrote.
    services.DialogAnswers.push_back(std::nullopt);
    d.cxBExport.Click();
    d.BBClose.Click();
  });
  const vx::IniFile file(target);
  // Count drops to 5, but the old Material5 and Material6 sections and Notes remain in the file.
  EXPECT_EQ(file.ReadInteger("Materials", "Count", 0), 5);
  EXPECT_EQ(file.ReadString("Material6", "Name", ""), "M6");
  EXPECT_EQ(file.ReadString("Notes", "Text", ""), "kept");
  // Read back, Count bounds what is taken.
  CMaterialArray back;
  back.LoadFromIni(file);
  // The stale Material5 and Material6 are not read, because Count limits the load to 5.
  EXPECT_EQ(back.Count(), 5);
}

// Ok writes the catalogue whole or not at all: a failure is shown, the old
// file stays and the dialog stays open.
TEST_F(MaterialsFromTheCombo, AFullDiskIsShownAndKeepsTheOldFile) {
  // Each try imports so that there is something to write, presses Ok, notes whether the modal
  // result is still kIdNone, then closes.
  const auto tryOk = [&](const char* what) {
    SCOPED_TRACE(what);
    services.Messages.clear();
    bool stayedOpen = false;
    OpenDialog([&](TfmMaterials& d) {
      Import(d);
      d.BBSave.Click();
      stayedOpen = d.ModalResult() == vx::kIdNone;
      d.BBClose.Click();
    });
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(services.Messages.size(), 1u);
    // rfind at 0 tests for a prefix: the error text, the catalogue path, then a newline.
    EXPECT_EQ(services.Messages[0].Text.rfind("Не удалось записать файл!\n" + Factura().string() + "\n", 0), 0u)
        << services.Messages[0].Text;
    EXPECT_EQ(services.Messages[0].Caption, "Ошибка");
  };

  // A full disk, as the process's file size limit makes it: even root
  // cannot write past it.
  struct rlimit old {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  // With SIGXFSZ ignored, writing past the limit fails with an error instead of killing the test
  // process.
  const auto oldSignal = signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  // 64 bytes is far less than an eight-material catalogue needs.
  small.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  tryOk("file size limit");
  // The limit is restored before the file is read back and before later tests run.
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, oldSignal);
  // The old five-entry file is still whole, so the failed write left it untouched.
  EXPECT_EQ(CountInFile(Factura()), 5);
  EXPECT_EQ(vx::IniFile(Factura()).ReadString("Material4", "Name", ""), "M4");
}

TEST_F(MaterialsFromTheCombo, AReadOnlyFolderKeepsTheOldFile) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into a read-only folder";
  // With read and exec only, the folder can be read but no file can be created in it.
  fs::permissions(paths.ConfigDir, fs::perms::owner_read | fs::perms::owner_exec);
  OpenDialog([&](TfmMaterials& d) {
    Import(d);
    d.BBSave.Click();
    EXPECT_EQ(d.ModalResult(), vx::kIdNone);
    d.BBClose.Click();
  });
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_NE(services.Messages[0].Text.find("Не удалось записать файл!"), std::string::npos);
  EXPECT_EQ(CountInFile(Factura()), 5);
}

TEST_F(MaterialsFromTheCombo, ACatalogueThatIsAFolderIsReported) {
  fs::remove(Factura());
  // A folder at the catalogue's path makes the write fail; the folder must survive.
  fs::create_directories(Factura());
  OpenDialog([&](TfmMaterials& d) {
    // Ok tries the write even with no changes.
    d.BBSave.Click();
    EXPECT_EQ(d.ModalResult(), vx::kIdNone);
    d.BBClose.Click();
  });
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_NE(services.Messages[0].Text.find("Не удалось записать файл!"), std::string::npos);
  EXPECT_TRUE(fs::is_directory(Factura()));
}

}  // namespace
