// The export bundle: two text files and two pictures of the order.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/mainform.h"
#include "jpegdecode.h"
#include "platform/codec.h"
#include "platform/scriptedservices.h"
#include "platform/textio.h"
#include "startfolders.h"
#include "storage/exportbundle.h"
#include "storage/imports.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kCatalogue = "[Materials]\nCount=1\n[Material0]\nID=MT-320\nName=Mat\nWidth=130\nKoef=0.07\n";

std::string Read(const fs::path& path) {
  std::string bytes;
  EXPECT_TRUE(vx::ReadFileBytes(path, bytes)) << path;
  return bytes;
}

// A 400 x 300 room typed and built, the catalogue's material chosen.
class ExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = FreshTestFolder("vx_export_");
    const vx::PlatformPaths paths = StartFolders(root);
    fs::create_directories(paths.DefaultInstallDir);
    ASSERT_TRUE(vx::WriteFileAtomic(paths.DefaultInstallDir / "Factura.ini", kCatalogue));
    fm = CreateApplicationForms(services, paths, {});
    fm->dxBECountPoints.SetText("4");
    fm->dxBECountPoints.Exit();
    fm->dxBBBuild.Click();
    for (auto [name, length] : {std::pair{"AB", "400"}, {"BC", "300"}, {"CD", "400"}, {"AD", "300"}, {"AC", "500"}}) {
      fm->ENameLine.SetText(name);
      fm->ELenLine.SetText(length);
      fm->cxBEditValueLine.Click();
    }
    ASSERT_TRUE(fm->BaseBuilt);
    const std::vector<std::string>& items = fm->dxMaterial.Items();
    for (std::size_t i = 0; i < items.size(); ++i)
      if (items[i].starts_with("MT-320")) fm->dxMaterial.SetItemIndex(static_cast<int>(i));
    ASSERT_TRUE(fm->CurMaterial);
    fm->dxBENumZakaz.SetText("17");
    fm->dxDateZakaz.SetText("05.04.2024");
    fm->dxBEClient.SetText("Иванов И. И. 100%");
    fm->dxBEAdress.SetText("ул. Мира, 5");
    fm->dxBETelClient.SetText("8 900 111-22-33");
    out = root / "out";
    fs::create_directories(out);
    services.Messages.clear();
  }
  void TearDown() override {
    fm.reset();
    std::error_code ec;
    fs::permissions(out, fs::perms::owner_all, ec);
    fs::remove_all(root, ec);
  }

  // Clicks the export with `chosen` answered in the save dialog.
  void Export(const fs::path& chosen) {
    services.DialogAnswers.push_back(chosen.string());
    fm->dxBLBExport.Click();
  }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(out)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path root;
  fs::path out;
  vx::ScriptedServices services;
  std::unique_ptr<TfmMain> fm;
};

TEST_F(ExportTest, FourFilesAfterTheChosenName) {
  std::vector<double> contour;
  for (const CPoint* p : *fm->CutContour) contour.insert(contour.end(), {p->X, p->Y});
  const bool modified = fm->Modified;

  Export(out / "Заказ.txt");
  ASSERT_TRUE(services.Messages.empty()) << services.Messages[0].Text;
  ASSERT_EQ(services.FileDialogs.size(), 1u);
  EXPECT_EQ(services.FileDialogs[0].Filter, "Текстовый файл|*.txt");
  EXPECT_EQ(services.FileDialogs[0].DefaultExt, "txt");
  EXPECT_EQ(services.FileDialogs[0].FileName, "Export");
  EXPECT_EQ(Files(), (std::vector<std::string>{"Заказ1.jpg", "Заказ1.txt", "Заказ2.jpg", "Заказ2.txt"}));

  // The texts in Windows-1251, the "%" of the client's name as typed.
  const std::string golden = std::string(VELARIX_TEST_DATA_DIR) + "/storage/export/";
  EXPECT_EQ(vx::Cp1251ToUtf8(Read(out / "Заказ1.txt")), vx::Cp1251ToUtf8(Read(golden + "1.txt")));
  EXPECT_EQ(vx::Cp1251ToUtf8(Read(out / "Заказ2.txt")), vx::Cp1251ToUtf8(Read(golden + "2.txt")));

  for (const char* name : {"Заказ1.jpg", "Заказ2.jpg"}) {
    const DecodedJpeg picture = DecodeJpeg(Read(out / name));
    EXPECT_EQ(picture.Width, 600) << name;
    EXPECT_EQ(picture.Height, 600) << name;
    EXPECT_TRUE(picture.Baseline) << name;
  }
  // The scripted pictures are blank; the drawing of the workshop's view was
  // recorded last.
  EXPECT_GE(services.LastPicture.Count(vx::CanvasOpKind::Polygon), 1);

  std::vector<double> after;
  for (const CPoint* p : *fm->CutContour) after.insert(after.end(), {p->X, p->Y});
  EXPECT_EQ(after, contour);
  EXPECT_EQ(fm->Modified, modified);
}

// The bundle holds the client sheet's layout whatever sheet is shown (the
// single layout lies in the room's frame, the per-panel sheet turns the
// panels ticked), and the sheet shown before is shown again.
TEST_F(ExportTest, TheClientSheetsLayoutWhateverSheetIsShown) {
  const std::string golden = std::string(VELARIX_TEST_DATA_DIR) + "/storage/export/2.txt";
  fm->cxPageControl1.SetActivePageIndex(kPrintingPage);
  const struct {
    vx::Button* sheet;
    int mode;
    bool turnSecond;
  } cases[] = {{&fm->dxBPrinterIspolnKord, 3, false}, {&fm->dxBPrinterIspolnPolotna, 2, true},
               {&fm->dxBPrintImageMontage, 6, false}};
  for (const auto& c : cases) {
    c.sheet->Click();
    if (c.turnSecond) fm->cxCLBRotatePolotna.SetChecked(1, true);
    Export(out / "Export.txt");
    ASSERT_TRUE(services.Messages.empty()) << services.Messages[0].Text;
    EXPECT_EQ(vx::Cp1251ToUtf8(Read(out / "Export2.txt")), vx::Cp1251ToUtf8(Read(golden))) << c.mode;
    EXPECT_EQ(fm->PrintMode, c.mode);
    EXPECT_TRUE(c.sheet->Down()) << c.mode;
    EXPECT_FALSE(fm->dxBPrinterClient.Down()) << c.mode;
    fs::remove_all(out);
    fs::create_directories(out);
  }
}

// Anything that keeps the bundle from being whole is said, and nothing of
// it is left; existing files are replaced only when the user agrees.
TEST_F(ExportTest, FailuresAndExistingFiles) {
  services.DialogAnswers.push_back(std::nullopt);
  fm->dxBLBExport.Click();
  EXPECT_TRUE(Files().empty());
  EXPECT_TRUE(services.Messages.empty());

  // One of the four names is taken by a folder.
  fs::create_directories(out / "Export2.jpg");
  services.MessageAnswers = {vx::kIdYes};
  Export(out / "Export.txt");
  ASSERT_EQ(services.Messages.size(), 2u);
  EXPECT_NE(services.Messages[1].Text.find("Не удалось записать файл!\n" + (out / "Export2.jpg").string()),
            std::string::npos)
      << services.Messages[1].Text;
  EXPECT_EQ(Files(), std::vector<std::string>{"Export2.jpg"});
  fs::remove(out / "Export2.jpg");

  // A read-only folder (root writes anywhere, so only for other users).
  if (::geteuid() != 0) {
    services.Messages.clear();
    fs::permissions(out, fs::perms::owner_read | fs::perms::owner_exec);
    Export(out / "Export.txt");
    fs::permissions(out, fs::perms::owner_all);
    EXPECT_EQ(services.Messages.size(), 1u);
    EXPECT_TRUE(Files().empty());
  }

  // An existing file: one question; No leaves it, Yes replaces all four.
  ASSERT_TRUE(vx::WriteFileAtomic(out / "Export1.txt", "old"));
  services.Messages.clear();
  services.MessageAnswers = {vx::kIdNo};
  Export(out / "Export.txt");
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_EQ(services.Messages[0].Text, "Файлы уже существуют:\n" + (out / "Export1.txt").string() + "\nЗаменить их?");
  EXPECT_EQ(Files(), std::vector<std::string>{"Export1.txt"});
  EXPECT_EQ(Read(out / "Export1.txt"), "old");
  services.MessageAnswers = {vx::kIdYes};
  Export(out / "Export.txt");
  EXPECT_EQ(Files().size(), 4u);
  EXPECT_NE(Read(out / "Export1.txt"), "old");

  // Without a contour there is nothing to export, and no dialog.
  services.Messages.clear();
  services.FileDialogs.clear();
  fm->CutContour.reset();
  fm->dxBLBExport.Click();
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_EQ(services.Messages[0].Text, "Экспорт данных невозможен: чертеж не построен!");
  EXPECT_TRUE(services.FileDialogs.empty());
}

TEST(ExportBundle, BaseNames) {
  for (auto [chosen, base] : {std::pair{"/a/Export.txt", "/a/Export"}, {"/a/Export.TXT", "/a/Export"},
                              {"/a/Export", "/a/Export"}, {"/a/Export.jpg", "/a/Export.jpg"},
                              {"/a/v1.2.txt", "/a/v1.2"}, {"/a/Export.txt.txt", "/a/Export.txt"},
                              {"/a/Export.tx", "/a/Export.tx"}, {"txt", "txt"}})
    EXPECT_EQ(ExportBaseName(chosen), base) << chosen;
}

// Line 9: the area plus the paid share of the waste above the free area.
TEST(ExportBundle, PaidArea) {
  const struct {
    double filmArea;  // m2, for a 1 m2 contour without stretch
    double notPay;
    double procPay;
    const char* line;
  } cases[] = {
      {1.5, 1, 50, "1"},     // waste below the free area
      {4, 1, 50, "2"},       // 3 m2 of waste, 2 above the free area, half of it paid
      {2, 1, 50, "1"},       // waste equal to the free area
      {4, 0, 100, "4"},      // all waste paid
      {1.123, 0, 100, "1.12"},
  };
  for (const auto& c : cases) {
    print::SheetDocument doc;
    doc.CutContour = std::make_unique<CPointArray>();
    for (auto [x, y] : {std::pair{0.0, 0.0}, {100.0, 0.0}, {100.0, 100.0}, {0.0, 100.0}})
      doc.CutContour->AddXY(x, y, false);
    doc.Area = 10000;
    doc.FilmArea = c.filmArea * 10000;
    doc.Settings.NotPayS = c.notPay;
    doc.Settings.ProcPay = c.procPay;
    const std::vector<std::string> lines = ImportLines(ExportOrderText(doc));
    ASSERT_GE(lines.size(), 9u);
    EXPECT_EQ(lines[8], c.line) << c.filmArea;
  }
}

}  // namespace
