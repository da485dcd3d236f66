// A ceiling file opened, changed and saved through the window, with the file
// dialogs answered by the test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <filesystem>
#include <memory>

#include "app/mainform.h"
#include "platform/codec.h"
#include "platform/scriptedservices.h"
#include "platform/textio.h"
#include "qt/mainwindow.h"
#include "qt/widgets.h"

namespace fs = std::filesystem;

namespace {

std::string Bytes(const fs::path& path) {
  std::string bytes;
  EXPECT_TRUE(vx::ReadFileBytes(path, bytes));
  return bytes;
}

class DocumentWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    fs::create_directories(root);
    // The material of the fixture.
    auto white = std::make_unique<CMaterial>();
    white->ID = "M1";
    white->Name = "Белый мат";
    white->Width = 320;
    white->KoefX = white->KoefY = 0.07;
    form->Materials->Add(std::move(white));
    form->FillMaterialCombo({});
  }
};

TEST_F(DocumentWindowTest, OpensChangesAndSavesAFile) {
  const fs::path source = root / "Кухня.vx";
  fs::copy_file(std::string(VELARIX_TEST_DATA_DIR) + "/storage/full.vx", source);
  QAction* open = FindByText<QAction>(*window, "Открыть");
  QAction* saveAs = FindByText<QAction>(*window, "Сохранить как...");
  ASSERT_TRUE(open && saveAs);

  // The untouched new document is left without a question.
  services.DialogAnswers = {source.string()};
  open->trigger();
  QApplication::processEvents();
  ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  EXPECT_EQ(window->windowTitle(), QString::fromStdString(source.string() + " — Velarix"));
  QLineEdit* client = EditLabelled(*window, "ФИО");
  ASSERT_NE(client, nullptr);
  EXPECT_EQ(client->text(), "Иванов И. И.");

  client->setText("Петров П. П.");
  emit client->textEdited("Петров П. П.");  // as typed
  QApplication::processEvents();
  EXPECT_EQ(window->windowTitle(), QString::fromStdString("* " + source.string() + " — Velarix"));

  const fs::path saved = root / "Кухня 2.vx";
  services.DialogAnswers = {saved.string()};
  saveAs->trigger();
  QApplication::processEvents();
  EXPECT_EQ(window->windowTitle(), QString::fromStdString(saved.string() + " — Velarix"));
  ASSERT_EQ(services.FileDialogs.size(), 2u);
  EXPECT_EQ(services.FileDialogs[0].Filter, "Velarix|*.vx|Measurements NEW|*.new|Drawings SD2|*.sd2");
  EXPECT_EQ(services.FileDialogs[1].FileName, "№15 Петров П. П.");

  // Everything but the client is as it was.
  std::string expected = Bytes(source);
  const std::string before = vx::Utf8ToCp1251("Иванов И. И.\n");
  expected.replace(expected.find(before), before.size(), vx::Utf8ToCp1251("Петров П. П.\n"));
  EXPECT_EQ(Bytes(saved), expected);
  // The file opened is untouched, and the saved one heads the recent files.
  EXPECT_EQ(Bytes(source), Bytes(std::string(VELARIX_TEST_DATA_DIR) + "/storage/full.vx"));
  EXPECT_EQ(form->dxRibbon1.RecentItems().front(), saved.string());

  // The first file, chosen from the recent files, opens again.
  QAction* recent = FindByText<QAction>(*window, QString::fromStdString(source.string()));
  ASSERT_NE(recent, nullptr);
  recent->trigger();
  QApplication::processEvents();
  EXPECT_EQ(window->windowTitle(), QString::fromStdString(source.string() + " — Velarix"));
  EXPECT_EQ(client->text(), "Иванов И. И.");
}

// A client typed as a path, with no order number: Save and Save As both
// propose a plain name in the folder the dialog starts in, never a path out
// of it, and never a hidden file.
TEST_F(DocumentWindowTest, SaveAsProposesANameInTheOrderFolder) {
  const fs::path orders = root / "orders";
  fs::create_directories(orders);
  const fs::path source = orders / "Кухня.vx";
  fs::copy_file(std::string(VELARIX_TEST_DATA_DIR) + "/storage/full.vx", source);
  ASSERT_TRUE(form->OpenCeilingFile(source.string()));
  QAction* save = FindByText<QAction>(*window, "Сохранить");
  QAction* saveAs = FindByText<QAction>(*window, "Сохранить как...");
  QLineEdit* number = EditLabelled(*window, "Номер");
  QLineEdit* client = EditLabelled(*window, "ФИО");
  ASSERT_TRUE(save && saveAs && number && client);

  const struct {
    const char* typed;
    const char* proposed;
  } cases[] = {
      {"../../../x", "x"},
      {"/etc/passwd", "etc-passwd"},
      {"..\\..\\Ivanov", "Ivanov"},
      {"..", "Новый"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    number->selectAll();
    QTest::keyClick(number, Qt::Key_Delete);
    client->selectAll();
    QTest::keyClick(client, Qt::Key_Delete);
    QTest::keyClicks(client, QString::fromUtf8(c.typed));
    QApplication::processEvents();
    ASSERT_EQ(form->dxBEClient.Text(), c.typed);
    ASSERT_EQ(form->dxBENumZakaz.Text(), "");
    services.FileDialogs.clear();
    saveAs->trigger();
    QApplication::processEvents();
    ASSERT_EQ(services.FileDialogs.size(), 1u);
    const vx::FileDialogRequest& request = services.FileDialogs[0];
    EXPECT_EQ(request.FileName, c.proposed);
    EXPECT_EQ(request.InitialDir, orders.string());
    EXPECT_EQ((fs::path(request.InitialDir) / request.FileName).lexically_normal().parent_path(), orders);
  }
  // Save asks for a name too once the order has none: the same one, with
  // its ending.
  form->HasFilePath = false;
  client->selectAll();
  QTest::keyClick(client, Qt::Key_Delete);
  QTest::keyClicks(client, "../../../x");
  services.FileDialogs.clear();
  save->trigger();
  QApplication::processEvents();
  ASSERT_EQ(services.FileDialogs.size(), 1u);
  EXPECT_EQ(services.FileDialogs[0].FileName, "x.vx");
}

// Typed through the widgets of the cutting tab: a reference side is laid
// out once complete, and the material combo filters as keys are let go.
TEST_F(DocumentWindowTest, CuttingTabTakesTypedNamesWhenComplete) {
  // The tab's first group shows whole on a usual screen; a narrower window
  // folds it into a button.
  window->resize(1366, 768);
  ASSERT_TRUE(form->OpenCeilingFile(std::string(VELARIX_TEST_DATA_DIR) + "/storage/full.vx"));
  form->dxRibbon1.SetActiveTabIndex(kCuttingPage);
  QApplication::processEvents();
  ASSERT_TRUE(form->CuttingDone);
  services.Messages.clear();

  auto* segment = window->findChild<QComboBox*>("dxBCLineRaskr");
  ASSERT_NE(segment, nullptr);
  segment->setFocus();
  segment->lineEdit()->selectAll();
  QTest::keyClicks(segment, "cd");
  QApplication::processEvents();
  EXPECT_TRUE(services.Messages.empty());
  QTest::keyClick(segment, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  EXPECT_EQ(form->dxBCLineRaskr.Text(), "CD");
  EXPECT_EQ(segment->currentText(), "CD");

  auto* material = window->findChild<QComboBox*>("dxMaterial");
  ASSERT_NE(material, nullptr);
  material->setFocus();
  material->lineEdit()->selectAll();
  QTest::keyClicks(material, "m1");
  QApplication::processEvents();
  ASSERT_EQ(material->count(), 2);
  EXPECT_EQ(material->itemText(0), "M1, Белый мат (320, X=0.07, Y=0.07)");
  EXPECT_EQ(material->itemText(1), "Справочник материалов...");
  EXPECT_EQ(material->currentText(), "m1");
}

// A file made by the firm edition keeps its firm block in the plain program;
// the harpoon chosen on the ribbon still comes back when the file is opened.
TEST_F(DocumentWindowTest, TheHarpoonChosenOnTheRibbonSurvivesTheFirmBlock) {
  const fs::path file = root / "firm.vx";
  fs::copy_file(std::string(VELARIX_TEST_DATA_DIR) + "/storage/firm_room.vx", file);
  QAction* open = FindByText<QAction>(*window, "Открыть");
  QAction* save = FindByText<QAction>(*window, "Сохранить");
  ASSERT_TRUE(open && save);
  services.DialogAnswers = {file.string()};
  open->trigger();
  QApplication::processEvents();
  ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  auto* harpoon = window->findChild<QComboBox*>("dxBCGarpun");
  ASSERT_NE(harpoon, nullptr);
  ASSERT_EQ(harpoon->currentText(), "Видимый");

  for (const char* chosen : {"Без гарпуна", "Невидимый"}) {
    SCOPED_TRACE(chosen);
    harpoon->setFocus();
    const int index = harpoon->findText(chosen);
    ASSERT_GE(index, 0);
    while (harpoon->currentIndex() != index)
      QTest::keyClick(harpoon, harpoon->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
    QApplication::processEvents();
    ASSERT_EQ(form->dxBCGarpun.Text(), chosen);
    save->trigger();
    QApplication::processEvents();
    ASSERT_FALSE(form->Modified);
    services.DialogAnswers = {file.string()};
    open->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
    EXPECT_EQ(form->dxBCGarpun.Text(), chosen);
    EXPECT_EQ(harpoon->currentText(), chosen);
  }
  // A text that is none of the items (a file's from another language) shows.
  form->dxBCGarpun.SetText("Visible");
  QApplication::processEvents();
  EXPECT_EQ(harpoon->currentIndex(), -1);
  EXPECT_EQ(harpoon->placeholderText(), "Visible");
}

// A roll width typed on the cutting tab is the roll laid out: the material
// box names that width at once, as it will after the order is reopened.
TEST_F(DocumentWindowTest, TheMaterialBoxNamesATypedRollWidth) {
  window->resize(1366, 768);
  ASSERT_TRUE(form->OpenCeilingFile(std::string(VELARIX_TEST_DATA_DIR) + "/storage/full.vx"));
  form->dxRibbon1.SetActiveTabIndex(kCuttingPage);
  QApplication::processEvents();
  ASSERT_TRUE(form->CuttingDone);
  services.Messages.clear();
  auto* material = window->findChild<QComboBox*>("dxMaterial");
  auto* width = window->findChild<QLineEdit*>("dxBEWidthPol");
  ASSERT_TRUE(material && width);
  ASSERT_TRUE(width->isVisible());
  ASSERT_EQ(material->currentText(), "M1, Белый мат (320, X=0.07, Y=0.07)");

  QTest::mouseClick(width, Qt::LeftButton);
  QTest::keyClick(width, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(width, "250");
  ASSERT_EQ(width->text(), "250");
  QTest::keyClick(width, Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  ASSERT_TRUE(form->CurMaterial);
  EXPECT_EQ(form->CurMaterial->Width, 250);
  EXPECT_EQ(form->dxMaterial.Text(), "M1, Белый мат (250, X=0.07, Y=0.07)");
  form->dxRibbon1.SetActiveTabIndex(kOrderPage);
  QApplication::processEvents();
  EXPECT_EQ(material->currentText(), "M1, Белый мат (250, X=0.07, Y=0.07)");
  EXPECT_TRUE(form->Modified);

  // Saved and opened again, the box reads the same.
  const fs::path saved = root / "width.vx";
  ASSERT_TRUE(form->WriteCeilingFile(saved.string()));
  ASSERT_TRUE(form->OpenCeilingFile(saved.string()));
  QApplication::processEvents();
  EXPECT_EQ(material->currentText(), "M1, Белый мат (250, X=0.07, Y=0.07)");
}

// Another program's drawing opened over an order: the producer's and the
// dealer's blocks, which that file does not carry, stay as they were.
TEST_F(DocumentWindowTest, AnImportKeepsTheProducerAndTheDealer) {
  for (const char* import : {"room.new", "room.sd2"}) {
    SCOPED_TRACE(import);
    form->cxTENameIspoln.SetText("ООО «Потолки-Юг»");
    form->cxTETelIspoln.SetText("+7 861 000-00-00");
    form->cxTENameDialer.SetText("ИП Жуков Э. Ю.");
    form->cxTEAdressDialer.SetText("Краснодар, ул. Красная, 1");
    form->Modified = false;
    services.DialogAnswers = {std::string(VELARIX_TEST_DATA_DIR) + "/storage/" + import};
    QTest::keyClick(window.get(), Qt::Key_O, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_EQ(services.FileDialogs.size(), 1u);
    services.FileDialogs.clear();
    EXPECT_TRUE(form->FilePath.find(import) != std::string::npos) << form->FilePath;
    EXPECT_EQ(form->cxTENameIspoln.Text(), "ООО «Потолки-Юг»");
    EXPECT_EQ(form->cxTETelIspoln.Text(), "+7 861 000-00-00");
    EXPECT_EQ(form->cxTENameDialer.Text(), "ИП Жуков Э. Ю.");
    EXPECT_EQ(form->cxTEAdressDialer.Text(), "Краснодар, ул. Красная, 1");
    auto* dealer = window->findChild<QLineEdit*>("cxTENameDialer");
    ASSERT_NE(dealer, nullptr);
    EXPECT_EQ(dealer->text(), "ИП Жуков Э. Ю.");
  }
}

}  // namespace
