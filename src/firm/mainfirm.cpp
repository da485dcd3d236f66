// The main window's side of the firm edition: the corner-count dialog, the
// firm order panel and its catalogue.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/mainform.h"
#include "app/messagetables.h"
#include "firm/catalogue.h"
#include "firm/catalogueforms.h"
#include "firm/setcountpoint.h"
#include "model/helpers.h"
#include "platform/bitmap.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/textio.h"
#include "storage/documentfiles.h"

bool TfmMain::AskFirmCornerCount() {
  TfmSetCountPoint dialog(services_);
  dialog.LoadLanguage(vx::IniFile(LanguageFile));
  int count = 0;
  vx::TryParseInt(dxBECountPoints.Text(), count);
  dialog.SetCount(std::max(count, TfmSetCountPoint::kMinimum));
  if (dialog.ShowModal() != 1) return false;
  // The label accepted is the one built; what another ribbon edit left in
  // the shared typing buffer is no label of this one.
  {
    FlagScope guard(UpdatingControls, true);
    dxBEWord.SetText(dialog.TEEndPoint.Text());
  }
  EditText.clear();
  dxBEWordChange();
  return true;
}

void TfmMain::LoadFirmImage() {
  if (!FirmEdition) return;
  // A missing or damaged picture leaves the header without it.
  std::string bytes;
  vx::Picture picture;
  if (vx::ReadFileBytes(std::filesystem::path(vx::JoinPath(ProgramDir, "FirmImage.bmp")), bytes) &&
      vx::DecodeBitmap(bytes, picture))
    FirmImage.SetPicture(std::move(picture));
}

// --- the order panel

void TfmMain::LayOutFirmPanel() {
  CBFactura.Editable = false;
  CBColorFactura.Editable = false;
  CBFacturaMF.Editable = false;
  CBColorFacturaMF.Editable = false;
  BBOpenListFactura.Large = false;
  DEDateZakazToday.Large = false;
  for (int code = 0; code < 4; ++code) HarpoonButton(code)->Radio = true;
  vx::Control* date = FirmRows.Row(DEDateZakaz);
  date->Add({&DEDateZakazToday});
  cxGBFirmZakaz.Add({FirmRows.Row(TENumZakaz), date, FirmRows.Row(TECompany), FirmRows.Row(CBFactura),
                     FirmRows.Row(CBColorFactura), &BBOpenListFactura, &LGarpun, &RBGarpun1, &RBGarpun2, &RBGarpun3,
                     &RBGarpun4});
  for (int i = 0; i < 11; ++i) cxGBFirmClient.Add({FirmRows.Row(*ClientField(i))});
  MComment.Stretch = 1;
  cxGBFirmComment.Add({&MComment});
  cxGBFirmComment.Stretch = 1;
  pnFirmColumns.Add({&cxGBFirmZakaz, &cxGBFirmClient, &cxGBFirmComment});
  tsInfoZakazFirm.Add({&pnFirmColumns});
}

void TfmMain::ConnectFirmPanel() {
  // Outside the firm edition the firm block still fills the panel, and the
  // ribbon takes what it needs from the block itself.
  TENumZakaz.OnChange = [this] { TENumZakazPropertiesChange(); };
  // The panel's date is the order date: the header's one check of a day.
  DEDateZakaz.DateInput = true;
  DEDateZakaz.OnRefused = [this](const std::string& typed) { dxDateZakazRefused(typed); };
  DEDateZakaz.OnChange = [this] { DEDateZakazPropertiesChange(); };
  DEDateZakazToday.OnClick = [this] { DEDateZakaz.SetText(TodayDateText()); };
  TECompany.OnChange = [this] { TECompanyPropertiesChange(); };
  for (int i = 1; i <= 4; ++i) HarpoonButton(i - 1)->OnClick = [this, i] { RBGarpunClick(i); };
  CBFactura.OnChange = [this] { CBFacturaChange(); };
  CBColorFactura.OnChange = [this] { CBColorFacturaChange(); };
  CBFacturaMF.OnChange = [this] { CBFacturaMFChange(); };
  BBOpenListFactura.OnClick = [this] { BBOpenListFacturaClick(); };
  CBFirmDiagonali.OnClick = [this] {
    CBFirmDiagonaliClick();
    CBFirmDiagonaliPropertiesChange();
  };
  CBFirmKoord.OnClick = [this] { CBFirmKoordPropertiesChange(); };
}

bool TfmMain::CheckFirmCatalogue(const std::string& failure) {
  if (failure.empty()) return true;
  services_.MessageBox(FormatTemplate(MessageText(MessageTexts.get(), kMessageFirmCatalogue), {failure}),
                       GetMessageText(MessageCaptions.get(), kCaptionError), vx::kMbOk | vx::kMbIconStop);
  return false;
}

void TfmMain::OpenFirmCatalogue() {
  FirmCatalogue = std::make_unique<firm::TextureCatalogue>();
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(PathSettings), ec);
  const std::string path = vx::JoinPath(PathSettings, firm::kCatalogueFileName);
  if (vx::storage::SqlStatus s = FirmCatalogue->Open(path); !s) CheckFirmCatalogue(path + "\n" + s.Message);
}

void TfmMain::TENumZakazPropertiesChange() {
  if (FirmEdition) dxBENumZakaz.SetText(TENumZakaz.Text());
}

void TfmMain::DEDateZakazPropertiesChange() {
  if (FirmEdition) dxDateZakaz.SetText(DEDateZakaz.Text());
}

void TfmMain::TECompanyPropertiesChange() {
  if (FirmEdition) dxBEClient.SetText(TECompany.Text());
}

void TfmMain::FirmStretchFromMaterial() {
  if (!CurMaterial) return;
  const double scale = KoefType == 1 ? 100 : 1;
  dxBEKoefRasX.SetText(vx::FormatFloat(CurMaterial->KoefX * scale));
  dxBEKoefRasY.SetText(vx::FormatFloat(CurMaterial->KoefY * scale));
}

void TfmMain::RBGarpunClick(int number) {
  if (!FirmEdition || !FirmHarpoonLive) return;
  vx::CheckBox* button = HarpoonButton(number - 1);
  if (!button->Checked()) return;
  // The four act as radio buttons.
  {
    FlagScope quiet(FirmHarpoonLive, false);
    for (int code = 0; code < 4; ++code)
      if (code != number - 1) HarpoonButton(code)->SetChecked(false);
  }
  // The ribbon's items: 0 invisible, 1 visible, 2 none, 3 the firm's own.
  static constexpr int kItems[] = {1, 0, 2, 3};
  dxBCGarpun.SetItemIndex(kItems[number - 1]);
  if (number == 3) {
    dxBEKoefRasX.SetText("0");
    dxBEKoefRasY.SetText("0");
  } else {
    FirmStretchFromMaterial();
  }
}

void TfmMain::CBFacturaChange() {
  if (!FirmEdition || FirmCombosQuiet) return;
  {
    FlagScope quiet(FirmCombosQuiet, true);
    CBColorFactura.SetItemIndex(-1);
  }
  const int row = CBFactura.ItemIndex();
  if (row < 0 || row >= Materials->Count()) return;
  CurMaterial = *Materials->GetMaterial(row);
  // The firm block brings its own width, stretch and colour.
  if (ReadingFirmBlock || !FirmCatalogue) return;
  vx::storage::SqlStatus status;
  if (std::optional<CMaterial> t = FirmCatalogue->Texture(CurMaterial->ID, &status)) {
    CurMaterial->Width = t->Width;
    CurMaterial->KoefX = t->KoefX;
    CurMaterial->KoefY = t->KoefY;
    FlagScope guard(UpdatingCutParams, true);
    const double scale = KoefType == 1 ? 100 : 1;
    dxBEWidthPol.SetText(vx::FormatFloat(t->Width));
    dxBEKoefRasX.SetText(RBGarpun3.Checked() ? "0" : vx::FormatFloat(t->KoefX * scale));
    dxBEKoefRasY.SetText(RBGarpun3.Checked() ? "0" : vx::FormatFloat(t->KoefY * scale));
    StretchX = t->KoefX;
    StretchY = t->KoefY;
  } else if (!status) {
    CheckFirmCatalogue(status.Message);
  }
  LoadFirmTextureColours();
  MarkModified();
}

void TfmMain::CBColorFacturaChange() {
  if (FirmCombosQuiet) return;
  const int row = CBColorFactura.ItemIndex();
  if (row >= 0 && row < Colors->Count()) CurColor = *Colors->GetColor(row);
}

namespace {

// The row of `chosen` in a list loaded anew, found by its id: the catalogue
// may have moved it. One hidden meanwhile is appended, so it stays chosen
// until the user picks another. -1 when nothing was chosen.
template <class List, class Item>
int KeepChosen(List& list, const std::optional<Item>& chosen) {
  if (!chosen) return -1;
  const int row = list.IndexOfId(chosen->ID);
  if (row >= 0) return row;
  list.Add(std::make_unique<Item>(*chosen));
  return list.Count() - 1;
}

}  // namespace

void TfmMain::LoadFirmTextures() {
  if (!FirmCatalogue) return;
  // The copy chosen, not the row: the list may have been replaced meanwhile.
  std::optional<CMaterial> chosen;
  if (CBFactura.ItemIndex() >= 0) chosen = CurMaterial;
  auto textures = std::make_unique<CMaterialArray>();
  CheckFirmCatalogue(FirmCatalogue->LoadTextures(*textures).Message);
  const int row = KeepChosen(*textures, chosen);
  Materials = std::move(textures);
  std::vector<std::string> names;
  for (const CMaterial* m : *Materials) names.push_back(m->Name);
  {
    FlagScope quiet(FirmCombosQuiet, true);
    CBFactura.SetItems(names);
    CBFacturaMF.SetItems(names);
    CBFactura.SetItemIndex(row);
  }
  FillMaterialCombo({});
  if (row >= 0) LoadFirmTextureColours();
}

void TfmMain::LoadFirmTextureColours() {
  if (!FirmCatalogue || !CurMaterial) return;
  std::optional<CColorFactura> chosen;
  if (CBColorFactura.ItemIndex() >= 0) chosen = CurColor;
  auto colours = std::make_unique<CColorFacturaArray>();
  CheckFirmCatalogue(FirmCatalogue->LoadColours(CurMaterial->ID, *colours).Message);
  const int row = KeepChosen(*colours, chosen);
  Colors = std::move(colours);
  std::vector<std::string> names;
  for (const CColorFactura* c : *Colors) names.push_back(c->Name);
  {
    FlagScope quiet(FirmCombosQuiet, true);
    CBColorFactura.SetItems(std::move(names));
    CBColorFactura.SetItemIndex(row);
  }
  // A texture chosen anew starts with its first colour.
  if (row < 0 && Colors->Count() > 0) CBColorFactura.SetItemIndex(0);
}

void TfmMain::CBFacturaMFChange() {
  if (!FirmCatalogue) return;
  const int row = CBFacturaMF.ItemIndex();
  CColorFacturaArray colours;
  if (row >= 0 && row < Materials->Count())
    CheckFirmCatalogue(FirmCatalogue->LoadColours(Materials->GetMaterial(row)->ID, colours).Message);
  std::vector<std::string> names;
  for (const CColorFactura* c : colours) names.push_back(c->Name);
  CBColorFacturaMF.SetItems(std::move(names));
  CBColorFacturaMF.SetItemIndex(colours.Empty() ? -1 : 0);
}

void TfmMain::BBOpenListFacturaClick() {
  if (!FirmCatalogue) return;
  const vx::IniFile language(LanguageFile);
  TfmSPMaterials dialog(services_, *FirmCatalogue, MessageTexts.get(), MessageCaptions.get(), &language);
  dialog.ShowModal();
  LoadFirmTextures();
}
