// The sheets printed through Qt's printer into a PDF file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QTabBar>
#include <QToolButton>
#include <QProcess>
#include <QStandardPaths>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/mainform.h"
#include "platform/scriptedservices.h"
#include "qt/mainwindow.h"
#include "qt/qtservices.h"
#include "qt/widgets.h"
#include "startfolders.h"

namespace {

// Dialogs answered by the test; the printer is a PDF file.
class PdfServices : public vx::ScriptedServices {
 public:
  std::string PdfPath;
  int Jobs = 0;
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

// The printing tab as the user sees it: the sheet in a scroll box, the
// sheet buttons and the page buttons.
TEST_F(WindowTest, PrintingTabShowsTheSheetAndPagesThroughIt) {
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
