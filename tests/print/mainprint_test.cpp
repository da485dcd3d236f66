// The sheets as the printing tab shows and prints them, from a ceiling file.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/mainform.h"
#include "app/optionsform.h"
#include "app/smallforms.h"
#include "jpegdecode.h"
#include "platform/inifile.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/scriptedservices.h"
#include "platform/textio.h"
#include "print/sheetrows.h"
#include "startfolders.h"

namespace {

class PrintingTab : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = FreshTestFolder("vx_print_");
    std::filesystem::remove_all(root_);
    fm = CreateApplicationForms(services, StartFolders(root_), {});
    ASSERT_TRUE(fm->OpenCeilingFile(std::string(VELARIX_TEST_DATA_DIR) + "/storage/full.vx"));
    ASSERT_NE(fm->CutContour, nullptr);
  }
  void TearDown() override {
    fm.reset();
    std::filesystem::remove_all(root_);
  }

  bool Shown(const std::string& wanted) const {
    for (const std::string& t : services.LastPicture.Texts())
      if (t.find(wanted) != std::string::npos) return true;
    return false;
  }

  vx::ScriptedServices services;
  std::unique_ptr<TfmMain> fm;
  std::filesystem::path root_;
};

TEST_F(PrintingTab, ClientSheetHoldsTheOrderTheMeasuresAndTheForms) {
  fm->dxBPrinterClientClick();
  EXPECT_TRUE(fm->dxBPrinterClient.Down());
  EXPECT_EQ(fm->ClientPageCount, 1);
  EXPECT_EQ(fm->LNumPage.Caption(), "Количество листов: 1/1");
  EXPECT_FALSE(fm->SBNewImage.GetPicture().Empty());

  for (const char* order : {"15", "01.03.2024", "Иванов И. И.", "ул. Мира, 5 - 12", "8 900 111-22-33", "Видимый",
                            "Петров", "г. Тула", "№ заказа:", "Клиент:", "Площадь:", "Периметр помещения:",
                            "Профиль по периметру:", "Количество углов:", "Стороны:", "AB=300", "Диагонали:",
                            "AC=500", "Формы:", "Направление швов:"})
    EXPECT_TRUE(Shown(order)) << order;
  for (const CFigure* f : *fm->Figures) EXPECT_TRUE(Shown(f->GetDescription(*fm->DopLineNames))) << "form line";
  EXPECT_TRUE(Shown(print::SquareMetres(fm->Area) + " кв. м")) << "area";
  EXPECT_TRUE(Shown(print::Metres(fm->CutContour->GetPerimeter()) + " м")) << "perimeter";
  // Both drawings and a contour.
  EXPECT_GE(services.LastPicture.Count(vx::CanvasOpKind::Polygon), 2);
}

// A drawing not (or no longer) built has no area, perimeter or film to print:
// every sheet, shown or printed, says so in one line instead, and no film is
// laid out for it.
TEST_F(PrintingTab, AnUnbuiltDrawingPrintsThatItIsNotBuiltAndNoFigures) {
  fm->BaseBuilt = false;
  const auto onlyTheLine = [&](const vx::RecordingCanvas& page, const std::string& sheet) {
    EXPECT_NE(page.FindText("Чертеж не построен!"), nullptr) << sheet;
    EXPECT_EQ(page.FindText("Периметр помещения:"), nullptr) << sheet;
    EXPECT_EQ(page.Count(vx::CanvasOpKind::Polygon), 0) << sheet;
  };
  services.LastPicture = vx::RecordingCanvas();
  fm->dxBPrinterClientClick();
  EXPECT_EQ(fm->ClientPageCount, 1);
  onlyTheLine(services.LastPicture, "client");
  fm->dxBPrintImageMontageClick();
  onlyTheLine(services.LastPicture, "installers");
  services.Messages.clear();
  for (int kind = 1; kind <= 5; ++kind) {
    services.LastPicture = vx::RecordingCanvas();
    EXPECT_EQ(fm->DrawWorkshopSheet(kind, 0), 1) << kind;
    onlyTheLine(services.LastPicture, "workshop " + std::to_string(kind));
  }
  EXPECT_TRUE(services.Messages.empty()) << "no layout tried, so none failed";
  fm->dxBPrinterClientClick();
  services.PrintedPages.clear();
  fm->dxBPrintClick();
  ASSERT_EQ(services.PrintedPages.size(), 1u);
  onlyTheLine(services.PrintedPages[0], "printed");
}

TEST_F(PrintingTab, SheetsLeaveTheDocumentAsItWas) {
  const auto snapshot = [&] {
    std::vector<double> values = {fm->Perimeter, fm->CutOutPerimeter, fm->Area, fm->CutStretchX, fm->CutStretchY};
    for (const CPoint* p : *fm->CutContour) {
      values.push_back(p->X);
      values.push_back(p->Y);
    }
    values.push_back(fm->PrintLamps ? fm->PrintLamps->Count() : -1);
    return values;
  };
  const std::vector<double> before = snapshot();
  const bool modified = fm->Modified;
  fm->cxCBNullPointMontage.SetText("C");
  fm->cxCBPrintXYPointLamp.SetChecked(true);
  fm->dxBPrintImageMontageClick();
  fm->dxBPrinterClientClick();
  fm->dxBPrintClick();
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(fm->Modified, modified);
}

TEST_F(PrintingTab, InstallersSheetShowsItsOptionsAndListsTheCorners) {
  fm->cxCBPrintXYPointLamp.SetChecked(true);
  EXPECT_TRUE(fm->dxBPrintImageMontage.Down());
  EXPECT_EQ(fm->PrintMode, 6);
  EXPECT_TRUE(fm->cxCBNullPointMontage.Visible());
  EXPECT_TRUE(Shown("Для монтажников"));
  EXPECT_TRUE(Shown("Профиль для монтажа:"));
  for (const CPoint* p : *fm->CutContour) EXPECT_NE(services.LastPicture.FindText(p->Name), nullptr) << p->Name;
  fm->dxBPrinterClientClick();
  EXPECT_FALSE(fm->cxCBNullPointMontage.Visible());
  EXPECT_EQ(fm->PrintMode, 0);
}

TEST_F(PrintingTab, PrintsEveryPageOfThePrintersLayout) {
  fm->dxBPrinterClientClick();
  fm->dxBPrintClick();
  ASSERT_EQ(services.PrintedPages.size(), 1u);
  EXPECT_EQ(services.PrintedPages[0].PixelsPerInch(), 600);
  EXPECT_NE(services.PrintedPages[0].FindText("Иванов И. И."), nullptr);
  EXPECT_NE(std::find(services.Log.begin(), services.Log.end(), "Print|Документ Velarix|1"), services.Log.end());
  // Into a PDF file, the sheet is named by the order and the sheet, beside the order.
  ASSERT_EQ(services.PrintRequests.size(), 1u);
  const std::string pdf = services.PrintRequests[0].FileName;
  EXPECT_EQ(pdf.rfind(std::string(VELARIX_TEST_DATA_DIR) + "/storage/", 0), 0u) << pdf;
  EXPECT_NE(pdf.find("Иванов И. И. - Для клиента.pdf"), std::string::npos) << pdf;

  // Many lamps make a listing of several pages: all of them are printed,
  // each once, and the preview is back on its first page.
  auto group = std::make_unique<CLampArray>();
  for (int k = 0; k < 150; ++k) group->Add(std::make_unique<CLamp>(k + 1, 10.0 + k, 20.0 + k));
  fm->Lamps->Add(std::move(group));
  fm->cxCBPrintXYPointLamp.SetChecked(true);
  ASSERT_GT(fm->ClientPageCount, 1);
  fm->cxBNextClick();
  EXPECT_EQ(fm->ClientPage, 1);
  EXPECT_TRUE(fm->cxBPrev.Enabled());
  services.PrintedPages.clear();
  fm->dxBPrintClick();
  int lamps = 0;
  for (const vx::RecordingCanvas& page : services.PrintedPages)
    for (const std::string& t : page.Texts()) lamps += t.rfind("Светильник №", 0) == 0;
  EXPECT_GE(services.PrintedPages.size(), 2u);
  EXPECT_EQ(lamps, 150 + 2);
  EXPECT_EQ(fm->ClientPage, 0);
}

TEST_F(PrintingTab, PagesAreLaidOutForThePrintersPageNotThePreviews) {
  auto group = std::make_unique<CLampArray>();
  for (int k = 0; k < 100; ++k) group->Add(std::make_unique<CLamp>(k + 1, 10.0 + k, 20.0 + k));
  fm->Lamps->Add(std::move(group));
  fm->cxCBPrintXYPointLamp.SetChecked(true);
  const int preview = fm->ClientPageCount;
  // A printer whose printable area starts 5 cm in holds fewer rows a page.
  services.PrinterOffsetY = 1181;
  fm->dxBPrintClick();
  EXPECT_GT(static_cast<int>(services.PrintedPages.size()), preview);
  int lamps = 0;
  for (const vx::RecordingCanvas& page : services.PrintedPages)
    for (const std::string& t : page.Texts()) lamps += t.rfind("Светильник №", 0) == 0;
  EXPECT_EQ(lamps, 102);
  const std::string last = std::to_string(services.PrintedPages.size());
  EXPECT_NE(services.PrintedPages.back().FindText(last + " из " + last), nullptr);
}

// The preview shows as many pages as the printer prints, whatever the
// printer's resolution: both are laid out alike.
TEST_F(PrintingTab, ThePreviewCountsThePagesThePrinterPrints) {
  // Notes that leave the listing little room on each page.
  fm->OptionProizLines.assign(40, "Принял ______");
  for (vx::Button* variant : {&fm->dxBBPrintXYVar1, &fm->dxBBPrintXYVar2}) {
    for (int ppi : {300, 600, 700, 1000, 1200}) {
      services.PrinterPpi = ppi;
      fm->cxPageControl1.SetActivePageIndex(kPrintingPage);
      variant->Click();
      fm->dxBPrinterIspolnKord.Click();
      fm->cxCBBaseDiagon.SetChecked(false);
      for (int i = 0; i < static_cast<int>(fm->cxCLBPointDiag.Items().size()); ++i) fm->cxCLBPointDiag.SetChecked(i, true);
      const int shown = fm->ProizvPageCount;
      ASSERT_GT(shown, 1);
      services.PrintedPages.clear();
      fm->dxBPrintClick();
      EXPECT_EQ(static_cast<int>(services.PrintedPages.size()), shown) << ppi;
      // Each page printed where the preview shows it.
      fm->cxBNextClick();
      EXPECT_EQ(fm->ProizvPage, 1);
    }
  }
}

TEST_F(PrintingTab, CancelledDialogAndMissingPrinter) {
  fm->PrintDialog = true;
  fm->CountPrintClient = 3;
  fm->dxBPrinterClientClick();
  services.PrintDialogAnswers = {std::nullopt};
  fm->dxBPrintClick();
  EXPECT_TRUE(services.PrintedPages.empty());
  EXPECT_EQ(fm->CountPrintClient, 3);

  services.PrintDialogAnswers = {2};
  fm->dxBPrintClick();
  EXPECT_EQ(fm->CountPrintClient, 2);
  EXPECT_EQ(fm->CountPrintProizv, 2);

  services.PrinterFails = true;
  fm->dxBPrintClick();
  ASSERT_FALSE(services.Messages.empty());
  EXPECT_EQ(services.Messages.back().Text, "Принтер не подключен или не доступен для приложения!");
  EXPECT_EQ(services.Messages.back().Flags, vx::kMbOk | vx::kMbIconStop);
}

TEST_F(PrintingTab, APrinterPageOfNoSizeIsReportedNotPrintedPageByPage) {
  fm->cxCBPrintXYPointLamp.SetChecked(true);
  for (bool installers : {false, true}) {
    if (installers) fm->dxBPrintImageMontageClick();
    else fm->dxBPrinterClientClick();
    services.Messages.clear();
    services.PrintedPages.clear();
    services.PrinterPpi = 0;
    fm->dxBPrintClick();
    EXPECT_LE(services.PrintedPages.size(), 1u);
    ASSERT_EQ(services.Messages.size(), 1u);
    EXPECT_EQ(services.Messages.back().Text, "Принтер не подключен или не доступен для приложения!");
    services.PrinterPpi = 600;
  }
}

TEST_F(PrintingTab, PagingStaysWithinTheSheet) {
  fm->dxBPrinterClientClick();
  EXPECT_FALSE(fm->cxBNext.Enabled());
  fm->cxBNextClick();
  EXPECT_EQ(fm->ClientPage, 0);
  fm->cxBPrevClick();
  EXPECT_EQ(fm->ClientPage, 0);
}

// The drawing goes to the clipboard with its longer side 20 cm at 96 pixels
// per inch and 0.5 cm around; without a contour nothing is copied.
TEST_F(PrintingTab, TheDrawingIsCopiedToTheClipboard) {
  const struct {
    double width;
    double height;
    int pictureWidth;
    int pictureHeight;
  } cases[] = {{600, 300, 791, 413}, {400, 400, 791, 791}, {300, 600, 413, 791}};
  for (const auto& c : cases) {
    auto room = std::make_unique<CPointArray>();
    for (auto [x, y] : {std::pair{0.0, 0.0}, {c.width, 0.0}, {c.width, c.height}, {0.0, c.height}})
      room->AddXY(x, y, false);
    fm->CutContour = std::move(room);
    services.Clipboard.clear();
    fm->dxBCopyInClipboard.Click();
    ASSERT_EQ(services.Clipboard.size(), 1u);
    EXPECT_EQ(services.Clipboard[0].Width, c.pictureWidth);
    EXPECT_EQ(services.Clipboard[0].Height, c.pictureHeight);
    EXPECT_GE(services.LastPicture.Count(vx::CanvasOpKind::Polygon), 1);
  }
  fm->CutContour.reset();
  services.Clipboard.clear();
  fm->dxBCopyInClipboard.Click();
  EXPECT_TRUE(services.Clipboard.empty());
}

// The client template: Cancel keeps everything, OK stores the memo's lines
// (empty ones too) in the user settings at once and the sheet prints them.
TEST_F(PrintingTab, TheClientTemplateIsEditedInItsDialog) {
  const std::filesystem::path settings = root_ / "state" / "velarix" / "CurrSettings.ini";
  fm->OptionClientLines = {"Мастер"};
  std::vector<std::string> typed;
  services.WhileModal = [&](vx::Form& form) {
    auto& dialog = dynamic_cast<TfmOptionProiz&>(form);
    EXPECT_EQ(dialog.MOptionInfa.Lines(), std::vector<std::string>{"Мастер"});
    EXPECT_EQ(dialog.Caption(), "Дополнительная информация для печатной формы");
    dialog.MOptionInfa.SetLines(typed);
  };
  typed = {"ничего"};
  services.ModalAnswers = {vx::kIdCancel};
  fm->dxBLBShablonClient.Click();
  EXPECT_EQ(fm->OptionClientLines, std::vector<std::string>{"Мастер"});
  EXPECT_FALSE(std::filesystem::exists(settings));

  typed = {};
  services.ModalAnswers = {vx::kIdOk};
  fm->dxBLBShablonClient.Click();
  EXPECT_TRUE(fm->OptionClientLines.empty());
  EXPECT_EQ(vx::IniFile(settings).ReadInteger("OptionClient", "CountLines", -1), 0);

  // Trailing empty lines count and push the printed lines up.
  fm->dxBPrinterClientClick();
  int previous = 0;
  for (std::vector<std::string> lines : {std::vector<std::string>{"Подпись"}, {"Подпись", "", ""}}) {
    fm->OptionClientLines = {"Мастер"};
    typed = lines;
    services.ModalAnswers = {vx::kIdOk};
    fm->dxBLBShablonClient.Click();
    EXPECT_EQ(fm->OptionClientLines, lines);
    EXPECT_EQ(vx::IniFile(settings).ReadInteger("OptionClient", "CountLines", -1), static_cast<int>(lines.size()));
    const vx::CanvasOp* signature = services.LastPicture.FindText("Подпись");
    ASSERT_NE(signature, nullptr);
    if (previous) {
      EXPECT_LT(signature->Points[0].Y, previous);
    }
    previous = signature->Points[0].Y;
  }
}

}  // namespace

TEST_F(PrintingTab, SettingsChangedInTheDialogShowOnTheSheetAtOnce) {
  fm->dxRibbon1.SetActiveTabIndex(kPrintingPage);
  ASSERT_EQ(fm->cxPageControl1.ActivePageIndex(), kPrintingPage);
  ASSERT_FALSE(Shown("Заказ-наряд"));
  TfmOptions& o = *fm->fmOptions;
  o.OnShow = [&o] {
    o.FormShow();
    o.cxTENameBlankPrintClient.SetText("Заказ-наряд");
  };
  services.ModalAnswers.push_back(vx::kIdOk);
  fm->dxBarButton8Click();
  EXPECT_TRUE(Shown("Заказ-наряд"));
}

TEST_F(PrintingTab, TheOptimiseButtonRedrawsOnlyASheetOnScreen) {
  fm->dxBBOptimizeRaskroy.Click();  // order tab: the sheet is not drawn
  EXPECT_TRUE(services.LastPicture.Texts().empty());
  fm->dxRibbon1.SetActiveTabIndex(kPrintingPage);
  services.LastPicture = vx::RecordingCanvas();
  const bool down = fm->dxBBOptimizeRaskroy.Down();
  fm->dxBBOptimizeRaskroy.Click();
  EXPECT_NE(fm->dxBBOptimizeRaskroy.Down(), down);
  EXPECT_TRUE(Shown("Площадь:"));
}

namespace {

struct WorkshopCase {
  int kind;
  vx::Button TfmMain::*button;
  const char* title;
};

// A material of a narrow roll, so that the film is laid in several panels.
void ChooseMaterial(TfmMain& fm) {
  CMaterial m;
  m.ID = "G-150";
  m.Name = "Глянец";
  m.Width = 150;
  fm.CurMaterial = m;
  fm.dxBEKoefRasX.SetText("0.07");
  fm.dxBEKoefRasY.SetText("0.07");
}

const std::vector<WorkshopCase>& WorkshopCases() {
  static const std::vector<WorkshopCase> cases = {
      {1, &TfmMain::dxBPrinterIspoln, "Раскрой"},
      {2, &TfmMain::dxBPrinterIspolnPolotna, "Раскрой по полотнам"},
      {3, &TfmMain::dxBPrinterIspolnKord, "Единый раскрой"},
      {4, &TfmMain::dxBPrinterIspolnTableKoord, "Заказчик:"},
      {5, &TfmMain::dxBBPrintZakazProizv, "Рисунок"},
  };
  return cases;
}

// The layout's geometry as the sheets could change it.
std::vector<double> LayoutSnapshot(const TfmMain& fm) {
  std::vector<double> v;
  const auto contour = [&](const CPointArray& c) {
    for (const CPoint* p : c) v.insert(v.end(), {p->X, p->Y});
    if (c.Holes)
      for (const CPointArray* h : *c.Holes)
        for (const CPoint* p : *h) v.insert(v.end(), {p->X, p->Y});
  };
  const auto lists = [&](const CFloatPointArrayArray* a) {
    v.push_back(a ? a->Count() : -1);
    if (a)
      for (const CFloatPointArray* c : *a)
        for (const CFloatPoint* p : *c) v.insert(v.end(), {p->X, p->Y, p->HoleStart ? 1.0 : 0.0});
  };
  contour(*fm.CutContour);
  lists(fm.Panels.get());
  lists(fm.CutPointRows.get());
  lists(fm.UserSeamLines.get());
  v.push_back(fm.UserPanels ? fm.UserPanels->Count() : -1);
  if (fm.UserPanels)
    for (const CUserPolotno* piece : *fm.UserPanels) lists(&piece->Contours);
  v.push_back(fm.TextureAreas ? fm.TextureAreas->Count() : -1);
  v.push_back(fm.FirmPaidArea);
  return v;
}

TEST_F(PrintingTab, HiddenWorkshopButtonsSelectTheirSheetsAndLeaveTheDocumentAsItWas) {
  ChooseMaterial(*fm);
  fm->cxPageControl1.SetActivePageIndex(kPrintingPage);
  const auto snapshot = [&] { return LayoutSnapshot(*fm); };
  const bool modified = fm->Modified;
  for (const WorkshopCase& c : WorkshopCases()) {
    vx::Button& button = (*fm).*c.button;
    EXPECT_FALSE(button.Visible()) << "no command shows the workshop sheets";
    button.Click();
    // The sheet laid the film out again; paging and printing keep that layout.
    const std::vector<double> before = snapshot();
    EXPECT_TRUE(button.Down()) << c.kind;
    EXPECT_FALSE(fm->dxBPrinterClient.Down());
    EXPECT_EQ(fm->PrintMode, c.kind);
    EXPECT_EQ(fm->PCPrinterMode.ActivePageIndex(), 1);
    EXPECT_EQ(fm->ProizvPage, 0);
    EXPECT_TRUE(Shown(c.title)) << c.title;
    EXPECT_TRUE(Shown("Петров")) << "the dealer as the customer";
    EXPECT_EQ(fm->LNumPage.Caption(), "Количество листов: 1/" + std::to_string(fm->ProizvPageCount));
    // Every page, forth and back, and printed.
    for (int p = 1; p < fm->ProizvPageCount; ++p) {
      EXPECT_TRUE(fm->cxBNext.Enabled());
      fm->cxBNextClick();
      EXPECT_EQ(fm->ProizvPage, p);
      EXPECT_EQ(snapshot(), before) << "kind " << c.kind << " page " << p;
    }
    EXPECT_FALSE(fm->cxBNext.Enabled());
    fm->cxBNextClick();
    EXPECT_EQ(fm->ProizvPage, fm->ProizvPageCount - 1);
    while (fm->ProizvPage > 0) fm->cxBPrevClick();
    EXPECT_FALSE(fm->cxBPrev.Enabled());
    services.PrintedPages.clear();
    fm->dxBPrintClick();
    ASSERT_GE(services.PrintedPages.size(), 1u) << c.kind;
    EXPECT_NE(services.PrintedPages[0].FindText(c.title), nullptr) << c.kind;
    EXPECT_TRUE(button.Down()) << "the sheet shown again after printing";
    EXPECT_EQ(snapshot(), before) << "kind " << c.kind;
  }
  EXPECT_EQ(fm->Modified, modified) << "a layout laid again for a sheet is no edit";
  // The coordinate table wants a material to list the film by.
  fm->CurMaterial.reset();
  fm->dxBPrinterIspolnTableKoord.Click();
  EXPECT_TRUE(fm->dxBPrinterClient.Down());
  ASSERT_FALSE(services.Messages.empty());
  EXPECT_EQ(services.Messages.back().Text.rfind("Не возможно сформировать документ на печать для производства,", 0), 0u);
  ChooseMaterial(*fm);
  fm->dxBBPrintZakazProizv.Click();
  // Entering the printing tab again shows the sheet last chosen.
  fm->ShowPrintModeSheet();
  EXPECT_TRUE(fm->dxBBPrintZakazProizv.Down());
}

// A chosen material whose film cannot be laid out: the sheets that cut by
// the layout say so once, turn to the cutting tab and draw and print
// nothing; the drawing sheet goes on with the last layout. Without a
// material every sheet uses the last layout as it is.
TEST_F(PrintingTab, AFailedLayoutIsReportedNeverDrawnOrPrinted) {
  const std::string refused = "Не возможно сформировать документ на печать для производстава,";
  const auto refusals = [&] {
    int n = 0;
    for (const auto& m : services.Messages) n += m.Text.rfind(refused, 0) == 0;
    return n;
  };
  ChooseMaterial(*fm);
  fm->CurMaterial->Width = 0;
  const bool modified = fm->Modified;
  for (const WorkshopCase& c : WorkshopCases()) {
    SCOPED_TRACE(c.kind);
    fm->dxRibbon1.SetActiveTabIndex(kOrderPage);
    fm->cxPageControl1.SetActivePageIndex(kPrintingPage);
    services.Messages.clear();
    services.LastPicture = vx::RecordingCanvas();
    ((*fm).*c.button).Click();
    const bool cuts = c.kind != 5;
    EXPECT_EQ(refusals(), cuts ? 1 : 0);
    EXPECT_EQ(Shown(c.title), !cuts);
    EXPECT_EQ(fm->dxRibbon1.ActiveTabIndex() == kCuttingPage, cuts);
    if (!cuts) continue;
    ASSERT_EQ(services.Messages.size(), 1u);
    EXPECT_EQ(services.Messages[0].Caption, "Предупреждение");
    EXPECT_EQ(services.Messages[0].Flags, vx::kMbOk | vx::kMbIconExclamation);
    EXPECT_FALSE(fm->cxBNext.Enabled());
    fm->dxBPrintClick();
    EXPECT_EQ(refusals(), 2) << "printing says it again";
    EXPECT_TRUE(services.PrintRequests.empty()) << "no printer is asked for";
    EXPECT_TRUE(services.PrintedPages.empty());
  }
  EXPECT_EQ(fm->Modified, modified);

  fm->CurMaterial.reset();
  fm->dxRibbon1.SetActiveTabIndex(kOrderPage);
  fm->cxPageControl1.SetActivePageIndex(kPrintingPage);
  const std::vector<double> before = LayoutSnapshot(*fm);
  services.Messages.clear();
  fm->dxBPrinterIspoln.Click();
  EXPECT_TRUE(Shown("Раскрой"));
  fm->dxBPrintClick();
  EXPECT_EQ(services.PrintedPages.size(), static_cast<std::size_t>(fm->ProizvPageCount));
  EXPECT_TRUE(services.Messages.empty());
  EXPECT_EQ(LayoutSnapshot(*fm), before) << "the last layout, as it was";
}

// With the firm switch on, the drawing and per-panel sheets are the firm's,
// on screen, on every page and printed; the document stays as it was.
TEST_F(PrintingTab, FirmEditionShowsTheFirmsSheetsAndLeavesTheDocumentAsItWas) {
  fm.reset();
  fm = CreateApplicationForms(services, StartFolders(root_), {}, EditionSwitches{false, true});
  ASSERT_TRUE(fm->OpenCeilingFile(std::string(VELARIX_TEST_DATA_DIR) + "/storage/full.vx"));
  ChooseMaterial(*fm);
  fm->TECompany.SetText("ООО Север");
  fm->RBGarpun2.SetChecked(true);
  fm->cxPageControl1.SetActivePageIndex(kPrintingPage);
  const bool modified = fm->Modified;
  const struct {
    vx::Button TfmMain::*button;
    const char* title;
  } cases[] = {{&TfmMain::dxBBPrintZakazProizv, "Рисунок"}, {&TfmMain::dxBPrinterIspolnPolotna, "Раскрой по полотнам"}};
  for (const auto& c : cases) {
    ((*fm).*c.button).Click();
    const std::vector<double> before = LayoutSnapshot(*fm);
    for (int p = 0; p < fm->ProizvPageCount; ++p) {
      if (p > 0) fm->cxBNextClick();
      const vx::CanvasOp* title = services.LastPicture.FindText(c.title);
      ASSERT_NE(title, nullptr) << c.title << " page " << p;
      EXPECT_EQ(title->Font.Size, 22) << "the firm's title, not the producer's";
      EXPECT_TRUE(Shown("Заказ от:ООО Север")) << c.title;
      EXPECT_FALSE(Shown("Телефон:")) << "no producer lines";
      EXPECT_EQ(LayoutSnapshot(*fm), before) << c.title << " page " << p;
    }
    services.LastPicture = vx::RecordingCanvas();
    fm->cxBPrevClick();
    if (fm->ProizvPageCount == 1) ((*fm).*c.button).Click();
    EXPECT_TRUE(Shown("Невидимый")) << "the harpoon of the firm's panel on " << c.title;
    services.PrintedPages.clear();
    fm->dxBPrintClick();
    ASSERT_GE(services.PrintedPages.size(), 1u);
    EXPECT_NE(services.PrintedPages[0].FindText("Заказ от:ООО Север"), nullptr) << c.title;
    EXPECT_EQ(LayoutSnapshot(*fm), before) << c.title;
  }
  EXPECT_FALSE(Shown("Профиль по периметру:")) << "no profile row on the firm's drawing sheet";
  EXPECT_EQ(fm->Modified, modified);
}

// The single-layout sheet draws the panels where they lie on the ceiling,
// yet counts the film as the client sheet does: the several materials'
// areas, the film's totals and the firm's paid area, and the firm's sheet
// prints the client's area rows.
TEST_F(PrintingTab, SingleLayoutSheetCountsTheFilmAsTheClientSheetDoes) {
  for (bool firm : {false, true}) {
    SCOPED_TRACE(firm ? "firm" : "plain");
    fm.reset();
    fm = CreateApplicationForms(services, StartFolders(root_), {}, EditionSwitches{false, firm});
    ASSERT_TRUE(fm->OpenCeilingFile(std::string(VELARIX_TEST_DATA_DIR) + "/storage/full.vx"));
    ChooseMaterial(*fm);
    fm->cxPageControl1.SetActivePageIndex(kPrintingPage);
    const auto areaRows = [&] {
      std::vector<std::string> rows;
      for (const std::string& t : services.LastPicture.Texts())
        if (t.rfind("Фактура: ", 0) == 0) rows.push_back(t);
      return rows;
    };
    fm->dxBPrinterClientClick();
    const std::vector<std::string> clientRows = areaRows();
    const auto client = fm->MakeSheetDocument(false);
    fm->dxBPrinterIspolnKord.Click();
    ASSERT_TRUE(fm->dxBPrinterIspolnKord.Down());
    const auto sheet = fm->MakeSheetDocument(false);

    ASSERT_FALSE(clientRows.empty());
    ASSERT_FALSE(client->TextureAreas.empty());
    EXPECT_GT(client->FilmArea, 0);
    EXPECT_NEAR(sheet->FilmArea, client->FilmArea, 1e-6);
    EXPECT_NEAR(sheet->FilmLength, client->FilmLength, 1e-9);
    EXPECT_EQ(sheet->Firm.PaidArea, client->Firm.PaidArea);
    ASSERT_EQ(sheet->TextureAreas.size(), client->TextureAreas.size());
    for (std::size_t i = 0; i < client->TextureAreas.size(); ++i) {
      const CIndexMultiFacture& a = client->TextureAreas[i];
      const CIndexMultiFacture& b = sheet->TextureAreas[i];
      EXPECT_EQ(b.MaterialIndex, a.MaterialIndex) << i;
      EXPECT_NEAR(b.FilmArea, a.FilmArea, 1e-6) << i;
      EXPECT_NEAR(b.Area, a.Area, 1e-6) << i;
      EXPECT_NEAR(b.AreaStretched, a.AreaStretched, 1e-6) << i;
    }
    if (firm) {
      EXPECT_EQ(areaRows(), clientRows);
    }
  }
}

// "Сохранить рисунок" writes the whole drawing as the clipboard gets it, a
// JPEG of the room's shape, never a corner of a sheet; a cancelled dialog
// writes nothing, a failed write and a missing drawing are reported.
TEST_F(PrintingTab, TheWholeDrawingIsSavedAsAPicture) {
  auto room = std::make_unique<CPointArray>();
  for (auto [x, y] : {std::pair{0.0, 0.0}, {600.0, 0.0}, {600.0, 300.0}, {0.0, 300.0}}) room->AddXY(x, y, false);
  fm->CutContour = std::move(room);
  const std::filesystem::path out = root_ / "pictures";
  std::filesystem::create_directories(out);
  const std::filesystem::path file = out / "Заказ.jpg";
  services.Messages.clear();
  services.DialogAnswers.push_back(file.string());
  fm->dxBarLargeButton4.Click();
  ASSERT_EQ(services.FileDialogs.size(), 1u);
  EXPECT_EQ(services.FileDialogs[0].Filter, "JPEG|*.jpg");
  EXPECT_TRUE(services.Messages.empty());
  std::string bytes;
  ASSERT_TRUE(vx::ReadFileBytes(file, bytes));
  const DecodedJpeg picture = DecodeJpeg(bytes);
  // 20 cm by 10 cm at 96 pixels per inch, 0.5 cm around: the whole room,
  // as the clipboard gets it.
  EXPECT_EQ(picture.Width, 791);
  EXPECT_EQ(picture.Height, 413);
  const vx::RecordingCanvas drawn = services.LastPicture;
  fm->dxBCopyInClipboard.Click();
  ASSERT_EQ(services.Clipboard.size(), 1u);
  EXPECT_EQ(services.Clipboard[0].Width, picture.Width);
  EXPECT_EQ(services.Clipboard[0].Height, picture.Height);
  // The contour spans the picture, its labels within the margins.
  int left = picture.Width, right = 0, top = picture.Height, bottom = 0;
  for (const vx::CanvasOp& op : drawn.Ops)
    if (op.Kind == vx::CanvasOpKind::Polygon || op.Kind == vx::CanvasOpKind::PolygonWithHoles)
      for (const vx::PixelPoint& p : op.Points) {
        left = std::min(left, p.X);
        right = std::max(right, p.X);
        top = std::min(top, p.Y);
        bottom = std::max(bottom, p.Y);
      }
  EXPECT_GE(left, 18);
  EXPECT_LT(left, 60);
  EXPECT_GT(right, picture.Width - 60);
  EXPECT_LE(right, picture.Width - 18);
  EXPECT_GE(top, 18);
  EXPECT_LT(top, 60);
  EXPECT_GT(bottom, picture.Height - 60);
  EXPECT_LE(bottom, picture.Height - 18);

  // Cancelled: nothing written.
  std::filesystem::remove(file);
  services.DialogAnswers.push_back(std::nullopt);
  fm->dxBarLargeButton4.Click();
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_TRUE(services.Messages.empty());

  // A folder in the file's place: reported by name, the folder left alone.
  std::filesystem::create_directories(file);
  services.DialogAnswers.push_back(file.string());
  fm->dxBarLargeButton4.Click();
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_EQ(services.Messages[0].Text.rfind("Не удалось записать файл!\n" + file.string(), 0), 0u)
      << services.Messages[0].Text;
  EXPECT_TRUE(std::filesystem::is_directory(file));

  // No drawing: said before any file is asked for.
  fm->CutContour.reset();
  const std::size_t dialogs = services.FileDialogs.size();
  fm->dxBarLargeButton4.Click();
  ASSERT_EQ(services.Messages.size(), 2u);
  EXPECT_EQ(services.Messages[1].Text, "Рисунок не сохранен: чертеж не построен!");
  EXPECT_EQ(services.FileDialogs.size(), dialogs);
}

TEST_F(PrintingTab, AWorkshopPageTheSheetNoLongerHasFallsBackToTheFirst) {
  ChooseMaterial(*fm);
  fm->cxPageControl1.SetActivePageIndex(kPrintingPage);
  fm->dxBPrinterIspolnKord.Click();
  ASSERT_GT(fm->ProizvPageCount, 0);
  fm->ProizvPage = fm->ProizvPageCount + 3;
  fm->RedrawWorkshopSheet();
  EXPECT_EQ(fm->ProizvPage, 0);
  EXPECT_EQ(fm->LNumPage.Caption(), "Количество листов: 1/" + std::to_string(fm->ProizvPageCount));
  EXPECT_FALSE(fm->cxBPrev.Enabled());
}

TEST_F(PrintingTab, OnePageBoxAndThePrintSettingsLists) {
  ChooseMaterial(*fm);
  fm->cxPageControl1.SetActivePageIndex(kPrintingPage);
  fm->dxBPrinterIspoln.Click();
  EXPECT_TRUE(fm->CBOnePage.Visible());
  if (fm->CBOnePage.Enabled()) {
    EXPECT_EQ(fm->ProizvPageCount, fm->CBOnePage.Checked() ? 1 : 2);
    const int count = fm->ProizvPageCount;
    fm->CBOnePage.SetChecked(!fm->CBOnePage.Checked());
    EXPECT_NE(fm->ProizvPageCount, count);
    EXPECT_EQ(fm->OnePage, fm->CBOnePage.Checked());
  }

  // The single layout offers the contour's corners; a checked corner's
  // diagonals are listed, and clearing the list draws the sheet once.
  fm->dxBPrinterIspolnKord.Click();
  ASSERT_EQ(fm->cxCLBPointDiag.Items().size(), static_cast<std::size_t>(fm->CutContour->Count()));
  EXPECT_EQ(fm->cxCLBPointDiag.Items()[0], fm->CutContour->GetPoint(0)->Name);
  EXPECT_FALSE(Shown("Диагонали:"));
  fm->cxCLBPointDiag.SetChecked(0, true);
  EXPECT_TRUE(Shown("Диагонали:"));
  fm->cxCLBPointDiag.SetChecked(1, true);
  const std::size_t paints = services.Log.size();
  fm->cxBClearDiagonClick();
  EXPECT_TRUE(fm->cxCLBPointDiag.CheckedItems().empty());
  EXPECT_FALSE(Shown("Диагонали:"));
  int painted = 0;
  for (std::size_t i = paints; i < services.Log.size(); ++i) painted += services.Log[i].rfind("Paint", 0) == 0;
  EXPECT_LE(painted, 1);

  // The per-panel sheet offers one item a panel; a ticked panel is noted.
  fm->dxBPrinterIspolnPolotna.Click();
  ASSERT_GE(fm->cxCLBRotatePolotna.Items().size(), 1u);
  EXPECT_EQ(fm->cxCLBRotatePolotna.Items()[0], "Полотно 1");
  EXPECT_FALSE(Shown("Полотно перевернуто на 180 градусов"));
  fm->cxCLBRotatePolotna.SetChecked(0, true);
  EXPECT_TRUE(Shown("Полотно перевернуто на 180 градусов"));
}

}  // namespace

#include "basedraw/mainfixture.h"
#include "firm/firmsheets.h"
#include "print/drawings.h"
#include "sheetfixtures.h"

namespace {

// A 400 x 300 room measured with both diagonals, its corners B and D cut:
// the contour's corners are A, B, C, D, E, F, where D is the base corner C,
// and B and D of the base are gone.
class CutCornersRoom : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    Rectangle();
    Enter("BD", "500");
    ASSERT_TRUE(fm->BaseBuilt);
    fm->dxRibbon1.SetActiveTabIndex(kFormsPage);
    // The second cut names the base corner D by its name after the first.
    for (const char* corner : {"B", "E"}) {
      fm->dxBCutPoint.Click();
      fm->dxENamePoint.SetText(corner);
      fm->dxEL1.SetText("50");
      fm->dxEL2.SetText("50");
      fm->cxBAddFig.Click();
    }
    ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
    ASSERT_EQ(fm->CutContour->Count(), 6);
  }

  // The diagonals the single-layout sheet lists, each as "name=length".
  std::multiset<std::string> ListedDiagonals(const print::SheetDocument& doc) {
    std::multiset<std::string> listed;
    for (const vx::RecordingCanvas& page : AllPages(&print::DrawSingleLayoutSheet, doc, 96)) {
      const vx::CanvasOp* name = nullptr;
      for (const vx::CanvasOp& op : page.Ops) {
        if (op.Kind != vx::CanvasOpKind::Text) continue;
        if (name && op.Text.starts_with("=")) listed.insert(name->Text + op.Text.substr(0, op.Text.find(';')));
        name = op.Font.Bold ? &op : nullptr;
      }
    }
    return listed;
  }
};

TEST_F(CutCornersRoom, MeasuredDiagonalsFindTheirCornersUnderTheirNewNames) {
  auto doc = fm->MakeSheetDocument(false, false);
  print::ToFilmSize(*doc);
  doc->Options.BaseDiagonals = true;
  // AC was measured between the base corners A and C, now A and D; BD lost
  // both its corners.
  EXPECT_EQ(ListedDiagonals(*doc), std::multiset<std::string>{"AD=500"});
  EXPECT_EQ(print::FirmDiagonalItems(*doc), std::vector<std::string>{"AD=500;"});
}

// A round hole's label names the form that made it, whatever holes stand
// before it: a circle of 8 corners (no round cut-out to the eye) and a
// rectangle, and after the first form is deleted.
using RoundHoles = MainWindowFixture;

TEST_F(RoundHoles, EachFindsTheFormThatMadeIt) {
  Rectangle();
  CircleCutOut("A", 8, 50, 30, 20);
  fm->dxBCutRectPM.Click();
  fm->dxENamePoint.SetText("A");
  for (auto [edit, value] : {std::pair{&fm->dxEL1, "20"}, {&fm->dxEL2, "200"}, {&fm->dxEL3, "200"},
                             {&fm->dxEA, "40"}, {&fm->dxEB, "40"}})
    edit->SetText(value);
  fm->cxBAddFig.Click();
  CircleCutOut("A", 24, 200, 60, 40);
  CircleCutOut("A", 16, 320, 150, 25);
  ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  ASSERT_EQ(fm->Figures->Count(), 4);
  const auto labels = [&] {
    auto doc = fm->MakeSheetDocument(false, false);
    vx::RecordingCanvas canvas(96);
    print::DrawCeilingForPrint(*doc, canvas, 0, 0, 700, 700, false, false, false);
    std::multiset<std::string> round;
    for (const std::string& t : canvas.Texts())
      if (t.starts_with("\u00d8")) round.insert(t);
    return round;
  };
  EXPECT_EQ(labels(), (std::multiset<std::string>{"\u00d880 A(l1=200; l2=60)", "\u00d850 A(l1=320; l2=150)"}));
  fm->cxListView1.SetItemIndex(0);
  fm->cxBDelFig.Click();
  ASSERT_EQ(fm->Figures->Count(), 3);
  EXPECT_EQ(labels(), (std::multiset<std::string>{"\u00d880 A(l1=200; l2=60)", "\u00d850 A(l1=320; l2=150)"}));
}

TEST_F(CutCornersRoom, ChosenCornersSkipTheSidesOfTheContourDrawn) {
  auto doc = fm->MakeSheetDocument(false, false);
  print::ToFilmSize(*doc);
  doc->Options.BaseDiagonals = false;
  doc->Options.DiagonalCorners = {"A"};
  // A's neighbours on the contour are B and F; C, D and E are across.
  std::set<std::string> names;
  for (const std::string& d : ListedDiagonals(*doc)) names.insert(d.substr(0, d.find('=')));
  EXPECT_EQ(names, (std::set<std::string>{"AC", "AD", "AE"}));
}

}  // namespace

namespace {

// Text measured as a screen or printer font is: a font's pixel size is its
// points at the device's resolution cut to whole pixels, so lines and
// letters are not in the same proportion to the page on every device.
class WholePixelFontCanvas : public vx::RecordingCanvas {
 public:
  using RecordingCanvas::RecordingCanvas;
  vx::PixelSize TextExtent(std::string_view text) override {
    const int px = Font.Size * PixelsPerInch() / 72;
    return {static_cast<int>(std::lround(static_cast<double>(text.size()) * px * 0.55)),
            static_cast<int>(std::lround(px * 1.17))};
  }
  vx::TextMetrics GetTextMetrics() override {
    const int px = Font.Size * PixelsPerInch() / 72;
    vx::TextMetrics m;
    m.Height = static_cast<int>(std::lround(px * 1.17));
    m.Ascent = static_cast<int>(std::lround(px * 0.93));
    m.Descent = m.Height - m.Ascent;
    m.AveCharWidth = static_cast<int>(std::lround(px * 0.55));
    return m;
  }
};

class WholePixelPrinter : public vx::PrintJob {
 public:
  explicit WholePixelPrinter(int ppi, int& pages) : ppi_(ppi), pages_(pages), canvas_(ppi) { pages_ = 1; }
  vx::Canvas& PageCanvas() override { return canvas_; }
  int PageWidth() const override { return print::A4Page(ppi_).Width; }
  int PageHeight() const override { return print::A4Page(ppi_).Height; }
  int OffsetX() const override { return 0; }
  int OffsetY() const override { return 0; }
  void NewPage() override { ++pages_; }
  bool Finish() override { return true; }

 private:
  int ppi_;
  int& pages_;
  WholePixelFontCanvas canvas_;
};

class WholePixelServices : public vx::ScriptedServices {
 public:
  int Printed = 0;
  vx::Picture PaintPicture(int width, int height, int ppi, const std::function<void(vx::Canvas&)>& paint) override {
    WholePixelFontCanvas canvas(ppi);
    paint(canvas);
    LastPicture = canvas;
    vx::Picture picture;
    picture.Width = width;
    picture.Height = height;
    picture.Pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0xFFFFFFFFu);
    return picture;
  }
  std::unique_ptr<vx::Canvas> MeasuringCanvas(int ppi) override { return std::make_unique<WholePixelFontCanvas>(ppi); }
  std::unique_ptr<vx::PrintJob> BeginPrint(vx::PrintRequest&) override {
    return std::make_unique<WholePixelPrinter>(PrinterPpi, Printed);
  }
};

// With such fonts the preview still counts the pages the printer prints.
TEST(PreviewAndPrinter, CountTheSamePagesWhateverTheirFonts) {
  const std::filesystem::path root = FreshTestFolder("vx_print_fonts_");
  WholePixelServices services;
  auto fm = CreateApplicationForms(services, StartFolders(root), {});
  ASSERT_TRUE(fm->OpenCeilingFile(std::string(VELARIX_TEST_DATA_DIR) + "/storage/full.vx"));
  auto group = std::make_unique<CLampArray>();
  for (int k = 0; k < 400; ++k) group->Add(std::make_unique<CLamp>(k + 1, 10.0 + k, 20.0 + k));
  fm->Lamps->Add(std::move(group));
  fm->cxCBPrintXYPointLamp.SetChecked(true);
  for (int ppi : {300, 600, 1200}) {
    services.PrinterPpi = ppi;
    fm->dxBPrintImageMontageClick();
    const int shown = fm->ClientPageCount;
    ASSERT_GT(shown, 1);
    fm->dxBPrintClick();
    EXPECT_EQ(services.Printed, shown) << ppi;
  }
  fm.reset();
  std::filesystem::remove_all(root);
}

}  // namespace

namespace {

// A client name of some 4,000 letters (8,000 bytes): more lines than a page
// holds under the sheet's header with the test canvas's wide letters.
std::string VeryLongName() {
  std::string name;
  while (name.size() < 8000) name += "Константинопольская-Преображенская ";
  return name;
}

}  // namespace

// A sheet whose header alone is longer than a page can not be laid out: its
// preview says so and why, and printing says the same, never blaming the
// printer and never sending a blank page.
TEST_F(PrintingTab, ASheetThatCanNotBeLaidOutSaysWhy) {
  fm->dxBEClient.SetText(VeryLongName());
  for (bool installers : {false, true}) {
    SCOPED_TRACE(installers ? "installers" : "client");
    services.LastPicture = vx::RecordingCanvas();
    if (installers) fm->dxBPrintImageMontageClick();
    else fm->dxBPrinterClientClick();
    EXPECT_EQ(fm->ClientPageCount, 1);
    const std::vector<std::string> texts = services.LastPicture.Texts();
    std::string shown;
    for (const std::string& t : texts) shown += t + " ";
    EXPECT_NE(shown.find("не помещается"), std::string::npos) << shown.substr(0, 300);
    services.Messages.clear();
    services.PrintedPages.clear();
    fm->dxBPrintClick();
    EXPECT_TRUE(services.PrintedPages.empty());
    ASSERT_EQ(services.Messages.size(), 1u);
    EXPECT_NE(services.Messages.back().Text.find("не помещается"), std::string::npos) << services.Messages.back().Text;
    EXPECT_EQ(services.Messages.back().Text.find("Принтер"), std::string::npos);
  }
}
