// The main window's side of the printed sheets: the copy of the document
// the sheets draw from, the preview with its paging, the sheet buttons and
// the print command.
#include <cmath>
#include <stdexcept>

#include "app/mainform.h"
#include "app/messagetables.h"
#include "cutting/layout.h"
#include "platform/numbers.h"
#include "print/scaledcanvas.h"
#include "print/sheetrows.h"
#include "print/sheets.h"

namespace {

using print::kPreviewPpi;

constexpr int kMessagePrinterMissing = 18;
constexpr int kMessageNoMaterialForWorkshop = 12;
constexpr int kMessageWorkshopLayoutFailed = 19;

// The drawing as measured: corners, lines, and the forms by their texts.
void CopyDrawing(TfmMain& form, print::SheetDocument& doc) {
  doc.BasePoints = std::make_unique<CPointArray>(*form.BasePoints);
  doc.Lines = print::CopyLines(*form.Lines);
  doc.CornerCount = form.CornerCount;
  // The contour keeps a base corner where it was measured; forms renamed it.
  if (form.Contour)
    for (const CPoint* b : *form.BasePoints) {
      std::string& name = doc.ContourNames[b->Name];
      for (const CPoint* v : *form.Contour)
        if (std::fabs(v->X - b->X) < 0.01 && std::fabs(v->Y - b->Y) < 0.01) name = v->Name;
    }
  for (const CFigure* f : *form.Figures)
    doc.Forms.push_back({f->GetDescription(*form.DopLineNames), f->Kind, f->Count, f->RoundPlace()});
}

// The layout just built for the sheets, taken over whole.
void CopyOwnLayout(TfmMain& form, cutting::CutLayout& layout, print::SheetDocument& doc) {
  doc.CutContour = std::move(layout.CutContour);
  doc.CutPoints = std::move(layout.CutPoints);
  doc.CutPointRows = std::move(layout.CutPointRows);
  doc.LayoutMarks = std::move(layout.LayoutMarks);
  doc.TextureContours = std::move(layout.TextureContours);
  if (layout.TextureAreas)
    for (const CIndexMultiFacture* e : *layout.TextureAreas) doc.TextureAreas.push_back(*e);
  doc.PrintLamps = cutting::LampsInLayoutFrame(*form.Lamps, layout);
  if (layout.Panels) doc.Panels = std::move(layout.Panels);
  doc.FilmArea = layout.FilmArea;
  doc.FilmLength = layout.FilmLength;
  doc.CutStretchX = layout.CutStretchX;
  doc.CutStretchY = layout.CutStretchY;
  doc.CuttingDone = true;
  doc.Firm.FilmMarks = std::move(layout.FirmFilmMarks);
  doc.Firm.WidthMarks = std::move(layout.FirmWidthMarks);
}

// The layout the document last built, copied as it stands.
void CopyLastLayout(TfmMain& form, print::SheetDocument& doc) {
  doc.CutContour = std::make_unique<CPointArray>(*form.CutContour);
  if (form.CutPoints) doc.CutPoints = std::make_unique<CPointArray>(*form.CutPoints);
  if (form.CutPointRows) doc.CutPointRows = CopyContours(*form.CutPointRows);
  if (form.LayoutMarks) doc.LayoutMarks = CopyContour(*form.LayoutMarks);
  if (form.TextureContours) doc.TextureContours = print::CopyPolygons(*form.TextureContours);
  if (form.TextureAreas)
    for (const CIndexMultiFacture* e : *form.TextureAreas) doc.TextureAreas.push_back(*e);
  // Without a material the lamps stand as the user placed them.
  const CLampArrayArray& lamps = form.CurMaterial && form.PrintLamps ? *form.PrintLamps : *form.Lamps;
  doc.PrintLamps = std::make_unique<CLampArrayArray>(lamps);
  if (form.Panels) doc.Panels = CopyContours(*form.Panels);
  doc.FilmArea = form.FilmArea;
  doc.FilmLength = form.FilmLength;
  doc.CutStretchX = form.CutStretchX;
  doc.CutStretchY = form.CutStretchY;
  doc.CuttingDone = form.CuttingDone;
  if (form.FirmFilmMarks) doc.Firm.FilmMarks = CopyContour(*form.FirmFilmMarks);
  if (form.FirmWidthMarks) doc.Firm.WidthMarks = CopyContours(*form.FirmWidthMarks);
}

// The user's own panels, the materials and the measures the sheets print.
void CopyMeasures(TfmMain& form, print::SheetDocument& doc) {
  if (form.UserPanels)
    for (const CUserPolotno* piece : *form.UserPanels) doc.UserPanels.push_back(CopyContours(piece->Contours));
  if (form.UserSeamLines) doc.UserSeamLines = CopyContours(*form.UserSeamLines);

  doc.Material = form.CurMaterial;
  for (const CMaterial* m : *form.MultiMaterials) doc.MultiMaterials.push_back(*m);
  doc.Area = form.Area;
  doc.FormCurveLength = form.FormCurveLength;
  doc.CutOutCurveLength = form.CutOutCurveLength;
  doc.BaseCurveLength = form.BaseCurveLength;
  doc.CurvePointCount = form.CurvePointCount;
}

void CopyOrderTexts(TfmMain& form, print::SheetDocument& doc) {
  print::OrderTexts& o = doc.Order;
  o.Number = form.dxBENumZakaz.Text();
  o.Date = form.dxDateZakaz.Text();
  o.Client = form.dxBEClient.Text();
  o.Address = form.dxBEAdress.Text();
  o.Phone = form.dxBETelClient.Text();
  o.Article = form.dxBEArt.Text();
  o.Harpoon = form.dxBCGarpun.Text();
  o.LastCorner = form.dxBEWord.Text();
  o.Radius1 = form.dxBR1ByEllipse.Text();
  o.Radius2 = form.dxBR2ByEllipse.Text();
  o.Comment = form.dxBECommentClient.Text();
  o.StretchX = form.dxBEKoefRasX.Text();
  o.StretchY = form.dxBEKoefRasY.Text();
  o.ProductionComment = form.dxBEComment.Text();
}

void CopyDealerAndProducer(TfmMain& form, print::SheetDocument& doc) {
  doc.Dealer.PrintName = form.cxTENamePrintDialer.Text();
  doc.Dealer.Address = form.cxTEAdressDialer.Text();
  doc.Dealer.Phone = form.cxTETelDialer.Text();
  doc.Dealer.ShowLogo = form.CBLogoDialer.Checked();
  doc.Dealer.Logo = form.cxILogoDialer.GetPicture();
  doc.DealerName = form.cxTENameDialer.Text();
  doc.Producer.PrintName = form.cxTENamePrintIspoln.Text();
  doc.Producer.Address = form.cxTEAdressIspoln.Text();
  doc.Producer.Phone = form.cxTETelIspoln.Text();
  doc.Producer.ShowLogo = form.cxILogoIspoln.Visible();
  doc.Producer.Logo = form.cxILogoIspoln.GetPicture();
  doc.ProducerLines = form.OptionProizLines;
  if (form.PrintError && form.LCalcError.Visible()) doc.ErrorCaption = form.LCalcError.Caption();
}

// The seam segment, its offsets, and the layout button that is down.
void CopySeamTexts(TfmMain& form, print::SheetDocument& doc) {
  print::SeamTexts& s = doc.Seam;
  s.Segment = form.dxBCLineRaskr.Text();
  s.P1Caption = form.dxBEOtstupP1.Caption();
  s.P1 = form.dxBEOtstupP1.Text();
  s.P2Caption = form.dxBEOtstupP2.Caption();
  s.P2 = form.dxBEOtstupP2.Text();
  s.Up = form.dxBEOtstupUp.Text();
  s.Down = form.dxBEOtstupDown.Text();
  const vx::Button* kinds[] = {&form.dxBTypeRaskroy1, &form.dxBTypeRaskroy2, &form.dxBTypeRaskroy3,
                               &form.dxBTypeRaskroy4, &form.dxBTypeRaskroy5, &form.dxBTypeRaskroy6};
  for (int i = 0; i < 6 && s.LayoutType == 0; ++i) {
    if (!kinds[i]->Down()) continue;
    s.LayoutType = i + 1;
    s.LayoutCaption = kinds[i]->Caption();
  }
}

void CopySheetSettings(TfmMain& form, print::SheetDocument& doc) {
  print::SheetSettings& st = doc.Settings;
  st.PrintClientName = form.PrintClientName;
  st.PrintBaseGraph = form.PrintBaseGraph;
  st.NotPayS = form.NotPayS;
  st.ProcPay = form.ProcPay;
  st.VisibleRealPlochad = form.VisibleRealPlochad;
  st.RoundPerimetr = form.RoundPerimetr;
  st.LenBaget = form.LenBaget;
  st.VisibleRealPerim = form.VisibleRealPerim;
  st.TypeCalcUsadca = form.TypeCalcUsadca;
  st.KoefType = form.KoefType;
  st.TypeLineVector = form.TypeLineVector;
  st.PositionXY = form.PositionXY;
  st.TypeRaskroy = form.TypeRaskroy;
  st.BrandEdition = form.BrandEdition;
  st.TypeSortXY = form.TypeSortXY;
}

void CopySheetOptions(TfmMain& form, print::SheetDocument& doc) {
  print::SheetOptions& op = doc.Options;
  op.WritePoint = form.dxBWritePoint.Down();
  op.ViewDiagon = form.dxBViewDiagon.Down();
  op.DrawLengthLine = form.dxBDrawLengthLinePrint.Down();
  op.Mirrored = form.dxBBInvert.Down();
  op.UserSeams = form.dxBBUserMF.Down();
  op.MultiTexture = form.dxBLBMultiFactura.Down();
  // The third variant, of the per-panel sheet, lists as the table elsewhere.
  op.TableListing = !form.dxBBPrintXYVar2.Down();
  op.Optimize = form.dxBBOptimizeRaskroy.Down();
  op.LenLineType = form.cxRGTypeLenLine.ItemIndex();
  op.OnePage = form.OnePage;
  op.BaseDiagonals = form.cxCBBaseDiagon.Checked();
  op.DiagonalCorners = form.cxCLBPointDiag.CheckedItems();
  op.TurnedPanels = form.cxCLBRotatePolotna.Checks();
  op.ListCoordinates = form.cxCBPrintXYPointLamp.Checked();
  op.ZeroCorner = form.cxCBNullPointMontage.Text().empty() ? "A" : form.cxCBNullPointMontage.Text();
}

// The firm edition's block; its paid area from the film of this copy, so
// it must come after the layout is copied.
void CopyFirmData(TfmMain& form, print::SheetDocument& doc) {
  print::FirmSheetData& firm = doc.Firm;
  firm.Edition = form.FirmEdition;
  firm.Image = form.FirmImage.GetPicture();
  firm.WebAddress = form.FirmWebAddress;
  firm.Version = form.FirmVersion;
  firm.Company = form.TECompany.Text();
  firm.Texture = form.CBFactura.Text();
  firm.Colour = form.CBColorFactura.Text();
  for (int code = 0; code < 4 && firm.Harpoon.empty(); ++code)
    if (form.HarpoonButton(code)->Checked()) firm.Harpoon = form.HarpoonButton(code)->Caption();
  // One paid area on every sheet, the firm's too, whichever tabs were
  // opened: from the film of this copy, in the layout's frame.
  doc.FramePaidArea = print::PaidArea(doc);
  firm.PaidArea = vx::RoundTo(doc.FramePaidArea * 0.0001, -2);
  if (form.LCalcError.Visible()) firm.CalcError = form.LCalcError.Caption();
  firm.PFax = form.FirmPFax;
  firm.PImage = form.FirmPImage;
  firm.WorkImg = form.FirmWorkImg;
  firm.ZakazOt = form.FirmZakazOt;
  firm.SumPay = form.FirmSumPay;
  firm.Usadka = form.FirmUsadka;
  firm.Diagonals = form.CBFirmDiagonali.Checked();
  firm.Coordinates = form.CBFirmKoord.Checked();
  if (form.FirmEdition) firm.FilmForms = form.FirmFilmFormTexts(doc.CutStretchX);
}

}  // namespace

std::unique_ptr<print::SheetDocument> TfmMain::MakeSheetDocument(bool installers, bool ownLayout) {
  auto doc = std::make_unique<print::SheetDocument>();
  doc->TooLong = MessageText(MessageTexts.get(), kMessageSheetTooLong);
  // An unfinished drawing has no area, perimeter or film to print, and no
  // layout is tried on it: its sheets say only that it is not built.
  if (!CutContour || !BaseBuilt) {
    doc->NotBuilt = MessageText(MessageTexts.get(), kMessageSheetNotBuilt);
    return doc;
  }
  CopyDrawing(*this, *doc);
  // A film layout of the sheets' own, from the document as it stands now.
  cutting::CutLayout layout;
  if (ownLayout && CanLayOutFilm()) layout = cutting::BuildLayout(*Contour, LevelLines.get(), CurrentLayoutParams());
  if (layout.Status == cutting::LayoutStatus::Done)
    CopyOwnLayout(*this, layout, *doc);
  else
    CopyLastLayout(*this, *doc);
  CopyMeasures(*this, *doc);
  CopyOrderTexts(*this, *doc);
  CopyDealerAndProducer(*this, *doc);
  CopySeamTexts(*this, *doc);
  CopySheetSettings(*this, *doc);
  CopySheetOptions(*this, *doc);
  CopyFirmData(*this, *doc);
  doc->TemplateLines = OptionClientLines;
  doc->Labels = static_cast<const PrintLabels&>(*this);
  doc->UnitMetr = UnitMetr;
  doc->UnitMetr2 = UnitMetr2;
  if (installers) print::PlaceZeroCorner(*doc);
  return doc;
}

namespace {

using SheetRenderer = int (*)(const print::SheetDocument&, vx::Canvas&, const print::PageGeometry&, int);

// The sheet's own renderer, or the not-built line for a drawing not built.
SheetRenderer RendererFor(const print::SheetDocument& doc, SheetRenderer sheet) {
  return doc.CutContour ? sheet : &print::DrawNotBuiltSheet;
}

print::PageGeometry JobPage(vx::PrintJob& job) {
  return print::LayoutPage(job.PageWidth(), job.PageHeight(), job.OffsetX(), job.OffsetY(),
                    job.PageCanvas().PixelsPerInch(), true);
}

// The preview is laid out as the printer's page is, at the layout's
// resolution, so that it shows the pages the printer prints.
print::PageGeometry PreviewPage() {
  const print::PageGeometry preview = print::A4Page(kPreviewPpi);
  return print::LayoutPage(preview.Width, preview.Height, 0, 0, kPreviewPpi, false);
}

// A sheet drawn at the layout's resolution onto a device canvas.
int RenderScaled(vx::Services& services, SheetRenderer render, const print::SheetDocument& doc, vx::Canvas& device,
                 const print::PageGeometry& page, int index) {
  const std::unique_ptr<vx::Canvas> measure = services.MeasuringCanvas(print::kLayoutPpi);
  print::ScaledCanvas canvas(device, *measure);
  return render(doc, canvas, page, index);
}

}  // namespace

void TfmMain::ShowPageState(int page, int count) {
  LNumPage.SetCaption(BlankCountPage + ": " + std::to_string(page + 1) + "/" + std::to_string(count));
  cxBNext.SetEnabled(page + 1 < count);
  cxBPrev.SetEnabled(page > 0);
}

namespace {

// Draws `page` into the preview picture; the page count.
int RenderPreview(vx::Services& services, vx::Image& image, const print::SheetDocument& doc, SheetRenderer render,
                  int page) {
  render = RendererFor(doc, render);
  const print::PageGeometry geometry = print::A4Page(kPreviewPpi);
  int count = 0;
  const auto paint = [&] {
    return services.PaintPicture(geometry.Width, geometry.Height, kPreviewPpi, [&](vx::Canvas& canvas) {
      count = RenderScaled(services, render, doc, canvas, PreviewPage(), page);
    });
  };
  vx::Picture picture = paint();
  // A blank page would leave the user guessing: the sheet says why it is none.
  if (count == 0) {
    render = &print::DrawTooLongSheet;
    picture = paint();
  }
  image.SetPicture(std::move(picture));
  return count;
}

// Whether an A4 page holds the sheet at all, whatever a printer's page.
bool FitsAPage(vx::Services& services, SheetRenderer render, const print::SheetDocument& doc) {
  const std::unique_ptr<vx::Canvas> measure = services.MeasuringCanvas(print::kLayoutPpi);
  return render(doc, *measure, PreviewPage(), -1) > 0;
}

}  // namespace

int TfmMain::DrawClientSheet(int page, vx::PrintJob* job) {
  const auto doc = MakeSheetDocument(false);
  if (job)
    return RenderScaled(services_, RendererFor(*doc, &print::DrawClientSheet), *doc, job->PageCanvas(), JobPage(*job),
                        page);
  const int count = RenderPreview(services_, SBNewImage, *doc, &print::DrawClientSheet, page);
  ClientPageCount = count;
  ShowPageState(page, count);
  return count;
}

int TfmMain::DrawInstallersSheet(int page, vx::PrintJob* job) {
  const auto doc = MakeSheetDocument(true);
  if (job)
    return RenderScaled(services_, RendererFor(*doc, &print::DrawInstallersSheet), *doc, job->PageCanvas(),
                        JobPage(*job), page);
  const int count = RenderPreview(services_, SBNewImage, *doc, &print::DrawInstallersSheet, page);
  ClientPageCount = count;
  ShowPageState(page, count);
  return count;
}

void TfmMain::ResetPrintSheetButtons() {
  PSettingPrint.SetVisible(false);
  cxBNext.SetEnabled(false);
  cxBPrev.SetEnabled(false);
  for (vx::Button* b : {&dxBPrinterClient, &dxBPrinterIspoln, &dxBPrinterIspolnPolotna, &dxBPrinterIspolnKord,
                        &dxBBPrintZakazProizv, &dxBPrintImageMontage, &dxBPrinterIspolnTableKoord})
    b->SetDown(false);
}

namespace {

// The options of a sheet show with it only: the zero corner with the
// installers' sheet (kind 6), the one-page box with the cutting sheet, the
// side labels with the single layout.
void ShowSheetOptions(TfmMain& form, int kind) {
  form.CBOnePage.SetVisible(kind == 1);
  form.cxRGTypeLenLine.SetVisible(kind == 3);
  form.LNullPointMontage.SetVisible(kind == 6);
  form.cxCBNullPointMontage.SetVisible(kind == 6);
  form.cxCBPrintXYPointLamp.SetVisible(kind == 6);
  const bool firmLayout = kind == 3 && form.FirmEdition;
  form.CBFirmDiagonali.SetVisible(firmLayout);
  form.CBFirmKoord.SetVisible(firmLayout);
  if (firmLayout) form.PSettingPrint.SetVisible(form.CBFirmDiagonali.Checked());
}

SheetRenderer WorkshopRenderer(int kind) {
  switch (kind) {
    case 1: return &print::DrawCuttingSheet;
    case 2: return &print::DrawPanelsSheet;
    case 3: return &print::DrawSingleLayoutSheet;
    case 4: return &print::DrawCoordinateTableSheet;
    default: return &print::DrawManufacturerDrawingSheet;
  }
}

// With a material chosen a workshop sheet lays the film out again first.
// The sheets that cut film by it refuse a layout that failed, rather than
// show or print the last one; the drawing sheets and the firm's single
// layout go on with the last. A rebuild is no edit: the document is not
// marked changed by it.
bool RebuildWorkshopLayout(TfmMain& form, int kind) {
  // Nothing to lay out on an unfinished drawing: its sheets stay empty.
  if (!form.CurMaterial || !form.BaseBuilt) return true;
  const bool built = form.BuildCuttingLayout();
  const bool cutsByLayout = kind != 5 && !(kind == 3 && form.FirmEdition);
  if (built || !cutsByLayout) return true;
  form.ShowMessage(kMessageWorkshopLayoutFailed, kCaptionWarning, vx::kMbOk | vx::kMbIconExclamation);
  form.dxRibbon1.SetActiveTabIndex(kCuttingPage);
  return false;
}

// The copy a workshop sheet draws, from the layout just rebuilt (or the
// last one): at film size, the drawing sheet excepted.
std::unique_ptr<print::SheetDocument> WorkshopDocument(TfmMain& form, int kind) {
  auto doc = form.MakeSheetDocument(false, false);
  if (doc->CutContour && kind != 5) print::ToFilmSize(*doc);
  return doc;
}

vx::Button* WorkshopButton(TfmMain& form, int kind) {
  switch (kind) {
    case 1: return &form.dxBPrinterIspoln;
    case 2: return &form.dxBPrinterIspolnPolotna;
    case 3: return &form.dxBPrinterIspolnKord;
    case 4: return &form.dxBPrinterIspolnTableKoord;
    case 5: return &form.dxBBPrintZakazProizv;
    default: return nullptr;
  }
}

}  // namespace

int TfmMain::WorkshopSheetDown() const {
  // In the order the preview tests them.
  if (dxBPrinterIspoln.Down()) return 1;
  if (dxBPrinterIspolnPolotna.Down()) return 2;
  if (dxBPrinterIspolnKord.Down()) return 3;
  if (dxBBPrintZakazProizv.Down()) return 5;
  if (dxBPrinterIspolnTableKoord.Down()) return 4;
  return 0;
}

int TfmMain::DrawWorkshopSheet(int kind, int page) {
  const print::PageGeometry geometry = print::A4Page(kPreviewPpi);
  if (!RebuildWorkshopLayout(*this, kind)) {
    // The page stays white and cannot be turned.
    SBProizNew.SetPicture(services_.PaintPicture(geometry.Width, geometry.Height, kPreviewPpi, [](vx::Canvas&) {}));
    ProizvPageCount = 0;
    cxBNext.SetEnabled(false);
    cxBPrev.SetEnabled(false);
    return -1;
  }
  const auto doc = WorkshopDocument(*this, kind);
  if (!doc->CutContour) {
    ProizvPageCount = RenderPreview(services_, SBProizNew, *doc, &print::DrawNotBuiltSheet, 0);
    ShowPageState(0, ProizvPageCount);
    return ProizvPageCount;
  }
  const SheetRenderer render = WorkshopRenderer(kind);

  // The lists of the print settings offer what the sheets can name.
  std::vector<std::string> corners;
  for (const CPoint* v : *doc->CutContour) corners.push_back(v->Name);
  cxCLBPointDiag.SetItems(std::move(corners));
  std::vector<std::string> panels;
  for (int i = 0; i < doc->Panels->Count(); ++i) panels.push_back("Полотно " + std::to_string(i + 1));
  cxCLBRotatePolotna.SetItems(std::move(panels));

  int count = 0;
  bool fits = false;
  const auto paint = [&](int shown) {
    return services_.PaintPicture(geometry.Width, geometry.Height, kPreviewPpi, [&](vx::Canvas& device) {
      const std::unique_ptr<vx::Canvas> measure = services_.MeasuringCanvas(print::kLayoutPpi);
      print::ScaledCanvas canvas(device, *measure);
      count = render(*doc, canvas, PreviewPage(), shown);
      if (kind == 1) fits = print::CuttingSheetFitsOnePage(*doc, canvas, PreviewPage());
    });
  };
  vx::Picture picture = paint(page);
  // A page the sheet no longer has: its first, from the same layout.
  if (count <= page && page > 0) {
    page = ProizvPage = 0;
    picture = paint(0);
  }
  if (count == 0) {
    picture = services_.PaintPicture(geometry.Width, geometry.Height, kPreviewPpi, [&](vx::Canvas& device) {
      const std::unique_ptr<vx::Canvas> measure = services_.MeasuringCanvas(print::kLayoutPpi);
      print::ScaledCanvas canvas(device, *measure);
      print::DrawTooLongSheet(*doc, canvas, PreviewPage(), 0);
    });
  }
  SBProizNew.SetPicture(std::move(picture));
  if (kind == 1) {
    UpdatingOnePage = true;
    CBOnePage.SetEnabled(fits);
    CBOnePage.SetChecked(fits && OnePage);
    UpdatingOnePage = false;
  }
  if (kind == 5 && page == 0) {
    // The drawing sheet writes the perimeters back, at room size.
    double perimeter = doc->CutContour->GetPerimeter();
    Perimeter = perimeter >= 0 ? perimeter : 0;
    CutOutPerimeter = vx::RoundTo(doc->CutContour->GetHolesPerimeter(), -2);
  }
  ProizvPageCount = count;
  ShowPageState(page, count);
  return count;
}

void TfmMain::ShowWorkshopSheet(int kind) {
  // Without a material there is no film to list.
  if (kind == 4 && !CurMaterial) {
    ShowMessage(kMessageNoMaterialForWorkshop, kCaptionWarning, vx::kMbOk | vx::kMbIconExclamation);
    dxBPrinterClientClick();
    return;
  }
  ResetPrintSheetButtons();
  ShowSheetOptions(*this, kind);
  WorkshopButton(*this, kind)->SetDown(true);
  ProizvPage = 0;
  DrawWorkshopSheet(kind, 0);
  PCPrinterMode.SetActivePageIndex(1);
  PrintMode = kind;
}

void TfmMain::RedrawWorkshopSheet() {
  const int kind = WorkshopSheetDown();
  if (kind == 0 || cxPageControl1.ActivePageIndex() != kPrintingPage) return;
  DrawWorkshopSheet(kind, ProizvPage);
}

void TfmMain::CBOnePageClick() {
  if (UpdatingOnePage) return;
  OnePage = CBOnePage.Checked();
  ProizvPage = 0;
  if (dxBPrinterIspoln.Down()) DrawWorkshopSheet(1, 0);
}

void TfmMain::cxBClearDiagonClick() {
  UpdatingControls = true;
  for (int i = 0; i < static_cast<int>(cxCLBPointDiag.Items().size()); ++i) cxCLBPointDiag.SetChecked(i, false);
  UpdatingControls = false;
  RedrawWorkshopSheet();
}

void TfmMain::cxBClearPolotnaClick() {
  UpdatingControls = true;
  for (int i = 0; i < static_cast<int>(cxCLBRotatePolotna.Items().size()); ++i) cxCLBRotatePolotna.SetChecked(i, false);
  UpdatingControls = false;
  RedrawWorkshopSheet();
}

void TfmMain::cxCBBaseDiagonClick() {
  const bool chosen = !cxCBBaseDiagon.Checked();
  cxBClearDiagon.SetEnabled(chosen);
  cxCLBPointDiag.SetEnabled(chosen);
  if (!UpdatingControls) RefreshPrintPreview();
}

void TfmMain::dxBPrinterClientClick() {
  ShowSheetOptions(*this, 0);
  ResetPrintSheetButtons();
  dxBPrinterClient.SetDown(true);
  ClientPage = 0;
  DrawClientSheet(0);
  PCPrinterMode.SetActivePageIndex(0);
  PrintMode = 0;
}

void TfmMain::dxBPrintImageMontageClick() {
  ShowSheetOptions(*this, 6);
  ResetPrintSheetButtons();
  dxBPrintImageMontage.SetDown(true);
  ClientPage = 0;
  DrawInstallersSheet(0);
  PCPrinterMode.SetActivePageIndex(0);
  PrintMode = 6;
}

void TfmMain::RefreshPrintPreview() {
  ProizvPage = 0;
  if (const int kind = WorkshopSheetDown()) {
    DrawWorkshopSheet(kind, 0);
    return;
  }
  // The page shown may no longer exist after a change of the document.
  if (dxBPrintImageMontage.Down()) {
    if (DrawInstallersSheet(ClientPage) <= ClientPage && ClientPage > 0) {
      ClientPage = 0;
      DrawInstallersSheet(0);
    }
  } else if (DrawClientSheet(ClientPage) <= ClientPage && ClientPage > 0) {
    ClientPage = 0;
    DrawClientSheet(0);
  }
}

void TfmMain::cxBNextClick() {
  if (const int kind = WorkshopSheetDown()) {
    if (ProizvPage + 1 >= ProizvPageCount) return;
    DrawWorkshopSheet(kind, ++ProizvPage);
    return;
  }
  if (ClientPage + 1 >= ClientPageCount) return;
  ++ClientPage;
  RefreshPrintPreview();
}

void TfmMain::cxBPrevClick() {
  if (const int kind = WorkshopSheetDown()) {
    if (ProizvPage <= 0) return;
    DrawWorkshopSheet(kind, --ProizvPage);
    return;
  }
  if (ClientPage <= 0) return;
  --ClientPage;
  RefreshPrintPreview();
}

void TfmMain::dxBPrintClick() {
  const bool installers = dxBPrintImageMontage.Down();
  const int workshop = WorkshopSheetDown();
  const bool client = !installers && workshop == 0;
  // Once for the job, before a printer is asked for.
  if (workshop && !RebuildWorkshopLayout(*this, workshop)) return;
  vx::PrintRequest request;
  request.Title = TextDocument + " Velarix";
  request.Copies = client ? CountPrintClient : CountPrintProizv;
  request.ShowDialog = PrintDialog;
  // Printed into a PDF file, the sheet is proposed by the order's and the
  // sheet's names beside the order.
  const vx::Button& sheet =
      installers ? dxBPrintImageMontage : workshop ? *WorkshopButton(*this, workshop) : dxBPrinterClient;
  request.FileName = vx::JoinPath(LastOrderFolder().empty() ? TempDir : LastOrderFolder(),
                                  OrderFileName() + " - " + sheet.Caption() + ".pdf");
  // One copy of the document and one layout on the printer's page give
  // both the page count and every page printed.
  const auto doc = workshop ? WorkshopDocument(*this, workshop) : MakeSheetDocument(installers);
  const SheetRenderer render = RendererFor(*doc, workshop     ? WorkshopRenderer(workshop)
                                                 : installers ? &print::DrawInstallersSheet
                                                              : &print::DrawClientSheet);
  // A sheet no page holds is the order's fault, not the printer's: said
  // before a printer is asked for.
  if (!FitsAPage(services_, render, *doc)) {
    ShowMessage(kMessageSheetTooLong, kCaptionWarning, vx::kMbOk | vx::kMbIconExclamation);
    return;
  }
  try {
    std::unique_ptr<vx::PrintJob> job = services_.BeginPrint(request);
    if (!job) return;
    if (PrintDialog) CountPrintClient = CountPrintProizv = request.Copies;
    {
      const print::PageGeometry page = JobPage(*job);
      const int count = RenderScaled(services_, render, *doc, job->PageCanvas(), page, -1);
      if (count == 0) throw std::runtime_error("the printer's page cannot hold the sheet");
      for (int i = 0; i < count; ++i) {
        if (i > 0) job->NewPage();
        RenderScaled(services_, render, *doc, job->PageCanvas(), page, i);
      }
    }
    if (!job->Finish()) throw std::runtime_error("the printer failed");
  } catch (const std::exception&) {
    ShowMessage(kMessagePrinterMissing, kCaptionError, vx::kMbOk | vx::kMbIconStop);
    return;
  }
  if (workshop) ShowWorkshopSheet(workshop);
  else if (installers) dxBPrintImageMontageClick();
  else dxBPrinterClientClick();
}

void TfmMain::cxCBNullPointMontagePropertiesChange() {
  if (UpdatingControls) return;
  dxBPrintImageMontageClick();
}

void TfmMain::cxCBPrintXYPointLampPropertiesChange() { dxBPrintImageMontageClick(); }

void TfmMain::ShowPrintModeSheet() {
  if (PrintMode >= 1 && PrintMode <= 5) ShowWorkshopSheet(PrintMode);
  else if (PrintMode == 6) dxBPrintImageMontageClick();
  else dxBPrinterClientClick();
}

// The coordinate listing's variants are one choice; the installers' sheet,
// which lists them, is drawn again when it is shown.
void TfmMain::ChoosePrintXYVariant(vx::Button& chosen) {
  for (vx::Button* b : {&dxBBPrintXYVar1, &dxBBPrintXYVar2, &dxBBPrintXYVar3}) b->SetDown(b == &chosen);
  ProizvPage = 0;
  if (cxPageControl1.ActivePageIndex() == kPrintingPage && (dxBPrintImageMontage.Down() || WorkshopSheetDown()))
    RefreshPrintPreview();
}

void TfmMain::ConnectPrinting() {
  for (vx::Button* b : {&dxBWritePoint, &dxBViewDiagon, &dxBDrawLengthLinePrint}) {
    b->SetDown(true);
    b->OnClick = [this] { RefreshPrintPreview(); };
  }
  cxCBNullPointMontage.Editable = false;
  dxBPrinterClient.OnClick = [this] { dxBPrinterClientClick(); };
  dxBPrintImageMontage.OnClick = [this] { dxBPrintImageMontageClick(); };
  cxBNext.OnClick = [this] { cxBNextClick(); };
  cxBPrev.OnClick = [this] { cxBPrevClick(); };
  dxBPrint.OnClick = [this] { dxBPrintClick(); };
  dxBCopyInClipboard.OnClick = [this] { dxBCopyInClipboardClick(); };
  dxBLBShablonClient.OnClick = [this] { dxBLBShablonClientClick(); };
  dxBLBExport.OnClick = [this] { dxBLBExportClick(); };
  dxBarLargeButton4.OnClick = [this] { dxBarLargeButton4Click(); };
  cxCBNullPointMontage.OnChange = [this] { cxCBNullPointMontagePropertiesChange(); };
  cxCBPrintXYPointLamp.OnClick = [this] { cxCBPrintXYPointLampPropertiesChange(); };
  dxBBPrintXYVar1.OnClick = [this] { ChoosePrintXYVariant(dxBBPrintXYVar1); };
  dxBBPrintXYVar2.OnClick = [this] { ChoosePrintXYVariant(dxBBPrintXYVar2); };
  dxBBPrintXYVar3.OnClick = [this] { ChoosePrintXYVariant(dxBBPrintXYVar3); };
  // The workshop sheets' buttons stand on no bar; each selects its sheet.
  for (int kind = 1; kind <= 5; ++kind) WorkshopButton(*this, kind)->OnClick = [this, kind] { ShowWorkshopSheet(kind); };
  CBOnePage.OnClick = [this] { CBOnePageClick(); };
  cxRGTypeLenLine.OnClick = [this] {
    if (!UpdatingControls) RefreshPrintPreview();
  };
  cxCBBaseDiagon.OnClick = [this] { cxCBBaseDiagonClick(); };
  cxCLBPointDiag.OnChange = [this] {
    if (!UpdatingControls) RedrawWorkshopSheet();
  };
  cxCLBRotatePolotna.OnChange = [this] {
    if (!UpdatingControls) RedrawWorkshopSheet();
  };
  cxBClearDiagon.OnClick = [this] { cxBClearDiagonClick(); };
  cxBClearPolotna.OnClick = [this] { cxBClearPolotnaClick(); };
  ShowSheetOptions(*this, 0);
}
