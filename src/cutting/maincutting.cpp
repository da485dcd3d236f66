// The main window's side of the film layout: the cutting page's controls,
// the material combo and the cutting chart. The work itself is in layout.cpp.
#include <algorithm>
#include <cmath>
#include <tuple>

#include "app/mainform.h"
#include "app/messagetables.h"
#include "cutting/layout.h"
#include "cutting/materialsform.h"
#include "model/helpers.h"
#include "platform/inifile.h"
#include "platform/numbers.h"
#include "platform/paths.h"

namespace {

constexpr int kMessageArticleSet = 11;
constexpr int kMessageStretchTooLarge = 22;
constexpr int kMessageMaterialWidth = 30;
constexpr int kMessageMissingCorner = 88;
// No roll of film is wider than ten metres.
constexpr double kMaxRollWidth = 1000;



}  // namespace

void TfmMain::LoadMaterialCatalogue() {
  Materials = std::make_unique<CMaterialArray>();
  MultiMaterials = std::make_unique<CMaterialArray>();
  UserMaterials = std::make_unique<CMaterialArray>();
  Materials->LoadFromIni(vx::IniFile(vx::JoinPath(PathFactura, "Factura.ini")));
  // The firm's textures come from its own catalogue, at every document reset.
  if (FirmEdition) OpenFirmCatalogue();
  FillMaterialCombo({});
}

void TfmMain::FillMaterialCombo(const std::string& filter) {
  FillMultiTextureCombos();
  const bool percent = KoefType == 1;
  const std::string wanted = vx::FoldCase(filter);
  // The empty row, which clears the choice, only in the whole list.
  std::vector<std::string> rows;
  if (wanted.empty()) rows.emplace_back();
  for (const CMaterial* m : *Materials) {
    const std::string caption = BrandEdition ? m->GetCaption(false, false, percent) : m->GetCaption(true, true, percent);
    if (wanted.empty() || vx::FoldCase(caption).find(wanted) != std::string::npos) rows.push_back(caption);
  }
  if (!DatabaseMode) rows.push_back(TextMaterialList);
  dxMaterial.DropDownCount = std::min(static_cast<int>(rows.size()), 12);
  MaterialComboLive = false;
  dxMaterial.SetItems(std::move(rows));
  MaterialComboLive = true;
}

std::string TfmMain::CatalogueWriteFolder() const {
  // The shipped data folder is never written: the user's own copy goes to
  // the configuration folder, which the next start reads first.
  for (const std::string& data : {vx::FolderText(platform_.DefaultInstallDir, false), ProgramDir})
    if (PathFactura == data) return vx::FolderText(platform_.ConfigDir, false);
  return PathFactura;
}

void TfmMain::ShowMaterialsDialog() {
  TfmMaterials dialog(services_, *Materials, KoefType);
  dialog.CatalogueFolder = CatalogueWriteFolder();
  dialog.LanguageFile = LanguageFile;
  dialog.MessageTexts = MessageTexts.get();
  dialog.MessageCaptions = MessageCaptions.get();
  dialog.ColorScheme = dxRibbon1.ColorScheme();
  const bool ok = dialog.ShowModal() == vx::kIdOk;
  if (ok) PathFactura = dialog.CatalogueFolder;
  // Moves and imports stay in memory either way, and the panel's combos
  // pick materials by row: every list follows the catalogue.
  FillMaterialCombo({});
  FlagScope guard(MaterialComboGuard, true);
  // Cancel (or Escape) leaves the ceiling's material as it was: emptying it
  // would change the order unasked and make the cutting tab refuse.
  dxMaterial.SetText(CurMaterial ? CurMaterial->GetCaption(true, true, KoefType == 1) : std::string());
}

void TfmMain::dxMaterialKeyUp(int key) {
  // End, Home and the arrows move in the list.
  if (key >= 35 && key <= 40) return;
  FillMaterialCombo(dxMaterial.Text());
}

void TfmMain::dxMaterialChange() {
  if (dxMaterial.ItemIndex() == 0 && dxMaterial.Text().empty()) {
    FillMaterialCombo({});
    return;
  }
  if (dxMaterial.Text().empty()) return;
  if (DatabaseMode) {
    // The texture is stored when the user chose it, not when the program did.
    if (MaterialComboLive && !MaterialComboGuard) StoreMaterialChoice();
  } else if (MaterialComboGuard || !MaterialComboLive) {
    return;
  }
  if (dxMaterial.Text() == TextMaterialList) {
    ShowMaterialsDialog();
    return;
  }
  if (dxMaterial.ItemIndex() >= 0) {
    const int index = Materials->IndexOfCaption(dxMaterial.Text(), KoefType);
    if (index >= 0) {
      const CMaterial& m = *Materials->GetMaterial(index);
      const double scale = KoefType == 1 ? 100 : 1;
      UpdatingCutParams = true;
      CurMaterial = m;
      dxBEWidthPol.SetText(vx::FormatFloat(m.Width));
      dxBEKoefRasX.SetText(vx::FormatFloat(m.KoefX * scale));
      dxBEKoefRasY.SetText(vx::FormatFloat(m.KoefY * scale));
      StretchX = m.KoefX;
      StretchY = m.KoefY;
      UpdatingCutParams = false;
      bool replace = true;
      // An opening file brings its own article right after.
      if (EnterArticul && !LoadingFile && !dxBEArt.Text().empty() && !m.ID.empty())
        replace = ShowMessage(kMessageArticleSet, kCaptionWarning, vx::kMbYesNo | vx::kMbIconExclamation) == vx::kIdYes;
      if (replace && !DatabaseMode) dxBEArt.SetText(m.ID);
    }
  }
  MarkModified();
}

std::pair<double, double> TfmMain::RibbonStretch() const {
  const double scale = KoefType == 1 ? 0.01 : 1;
  return {ParseNumber(dxBEKoefRasX.Text()) * scale, ParseNumber(dxBEKoefRasY.Text()) * scale};
}

cutting::LayoutParams TfmMain::CurrentLayoutParams() const {
  cutting::LayoutParams p;
  p.Segment = dxBCLineRaskr.Text();
  p.Width = CurMaterial->Width;
  std::tie(p.KoefX, p.KoefY) = RibbonStretch();
  p.StretchMethod = TypeCalcUsadca;
  p.Shift = ParseNumber(dxBEOtstupUp.Text());
  p.ShiftUp = true;
  if (p.Shift == 0) {
    p.Shift = ParseNumber(dxBEOtstupDown.Text());
    p.ShiftUp = false;
  }
  p.OffsetP1 = ParseNumber(dxBEOtstupP1.Text());
  p.OffsetP2 = ParseNumber(dxBEOtstupP2.Text());
  const vx::Button* kinds[] = {&dxBTypeRaskroy1, &dxBTypeRaskroy2, &dxBTypeRaskroy3,
                               &dxBTypeRaskroy4, &dxBTypeRaskroy5, &dxBTypeRaskroy6};
  p.Kind = cutting::LayoutKind::None;
  for (int i = 5; i >= 0; --i)
    if (kinds[i]->Down()) p.Kind = static_cast<cutting::LayoutKind>(i + 1);
  p.Multi = dxBLBMultiFactura.Down();
  p.BottomUp = cxRGTypePolotna.ItemIndex() == 1;
  p.MultiMaterials = MultiMaterials.get();
  p.Optimize = dxBBOptimizeRaskroy.Down();
  p.OptimizeStretchY = StretchY;
  p.RotatePanels = RotatePanels;
  p.IgnoreNarrow = IgnorPolMinWidth;
  p.MinPanelWidth = MinWidthPol;
  p.TypeRaskroy = TypeRaskroy;
  p.TypeNamePolotna = TypeNamePolotna;
  p.TypeLineVector = TypeLineVector;
  p.Mirrored = dxBBInvert.Down();
  p.WorkshopSheetDown = dxBPrinterIspolnKord.Down();
  p.CuttingPageShown = cxPageControl1.ActivePageIndex() == kCuttingPage;
  p.PanelSheetShown = cxPageControl1.ActivePageIndex() == kPrintingPage && dxBPrinterIspolnPolotna.Down();
  p.TurnedPanels = cxCLBRotatePolotna.Checks();
  p.Firm = FirmEdition;
  return p;
}

bool TfmMain::CanLayOutFilm() const {
  // Hand-drawn seams have a layout of their own.
  if (dxBLBMultiFactura.Down() && dxBBUserMF.Down()) return false;
  return BaseBuilt && CutContour && !CutContour->Empty() && CurMaterial && CurMaterial->Width != 0;
}

std::string TfmMain::StretchValues(double koefX, double koefY) {
  return vx::FormatFloat(koefX) + '|' + vx::FormatFloat(koefY);
}

void TfmMain::ShowLayoutRefusalOnce(const std::string& text, int caption, int style, const std::string& values) {
  const std::string shown = text + '\n' + values;
  if (shown == ShownLayoutRefusal) return;
  ShownLayoutRefusal = shown;
  services_.MessageBox(text, GetMessageText(MessageCaptions.get(), caption), style);
}

bool TfmMain::BuildCuttingLayout() {
  if (dxBLBMultiFactura.Down() && dxBBUserMF.Down()) return BuildUserSeamLayout(false);
  if (!CanLayOutFilm()) return false;
  const cutting::LayoutParams p = CurrentLayoutParams();

  // A roll that cannot cover anything (a negative width, or one so narrow
  // that the strips would never end) is named with its width, so the user
  // sees which material to mend; a stretch that shrinks a sound roll to
  // nothing is the stretch's fault.
  const std::string values = p.Segment + '|' + vx::FormatFloat(p.Width) + '|' + vx::FormatFloat(p.StretchMethod) +
                             '|' + vx::FormatFloat(p.Shift) + (p.ShiftUp ? "u" : "d") + '|' +
                             vx::FormatFloat(p.OffsetP1) + '|' + vx::FormatFloat(p.OffsetP2) + '|' +
                             std::to_string(static_cast<int>(p.Kind)) + (p.Multi ? "m" : "");
  const auto refuse = [&](const std::string& text, int caption, int style) {
    ShowLayoutRefusalOnce(text, caption, style, StretchValues(p.KoefX, p.KoefY) + '|' + values);
  };
  const auto refuseWidth = [&] {
    refuse(FormatTemplate(GetMessageText(MessageTexts.get(), kMessageMaterialWidth),
                          {CurMaterial->GetCaption(true, true, KoefType == 1), vx::FormatFloat(p.Width)}),
           kCaptionError, vx::kMbOk | vx::kMbIconStop);
    return false;
  };
  if (!std::isfinite(p.Width) || p.Width < 0) return refuseWidth();

  cutting::CutLayout layout = cutting::BuildLayout(*Contour, LevelLines.get(), p);
  switch (layout.Status) {
    case cutting::LayoutStatus::NotPossible:
      return false;
    case cutting::LayoutStatus::TooManyStrips:
      // Only a stretch that more than halves the roll is to blame.
      if ((p.StretchMethod == 0 ? 1 + p.KoefY : 1 / (1 - p.KoefY)) >= 0.5) return refuseWidth();
      [[fallthrough]];
    case cutting::LayoutStatus::BadStretch:
      // The stretch alone is to blame: named once for these stretches.
      ShowLayoutRefusalOnce(MessageText(MessageTexts.get(), kMessageStretchTooLarge), kCaptionWarning,
                            vx::kMbOk | vx::kMbIconExclamation, StretchValues(p.KoefX, p.KoefY));
      return false;
    case cutting::LayoutStatus::MissingCorner: {
      CutContour = std::move(layout.CutContour);
      CutPoints = std::move(layout.CutPoints);
      CutStretchX = layout.CutStretchX;
      CutStretchY = layout.CutStretchY;
      CuttingDone = true;
      const std::string segment = dxBCLineRaskr.Text();
      services_.MessageBox(
          FormatTemplate(GetMessageText(MessageTexts.get(), kMessageMissingCorner), {layout.MissingCorner, segment}),
          GetMessageText(MessageCaptions.get(), kCaptionAttention), vx::kMbOk | vx::kMbIconExclamation);
      // Setting a new text lays the film out again against AB.
      dxBCLineRaskr.SetText("AB");
      return false;
    }
    case cutting::LayoutStatus::Done:
      ShownLayoutRefusal.clear();
      break;
  }
  CutContour = std::move(layout.CutContour);
  CutPoints = std::move(layout.CutPoints);
  CutPointRows = std::move(layout.CutPointRows);
  Panels = std::move(layout.Panels);
  TextureAreas = std::move(layout.TextureAreas);
  LayoutMarks = std::move(layout.LayoutMarks);
  TextureContours = std::move(layout.TextureContours);
  PrintLamps = cutting::LampsInLayoutFrame(*Lamps, layout);
  CutStretchX = layout.CutStretchX;
  CutStretchY = layout.CutStretchY;
  FilmArea = layout.FilmArea;
  FilmLength = layout.FilmLength;
  CuttingDone = true;
  if (FirmEdition) {
    FirmFilmMarks = std::move(layout.FirmFilmMarks);
    FirmWidthMarks = std::move(layout.FirmWidthMarks);
    if (cxPageControl1.ActivePageIndex() >= kCuttingPage) {
      FirmPaidArea = cutting::FirmPaidArea(Area, FilmArea, layout.FilmContourArea, NotPayS, ProcPay);
      dxRibbonStatusBar1.SetPanelText(0, FirmSumPay + vx::FormatFloat(FirmPaidArea) + " " + UnitMetr2);
    }
  }
  FitChart3();
  return true;
}

// --- the cutting page's controls

void TfmMain::UpdateOffsetButtons() {
  const auto value = [](vx::Edit& edit) {
    double v = 0;
    if (!vx::TryParseFloat(edit.Text(), v)) {
      edit.SetText("0");
      return 0.0;
    }
    return v;
  };
  const double p1 = value(dxBEOtstupP1);
  const double p2 = value(dxBEOtstupP2);
  const double up = value(dxBEOtstupUp);
  const double down = value(dxBEOtstupDown);
  dxBLBOtstupPoint.SetDown(p1 > 0 || p2 > 0);
  dxBTypeOtstup.SetDown(up > 0 || down > 0);
}

void TfmMain::RecalcMultiTextureWidths() {
  if (!dxBLBMultiFactura.Down()) return;
  double ky = ParseNumber(dxBEKoefRasY.Text());
  if (KoefType == 1) ky *= 0.01;
  if (!cutting::UsableStretch(ky, TypeCalcUsadca)) return;
  for (CMaterial* m : *MultiMaterials) {
    const double plain = vx::RoundTo(StretchSize(m->WorkWidth, ky, TypeCalcUsadca == 0 ? 0 : 1, false), -2);
    if (plain > m->Width) m->WorkWidth = StretchedRollWidth(*m);
  }
  ShowMultiMaterialRows(cxLVMultiFact.ItemIndex());
}

void TfmMain::dxBTypeRaskroyClick(int number) {
  vx::Button* kinds[] = {&dxBTypeRaskroy1, &dxBTypeRaskroy2, &dxBTypeRaskroy3,
                         &dxBTypeRaskroy4, &dxBTypeRaskroy5, &dxBTypeRaskroy6};
  for (int i = 0; i < 6; ++i) kinds[i]->SetDown(i + 1 == number);
  if (CVectorShov* seam = CurrentSeamRecord()) seam->LayoutKind = number - 1;
  BuildCuttingLayout();
  MarkModified();
  StoreRoom("PositionShov=?", {std::int64_t{number}});
}

void TfmMain::dxBCLineRaskrExit() {
  if (!SegmentTyping) return;
  SegmentTyping = false;
  dxBCLineRaskrChange();
}

void TfmMain::ShowSegmentOffsetCaptions() {
  std::string n1, n2;
  SplitLineName(dxBCLineRaskr.Text(), n1, n2);
  dxBEOtstupP1.SetCaption(TextOtstupPoint + " " + n1);
  dxBEOtstupP2.SetCaption(TextOtstupPoint + " " + n2);
}

void TfmMain::LayOutForSegment() {
  ShowSegmentOffsetCaptions();
  UpdateOffsetButtons();
  BuildCuttingLayout();
}

void TfmMain::dxBCLineRaskrChange() {
  if (UpdatingCutParams || SegmentTyping) return;
  // Pasted text comes whole, past the key filter: its look-alike letters
  // become Latin here, and the change comes again with them.
  const std::string segment = vx::LatinLookalikes(dxBCLineRaskr.Text());
  if (segment != dxBCLineRaskr.Text()) {
    dxBCLineRaskr.SetText(segment);
    return;
  }
  if (CVectorShov* seam = CurrentSeamRecord()) seam->Name = dxBCLineRaskr.Text();
  LayOutForSegment();
  MarkModified();
  StoreRoom("LineForShov=?", {dxBCLineRaskr.Text()});
}

namespace {

// Too large a stretch is only a warning: the value is used all the same.
bool StretchLooksTooLarge(const std::string& text, int koefType) {
  // An emptied field on the way to a new value is no stretch at all.
  double v = 0;
  if (!vx::TryParseFloat(text, v)) return false;
  return (koefType == 0 && v > 0.5) || (koefType == 1 && v > 50);
}

// The width the panel of several materials proposes follows the stretch: the
// roll of the material in its combo stretched across. A listed material's
// own work width shown for change stays.
void ProposeWorkWidth(TfmMain& fm) {
  if (!fm.Materials || !fm.MultiMaterials) return;
  const int listed = fm.cxLVMultiFact.ItemIndex();
  if (listed >= 0 && listed < fm.MultiMaterials->Count()) return;
  const int row = fm.cxCBFacturaM.ItemIndex();
  if (row >= 0 && row < fm.Materials->Count())
    fm.cxTEWidthFact.SetText(vx::FormatFloat(fm.StretchedRollWidth(*fm.Materials->GetMaterial(row))));
}

// A region's seam holds its stretch as a fraction whatever the edits show.
double StretchFraction(const vx::Edit& edit, int koefType) {
  return ParseNumber(edit.Text()) * (koefType == 1 ? 0.01 : 1);
}

}  // namespace

void TfmMain::dxBEKoefRasXChange() {
  if (UpdatingCutParams || !StretchEditsLive) return;
  // A field emptied to type a new value lays nothing out and refuses nothing.
  double typed = 0;
  if (!vx::TryParseFloat(dxBEKoefRasX.Text(), typed)) return;
  if (StretchLooksTooLarge(dxBEKoefRasX.Text(), KoefType))
    ShowLayoutRefusalOnce(MessageText(MessageTexts.get(), kMessageStretchTooLarge), kCaptionWarning,
                          vx::kMbOk | vx::kMbIconExclamation,
                          StretchValues(StretchFraction(dxBEKoefRasX, KoefType), StretchFraction(dxBEKoefRasY, KoefType)));
  if (CVectorShov* seam = CurrentSeamRecord()) seam->KoefX = StretchFraction(dxBEKoefRasX, KoefType);
  // The layout reads the edit, and the file keeps it: a change is a change.
  BuildCuttingLayout();
  MarkModified();
}

void TfmMain::dxBEKoefRasXExit() {
  StretchX = ParseNumber(dxBEKoefRasX.Text()) * (KoefType == 1 ? 0.01 : 1);
  StoreRoom("KoefX=?", {StretchX});
}

void TfmMain::dxBEKoefRasYChange() {
  // Whoever set the stretch: a material chosen, an order opened, the settings.
  ProposeWorkWidth(*this);
  if (UpdatingCutParams || !StretchEditsLive) return;
  // A field emptied to type a new value lays nothing out and refuses nothing.
  double typed = 0;
  if (!vx::TryParseFloat(dxBEKoefRasY.Text(), typed)) return;
  if (StretchLooksTooLarge(dxBEKoefRasY.Text(), KoefType))
    ShowLayoutRefusalOnce(MessageText(MessageTexts.get(), kMessageStretchTooLarge), kCaptionWarning,
                          vx::kMbOk | vx::kMbIconExclamation,
                          StretchValues(StretchFraction(dxBEKoefRasX, KoefType), StretchFraction(dxBEKoefRasY, KoefType)));
  if (CVectorShov* seam = CurrentSeamRecord()) seam->KoefY = StretchFraction(dxBEKoefRasY, KoefType);
  BuildCuttingLayout();
  MarkModified();
}

void TfmMain::dxBEKoefRasYExit() {
  const double committed = ParseNumber(dxBEKoefRasY.Text()) * (KoefType == 1 ? 0.01 : 1);
  if (committed == StretchY) return;
  StretchY = committed;
  StoreRoom("KoefY=?", {StretchY});
  // The materials' working widths follow a committed stretch only: "0" on
  // the way to "0.07" would cap them for good.
  RecalcMultiTextureWidths();
  BuildCuttingLayout();
}

void TfmMain::dxBEWidthPolExit() {
  if (!CurMaterial) return;
  double width = 0;
  if (vx::TryParseFloat(dxBEWidthPol.Text(), width) && width > 0 && width == CurMaterial->Width) return;
  // The roll shown is the roll laid out: a width that cannot be is named
  // and the material's own comes back.
  if (!vx::TryParseFloat(dxBEWidthPol.Text(), width) || !(width >= 1) || width > kMaxRollWidth) {
    const std::string text = FormatTemplate(GetMessageText(MessageTexts.get(), kMessageMaterialWidth),
                                            {CurMaterial->GetCaption(true, true, KoefType == 1), dxBEWidthPol.Text()});
    // Put back before the box: the box takes the focus, and the edit left
    // while it still held the bad width would ask a second time.
    {
      FlagScope guard(UpdatingCutParams, true);
      dxBEWidthPol.SetText(vx::FormatFloat(CurMaterial->Width));
    }
    services_.MessageBox(text, GetMessageText(MessageCaptions.get(), kCaptionError), vx::kMbOk | vx::kMbIconStop);
    return;
  }
  CurMaterial->Width = width;
  // The material box names the roll laid out, as it will once the order is
  // saved and opened again.
  {
    FlagScope guard(MaterialComboGuard, true);
    dxMaterial.SetText(CurMaterial->GetCaption(true, true, KoefType == 1));
  }
  BuildCuttingLayout();
  MarkModified();
}

void TfmMain::dxBEOtstupP1Change() { PointOffsetChanged(dxBEOtstupP1); }

void TfmMain::dxBEOtstupP2Change() { PointOffsetChanged(dxBEOtstupP2); }

void TfmMain::PointOffsetChanged(vx::Edit& edit) {
  if (UpdatingCutParams) return;
  if (edit.Text().empty()) edit.SetText("0");
  if (CVectorShov* seam = CurrentSeamRecord())
    (&edit == &dxBEOtstupP1 ? seam->OffsetP1 : seam->OffsetP2) = ParseNumber(edit.Text());
  UpdateOffsetButtons();
  BuildCuttingLayout();
  MarkModified();
  StoreRoom(&edit == &dxBEOtstupP1 ? "OtstupP1=?" : "OtstupP2=?", {NumberValue(edit.Text())});
}

void TfmMain::dxBEOtstupUpChange() { SeamShiftChanged(dxBEOtstupUp, dxBEOtstupDown); }

void TfmMain::dxBEOtstupDownChange() { SeamShiftChanged(dxBEOtstupDown, dxBEOtstupUp); }

// Only one of the two shift edits holds a value at a time.
void TfmMain::SeamShiftChanged(vx::Edit& edit, vx::Edit& other) {
  if (UpdatingSeamShift) return;
  UpdatingSeamShift = true;
  other.SetText("0");
  if (edit.Text().empty()) edit.SetText("0");
  if (CVectorShov* seam = CurrentSeamRecord()) {
    seam->Shift = ParseNumber(edit.Text());
    seam->ShiftUp = &edit == &dxBEOtstupUp;
  }
  UpdateOffsetButtons();
  BuildCuttingLayout();
  MarkModified();
  StoreRoom("OtstupLineUp=?, OtstupLine=?", {std::int64_t{&edit == &dxBEOtstupUp ? 1 : 0}, NumberValue(edit.Text())});
  UpdatingSeamShift = false;
}

void TfmMain::dxBBOptimizeRaskroyClick() {
  // The layout reads the button when it next runs; only a sheet on screen
  // shows the change at once.
  if (dxRibbon1.ActiveTabIndex() != kPrintingPage) return;
  if (dxBPrinterClient.Down()) dxBPrinterClientClick();
  else RefreshPrintPreview();
}

void TfmMain::ConnectCuttingHandlers() {
  // Room for a whole caption: article, name, width and stretch.
  dxMaterial.Width = 320;
  dxBCLineRaskr.SetText("AB");
  for (vx::Edit* e : {&dxBEKoefRasX, &dxBEKoefRasY}) e->SetText("0.07");
  dxBTypeRaskroy1.SetDown(true);

  vx::Button* kinds[] = {&dxBTypeRaskroy1, &dxBTypeRaskroy2, &dxBTypeRaskroy3,
                         &dxBTypeRaskroy4, &dxBTypeRaskroy5, &dxBTypeRaskroy6};
  for (int i = 0; i < 6; ++i) kinds[i]->OnClick = [this, i] { dxBTypeRaskroyClick(i + 1); };
  dxBCLineRaskr.OnChange = [this] { dxBCLineRaskrChange(); };
  dxBEKoefRasX.OnChange = [this] { dxBEKoefRasXChange(); };
  dxBEKoefRasX.OnExit = [this] { dxBEKoefRasXExit(); };
  dxBEKoefRasY.OnChange = [this] { dxBEKoefRasYChange(); };
  dxBEKoefRasY.OnExit = [this] { dxBEKoefRasYExit(); };
  dxBEOtstupP1.OnChange = [this] { dxBEOtstupP1Change(); };
  dxBEOtstupP2.OnChange = [this] { dxBEOtstupP2Change(); };
  dxBEOtstupUp.OnChange = [this] { dxBEOtstupUpChange(); };
  dxBEOtstupDown.OnChange = [this] { dxBEOtstupDownChange(); };
  dxMaterial.OnChange = [this] { dxMaterialChange(); };
  dxBBOptimizeRaskroy.OnClick = [this] { dxBBOptimizeRaskroyClick(); };

  // Numbers: digits, one "." not first, "," read as "."; Enter lays out.
  const auto numberFilter = [this](vx::Edit& edit) {
    return [this, &edit](std::string& key) {
      if (key == "\r") {
        // Enter commits as leaving the edit does.
        if (edit.OnExit) edit.Exit();
        else BuildCuttingLayout();
        key.clear();
        return;
      }
      vx::FilterNumberKey(key, edit.Text());
    };
  };
  dxBEWidthPol.OnExit = [this] { dxBEWidthPolExit(); };
  for (vx::Edit* e : {&dxBEKoefRasX, &dxBEKoefRasY, &dxBEOtstupP1, &dxBEOtstupP2, &dxBEOtstupUp, &dxBEOtstupDown,
                      &dxBEWidthPol})
    e->OnKeyPress = numberFilter(*e);
  // Corner names: capitals, and digits after the first letter; the name is
  // laid out once complete.
  dxBCLineRaskr.OnKeyPress = [this](std::string& key) {
    if (key == "\r") {
      key.clear();
      dxBCLineRaskrExit();
      return;
    }
    vx::FilterCornerNameKey(key, dxBCLineRaskr.Text());
    if (!key.empty()) SegmentTyping = true;
  };
  dxBCLineRaskr.OnExit = [this] { dxBCLineRaskrExit(); };
  dxMaterial.OnKeyUp = [this](int key) { dxMaterialKeyUp(key); };
  ConnectPiecePanelHandlers();
  ConnectMultiMaterialHandlers();
  // The stretch the document reset showed came before its handler.
  ProposeWorkWidth(*this);
}
