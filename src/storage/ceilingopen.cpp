// Opening a ceiling file: the file is read whole into a CeilingFile first,
// and only a file read without fault replaces the document.
#include <algorithm>
#include <filesystem>

#include "app/mainform.h"
#include "app/messagetables.h"
#include "basedraw/outlinetools.h"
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

  TakeParty(h.Manufacturer,
            {cxTENameIspoln, cxTENamePrintIspoln, cxTEAdressIspoln, cxTETelIspoln, CBLogoIspoln, cxILogoIspoln},
            SaveLogoProiz, IspolnLogoFile, false);
  TakeParty(h.Dealer,
            {cxTENameDialer, cxTENamePrintDialer, cxTEAdressDialer, cxTETelDialer, CBLogoDialer, cxILogoDialer},
            SaveLogoDialer, DialerLogoFile, true);

  // The order block.
  const OrderBlock& order = h.Order;
  dxBENumZakaz.SetText(order.Number);
  OrderDateLive = false;
  dxDateZakaz.SetText(order.Date);
  OrderDateLive = true;
  dxBEClient.SetText(order.Client);
  dxBEAdress.SetText(order.Address);
  dxBETelClient.SetText(order.Tel);
  FileMaterialText = order.MaterialCaption;
  if (!order.MaterialCaption.empty()) {
    // The caption carries the roll width the order was laid out with, which
    // the user may have set apart from the catalogue's.
    if (std::optional<CMaterial> named = MaterialOfCaption(*Materials, order.MaterialCaption)) {
      CurMaterial = std::move(named);
    } else if (!FirmEdition) {
      // One box: the one picked by article to check, or none to choose.
      if (const CMaterial* byId = Materials->FindById(order.MaterialId)) CurMaterial = *byId;
      ShowMessage(CurMaterial ? kMessageMaterialNotFound : kMessageNoSimilarMaterial, kCaptionWarning,
                  vx::kMbOk | vx::kMbIconExclamation, order.MaterialCaption);
    }
    // The firm edition chooses its material on its own panel.
    if (!FirmEdition) dxMaterial.SetText(CurMaterial ? CurMaterial->GetCaption(true, true, KoefType == 1) : "");
    if (CurMaterial) {
      FlagScope guard(UpdatingCutParams, true);
      dxBEWidthPol.SetText(vx::FormatFloat(CurMaterial->Width));
    }
  }
  if (order.Harpoon) dxBCGarpun.SetText(*order.Harpoon);
  if (order.Article) dxBEArt.SetText(*order.Article);
  if (order.CommentClient) dxBECommentClient.SetText(*order.CommentClient);
  dxBEComment.SetText(order.Comment);

  KeepFirmBlock = h.Firm.has_value();
  if (h.Firm) {
    TakeFirmOrderBlock(*h.Firm);
    // Outside the firm edition the ribbon shows the material the block chose,
    // as it will after the file is saved and opened again.
    if (!FirmEdition && CurMaterial) {
      FlagScope combo(MaterialComboLive, false);
      FlagScope guard(UpdatingCutParams, true);
      dxMaterial.SetText(CurMaterial->GetCaption(true, true, KoefType == 1));
      dxBEWidthPol.SetText(vx::FormatFloat(CurMaterial->Width));
    }
  }

  // The ellipse and mirror block.
  if (h.Ellipse.CurveLength) BaseCurveLength = *h.Ellipse.CurveLength;
  dxBCountPointByEllipse.SetText(std::to_string(h.Ellipse.CornerCount));
  dxBR1ByEllipse.SetText(h.Ellipse.Radius1);
  dxBR2ByEllipse.SetText(h.Ellipse.Radius2);
  dxBBInvert.SetDown(h.Ellipse.Invert);
  for (vx::Chart* chart : {&Chart1, &Chart2, &Chart3}) chart->BottomAxis.Inverted = h.Ellipse.Invert;

  // The cutting block; its edits' handlers stay out of it.
  const CuttingBlock& cut = h.Cutting;
  UpdatingCutParams = true;
  dxBCLineRaskr.SetText(cut.Segment);
  if (cut.OffsetP1) dxBEOtstupP1.SetText(*cut.OffsetP1);
  if (cut.OffsetP2) dxBEOtstupP2.SetText(*cut.OffsetP2);
  dxBEOtstupUp.SetText(cut.OffsetUp);
  dxBEOtstupDown.SetText(cut.OffsetDown);
  if (cut.Stretch) {
    StretchX = cut.Stretch->first;
    StretchY = cut.Stretch->second;
    const double shown = KoefType == 1 ? 100 : 1;
    dxBEKoefRasX.SetText(vx::FormatFloat(StretchX * shown));
    dxBEKoefRasY.SetText(vx::FormatFloat(StretchY * shown));
  } else {
    dxBEKoefRasX.SetText(cut.OldStretchText);
    dxBEKoefRasY.SetText(cut.OldStretchText);
    // The file's one stretch, not the material's that its caption chose
    // above: a save writes back what the edits show.
    double stretch = 0;
    if (vx::TryParseFloat(cut.OldStretchText, stretch)) {
      stretch *= KoefType == 1 ? 0.01 : 1;
      // A value in percent where fractions are shown: a stretch is below 1.
      if (stretch >= 1) stretch /= 100;
      StretchX = StretchY = stretch;
    }
  }
  vx::Button* layouts[] = {&dxBTypeRaskroy1, &dxBTypeRaskroy2, &dxBTypeRaskroy3,
                           &dxBTypeRaskroy4, &dxBTypeRaskroy5, &dxBTypeRaskroy6};
  for (vx::Button* b : layouts) b->SetDown(false);
  layouts[std::clamp(cut.LayoutType, 0, 5)]->SetDown(true);
  UpdatingCutParams = false;
  ShowSegmentOffsetCaptions();

  // Corners, sides and diagonals, forms and lamps.
  CornerCount = h.CornerCount;
  Lines = std::make_unique<CLineArray>(std::move(file.Lines));
  Figures = std::make_unique<CFigureArray>(std::move(file.Figures));
  Lamps = std::make_unique<CLampArrayArray>(std::move(file.Lamps));
  // The list shows the new forms once the contour is rebuilt.
  cxListView1.SetRows({});
  {
    // Shown as typed and left, so the last corner's name follows; not a
    // count waiting in the edit to be applied.
    FlagScope guard(UpdatingControls, true);
    dxBECountPoints.SetText(std::to_string(std::max(CornerCount, 3)));
  }
  dxBECountPointsPropertiesChange();

  // Several materials and the hand-drawn pieces.
  MultiMaterials = std::make_unique<CMaterialArray>(std::move(file.MultiMaterials));
  ShowMultiMaterialRows(-1);
  UserMaterials = std::make_unique<CMaterialArray>(std::move(file.UserMaterials));
  UserPanels = std::move(file.UserPanels);
  const bool multiOn = h.MultiBlock && h.MultiBlock->MultiOn;
  const bool userOn = h.UserBlock && h.UserBlock->MultiOn;
  // The binding is taken whatever the mode, since saving writes it back
  // from the radio group: a file saved in another mode keeps it.
  if (h.MultiBlock) cxRGTypePolotna.SetItemIndex(h.MultiBlock->BindingIndex);
  if (h.MultiMode == "MF1") {
    dxBBAutoMF.SetDown(multiOn);
    dxBLBMultiFactura.SetDown(multiOn);
    ShowMultiMaterialPage(0);
  } else if (h.MultiMode == "MF2") {
    dxBBUserMF.SetDown(userOn);
    dxBLBMultiFactura.SetDown(userOn);
    ShowMultiMaterialPage(1);
    UserSeamPoints = std::make_unique<CPointArray>();
  }

  // A drawing whose lengths are too few to build it (an import with a side
  // measured twice) is kept by its stored corners, as it was saved.
  if (!PlaceStoredCorners(h.Coordinates)) BuildBaseDrawing();
  // Stored places replace the built ones: this is how dragged corners keep
  // their places.
  if (BaseBuilt) {
    const int n = std::min(static_cast<int>(h.Coordinates.size()), BasePoints->Count());
    for (int i = 0; i < n; ++i) BasePoints->SetCoordsAt(i, h.Coordinates[i].first, h.Coordinates[i].second);
    BaseArea = BasePoints->GetArea();
  }
  // A drawing saved turned has its lamps turned with it.
  QuarterTurns = QuarterTurnsOf(*BasePoints);
  FinishOpening(path);
  FilePath = path;
  HasFilePath = true;
  RestoreUserPieces();

  if (FirmEdition) {
    if (CornerCount > 0) CornerCountEntered = true;
    if (RBGarpun3.Checked()) {
      dxBEKoefRasX.SetText("0");
      dxBEKoefRasY.SetText("0");
    }
  }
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
