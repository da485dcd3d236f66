// The sheets printed through Qt's printer into a PDF file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QTabBar>
#include <QToolButton>
#include <QProcess>
#include <QStandardPaths>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/mainform.h"
#include "platform/scriptedservices.h"
#include "qt/mainwindow.h"
#include "qt/qtservices.h"
#include "qt/widgets.h"
#include "printedorders.h"
#include "startfolders.h"

namespace {

// Dialogs answered by the test; the printer is a PDF file, whose sheets are
// laid out with the fonts they print with, as the program lays them out.
class PdfServices : public vx::ScriptedServices {
 public:
  std::string PdfPath;
  int Jobs = 0;
  std::unique_ptr<vx::Canvas> MeasuringCanvas(int ppi) override { return vxqt::MakeMeasuringCanvas(ppi); }
  std::unique_ptr<vx::PrintJob> BeginPrint(vx::PrintRequest& request) override {
    ++Jobs;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(PdfPath));
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setDocName(QString::fromStdString(request.Title));
    return vxqt::StartPrintJob(std::move(printer));
  }
};

class PdfPrinting : public ::testing::Test {
 protected:
  void SetUp() override {
    root = FreshTestFolder("vx_pdf_");
    std::filesystem::remove_all(root);
    form = CreateApplicationForms(services, StartFolders(root), {});
    ASSERT_TRUE(form->OpenCeilingFile(std::string(VELARIX_TEST_DATA_DIR) + "/storage/full.vx"));
    services.PdfPath = (root / "sheet.pdf").string();
    // The file's material is not in this catalogue: that notice is the open's.
    services.Messages.clear();
  }
  void TearDown() override {
    form.reset();
    std::filesystem::remove_all(root);
  }

  // The PDF's text as pdftotext reads it; empty when the tool is missing.
  std::string PdfText() {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) return {};
    QProcess tool;
    tool.start("pdftotext", {QString::fromStdString(services.PdfPath), "-"});
    tool.waitForFinished(30000);
    return tool.readAllStandardOutput().toStdString();
  }

  std::filesystem::path root;
  PdfServices services;
  std::unique_ptr<TfmMain> form;
};

TEST_F(PdfPrinting, ClientSheetPdfHoldsTheSheetsText) {
  form->dxBPrinterClientClick();
  form->dxBPrintClick();
  ASSERT_EQ(services.Jobs, 1);
  ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  ASSERT_GT(std::filesystem::file_size(services.PdfPath), 1000u);
  const std::string text = PdfText();
  if (text.empty()) GTEST_SKIP() << "pdftotext is not installed";
  for (const char* wanted : {"Иванов И. И.", "01.03.2024", "Петров", "Площадь:", "Периметр помещения:", "AB=300"})
    EXPECT_NE(text.find(wanted), std::string::npos) << wanted << "\n" << text;
}

TEST_F(PdfPrinting, InstallersSheetPdfHasOnePagePerPageOfTheLayout) {
  auto group = std::make_unique<CLampArray>();
  for (int k = 0; k < 120; ++k) group->Add(std::make_unique<CLamp>(k + 1, 10.0 + k, 20.0 + k));
  form->Lamps->Add(std::move(group));
  form->cxCBPrintXYPointLamp.SetChecked(true);
  form->dxBPrintClick();
  ASSERT_TRUE(services.Messages.empty());
  const std::string text = PdfText();
  if (text.empty()) GTEST_SKIP() << "pdftotext is not installed";
  // pdftotext ends every page with a form feed.
  int pages = 0;
  for (char c : text) pages += c == '\f';
  EXPECT_GE(pages, 2);
  for (int k = 1; k <= 120; ++k)
    EXPECT_NE(text.find("№" + std::to_string(k) + " ("), std::string::npos) << "lamp " << k;
  EXPECT_NE(text.find("Для монтажников"), std::string::npos);
}

// The single-layout sheet's preview counts the pages Qt's printer prints,
// though its fonts measure otherwise at the printer's resolution.
TEST_F(PdfPrinting, SingleLayoutSheetPrintsThePagesThePreviewCounts) {
  form->OptionProizLines.assign(30, "Принял ______");
  form->cxPageControl1.SetActivePageIndex(kPrintingPage);
  form->dxBBPrintXYVar2.Click();
  form->dxBPrinterIspolnKord.Click();
  form->cxCBBaseDiagon.SetChecked(false);
  for (int i = 0; i < static_cast<int>(form->cxCLBPointDiag.Items().size()); ++i) form->cxCLBPointDiag.SetChecked(i, true);
  const int shown = form->ProizvPageCount;
  ASSERT_GT(shown, 1);
  form->dxBPrintClick();
  const std::string text = PdfText();
  if (text.empty()) GTEST_SKIP() << "pdftotext is not installed";
  int pages = 0;
  for (char c : text) pages += c == '\f';
  EXPECT_EQ(pages, shown);
}

// The firm edition's sheets through Qt's printer: the firm's header and
// picture, its order panel, the table and the working drawing's data and
// panel chain.
TEST(FirmPdfPrinting, FirmSheetsPrintTheirOwnTexts) {
  const std::filesystem::path root = FreshTestFolder("vx_firmpdf_");
  std::filesystem::remove_all(root);
  PdfServices services;
  const vx::PlatformPaths folders = StartFolders(root);
  std::filesystem::copy_file(std::filesystem::path(VELARIX_SOURCE_DATA_DIR) / "FirmImage.bmp",
                             folders.ProgramDir / "FirmImage.bmp");
  auto form = CreateApplicationForms(services, folders, {}, EditionSwitches{false, true});
  ASSERT_TRUE(form->OpenCeilingFile(std::string(VELARIX_TEST_DATA_DIR) + "/storage/full.vx"));
  form->TECompany.SetText("ООО Пример");
  form->RBGarpun2.SetChecked(true);
  CMaterial texture;
  texture.Name = "Сатин";
  texture.Width = 320;
  texture.KoefX = texture.KoefY = 0.07;
  form->CurMaterial = texture;
  services.Messages.clear();
  const auto print = [&](const std::string& name) {
    services.PdfPath = (root / name).string();
    form->dxBPrintClick();
    EXPECT_TRUE(services.Messages.empty());
    if (const char* shot = std::getenv("VELARIX_SCREENSHOT"))
      std::filesystem::copy_file(services.PdfPath, std::string(shot) + "." + name,
                                 std::filesystem::copy_options::overwrite_existing);
    std::string text;
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) return text;
    QProcess tool;
    tool.start("pdftotext", {QString::fromStdString(services.PdfPath), "-"});
    tool.waitForFinished(30000);
    return tool.readAllStandardOutput().toStdString();
  };
  form->dxBPrinterClientClick();
  const std::string client = print("firm-client.pdf");
  form->ShowWorkshopSheet(4);
  const std::string table = print("firm-table.pdf");
  form->ShowWorkshopSheet(5);
  const std::string drawing = print("firm-drawing.pdf");
  form->ShowWorkshopSheet(2);
  const std::string panels = print("firm-panels.pdf");
  form->ShowWorkshopSheet(3);
  form->CBFirmDiagonali.SetChecked(true);
  form->CBFirmKoord.SetChecked(true);
  const std::string layout = print("firm-layout.pdf");
  EXPECT_EQ(services.Jobs, 5);
  if (!client.empty()) {
    for (const char* wanted : {"3.1.22", "www.example.com", "Заказ от:ООО Пример", "Материал:", "Стороны:"})
      EXPECT_NE(client.find(wanted), std::string::npos) << wanted << "\n" << client;
    for (const char* wanted : {"Компания: ООО Пример", "Усадка X=", "X", "Y"})
      EXPECT_NE(table.find(wanted), std::string::npos) << wanted << "\n" << table;
    for (const char* wanted : {"Рисунок", "Заказ от:ООО Пример", "Невидимый", "Площадь:", "Количество углов:"})
      EXPECT_NE(drawing.find(wanted), std::string::npos) << wanted << "\n" << drawing;
    for (const char* wanted : {"Раскрой по полотнам", "Заказ от:ООО Пример", "Невидимый", "Полотно №1:"})
      EXPECT_NE(panels.find(wanted), std::string::npos) << wanted << "\n" << panels;
    for (const char* wanted : {"Рабочий чертеж", "Заказ от:ООО Пример", "Стороны:", "Диагонали:", "LL="})
      EXPECT_NE(layout.find(wanted), std::string::npos) << wanted << "\n" << layout;
    // The several materials' area row as the client sheet prints it.
    const std::size_t row = client.find("Фактура: M");
    EXPECT_NE(row, std::string::npos) << client;
    if (row != std::string::npos) {
      const std::string areas = client.substr(row, client.find('\n', row) - row);
      EXPECT_NE(layout.find(areas), std::string::npos) << areas << "\n" << layout;
    }
  }
  form.reset();
  std::filesystem::remove_all(root);
}

// The printing tab as the user sees it: the sheet in a scroll box, the
// sheet buttons and the page buttons.
TEST_F(WindowTest, PrintingTabShowsTheSheetAndPagesThroughIt) {
  // Wide enough for the sheet at its own size.
  window->resize(1366, 768);
  ASSERT_TRUE(form->OpenCeilingFile(std::string(VELARIX_TEST_DATA_DIR) + "/storage/full.vx"));
  window->Ribbon()->Tabs()->setCurrentIndex(kPrintingPage);
  QApplication::processEvents();
  auto* box = window->findChild<QScrollArea*>("SBNewImage");
  ASSERT_NE(box, nullptr);
  auto* sheet = qobject_cast<QLabel*>(box->widget());
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->pixmap().width(), 793);  // 21 cm at 96 dpi
  EXPECT_NE(FindByText<QLabel>(*window, "Количество листов: 1/1"), nullptr);

  auto group = std::make_unique<CLampArray>();
  for (int k = 0; k < 120; ++k) group->Add(std::make_unique<CLamp>(k + 1, 10.0 + k, 20.0 + k));
  form->Lamps->Add(std::move(group));
  QToolButton* installers = FindByText<QToolButton>(*window, "Для монтажников");
  ASSERT_NE(installers, nullptr);
  installers->click();
  QApplication::processEvents();
  EXPECT_TRUE(installers->isChecked());
  EXPECT_FALSE(FindByText<QToolButton>(*window, "Для клиента")->isChecked());
  form->cxCBPrintXYPointLamp.SetChecked(true);
  QApplication::processEvents();
  ASSERT_GT(form->ClientPageCount, 1);
  QToolButton* next = FindByText<QToolButton>(*window, ">");
  ASSERT_NE(next, nullptr);
  EXPECT_TRUE(next->isEnabled());
  next->click();
  QApplication::processEvents();
  EXPECT_EQ(form->ClientPage, 1);
  EXPECT_NE(FindByText<QLabel>(*window, QString("Количество листов: 2/%1").arg(form->ClientPageCount)), nullptr);
  EXPECT_TRUE(FindByText<QToolButton>(*window, "<")->isEnabled());
}

// One notch of the wheel over the widget.
void Wheel(QWidget* widget, bool up) {
  const QPointF at(20, 20);
  QWheelEvent notch(at, widget->mapToGlobal(at), QPoint(), QPoint(0, up ? 120 : -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(widget, &notch);
  QApplication::processEvents();
}

// On the printing tab the wheel scrolls the sheet by 30 pixels and, past its
// end or its top, turns to the next or the previous page; elsewhere it zooms.
TEST_F(WindowTest, WheelScrollsThePreviewAndTurnsItsPages) {
  ASSERT_TRUE(form->OpenCeilingFile(std::string(VELARIX_TEST_DATA_DIR) + "/storage/full.vx"));
  window->resize(1000, 700);
  auto group = std::make_unique<CLampArray>();
  for (int k = 0; k < 120; ++k) group->Add(std::make_unique<CLamp>(k + 1, 10.0 + k, 20.0 + k));
  form->Lamps->Add(std::move(group));
  window->Ribbon()->Tabs()->setCurrentIndex(kPrintingPage);
  QApplication::processEvents();
  FindByText<QToolButton>(*window, "Для монтажников")->click();
  form->cxCBPrintXYPointLamp.SetChecked(true);
  QApplication::processEvents();
  ASSERT_GT(form->ClientPageCount, 2);
  auto* box = window->findChild<QScrollArea*>("SBNewImage");
  ASSERT_NE(box, nullptr);
  QScrollBar* bar = box->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 90);

  Wheel(box->viewport(), false);
  Wheel(box->viewport(), false);
  EXPECT_EQ(bar->value(), 60);
  // The page shown moves with the bar, not the bar alone.
  EXPECT_EQ(box->widget()->y(), -60);
  Wheel(box->viewport(), true);
  EXPECT_EQ(bar->value(), 30);
  // The first page has none before it.
  Wheel(box->viewport(), true);
  EXPECT_EQ(bar->value(), 0);
  EXPECT_EQ(form->ClientPage, 0);

  // Dragged to the end, the next notch turns the page.
  bar->setValue(bar->maximum() - 10);
  Wheel(box->viewport(), false);
  EXPECT_EQ(bar->value(), bar->maximum());
  EXPECT_EQ(form->ClientPage, 0);
  Wheel(box->viewport(), false);
  EXPECT_EQ(form->ClientPage, 1);
  EXPECT_EQ(bar->value(), 0);
  EXPECT_NE(FindByText<QLabel>(*window, QString("Количество листов: 2/%1").arg(form->ClientPageCount)), nullptr);

  // At the top, the previous page is shown from its end.
  Wheel(box->viewport(), true);
  EXPECT_EQ(form->ClientPage, 0);
  EXPECT_EQ(bar->value(), bar->maximum());
  EXPECT_GT(bar->value(), 0);

  // The last page has none after it.
  while (form->ClientPage + 1 < form->ClientPageCount) form->cxBNextClick();
  QApplication::processEvents();
  bar->setValue(bar->maximum());
  const int last = form->ClientPage;
  Wheel(box->viewport(), false);
  EXPECT_EQ(form->ClientPage, last);
  EXPECT_EQ(bar->value(), bar->maximum());

  // Elsewhere the wheel zooms the drawing.
  window->Ribbon()->Tabs()->setCurrentIndex(1);
  QApplication::processEvents();
  const double before = form->Chart1.BottomAxis.Maximum() - form->Chart1.BottomAxis.Minimum();
  Wheel(window.get(), true);
  EXPECT_LT(form->Chart1.BottomAxis.Maximum() - form->Chart1.BottomAxis.Minimum(), before);
}

}  // namespace

namespace {

// A narrow roll, so that the film is laid in several panels.
void ChooseNarrowMaterial(TfmMain& form, double width = 150) {
  CMaterial m;
  m.ID = "G-150";
  m.Name = "Глянец";
  m.Width = width;
  form.CurMaterial = m;
}

}  // namespace

// Each workshop sheet printed into a PDF holds its texts; with
// VELARIX_SHEETS_DIR set the PDFs are kept there to be looked at.
TEST_F(PdfPrinting, WorkshopSheetsPdfHoldTheirTexts) {
  ChooseNarrowMaterial(*form);
  form->cxPageControl1.SetActivePageIndex(kPrintingPage);
  struct Case {
    vx::Button TfmMain::*button;
    const char* name;
    std::vector<const char*> texts;
  };
  const std::vector<Case> cases = {
      {&TfmMain::dxBPrinterIspoln, "cutting", {"Раскрой", "Петров", "Расход пленки:", "Полотно 1"}},
      {&TfmMain::dxBPrinterIspolnPolotna, "panels", {"Раскрой по полотнам", "Полотно №1:"}},
      {&TfmMain::dxBPrinterIspolnKord, "single", {"Единый раскрой", "Иванов И. И."}},
      {&TfmMain::dxBPrinterIspolnTableKoord, "table", {"Заказчик:", "Полотно", "X"}},
      {&TfmMain::dxBBPrintZakazProizv, "drawing", {"Рисунок", "Площадь:", "Профиль по периметру:"}},
  };
  for (const Case& c : cases) {
    ((*form).*c.button).Click();
    services.PdfPath = (root / (std::string(c.name) + ".pdf")).string();
    form->dxBPrintClick();
    ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
    ASSERT_GT(std::filesystem::file_size(services.PdfPath), 1000u) << c.name;
    if (const char* keep = std::getenv("VELARIX_SHEETS_DIR"))
      std::filesystem::copy_file(services.PdfPath, std::filesystem::path(keep) / (std::string(c.name) + ".pdf"),
                                 std::filesystem::copy_options::overwrite_existing);
    const std::string text = PdfText();
    if (text.empty()) GTEST_SKIP() << "pdftotext is not installed";
    for (const char* wanted : c.texts) EXPECT_NE(text.find(wanted), std::string::npos) << c.name << ": " << wanted;
    int pages = 0;
    for (char ch : text) pages += ch == '\f';
    EXPECT_EQ(pages, form->ProizvPageCount) << c.name;
  }
}

// The hidden cutting-sheet button, made visible, shows its sheet in the
// manufacturer preview; the page buttons page through it and the one-page
// box changes the count.
TEST_F(WindowTest, CuttingSheetButtonShowsItsSheetAndPages) {
  // Wide enough for the sheet at its own size beside its options.
  window->resize(1366, 768);
  ASSERT_TRUE(form->OpenCeilingFile(std::string(VELARIX_TEST_DATA_DIR) + "/storage/full.vx"));
  // One panel, whose corners fit under the drawing when the order is short.
  ChooseNarrowMaterial(*form, 400);
  form->dxBEComment.SetText("");
  form->dxBEOtstupP1.SetText("0");
  form->dxBEOtstupUp.SetText("0");
  window->Ribbon()->Tabs()->setCurrentIndex(kPrintingPage);
  QApplication::processEvents();
  QToolButton* button = FindByText<QToolButton>(*window, "Для производителя Раскрой");
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->isVisible()) << "no command shows it";
  form->dxBPrinterIspoln.SetVisible(true);
  QApplication::processEvents();
  EXPECT_TRUE(button->isVisible());
  button->click();
  QApplication::processEvents();
  EXPECT_TRUE(button->isChecked());
  EXPECT_EQ(form->PrintMode, 1);
  EXPECT_EQ(form->PCPrinterMode.ActivePageIndex(), 1);
  auto* box = window->findChild<QScrollArea*>("SBProizNew");
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isVisible());
  auto* sheet = qobject_cast<QLabel*>(box->widget());
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->pixmap().width(), 793);
  EXPECT_EQ(form->ProizvPage, 0);

  // Without the one-page form the panels' corners follow on page 2.
  auto* onePage = FindByText<QCheckBox>(*window, "На одном листе (чертеж и координаты)");
  ASSERT_NE(onePage, nullptr);
  EXPECT_TRUE(onePage->isVisible());
  if (onePage->isChecked()) {
    ASSERT_TRUE(onePage->isEnabled());
    onePage->click();
    QApplication::processEvents();
  }
  ASSERT_GE(form->ProizvPageCount, 2);
  const int count = form->ProizvPageCount;
  // The window's services record what a page draws.
  const auto shows = [&](const char* text) { return services.LastPicture.FindText(text) != nullptr; };
  EXPECT_TRUE(shows("Расход пленки:"));
  QToolButton* next = FindByText<QToolButton>(*window, ">");
  QToolButton* prev = FindByText<QToolButton>(*window, "<");
  ASSERT_TRUE(next && prev);
  EXPECT_TRUE(next->isEnabled());
  EXPECT_FALSE(prev->isEnabled());
  next->click();
  QApplication::processEvents();
  EXPECT_EQ(form->ProizvPage, 1);
  EXPECT_NE(FindByText<QLabel>(*window, QString("Количество листов: 2/%1").arg(count)), nullptr);
  EXPECT_FALSE(shows("Расход пленки:"));
  EXPECT_TRUE(shows("Полотно 1"));
  EXPECT_TRUE(prev->isEnabled());
  prev->click();
  QApplication::processEvents();
  EXPECT_EQ(form->ProizvPage, 0);
  EXPECT_TRUE(shows("Расход пленки:"));

  // The one-page box, when the listing fits under the drawing, puts it there.
  ASSERT_TRUE(onePage->isEnabled()) << "the panel fits under the drawing";
  {
    onePage->click();
    QApplication::processEvents();
    EXPECT_TRUE(form->OnePage);
    EXPECT_EQ(form->ProizvPageCount, 1);
    EXPECT_FALSE(next->isEnabled());
  }
  if (const char* shot = std::getenv("VELARIX_SCREENSHOT")) window->grab().save(QString::fromLocal8Bit(shot));
}

namespace {

// The "Площадь:" figure of a sheet's text, as pdftotext lays the line out.
std::string AreaFigure(const std::string& text) {
  const std::size_t label = text.find("Площадь:");
  if (label == std::string::npos) return "(none)";
  const std::size_t start = text.find_first_of("0123456789", label);
  const std::size_t end = text.find(" кв. м", start);
  return start == std::string::npos || end == std::string::npos ? "(none)" : text.substr(start, end - start);
}

// A room of 22.25 m2, the film laid out by no tab: the client's sheet, the
// installers' and the firm's drawing sheet print one area at one rounding,
// through the window's own buttons.
TEST(OneAreaOnEverySheet, AsTheClientSheetPrintsIt) {
  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  for (bool firm : {false, true}) {
    SCOPED_TRACE(firm ? "firm edition" : "plain");
    const std::filesystem::path root = FreshTestFolder(firm ? "vx_area_firm_" : "vx_area_");
    PdfServices services;
    auto form = CreateApplicationForms(services, StartFolders(root), {}, EditionSwitches{false, firm});
    auto shown = std::make_unique<vxqt::MainWindow>(*form, services);
    vxqt::MainWindow& window = *shown;
    window.show();
    QApplication::processEvents();
    form->dxBECountPoints.SetText("4");
    form->dxBECountPoints.Exit();
    // The firm asks for the corner count first.
    if (firm) services.ModalAnswers.push_back(vx::kIdOk);
    form->dxBBBuild.Click();
    for (auto [name, length] : {std::pair{"AB", "500"}, {"BC", "445"}, {"CD", "500"}, {"AD", "445"}, {"AC", "669.346696"}}) {
      form->ENameLine.SetText(name);
      form->ELenLine.SetText(length);
      form->cxBEditValueLine.Click();
    }
    ASSERT_TRUE(form->BaseBuilt);
    CMaterial film;
    film.ID = "ST-320";
    film.Name = "Сатин";
    film.Width = 320;
    film.KoefX = film.KoefY = 0.07;
    form->CurMaterial = film;
    form->dxBEArt.SetText("ST-320");
    services.Messages.clear();

    const auto press = [&](const char* button) {
      auto* b = window.findChild<QToolButton*>(button);
      ASSERT_NE(b, nullptr) << button;
      b->click();
      QApplication::processEvents();
    };
    const auto print = [&](const std::string& name) {
      services.PdfPath = (root / name).string();
      press("dxBPrint");
      EXPECT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
      QProcess tool;
      tool.start("pdftotext", {"-layout", QString::fromStdString(services.PdfPath), "-"});
      tool.waitForFinished(30000);
      return tool.readAllStandardOutput().toStdString();
    };
    window.Ribbon()->Tabs()->setCurrentIndex(kPrintingPage);
    QApplication::processEvents();
    press("dxBPrinterClient");
    const std::string client = AreaFigure(print("client.pdf"));
    // The room's 22.25 m2 (with the share of the waste paid on top).
    EXPECT_NE(client.find("22.25"), std::string::npos) << client;
    press("dxBPrintImageMontage");
    EXPECT_EQ(AreaFigure(print("installers.pdf")), client);
    if (firm) {
      form->ShowWorkshopSheet(5);
      EXPECT_EQ(AreaFigure(print("drawing.pdf")), client);
    }
    shown.reset();
    form.reset();
    std::filesystem::remove_all(root);
  }
}

}  // namespace
// The print command reads as a command on the printing tab, in the shipped
// language as in the built-in texts; the tab itself stays "Печать".
TEST_F(WindowTest, PrintButtonReadsPrintAsACommand) {
  window->Ribbon()->Tabs()->setCurrentIndex(kPrintingPage);
  QApplication::processEvents();
  EXPECT_EQ(window->Ribbon()->Tabs()->tabText(kPrintingPage), "&Печать");
  QToolButton* print = FindByText<QToolButton>(*window, "Печатать");
  ASSERT_NE(print, nullptr);
  EXPECT_TRUE(print->isVisible());
  EXPECT_EQ(FindByText<QToolButton>(*window, "Печать"), nullptr);
  EXPECT_EQ(form->dxBPrint.Caption(), "Печатать");
}

// The orders the sheets are checked on, printed through Qt's printer into
// PDF files: each sheet prints the pages its preview counts. With
// VELARIX_SHEETS_DIR set the PDFs are kept there to be looked at.
TEST_F(PdfPrinting, CheckedOrdersPrintEverySheet) {
  struct Sheet {
    vx::Button TfmMain::*Button;
    const char* Name;
    bool Client;
  };
  const Sheet sheets[] = {{&TfmMain::dxBPrinterClient, "client", true},
                          {&TfmMain::dxBPrintImageMontage, "installers", true},
                          {&TfmMain::dxBPrinterIspoln, "cutting", false},
                          {&TfmMain::dxBPrinterIspolnPolotna, "panels", false},
                          {&TfmMain::dxBPrinterIspolnKord, "single", false},
                          {&TfmMain::dxBBPrintZakazProizv, "drawing", false}};
  for (const std::string& order : kPrintedOrders) {
    form.reset();
    form = CreateApplicationForms(services, StartFolders(root), {});
    ASSERT_TRUE(MakePrintedOrder(*form, order, VELARIX_TEST_DATA_DIR)) << order;
    form->cxCBPrintXYPointLamp.SetChecked(true);
    services.Messages.clear();
    form->cxPageControl1.SetActivePageIndex(kPrintingPage);
    for (const Sheet& s : sheets) {
      ((*form).*s.Button).Click();
      const std::string file = order + " - " + s.Name + ".pdf";
      services.PdfPath = (root / file).string();
      form->dxBPrintClick();
      ASSERT_TRUE(services.Messages.empty()) << order << ", " << s.Name << ": " << services.Messages.front().Text;
      if (const char* keep = std::getenv("VELARIX_SHEETS_DIR"))
        std::filesystem::copy_file(services.PdfPath, std::filesystem::path(keep) / file,
                                   std::filesystem::copy_options::overwrite_existing);
      const std::string text = PdfText();
      if (text.empty()) continue;
      int pages = 0;
      for (char ch : text) pages += ch == '\f';
      EXPECT_EQ(pages, s.Client ? form->ClientPageCount : form->ProizvPageCount) << order << ", " << s.Name;
    }
  }
}

namespace {

// The words of a PDF's first page with their left edges and lines, as
// pdftotext -bbox gives them.
struct PdfWord {
  std::string Text;
  double X = 0, Y = 0;
};

std::vector<PdfWord> PdfWords(const std::string& path) {
  QProcess tool;
  tool.start("pdftotext", {"-bbox", "-f", "1", "-l", "1", QString::fromStdString(path), "-"});
  tool.waitForFinished(30000);
  const std::string html = tool.readAllStandardOutput().toStdString();
  std::vector<PdfWord> words;
  for (std::size_t at = 0; (at = html.find("<word ", at)) != std::string::npos;) {
    const std::size_t end = html.find("</word>", at);
    const std::string tag = html.substr(at, end - at);
    const auto attribute = [&](const char* name) {
      const std::size_t p = tag.find(std::string(name) + "=\"");
      return std::stod(tag.substr(p + std::strlen(name) + 2));
    };
    PdfWord w;
    w.X = attribute("xMin");
    w.Y = attribute("yMin");
    w.Text = tag.substr(tag.find('>') + 1);
    words.push_back(w);
    at = end;
  }
  return words;
}

// The left edge of the nearest word right of `label` on its line; -1 when none.
double ValueAfter(const std::vector<PdfWord>& words, const std::string& label) {
  for (const PdfWord& l : words) {
    if (l.Text != label) continue;
    double x = -1;
    for (const PdfWord& w : words)
      if (std::abs(w.Y - l.Y) < 1 && w.X > l.X && (x < 0 || w.X < x)) x = w.X;
    return x;
  }
  return -1;
}

}  // namespace

// On paper the value of the seam direction starts at its column, 4.55 cm
// from the paper's edge, 3.55 cm from where its label starts: the label is
// measured as it prints, and it fits before the column.
TEST_F(PdfPrinting, SeamDirectionValueStartsAtItsColumn) {
  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  for (const bool installers : {false, true}) {
    SCOPED_TRACE(installers ? "installers" : "client");
    if (installers) form->dxBPrintImageMontageClick();
    else form->dxBPrinterClientClick();
    form->dxBPrintClick();
    ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
    const std::vector<PdfWord> words = PdfWords(services.PdfPath);
    const double seam = ValueAfter(words, "швов:");
    ASSERT_GT(seam, 0);
    double label = -1;
    for (const PdfWord& w : words)
      if (w.Text == "Направление") label = w.X;
    EXPECT_NEAR(seam, label + 3.55 / 2.54 * 72, 0.5) << "points";
  }
}
