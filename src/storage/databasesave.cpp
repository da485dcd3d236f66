// The order database mode of the main window: the order and its room
// written from the screen, and a ceiling file stored as a new order.
#include "app/mainform.h"
#include "app/messagetables.h"
#include "model/helpers.h"
#include "storage/ceilingfile.h"
#include "storage/databasevalues.h"
#include "storage/roomtexts.h"

using vx::storage::SqlStatus;
using vx::storage::SqlValue;
using vx::storage::Statement;
using vx::storage::Transaction;
using dbvalues::Flag;
using dbvalues::IdOrZero;
using dbvalues::Int;
using dbvalues::Text;
using dbvalues::UpdateRow;

namespace {

constexpr int kMessageNoSimilarMaterial = 92;
constexpr int kMessageOrderNotSaved = 171;
constexpr int kMessageUnstorableFile = 177;

}  // namespace

// --- saving the order

int TfmMain::GetDefaultDealerId() {
  if (!DatabaseOpen()) return 0;
  // Only an integer in the first settings row counts; no database, no row, NULL or any other kind
  // of value gives 0.
  const std::optional<SqlValue> id = DM->Db.QueryValue("SELECT DefualtIDDialer FROM Settings WHERE IDSettings=1");
  return id && std::holds_alternative<std::int64_t>(*id) ? static_cast<int>(std::get<std::int64_t>(*id)) : 0;
}

// With everyField true every box counts as changed, so none is refilled from the stored row and
// the screen's three texts are all used as typed.
SqlStatus TfmMain::FindOrAddClient(bool everyField) {
  SqlStatus status;
  // A field left alone here takes what the order's client row holds now:
  // another program may have stored it since this one read it.
  vx::Edit* fields[] = {&dxBEClient, &dxBEAdress, &dxBETelClient};
  bool changed[3];
  // A box counts as changed when its text differs from the ShownClient snapshot; with only the
  // telephone retyped, name and address are refilled from the row.
  for (int i = 0; i < 3; ++i) changed[i] = everyField || fields[i]->Text() != ShownClient[i];
  Statement current = DM->Db.Prepare(
      "SELECT Client.FIO, Client.Adres, Client.Tel FROM Zakaz JOIN Client ON Client.IDClient=Zakaz.IDClient "
      "WHERE Zakaz.IDZakaz=?");
  current.Bind(1, IdValue(OrderIdText));
  if (current.Next()) {
    FlagScope quiet(LoadingFile, true);
    for (int i = 0; i < 3; ++i)
      if (!changed[i]) fields[i]->SetText(current.Text(i));
  }
  // The status is read after the single Next, so a failed read returns before anything is written;
  // an order with no client row leaves the boxes as they are.
  if (!current.Status()) return current.Status();
  const std::string name = dxBEClient.Text();
  const std::string address = dxBEAdress.Text();
  const std::string phone = dxBETelClient.Text();
  // The match is on name and address only; the telephone plays no part in finding a client.
  std::optional<SqlValue> id =
      DM->Db.QueryValue("SELECT IDClient FROM Client WHERE FIO=? AND Adres=?", {Text(name), Text(address)}, &status);
  if (!status) return status;
  // The order's own client row, which no other order names: typing over
  // the client corrects it instead of adding another.
  std::optional<SqlValue> own = DM->Db.QueryValue(
      "SELECT Client.IDClient FROM Zakaz JOIN Client ON Client.IDClient=Zakaz.IDClient WHERE Zakaz.IDZakaz=? AND "
      "NOT EXISTS (SELECT 1 FROM Zakaz other WHERE other.IDClient=Zakaz.IDClient AND other.IDZakaz<>Zakaz.IDZakaz)",
      {IdValue(OrderIdText)}, &status);
  if (!status) return status;
  // The order of the branches matters. A matching client is reused first; otherwise the order's
  // unshared client row is corrected; only then is a new client added. An empty name with no match
  // adds nothing and leaves ClientIdText empty.
  if (!id && !name.empty() && own) {
    status = Sql("UPDATE Client SET FIO=?, Adres=?, Tel=? WHERE IDClient=?",
                 {Text(name), Text(address), Text(phone), *own});
    if (!status) return status;
    id = own;
  } else if (!id && !name.empty()) {
    status = Sql("INSERT INTO Client(FIO,Adres,Tel) VALUES(?,?,?)", {Text(name), Text(address), Text(phone)});
    if (!status) return status;
    id = SqlValue{DM->Db.LastInsertId()};
    TypedClientIdText = std::to_string(DM->Db.LastInsertId());
  } else if (id && changed[2] && !phone.empty()) {
    // The telephone typed for a client known by name and address is theirs.
    status = Sql("UPDATE Client SET Tel=? WHERE IDClient=?", {Text(phone), *id});
    if (!status) return status;
  }
  ClientIdText = id && std::holds_alternative<std::int64_t>(*id) ? std::to_string(std::get<std::int64_t>(*id)) : "";
  return {};
}

// The dealer is matched by name alone. After an insert it is looked up again by that name, and an
// empty name or a non-integer id falls back to the settings' default dealer.
SqlStatus TfmMain::FindOrAddDealer(std::string& dealerId) {
  const std::string name = cxTENameDialer.Text();
  const auto find = [&](SqlStatus& status) {
    return DM->Db.QueryValue("SELECT IDDialer FROM Dialer WHERE Name=?", {Text(name)}, &status);
  };
  SqlStatus status;
  std::optional<SqlValue> id = find(status);
  if (!status) return status;
  if (!id && !name.empty()) {
    // Nik is taken from the first three characters of the name.
    status = Sql("INSERT INTO Dialer(Nik,Name,NamePrint,Tel,Adres) VALUES(?,?,?,?,?)",
                 {Text(FirstCharacters(name, 3)), Text(name), Text(cxTENamePrintDialer.Text()),
                  Text(cxTETelDialer.Text()), Text(cxTEAdressDialer.Text())});
    if (!status) return status;
    id = find(status);
    if (!status) return status;
  }
  dealerId = id && std::holds_alternative<std::int64_t>(*id) ? std::to_string(std::get<std::int64_t>(*id))
                                                              : std::to_string(GetDefaultDealerId());
  return {};
}

std::vector<TfmMain::PendingColumn> TfmMain::ShownOrderColumns() const {
  return {{"NumZakaz", "?", {Text(dxBENumZakaz.Text())}}, {"DateIn", "?", {Text(IsoDate(dxDateZakaz.Text()))}}};
}

// The shown room fields become column, placeholder and value triples. Withchoices adds the
// texture, colour and profile ids.
std::vector<TfmMain::PendingColumn> TfmMain::ShownRoomColumns(bool withChoices) const {
  const vx::Button* layouts[] = {&dxBTypeRaskroy1, &dxBTypeRaskroy2, &dxBTypeRaskroy3,
                                 &dxBTypeRaskroy4, &dxBTypeRaskroy5, &dxBTypeRaskroy6};
  std::int64_t position = 1;
  // The last pressed layout button wins, and 1 is kept when none is down: with the third button
  // down, position is 3.
  for (int i = 0; i < 6; ++i)
    if (layouts[i]->Down()) position = i + 1;
  // The upper shift is stored only when its toggle is down and its box holds something other than
  // empty or "0"; otherwise the lower box's text goes into OtstupLine and OtstupLineUp is false.
  const bool up = dxBTypeOtstup.Down() && !dxBEOtstupUp.Text().empty() && dxBEOtstupUp.Text() != "0";
  const std::string shift = up ? dxBEOtstupUp.Text() : dxBEOtstupDown.Text();
  int count = 0;
  // Text that does not parse as an integer stores a default-constructed SqlValue instead of a
  // number.
  const SqlValue countValue = vx::TryParseInt(dxBECountPoints.Text(), count) ? SqlValue{std::int64_t{count}} : SqlValue{};
  std::vector<PendingColumn> room = {
      {"TypeGarpun", "?", {Text(dxBCGarpun.Text())}},
      {"CountPoint", "?", {countValue}},
      {"EllipseR1", "?", {NumberValue(dxBR1ByEllipse.Text())}},
      {"EllipseR2", "?", {NumberValue(dxBR2ByEllipse.Text())}},
      {"Invert", "?", {Flag(dxBBInvert.Down())}},
      {"LineForShov", "?", {Text(dxBCLineRaskr.Text())}},
      {"OtstupP1", "?", {NumberValue(dxBEOtstupP1.Text())}},
      {"OtstupP2", "?", {NumberValue(dxBEOtstupP2.Text())}},
      {"OtstupLineUp", "?", {Flag(up)}},
      {"OtstupLine", "?", {NumberValue(shift)}},
      {"PositionShov", "?", {Int(position)}},
      {"CommentClient", "?", {Text(dxBECommentClient.Text())}},
      {"CommentProizv", "?", {Text(dxBEComment.Text())}},
      {"KoefX", "?", {SqlValue{StretchX}}},
      {"KoefY", "?", {SqlValue{StretchY}}},
      {"Lines", "?", {Text(LinesText(*Lines))}},
      {"Koord", "?", {Text(KoordText(*BasePoints))}},
      {"DopForms", "?", {Text(DopFormsText(*Figures, *Lamps))}},
  };
  if (withChoices) {
    room.push_back({"IDFactura", "?", {IdValue(TextureIdText)}});
    room.push_back({"IDColor", "?", {IdValue(ColorIdText)}});
    room.push_back({"IDProfil", "?", {IdValue(ProfileIdText)}});
  }
  return room;
}

void TfmMain::RememberShownColumns() {
  // The snapshot of what the rows now hold is taken per row, so a missing order or room id leaves
  // its list empty. The client texts are also recorded for FindOrAddClient to compare against.
  StoredOrderColumns = OrderIdText.empty() ? std::vector<PendingColumn>{} : ShownOrderColumns();
  StoredRoomColumns = RoomIdText.empty() ? std::vector<PendingColumn>{} : ShownRoomColumns(true);
  ShownClient[0] = dxBEClient.Text();
  ShownClient[1] = dxBEAdress.Text();
  ShownClient[2] = dxBETelClient.Text();
}

SqlStatus TfmMain::WriteOrderRows() {
  // The client and dealer are resolved first, so the Zakaz row gets their current ids. A missing
  // id is written through IdOrZero.
  if (SqlStatus s = FindOrAddClient(true); !s) return s;
  std::vector<PendingColumn> order = ShownOrderColumns();
  order.push_back({"IDClient", "?", {IdOrZero(ClientIdText)}});
  std::string dealer;
  if (SqlStatus s = FindOrAddDealer(dealer); !s) return s;
  order.push_back({"IDDIaler", "?", {IdOrZero(dealer)}});
  if (SqlStatus s = UpdateRow(DM->Db, "Zakaz", "IDZakaz", OrderIdText, order); !s) return s;
  // With no room open, only the order row is written.
  if (RoomIdText.empty()) return {};
  // The texture, colour and profile of a stored file are written apart.
  return UpdateRow(DM->Db, "Potolok", "IDPotolok", RoomIdText, ShownRoomColumns(false));
}

int TfmMain::CheckFileMaterial(bool say) {
  // The file's caption is normalized and looked up with 0 as the coefficient kind.
  const int index = Materials->IndexOfCaption(NormalizeMaterialCaption(FileMaterialText), 0);
  if (index >= 0) return index;
  if (say)
    ShowMessage(kMessageNoSimilarMaterial, kCaptionWarning, vx::kMbOk | vx::kMbIconExclamation, FileMaterialText);
  // The combo is emptied while MaterialComboLive is false, and the result is -1.
  FlagScope live(MaterialComboLive, false);
  dxMaterial.SetText("");
  return -1;
}

// The material check runs before the transaction. Each later step runs only if every step before
// it succeeded, so Commit is reached only when the whole write worked.
bool TfmMain::SaveOrderToDatabase() {
  if (!DatabaseWritable()) return false;
  CheckFileMaterial(true);
  Transaction transaction(DM->Db);
  SqlStatus status = transaction.Status();
  if (status) status = WriteOrderRows();
  if (status) status = transaction.Commit();
  if (!status) {
    ShowDatabaseFailure(status, kMessageOrderNotSaved);
    return false;
  }
  // After a commit the failure flag is reset, the snapshot is retaken and both lists are reloaded.
  RoomWriteFailed = false;
  RememberShownColumns();
  RefreshOrderList();
  RefreshRoomList();
  return true;
}

std::string TfmMain::UnstorableFileParts() const {
  std::string parts;
  // The parts are joined as "- " lines separated by newlines: two parts give "- a\n- b". An empty
  // result means the rows can hold everything.
  const auto add = [&parts](const char* what) { parts += std::string(parts.empty() ? "" : "\n") + "- " + what; };
  if (MultiMaterials && MultiMaterials->Count() > 0) add("несколько фактур на одном потолке");
  if (UserPanels && UserPanels->Count() > 0) add("полотна и швы, заданные вручную");
  if (!dxBEArt.Text().empty()) add("артикул");
  if (!DialerLogoFile.empty()) add("логотип дилера");
  return parts;
}

bool TfmMain::StoreOpenedFile(const std::string& path) {
  // The file is read as in file mode; its order is made only once it read
  // whole, in the same transaction as its rows.
  {
    // DatabaseMode is off only while the file is read, so the file is opened as in file mode.
    FlagScope mode(DatabaseMode, false);
    if (!OpenCeilingFile(path)) return false;
  }
  // What the rows have no place for is named before anything is stored;
  // declined, the file stays open as a file.
  if (const std::string lost = UnstorableFileParts(); !lost.empty()) {
    if (ShowMessage(kMessageUnstorableFile, kCaptionWarning, vx::kMbYesNo | vx::kMbIconExclamation, lost) !=
        vx::kIdYes) {
      // Clearing the ids leaves no order or room attached to the open file.
      OrderIdText.clear();
      RoomIdText.clear();
      return false;
    }
  }
  // Opening the file said already that its material is missing.
  const int material = CheckFileMaterial(false);
  // The header the file brought, which the new order's number must not replace.
  const std::string number = dxBENumZakaz.Text();
  const std::string date = dxDateZakaz.Text();
  Transaction transaction(DM->Db);
  SqlStatus status = transaction.Status();
  // InsertNewOrder runs inside the same transaction. The file's number is restored only when it
  // had one, and its date is always restored, with OrderDateLive off so the restore itself stores
  // nothing.
  if (status) status = InsertNewOrder();
  if (status) {
    FlagScope guard(LoadingFile, true);
    if (!number.empty()) dxBENumZakaz.SetText(number);
    FlagScope live(OrderDateLive, false);
    dxDateZakaz.SetText(date);
  }
  // WriteOrderRows runs after the restore, so the new rows carry the file's number and date.
  if (status) status = WriteOrderRows();
  // The texture the file named is the room's, as if chosen in the combo.
  const std::string texture = material >= 0 ? Materials->GetMaterial(material)->ID : std::string();
  // ShownRoomColumns(false) leaves IDFactura out, so the file's texture is written here. An
  // unmatched material leaves the column untouched.
  if (status && !texture.empty())
    status = Sql("UPDATE Potolok SET IDFactura=? WHERE IDPotolok=?", {IdValue(texture), IdValue(RoomIdText)});
  if (status) status = transaction.Commit();
  if (!status) {
    // The file stays open, as a file; no row of it exists.
    OrderIdText.clear();
    RoomIdText.clear();
    ShowDatabaseFailure(status, kMessageOrderNotSaved);
    return false;
  }
  // Only after the commit does the texture become the screen's choice, and its colours are loaded.
  if (!texture.empty()) {
    TextureIdText = texture;
    FillTextureColors();
    AfterMaterialChange();
  }
  RememberShownColumns();
  RoomWriteFailed = false;
  // The file now lives in the database, so the unsaved-changes flag is cleared.
  Modified = false;
  RefreshOrderList();
  RefreshRoomList();
  return true;
}

