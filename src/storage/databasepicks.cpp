// The order database mode of the main window: the picks from the reference
// lists, the profiles and textures, the order header's own edits, and the
// database combos of the multi-material panel.
#include <algorithm>

#include "app/mainform.h"
#include "app/messagetables.h"
#include "model/helpers.h"
#include "storage/databasevalues.h"
#include "storage/reflists.h"

using vx::storage::SqlStatus;
using vx::storage::SqlValue;
using vx::storage::Statement;
using vx::storage::Transaction;
using dbvalues::ShowRoomProfile;
using dbvalues::Text;

// --- picks from the reference lists

std::unique_ptr<TfmAllList> TfmMain::MakeReferenceLists() {
  auto list = std::make_unique<TfmAllList>(services_, DM->Db, [this](const SqlStatus& s) { ShowDatabaseFailure(s); });
  list->Ask = [this](int text, const std::vector<std::string>& arguments) {
    const std::string& first = arguments.empty() ? std::string() : arguments[0];
    const std::string& second = arguments.size() < 2 ? std::string() : arguments[1];
    const std::string message = FormatTemplate(MessageText(MessageTexts.get(), text), {first, second});
    const bool question = text == kMessageDeleteReferenced || text == kMessageRemoveTextureColour;
    return services_.MessageBox(message, GetMessageText(MessageCaptions.get(), kCaptionWarning),
                                question ? vx::kMbYesNo | vx::kMbIconQuestion : vx::kMbOk | vx::kMbIconExclamation);
  };
  return list;
}

void TfmMain::dxBLBSelectClientClick() {
  if (!DatabaseWritable()) return;
  DatabaseOperation operation(*this);
  const auto list = MakeReferenceLists();
  if (!list->Loaded()) return;
  const int result = list->ShowAs(TfmAllList::kClientsPage, true);
  const auto chosen = list->ChosenRow(TfmAllList::kClientsPage);
  if (result != vx::kIdOk || !chosen) return;
  ClientIdText = chosen->Id;
  dxBEClient.SetText(chosen->Text("FIO"));
  dxBEAdress.SetText(chosen->Text("Adres"));
  dxBETelClient.SetText(chosen->Text("Tel"));
  ShownClient[0] = dxBEClient.Text();
  ShownClient[1] = dxBEAdress.Text();
  ShownClient[2] = dxBETelClient.Text();
  StoreOrder("IDClient=?", {IdValue(ClientIdText)});
}

void TfmMain::cxBSelectDialerClick() {
  if (!DatabaseWritable()) return;
  DatabaseOperation operation(*this);
  const auto list = MakeReferenceLists();
  if (!list->Loaded()) return;
  const int result = list->ShowAs(TfmAllList::kDealersPage, true);
  const auto chosen = list->ChosenRow(TfmAllList::kDealersPage);
  if (result != vx::kIdOk || !chosen) return;
  DealerIdText = chosen->Id;
  cxTENameDialer.SetText(chosen->Text("Name"));
  cxTENamePrintDialer.SetText(chosen->Text("NamePrint"));
  cxTEAdressDialer.SetText(chosen->Text("Adres"));
  cxTETelDialer.SetText(chosen->Text("Tel"));
  DealerNik = chosen->Text("Nik");
  StoreOrder("IDDialer=?", {IdValue(DealerIdText)});
}

void TfmMain::dxBLBSelectFacturaClick() {
  if (!DatabaseWritable()) return;
  DatabaseOperation operation(*this);
  const auto list = MakeReferenceLists();
  if (!list->Loaded()) return;
  const int result = list->ShowAs(TfmAllList::kTexturesPage, true);
  const auto texture = list->ChosenRow(TfmAllList::kTexturesPage);
  const std::optional<std::string> color = list->ChosenColorId();
  // A texture added or changed in the window is in the catalogue now, as
  // after "Справочники...".
  LoadTexturesFromDatabase();
  if (result != vx::kIdOk || !texture) return;
  // Chosen as in the combo: the layout, the sheets and the stretch follow,
  // and the row gets the texture with the coefficients shown.
  if (const CMaterial* m = Materials->FindById(texture->Id)) {
    const std::string caption = m->GetCaption(true, true, KoefType == 1);
    const std::vector<std::string>& items = dxMaterial.Items();
    const auto at = std::find(items.begin(), items.end(), caption);
    if (at != items.end()) dxMaterial.SetItemIndex(static_cast<int>(at - items.begin()));
    if (dxMaterial.Text() != caption) dxMaterial.SetText(caption);
    else if (TextureIdText != texture->Id) dxMaterialChange();
  }
  TextureIdText = texture->Id;
  FillTextureColors();
  AfterMaterialChange();
  ColorIdText = color.value_or("");
  {
    FlagScope live(MaterialComboLive, false);
    dxBEArt.SetText("");
    if (color && TextureColors) dxBEArt.SetItemIndex(TextureColors->IndexOfId(ColorIdText));
  }
  // No colour chosen stores none.
  StoreRoom("IDFactura=?, IDColor=?", {IdValue(TextureIdText), IdValue(ColorIdText)});
  if (const CMaterial* m = Materials->FindById(TextureIdText))
    StoreRoom("KoefX=?, KoefY=?", {m->KoefX, m->KoefY});
  MarkModified();
}

void TfmMain::dxBBAllListClick() {
  if (!DatabaseWritable()) return;
  DatabaseOperation operation(*this);
  const auto list = MakeReferenceLists();
  // A database another program holds is said once, not once per list.
  if (!list->Loaded()) return;
  list->ShowAs(-1, false);
  // Textures and profiles may have changed; the open room keeps its own.
  const std::string profile = ProfileIdText;
  LoadTexturesFromDatabase();
  LoadProfilesFromDatabase();
  if (!RoomIdText.empty()) {
    ProfileIdText = profile;
    ShowRoomProfile(*this);
  }
}

// --- profiles and textures

void TfmMain::LoadProfilesFromDatabase() {
  Profiles = std::make_unique<CSpravochnikArray>();
  std::vector<std::string> items;
  if (DatabaseOpen()) {
    Statement st = DM->Db.Prepare("SELECT IDProfil, Articul, Name, Length FROM Profil ORDER BY IDProfil");
    while (st.Next()) {
      auto profile = std::make_unique<CBaget>();
      profile->ID = std::to_string(st.Int(0));
      profile->Articul = st.Text(1);
      profile->Name = st.Text(2);
      profile->Length = st.Double(3);
      items.push_back(profile->GetCaption());
      Profiles->Add(std::move(profile));
    }
    // Said, not passed over: an empty list would look like no profiles.
    if (!st.Status()) ShowDatabaseFailure(st.Status());
  }
  FlagScope live(ProfileComboLive, false);
  dxBCProfil.SetItems(std::move(items));
  dxBCProfil.SetItemIndex(Profiles->Count() > 0 ? 0 : -1);
  // Without profiles the room has none.
  ProfileIdText = Profiles->Count() > 0 ? Profiles->GetEntry(0)->ID : "";
}

void TfmMain::LoadTexturesFromDatabase() {
  Materials = std::make_unique<CMaterialArray>();
  MultiMaterials = std::make_unique<CMaterialArray>();
  UserMaterials = std::make_unique<CMaterialArray>();
  if (DatabaseOpen()) {
    SqlStatus status;
    SqlStatus damaged;
    for (const TextureRow& t : ReadTextures(DM->Db, false, &status)) {
      // Out of range it would lay the film out in nonsense: left out, said once.
      if (std::string fault = TextureRangeFault(t.Name, t.Width, t.KoefX, t.KoefY); !fault.empty()) {
        if (damaged) damaged = {std::move(fault)};
        continue;
      }
      auto m = std::make_unique<CMaterial>();
      m->ID = std::to_string(t.IDFactura);
      m->Name = t.Name;
      m->Width = t.Width;
      m->KoefX = t.KoefX;
      m->KoefY = t.KoefY;
      Materials->Add(std::move(m));
    }
    if (!status) ShowDatabaseFailure(status);
    else if (!damaged) ShowDatabaseFailure(damaged);
  }
  // Captions, as in file mode, so that a chosen row finds its texture.
  FillMaterialCombo({});
  FillDatabaseTextureCombo();
}

// --- the order header, profile and article

void TfmMain::dxDateZakazExit() {
  if (OrderDateLive) StoreOrder("DateIn=?", {Text(IsoDate(dxDateZakaz.Text()))});
}

void TfmMain::dxBENumZakazExit() { StoreOrder("NumZakaz=?", {Text(dxBENumZakaz.Text())}); }

void TfmMain::dxBCProfilChange() {
  if (!DatabaseMode || !ProfileComboLive) return;
  const int index = dxBCProfil.ItemIndex();
  if (index < 0 || index >= Profiles->Count()) return;
  ProfileIdText = Profiles->GetEntry(index)->ID;
  StoreRoom("IDProfil=?", {IdValue(ProfileIdText)});
}

void TfmMain::StoreArticle() {
  if (!DatabaseMode || !MaterialComboLive || !TextureColors) return;
  const int index = dxBEArt.ItemIndex();
  if (index < 0 || index >= TextureColors->Count()) return;
  ColorIdText = TextureColors->GetEntry(index)->ID;
  StoreRoom("IDColor=?", {IdValue(ColorIdText)});
}

void TfmMain::FillTextureColors() {
  TextureColors.reset();
  std::vector<std::string> items;
  if (DatabaseOpen() && !TextureIdText.empty()) {
    TextureColors = std::make_unique<CSpravochnikArray>();
    const SqlValue texture = IdValue(TextureIdText);
    SqlStatus status;
    const std::vector<TextureColourRow> colours =
        std::holds_alternative<std::int64_t>(texture)
            ? ReadTextureColours(DM->Db, std::get<std::int64_t>(texture), false, &status)
            : std::vector<TextureColourRow>{};
    if (!status) ShowDatabaseFailure(status);
    for (const TextureColourRow& c : colours) {
      auto entry = std::make_unique<CSpravochnik>();
      entry->ID = std::to_string(c.IDColor);
      entry->Name = c.Name;
      items.push_back(c.Articul.empty() ? c.Name : c.Articul + " " + c.Name);
      TextureColors->Add(std::move(entry));
    }
  }
  FlagScope guard(MaterialComboLive, false);
  dxBEArt.SetItems(std::move(items));
}

void TfmMain::AfterMaterialChange() {}

void TfmMain::StoreMaterialChoice() {
  const int index = Materials->IndexOfCaption(dxMaterial.Text(), KoefType);
  if (index < 0) return;
  const CMaterial& m = *Materials->GetMaterial(index);
  TextureIdText = m.ID;
  FillTextureColors();
  ColorIdText.clear();
  // The stretch the screen now shows is the texture's: the row keeps it,
  // or the room would reopen with the one before.
  StoreRoom("IDFactura=?, IDColor=NULL, KoefX=?, KoefY=?", {IdValue(TextureIdText), m.KoefX, m.KoefY});
  AfterMaterialChange();
}

// --- the database combos of the multi-material panel

void TfmMain::FillDatabaseTextureCombo() {
  MultiTextureRows.clear();
  if (DatabaseOpen()) {
    SqlStatus status;
    MultiTextureRows = ReadTextures(DM->Db, true, &status);
    if (!status) ShowDatabaseFailure(status);
  }
  std::vector<std::string> names;
  for (const TextureRow& t : MultiTextureRows) names.push_back(t.Name);
  cxDBCBFacturaMF.SetItems(std::move(names));
  // The articles follow the first texture even when it was the first before.
  const bool unchanged = cxDBCBFacturaMF.ItemIndex() == 0;
  cxDBCBFacturaMF.SetItemIndex(MultiTextureRows.empty() ? -1 : 0);
  if (unchanged || MultiTextureRows.empty()) cxDBCBFacturaMFClick();
}

void TfmMain::cxDBCBFacturaMFClick() {
  if (!DatabaseMode) return;
  const int row = cxDBCBFacturaMF.ItemIndex();
  std::vector<std::string> articles;
  if (DatabaseOpen() && row >= 0 && row < static_cast<int>(MultiTextureRows.size())) {
    SqlStatus status;
    for (const TextureColourRow& c : ReadTextureColours(DM->Db, MultiTextureRows[row].IDFactura, true, &status))
      articles.push_back(c.Articul);
    if (!status) ShowDatabaseFailure(status);
  }
  const bool none = articles.empty();
  cxDBCBArticulMF.SetItems(std::move(articles));
  cxDBCBArticulMF.SetItemIndex(none ? -1 : 0);
  // As with the catalogue combo, the width offered is the texture's stretched roll.
  std::string article;
  if (const CMaterial* m = MultiMaterialChoice(article)) cxTEWidthFact.SetText(vx::FormatFloat(StretchedRollWidth(*m)));
}

