// Opening a ceiling file: the file is read whole into a CeilingFile first,
// and only a file read without fault replaces the document.
#include <algorithm>
#include <filesystem>

#include "app/mainform.h"
#include "app/messagetables.h"
#include "basedraw/outlinetools.h"
#include "basedraw/turnsearch.h"
#include "platform/bitmap.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/textio.h"
#include "storage/ceilingfile.h"
#include "storage/imports.h"
#include "storage/documentfiles.h"

namespace {

constexpr int kMessageStoreInDatabase = 5;
constexpr int kCaptionLoading = 3;
constexpr int kMessageDamaged = 6;
constexpr int kMessageMaterialNotFound = 91;
constexpr int kMessageNoSimilarMaterial = 92;

struct PartyControls {
  vx::Edit& FullName;
  vx::Edit& PrintName;
  vx::Edit& Address;
  vx::Edit& Tel;
  vx::CheckBox& HasLogo;
  vx::Image& Logo;
};

void TakeParty(const PartyBlock& block, PartyControls c, bool& saveLogo, std::string& logoFile, bool dealer) {
  c.FullName.SetText(block.FullName);
  c.PrintName.SetText(block.PrintName);
  c.Address.SetText(block.Address);
  c.Tel.SetText(block.Tel);
  if (block.HasLogo) c.HasLogo.SetChecked(*block.HasLogo);
  if (block.SaveLogo) {
    saveLogo = *block.SaveLogo;
    // Only the dealer's box follows whether the logo was saved.
    if (dealer) {
      c.HasLogo.SetChecked(*block.SaveLogo);
      c.Logo.SetVisible(*block.SaveLogo);
    }
  }
  if (block.Logo) {
    vx::Picture picture;
    // A logo this program cannot draw is still kept and written back.
    vx::DecodeBitmap(*block.Logo, picture);
    c.Logo.SetPicture(std::move(picture));
    logoFile = *block.Logo;
  }
}

void TakeParties(TfmMain& form, const CeilingHeader& h) {
  TakeParty(h.Manufacturer,
            {form.cxTENameIspoln, form.cxTENamePrintIspoln, form.cxTEAdressIspoln, form.cxTETelIspoln,
             form.CBLogoIspoln, form.cxILogoIspoln},
            form.SaveLogoProiz, form.IspolnLogoFile, false);
  TakeParty(h.Dealer,
            {form.cxTENameDialer, form.cxTENamePrintDialer, form.cxTEAdressDialer, form.cxTETelDialer,
             form.CBLogoDialer, form.cxILogoDialer},
            form.SaveLogoDialer, form.DialerLogoFile, true);
}

// The file's material, by its caption; said when the catalogue lacks it.
void TakeOrderMaterial(TfmMain& form, const OrderBlock& order) {
  if (order.MaterialCaption.empty()) return;
  // The caption carries the roll width the order was laid out with, which
  // the user may have set apart from the catalogue's.
  if (std::optional<CMaterial> named = MaterialOfCaption(*form.Materials, order.MaterialCaption)) {
    form.CurMaterial = std::move(named);
  } else if (!form.FirmEdition) {
    // One box: the one picked by article to check, or none to choose.
    if (const CMaterial* byId = form.Materials->FindById(order.MaterialId)) form.CurMaterial = *byId;
    form.ShowMessage(form.CurMaterial ? kMessageMaterialNotFound : kMessageNoSimilarMaterial, kCaptionWarning,
                     vx::kMbOk | vx::kMbIconExclamation, order.MaterialCaption);
  }
  // The firm edition chooses its material on its own panel.
  if (!form.FirmEdition)
    form.dxMaterial.SetText(form.CurMaterial ? form.CurMaterial->GetCaption(true, true, form.KoefType == 1) : "");
  if (form.CurMaterial) {
    FlagScope guard(form.UpdatingCutParams, true);
    form.dxBEWidthPol.SetText(vx::FormatFloat(form.CurMaterial->Width));
  }
}

void TakeOrderBlock(TfmMain& form, const OrderBlock& order) {
  form.dxBENumZakaz.SetText(order.Number);
  form.OrderDateLive = false;
  form.dxDateZakaz.SetText(order.Date);
  form.OrderDateLive = true;
  form.dxBEClient.SetText(order.Client);
  form.dxBEAdress.SetText(order.Address);
  form.dxBETelClient.SetText(order.Tel);
  form.FileMaterialText = order.MaterialCaption;
  TakeOrderMaterial(form, order);
  if (order.Harpoon) form.dxBCGarpun.SetText(*order.Harpoon);
  if (order.Article) form.dxBEArt.SetText(*order.Article);
  if (order.CommentClient) form.dxBECommentClient.SetText(*order.CommentClient);
  form.dxBEComment.SetText(order.Comment);
}

// Outside the firm edition the ribbon shows the material the firm block
// chose, as it will after the file is saved and opened again.
void ShowFirmMaterialOnRibbon(TfmMain& form) {
  if (form.FirmEdition || !form.CurMaterial) return;
  FlagScope combo(form.MaterialComboLive, false);
  FlagScope guard(form.UpdatingCutParams, true);
  form.dxMaterial.SetText(form.CurMaterial->GetCaption(true, true, form.KoefType == 1));
  form.dxBEWidthPol.SetText(vx::FormatFloat(form.CurMaterial->Width));
}

// The ellipse and mirror block.
void TakeEllipseBlock(TfmMain& form, const CeilingHeader& h) {
  if (h.Ellipse.CurveLength) form.BaseCurveLength = *h.Ellipse.CurveLength;
  form.dxBCountPointByEllipse.SetText(std::to_string(h.Ellipse.CornerCount));
  form.dxBR1ByEllipse.SetText(h.Ellipse.Radius1);
  form.dxBR2ByEllipse.SetText(h.Ellipse.Radius2);
  form.dxBBInvert.SetDown(h.Ellipse.Invert);
  for (vx::Chart* chart : {&form.Chart1, &form.Chart2, &form.Chart3}) chart->BottomAxis.Inverted = h.Ellipse.Invert;
}

void TakeCuttingStretch(TfmMain& form, const CuttingBlock& cut) {
  if (cut.Stretch) {
    form.StretchX = cut.Stretch->first;
    form.StretchY = cut.Stretch->second;
    const double shown = form.KoefType == 1 ? 100 : 1;
    form.dxBEKoefRasX.SetText(vx::FormatFloat(form.StretchX * shown));
    form.dxBEKoefRasY.SetText(vx::FormatFloat(form.StretchY * shown));
    return;
  }
  form.dxBEKoefRasX.SetText(cut.OldStretchText);
  form.dxBEKoefRasY.SetText(cut.OldStretchText);
  // The file's one stretch, not the material's that its caption chose
  // above: a save writes back what the edits show.
  double stretch = 0;
  if (vx::TryParseFloat(cut.OldStretchText, stretch)) {
    stretch *= form.KoefType == 1 ? 0.01 : 1;
    // A value in percent where fractions are shown: a stretch is below 1.
    if (stretch >= 1) stretch /= 100;
    form.StretchX = form.StretchY = stretch;
  }
}

// The cutting block; its edits' handlers stay out of it.
void TakeCuttingBlock(TfmMain& form, const CuttingBlock& cut) {
  form.UpdatingCutParams = true;
  form.dxBCLineRaskr.SetText(cut.Segment);
  if (cut.OffsetP1) form.dxBEOtstupP1.SetText(*cut.OffsetP1);
  if (cut.OffsetP2) form.dxBEOtstupP2.SetText(*cut.OffsetP2);
  form.dxBEOtstupUp.SetText(cut.OffsetUp);
  form.dxBEOtstupDown.SetText(cut.OffsetDown);
  TakeCuttingStretch(form, cut);
  vx::Button* layouts[] = {&form.dxBTypeRaskroy1, &form.dxBTypeRaskroy2, &form.dxBTypeRaskroy3,
                           &form.dxBTypeRaskroy4, &form.dxBTypeRaskroy5, &form.dxBTypeRaskroy6};
  for (vx::Button* b : layouts) b->SetDown(false);
  layouts[std::clamp(cut.LayoutType, 0, 5)]->SetDown(true);
  form.UpdatingCutParams = false;
  form.ShowSegmentOffsetCaptions();
}

// Corners, sides and diagonals, forms and lamps.
void TakeShape(TfmMain& form, CeilingFile& file) {
  form.CornerCount = file.Header.CornerCount;
  form.Lines = std::make_unique<CLineArray>(std::move(file.Lines));
  form.Figures = std::make_unique<CFigureArray>(std::move(file.Figures));
  form.Lamps = std::make_unique<CLampArrayArray>(std::move(file.Lamps));
  // The list shows the new forms once the contour is rebuilt.
  form.cxListView1.SetRows({});
  {
    // Shown as typed and left, so the last corner's name follows; not a
    // count waiting in the edit to be applied.
    FlagScope guard(form.UpdatingControls, true);
    form.dxBECountPoints.SetText(std::to_string(std::max(form.CornerCount, 3)));
  }
  form.dxBECountPointsPropertiesChange();
}

// Several materials and the hand-drawn pieces; the mode's page is shown apart.
void TakeMultiMaterialLists(TfmMain& form, CeilingFile& file) {
  form.MultiMaterials = std::make_unique<CMaterialArray>(std::move(file.MultiMaterials));
  form.ShowMultiMaterialRows(-1);
  form.UserMaterials = std::make_unique<CMaterialArray>(std::move(file.UserMaterials));
  form.UserPanels = std::move(file.UserPanels);
  // The binding is taken whatever the mode, since saving writes it back
  // from the radio group: a file saved in another mode keeps it.
  if (file.Header.MultiBlock) form.cxRGTypePolotna.SetItemIndex(file.Header.MultiBlock->BindingIndex);
}

// Stored places replace the built ones: this is how dragged corners keep
// their places.
void ApplyStoredCorners(TfmMain& form, const std::vector<std::pair<double, double>>& corners) {
  if (!form.BaseBuilt) return;
  const int n = std::min(static_cast<int>(corners.size()), form.BasePoints->Count());
  for (int i = 0; i < n; ++i) form.BasePoints->SetCoordsAt(i, corners[i].first, corners[i].second);
  form.BaseArea = form.BasePoints->GetArea();
}

// Stored corners that miss a measured length by more than a tape's error:
// the file opens as drawn, but the lengths and the drawing no longer agree,
// and the area and film come from the drawing.
void SayCornersAgainstLengths(TfmMain& form, bool cornersStored) {
  if (!cornersStored || !form.BaseBuilt || !form.BasePoints || !form.Lines) return;
  const CLine* line = WorstLineBeyondTape(*form.BasePoints, *form.Lines);
  if (!line) return;
  const int a = form.BasePoints->IndexOfName(line->Point1);
  const int b = form.BasePoints->IndexOfName(line->Point2);
  std::string drawn = "?";
  if (a >= 0 && b >= 0) drawn = vx::FormatFloat(vx::RoundTo(form.BasePoints->DistanceBetween(a, b), -1));
  form.ShowMessage(kMessageCornersAgainstLengths, kCaptionWarning, vx::kMbOk | vx::kMbIconExclamation,
                   line->Name + " = " + vx::FormatFloat(line->Length) + " " + form.UnitSm + ", " + drawn + " " +
                       form.UnitSm);
}

void FinishFirmEditionFile(TfmMain& form) {
  if (!form.FirmEdition) return;
  if (form.CornerCount > 0) form.CornerCountEntered = true;
  if (form.RBGarpun3.Checked()) {
    form.dxBEKoefRasX.SetText("0");
    form.dxBEKoefRasY.SetText("0");
  }
}

}  // namespace

void TfmMain::dxBarLargeButton2Click() {
  // Asked before the dialog, as "Новый" asks: a changed order is never
  // replaced unasked.
  if (!QueryLeaveDocument()) return;
  vx::FileDialogRequest request;
  request.Filter = kOpenFilter;
  request.InitialDir = LastOrderFolder();
  const std::optional<std::string> chosen = services_.OpenFileDialog(request);
  if (!chosen) return;
  if (!DatabaseOpen()) {
    OpenCeilingFile(*chosen);
    return;
  }
  // A read-only database only shows the file.
  const int answer = DatabaseReadOnly ? vx::kIdNo
                                      : ShowMessage(kMessageStoreInDatabase, kCaptionLoading,
                                                    vx::kMbYesNoCancel | vx::kMbIconQuestion);
  switch (answer) {
    case vx::kIdYes:
      StoreOpenedFile(*chosen);
      break;
    case vx::kIdNo: {
      // Only viewed: nothing of it may reach the room open before.
      FlagScope mode(DatabaseMode, false);
      if (OpenCeilingFile(*chosen)) {
        OrderIdText.clear();
        RoomIdText.clear();
      }
      break;
    }
    default:
      break;
  }
}

bool TfmMain::OpenCeilingFile(const std::string& given) {
  // The title, the save question and the recent files name the file the
  // same from any folder the program is started in later.
  const std::string path = vx::AbsoluteFilePath(given);
  std::string bytes;
  std::string reason;
  // A folder, a FIFO, a device or a file larger than any order is refused
  // before anything is read, with its own message: it is not damaged.
  if (!vx::ReadFileBytes(std::filesystem::path(path), bytes, &reason)) {
    ShowFileFailure(kMessageCannotOpen, path, reason);
    return false;
  }
  // The ending decides, case and all, as it always did.
  const std::string ending = path.size() >= 3 ? path.substr(path.size() - 3) : path;
  if (ending == "sbp") {
    // Nothing is read from these: an empty drawing under the file's name,
    // which Save must never overwrite with a ceiling file.
    ResetDocument();
    FinishOpening(path);
    FilePath = path;
    HasFilePath = false;
    return true;
  }
  if (ending == "new") {
    NewFileImport file;
    if (!ReadNewFile(bytes, file)) {
      ShowMessage(kMessageDamaged, kCaptionError, vx::kMbOk | vx::kMbIconStop);
      return false;
    }
    ImportNewFile(file, path);
    return true;
  }
  if (ending == "sd2") {
    Sd2FileImport file;
    if (!ReadSd2File(bytes, file)) {
      ShowMessage(kMessageDamaged, kCaptionError, vx::kMbOk | vx::kMbIconStop);
      return false;
    }
    ImportSd2File(file, path);
    return true;
  }
  vx::LineReader reader(std::move(bytes));
  CeilingFile file;
  if (!ReadCeilingFile(reader, file)) {
    ShowFileFailure(kMessageDamaged, path, DamagedLineText(reader));
    return false;
  }
  TakeCeilingFile(file, path);
  return true;
}

void TfmMain::TakeCeilingFile(CeilingFile& file, const std::string& path) {
  LoadingFile = true;
  // The file's parts go into a new document, so nothing of the previous
  // order stays behind where an older layout has no line for it.
  ResetDocument();
  const CeilingHeader& h = file.Header;
  TakeParties(*this, h);
  TakeOrderBlock(*this, h.Order);
  KeepFirmBlock = h.Firm.has_value();
  if (h.Firm) {
    TakeFirmOrderBlock(*h.Firm);
    ShowFirmMaterialOnRibbon(*this);
  }
  TakeEllipseBlock(*this, h);
  TakeCuttingBlock(*this, h.Cutting);
  TakeShape(*this, file);
  TakeMultiMaterialLists(*this, file);
  if (h.MultiMode == "MF1") {
    const bool multiOn = h.MultiBlock && h.MultiBlock->MultiOn;
    dxBBAutoMF.SetDown(multiOn);
    dxBLBMultiFactura.SetDown(multiOn);
    ShowMultiMaterialPage(0);
  } else if (h.MultiMode == "MF2") {
    const bool userOn = h.UserBlock && h.UserBlock->MultiOn;
    dxBBUserMF.SetDown(userOn);
    dxBLBMultiFactura.SetDown(userOn);
    ShowMultiMaterialPage(1);
    UserSeamPoints = std::make_unique<CPointArray>();
  }

  // A drawing whose lengths are too few to build it (an import with a side
  // measured twice) is kept by its stored corners, as it was saved.
  if (!PlaceStoredCorners(h.Coordinates)) BuildBaseDrawing();
  ApplyStoredCorners(*this, h.Coordinates);
  // A drawing saved turned has its lamps turned with it.
  QuarterTurns = QuarterTurnsOf(*BasePoints);
  FinishOpening(path);
  FilePath = path;
  HasFilePath = true;
  RecutUserPieces();
  FinishFirmEditionFile(*this);
  SayCornersAgainstLengths(*this, !h.Coordinates.empty());
}

bool TfmMain::PlaceStoredCorners(const std::vector<std::pair<double, double>>& corners) {
  if (CornerCount < 3 || static_cast<int>(corners.size()) != CornerCount) return false;
  int measured = 0;
  for (const CLine* line : *Lines)
    if (!line->IsNotMeasured()) ++measured;
  if (measured >= 2 * CornerCount - 3) return false;
  BasePoints = std::make_unique<CPointArray>();
  for (int k = 0; k < CornerCount; ++k)
    BasePoints->AddPoint(CPointArray::PointNameByIndex(k), corners[static_cast<std::size_t>(k)].first,
                         corners[static_cast<std::size_t>(k)].second);
  BaseBuilt = true;
  return true;
}

void TfmMain::FinishOpening(const std::string& name) {
  FitChart1();
  Chart1.Invalidate();
  FillLinesGrid();
  BuildDiagonalTree();
  UpdateDiagonalTree(false);
  RebuildResultPolygon();
  ResetFormTools();
  Chart2.Invalidate();
  dxRibbon1.SetDocumentName(name);
  Modified = false;
  LoadingFile = false;
  EnableOutlineCommands(BaseBuilt);
  AddRecentFile(name);
}

void TfmMain::TakeFirmOrderBlock(const FirmOrderBlock& block) {

  // A block without a texture leaves the order block's material current.
  if (!block.HasMaterial) {
    TakeFirmOrderFields(block);
    return;
  }
  CMaterial read;
  read.ID = block.MaterialId;
  read.Name = block.MaterialName;
  read.Width = block.Width;
  read.KoefX = block.KoefX;
  read.KoefY = block.KoefY;
  // By id while it names the same texture: a catalogue may hold two of
  // one name, and a later import gives new ids.
  const CMaterial* known = Materials->FindById(read.ID);
  if (!known || known->Name != read.Name) known = Materials->FindByName(read.Name);
  if (known) {
    ReadingFirmBlock = true;
    CBFactura.SetItemIndex(Materials->IndexOfId(known->ID));
    ReadingFirmBlock = false;
    // The file's width and stretch go with the material chosen.
    CurMaterial = *known;
    CurMaterial->Width = read.Width;
    CurMaterial->KoefX = read.KoefX;
    CurMaterial->KoefY = read.KoefY;
    // Its colours, not those of the texture chosen before.
    {
      FlagScope quiet(FirmCombosQuiet, true);
      CBColorFactura.SetItemIndex(-1);
    }
    LoadFirmTextureColours();
    if (CColorFactura* color = Colors->FindByName(block.ColorName)) {
      CBColorFactura.SetItemIndex(Colors->IndexOfId(color->ID));
      CurColor = *color;
    } else {
      std::vector<std::string> items = CBColorFactura.Items();
      items.push_back(block.ColorName);
      CBColorFactura.SetItems(std::move(items));
      CBColorFactura.SetItemIndex(static_cast<int>(CBColorFactura.Items().size()) - 1);
      Colors->Add(std::make_unique<CColorFactura>(CColorFactura{block.ColorId, block.ColorName}));
      CurColor = CColorFactura{block.ColorId, block.ColorName};
    }
  } else {
    Materials->Add(std::make_unique<CMaterial>(read));
    CurMaterial = read;
    for (vx::ComboBox* combo : {&CBFactura, &CBColorFactura}) {
      std::vector<std::string> items = combo->Items();
      items.push_back(combo == &CBFactura ? read.Name : block.ColorName);
      combo->SetItems(std::move(items));
      combo->SetItemIndex(static_cast<int>(combo->Items().size()) - 1);
    }
    Colors->Add(std::make_unique<CColorFactura>(CColorFactura{block.ColorId, block.ColorName}));
    CurColor = CColorFactura{block.ColorId, block.ColorName};
  }
  TakeFirmOrderFields(block);
}

void TfmMain::TakeFirmOrderFields(const FirmOrderBlock& block) {
  TENumZakaz.SetText(block.Number);
  DEDateZakaz.SetText(block.Date);
  TECompany.SetText(block.Company);
  for (int code = 0; code < 4; ++code) HarpoonButton(code)->SetChecked(false);
  // Codes against the ribbon's items: 0 visible, 1 invisible, 2 none; code 3
  // has no item there and leaves the combo empty.
  static constexpr int kRibbonItem[] = {1, 0, 2, 3};
  int code = -1;
  if (vx::TryParseInt(block.HarpoonCode, code) && block.HarpoonCode.size() == 1 && code >= 0 && code < 4) {
    HarpoonButton(code)->SetChecked(true);
    dxBCGarpun.SetItemIndex(kRibbonItem[code]);
  }
  for (int i = 0; i < 11; ++i) ClientField(i)->SetText(block.Client[static_cast<std::size_t>(i)]);
  std::vector<std::string> comment = MComment.Lines();
  comment.insert(comment.end(), block.Comment.begin(), block.Comment.end());
  MComment.SetLines(std::move(comment));

  dxBENumZakaz.SetText(TENumZakaz.Text());
  OrderDateLive = false;
  dxDateZakaz.SetText(DEDateZakaz.Text());
  OrderDateLive = true;
  dxBEClient.SetText(TECompany.Text());
}
