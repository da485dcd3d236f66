// The order database mode of the main window: orders and their rooms, the
// order list, loading and saving a room, the picks from the reference lists.
// Every value goes into its statement as a bound parameter, and an operation
// of several statements is one transaction.
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>

#include "app/mainform.h"
#include "app/messagetables.h"
#include "basedraw/outlinetools.h"
#include "model/helpers.h"
#include "platform/bitmap.h"
#include "platform/numbers.h"
#include "storage/ceilingfile.h"
#include "storage/documentfiles.h"
#include "storage/reflists.h"
#include "storage/roomtexts.h"

using vx::storage::SqlStatus;
using vx::storage::SqlValue;
using vx::storage::Statement;
using vx::storage::Transaction;

namespace {

constexpr int kMessageDamaged = 6;
constexpr int kMessageNoSimilarMaterial = 92;
constexpr int kMessageDatabaseOpen = 170;
constexpr int kMessageOrderNotSaved = 171;
constexpr int kMessageDatabaseFailed = 172;
constexpr int kMessageDeleteOrder = 173;
constexpr int kMessageDeleteRoom = 174;
constexpr int kMessageRoomGone = 175;
constexpr int kMessageRoomNotWritten = 176;
constexpr int kMessageUnstorableFile = 177;
constexpr int kMessageDatabaseReadOnly = 179;

// The status of an UPDATE that found no row: another program deleted it.
constexpr int kRowGone = -1;

// The Russian reason first; SQLite's own words last, for whoever needs them.
std::string DatabaseReason(const SqlStatus& status) {
  const char* why = nullptr;
  switch (status.Code) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: why = "База заказов занята другой программой. Повторите действие позже."; break;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH: why = "Файл базы заказов нельзя изменить: он открыт только для чтения."; break;
    case SQLITE_FULL: why = "Недостаточно места на диске."; break;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: why = "Файл базы заказов поврежден."; break;
    case SQLITE_IOERR: why = "Ошибка чтения или записи файла базы заказов."; break;
    case SQLITE_CANTOPEN: why = "Файл базы заказов не удалось открыть."; break;
    default: break;
  }
  if (!why) return status.Message;
  return std::string(why) + "\n(" + status.Message + ")";
}

SqlValue Text(const std::string& text) { return text; }
SqlValue Int(std::int64_t value) { return value; }
SqlValue Flag(bool value) { return std::int64_t{value ? 1 : 0}; }
// An id held as text for a column where no id is 0.
SqlValue IdOrZero(const std::string& text) {
  SqlValue id = IdValue(text);
  return std::holds_alternative<std::monostate>(id) ? SqlValue{std::int64_t{0}} : id;
}

std::string Number(const std::optional<double>& value) { return value ? vx::FormatFloat(*value) : "0"; }

// The order's header on the form, from an order's row or a room's.
template <class Row>
void ShowOrderHeader(TfmMain& form, const Row& row) {
  form.OrderIdText = std::to_string(row.IDZakaz);
  form.dxBENumZakaz.SetText(row.NumZakaz);
  {
    FlagScope date(form.OrderDateLive, false);
    form.dxDateZakaz.SetText(row.DateIn);
  }
  form.dxBEClient.SetText(row.FIO);
  form.dxBEAdress.SetText(row.Adres);
  form.dxBETelClient.SetText(row.Tel);
  form.ShownClient[0] = row.FIO;
  form.ShownClient[1] = row.Adres;
  form.ShownClient[2] = row.Tel;
  form.TypedClientIdText.clear();
  form.RoomWriteFailed = false;
}

// The profile combo on the room's own profile; none when it is not listed.
void ShowRoomProfile(TfmMain& form) {
  FlagScope live(form.ProfileComboLive, false);
  const int index = form.ProfileIdText.empty() ? -1 : form.Profiles->IndexOfId(form.ProfileIdText);
  if (index >= 0) form.dxBCProfil.SetItemIndex(index);
  else form.dxBCProfil.SetText("");
}

}  // namespace

// --- statements

SqlStatus TfmMain::Sql(std::string_view sql, const std::vector<SqlValue>& values) {
  if (!DM || !DM->Db.IsOpen()) return {"база заказов не открыта"};
  return DM->Db.Execute(sql, values);
}

bool TfmMain::ExecSql(std::string_view sql, const std::vector<SqlValue>& values) {
  const SqlStatus status = Sql(sql, values);
  if (!status) ShowDatabaseFailure(status);
  return status.Ok();
}

void TfmMain::ShowDatabaseFailure(const SqlStatus& status, int text) {
  // One message for one operation, however many of its statements failed.
  if (DatabaseOperationDepth > 0 && DatabaseFailureShown) return;
  if (DatabaseOperationDepth > 0) DatabaseFailureShown = true;
  ShowMessage(text ? text : kMessageDatabaseFailed, kCaptionError, vx::kMbOk | vx::kMbIconStop,
              DatabaseReason(status));
}

bool TfmMain::DatabaseOpen() const { return DatabaseMode && DM && DM->Db.IsOpen(); }

bool TfmMain::DatabaseWritable() const { return DatabaseOpen() && !DatabaseReadOnly; }

TfmMain::DatabaseOperation::DatabaseOperation(TfmMain& form) : form_(form) {
  if (form_.DatabaseOperationDepth++ == 0) form_.DatabaseFailureShown = false;
}

TfmMain::DatabaseOperation::~DatabaseOperation() {
  if (form_.DatabaseOperationDepth == 1) form_.FlushDatabaseWrites();
  --form_.DatabaseOperationDepth;
}

namespace {

// "A=?, B=NULL" as columns, each with the values of its own "?".
void Queue(std::vector<TfmMain::PendingColumn>& pending, std::string_view assignments,
           const std::vector<SqlValue>& values) {
  std::size_t next = 0;
  std::size_t pos = 0;
  while (pos < assignments.size()) {
    std::size_t end = assignments.find(',', pos);
    if (end == std::string_view::npos) end = assignments.size();
    std::string_view part = assignments.substr(pos, end - pos);
    pos = end + 1;
    const std::size_t eq = part.find('=');
    if (eq == std::string_view::npos) continue;
    const auto trim = [](std::string_view t) {
      while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
      while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
      return std::string(t);
    };
    TfmMain::PendingColumn column{trim(part.substr(0, eq)), trim(part.substr(eq + 1)), {}};
    for (char c : column.Expression)
      if (c == '?' && next < values.size()) column.Values.push_back(values[next++]);
    std::erase_if(pending, [&](const TfmMain::PendingColumn& p) { return p.Column == column.Column; });
    pending.push_back(std::move(column));
  }
}

// One UPDATE of the queued columns; a row that is gone is a failure.
SqlStatus UpdateRow(vx::storage::Database& db, const char* table, const char* key, const std::string& id,
                    const std::vector<TfmMain::PendingColumn>& columns) {
  if (columns.empty()) return {};
  std::string sql = std::string("UPDATE ") + table + " SET ";
  std::vector<SqlValue> values;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    sql += (i ? ", " : "") + columns[i].Column + "=" + columns[i].Expression;
    values.insert(values.end(), columns[i].Values.begin(), columns[i].Values.end());
  }
  sql += std::string(" WHERE ") + key + "=?";
  values.push_back(IdValue(id));
  if (SqlStatus s = db.Execute(sql, values); !s) return s;
  if (db.Changes() == 0) return {"row gone", kRowGone};
  return {};
}

}  // namespace

bool TfmMain::StoresRoom() const {
  // A room being loaded or a file being read writes nothing back.
  return DatabaseWritable() && !LoadingFile && !RoomIdText.empty();
}

void TfmMain::StoreRoom(std::string_view assignments, std::vector<SqlValue> values) {
  if (!StoresRoom()) return;
  DatabaseOperation operation(*this);
  Queue(PendingRoomColumns, assignments, values);
}

void TfmMain::StoreOrder(std::string_view assignments, std::vector<SqlValue> values) {
  if (!DatabaseWritable() || LoadingFile || OrderIdText.empty()) return;
  DatabaseOperation operation(*this);
  Queue(PendingOrderColumns, assignments, values);
}

void TfmMain::StoreRoomShape() {
  if (StoresRoom()) StoreRoom("Lines=?, Koord=?", {Text(LinesText(*Lines)), Text(KoordText(*BasePoints))});
}

void TfmMain::StoreRoomForms() {
  if (StoresRoom()) StoreRoom("DopForms=?", {Text(DopFormsText(*Figures, *Lamps))});
}

SqlStatus TfmMain::WritePending() {
  if (RoomWriteFailed) {
    // What an earlier failure kept from the database goes with this write.
    if (SqlStatus s = WriteOrderRows(false); !s) return s;
  } else if (PendingClient) {
    if (SqlStatus s = FindOrAddClient(); !s) return s;
    Queue(PendingOrderColumns, "IDClient=?", {IdOrZero(ClientIdText)});
  }
  if (SqlStatus s = UpdateRow(DM->Db, "Zakaz", "IDZakaz", OrderIdText, PendingOrderColumns); !s) return s;
  return UpdateRow(DM->Db, "Potolok", "IDPotolok", RoomIdText, PendingRoomColumns);
}

void TfmMain::FlushDatabaseWrites() {
  // The client counts as stored only when this write stored it.
  const bool clientWritten = RoomWriteFailed || PendingClient;
  const bool orderChanged = clientWritten || !PendingOrderColumns.empty();
  const bool any = orderChanged || !PendingRoomColumns.empty();
  if (!any || !DatabaseOpen() || (OrderIdText.empty() && RoomIdText.empty())) {
    PendingRoomColumns.clear();
    PendingOrderColumns.clear();
    PendingClient = false;
    return;
  }
  if (RoomIdText.empty()) PendingRoomColumns.clear();
  if (OrderIdText.empty()) PendingOrderColumns.clear();
  Transaction transaction(DM->Db);
  SqlStatus status = transaction.Status();
  if (status) status = WritePending();
  if (status) status = transaction.Commit();
  PendingRoomColumns.clear();
  PendingOrderColumns.clear();
  PendingClient = false;
  if (status.Code == kRowGone) {
    RoomWriteFailed = false;
    // Nothing may be written to rows that are gone; the screen becomes a
    // document of its own that the user may keep as a file.
    const std::string name = RoomIdText.empty() ? dxBENumZakaz.Text() : RoomName();
    OrderIdText.clear();
    RoomIdText.clear();
    MarkModified();
    if (ShowMessage(kMessageRoomGone, kCaptionWarning, vx::kMbYesNo | vx::kMbIconExclamation, name) == vx::kIdYes)
      SaveDocumentAs();
    RefreshOrderList();
    RefreshRoomList();
    return;
  }
  if (!status) {
    // The screen keeps what failed; it is written with the next change.
    RoomWriteFailed = true;
    MarkModified();
    ShowDatabaseFailure(status);
    return;
  }
  RoomWriteFailed = false;
  if (clientWritten) {
    ShownClient[0] = dxBEClient.Text();
    ShownClient[1] = dxBEAdress.Text();
    ShownClient[2] = dxBETelClient.Text();
  }
  if (orderChanged) RefreshOrderList();
}

void TfmMain::StoreTypedHeader() {
  if (!DatabaseWritable() || LoadingFile || OrderIdText.empty()) return;
  DatabaseOperation operation(*this);
  if (dxBEClient.Text() != ShownClient[0] || dxBEAdress.Text() != ShownClient[1] ||
      dxBETelClient.Text() != ShownClient[2])
    PendingClient = true;
  Queue(PendingOrderColumns, "NumZakaz=?", {Text(dxBENumZakaz.Text())});
  if (OrderDateLive) Queue(PendingOrderColumns, "DateIn=?", {Text(IsoDate(dxDateZakaz.Text()))});
  if (!RoomIdText.empty())
    Queue(PendingRoomColumns, "CommentClient=?, CommentProizv=?",
          {Text(dxBECommentClient.Text()), Text(dxBEComment.Text())});
}

bool TfmMain::QueryLeaveDocument() {
  // What was changed on a room of a read-only database can go to a file only.
  if (!DatabaseWritable()) return QuerySaveChanges();
  if (!OrderIdText.empty() || !RoomIdText.empty()) {
    DatabaseOperation operation(*this);
    // What was typed and not yet left goes to the order still open; a
    // failure here is told by the question below, not by a box of its own.
    StoreTypedHeader();
    const bool shown = DatabaseFailureShown;
    DatabaseFailureShown = true;
    FlushDatabaseWrites();
    DatabaseFailureShown = shown;
    if (!RoomWriteFailed) return true;
    const int answer = ShowMessage(kMessageRoomNotWritten, kCaptionWarning,
                                   vx::kMbYesNoCancel | vx::kMbIconQuestion, RoomName());
    if (answer == vx::kIdYes) {
      DatabaseFailureShown = false;
      FlushDatabaseWrites();
      return !RoomWriteFailed;
    }
    // The question said what the operation could; it says nothing more.
    DatabaseFailureShown = true;
    if (answer != vx::kIdNo) return false;
    RoomWriteFailed = false;
    return true;
  }
  // The new document nobody touched holds nothing to keep.
  if (!DocumentTouched) return true;
  return QuerySaveChanges();
}

std::string TfmMain::RoomName() const {
  for (const RoomRow& r : RoomRows)
    if (std::to_string(r.IDPotolok) == RoomIdText) return r.Name;
  return dxBENumZakaz.Text();
}

// --- start-up

void TfmMain::OpenOrderDatabase() {
  if (!DatabaseMode) return;
  // The user's data, found at the same place whatever the settings folder.
  const std::filesystem::path folder = platform_.DataDir;
  const std::string path = (folder / kOrderDatabaseFile).string();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // Once, a database of an earlier version beside the producer settings
  // moves here; an empty one made in its place would hide every order.
  for (const std::string& old : {PathSettings, vx::FolderText(platform_.ConfigDir, false)}) {
    std::string reason;
    if (!MoveOrderDatabase(vx::JoinPath(old, kOrderDatabaseFile), path, &reason)) {
      ShowFileFailure(kMessageDatabaseOpen, path, reason);
      DatabaseMode = false;
      return;
    }
  }
  auto dm = std::make_unique<OrderDatabase>();
  bool settingsRowMade = false;
  const SqlStatus status = dm->Open(path, &settingsRowMade);
  if (!status) {
    // The program goes on with files, as it always can.
    ShowFileFailure(kMessageDatabaseOpen, path, DatabaseReason(status));
    DatabaseMode = false;
    return;
  }
  DM = std::move(dm);
  // Said once, here: later every change would fail with a message of its own.
  if (DM->Db.ReadOnly()) {
    if (ShowMessage(kMessageDatabaseReadOnly, kCaptionWarning, vx::kMbYesNo | vx::kMbIconExclamation, path) !=
        vx::kIdYes) {
      DM.reset();
      DatabaseMode = false;
      return;
    }
    DatabaseReadOnly = true;
    for (vx::Control* c : std::initializer_list<vx::Control*>{
             &cxButton1, &cxButton3, &cxBAddPotolok, &cxBEditPotolok, &cxBDelPotolok, &dxBLBSelectClient,
             &cxBSelectDialer, &dxBLBSelectFactura, &dxBBAllList})
      c->SetEnabled(false);
  }
  // A new database starts from the settings in effect.
  if (settingsRowMade) SaveSettingsToDatabase();
  else LoadSettingsFromDatabase();
}

void TfmMain::ShowOrderDatabase() {
  if (!DatabaseOpen()) return;
  LoadTexturesFromDatabase();
  LoadProfilesFromDatabase();
  RefreshOrderList();
}

// --- the order list and the rooms

void TfmMain::RefreshOrderList() {
  if (!DatabaseOpen()) return;
  SqlStatus status;
  OrderRows = ReadOrderList(DM->Db, cxCBStatus.ItemIndex(), &status);
  if (!status) ShowDatabaseFailure(status);
  std::vector<std::vector<std::string>> rows;
  rows.reserve(OrderRows.size());
  int selected = -1;
  for (const OrderListRow& r : OrderRows) {
    if (std::to_string(r.IDZakaz) == OrderIdText) selected = static_cast<int>(rows.size());
    rows.push_back({r.NumZakaz, r.DateIn, r.FIO, r.Adres, r.Tel});
  }
  FlagScope guard(UpdatingOrderGrids, true);
  cxGrid1DBTableView1.SetRows(std::move(rows));
  cxGrid1DBTableView1.SetItemIndex(selected);
}

void TfmMain::RefreshRoomList() {
  RoomRows.clear();
  if (DatabaseOpen() && !OrderIdText.empty()) {
    SqlStatus status;
    const SqlValue id = IdValue(OrderIdText);
    if (const auto* order = std::get_if<std::int64_t>(&id)) RoomRows = ReadRooms(DM->Db, *order, &status);
    if (!status) ShowDatabaseFailure(status);
  }
  std::vector<std::vector<std::string>> rows;
  int selected = -1;
  for (const RoomRow& r : RoomRows) {
    if (std::to_string(r.IDPotolok) == RoomIdText) selected = static_cast<int>(rows.size());
    rows.push_back({r.Name, r.CountPoint ? std::to_string(*r.CountPoint) : "", r.TypeGarpun.value_or(""),
                    r.CommentClient.value_or("")});
  }
  FlagScope guard(UpdatingOrderGrids, true);
  cxGrid2DBTableView1.SetRows(std::move(rows));
  cxGrid2DBTableView1.SetItemIndex(selected);
}

void TfmMain::LoadOrderDealer() {
  if (!DatabaseOpen()) return;
  Statement st = DM->Db.Prepare(
      "SELECT Nik, Name, NamePrint, Adres, Tel, Logo, Dialer.IDDialer FROM Dialer, Zakaz WHERE "
      "Dialer.IDDialer=Zakaz.IDDialer AND Zakaz.IDZakaz=?");
  st.Bind(1, IdValue(OrderIdText));
  // An order without a dealer row leaves the dealer block as it was. The
  // dealer shown is not the one new orders take: only the picker and the
  // settings row set that.
  if (!st.Next()) {
    if (!st.Status()) ShowDatabaseFailure(st.Status());
    return;
  }
  cxTENameDialer.SetText(st.Text(1));
  cxTENamePrintDialer.SetText(st.Text(2));
  cxTEAdressDialer.SetText(st.Text(3));
  cxTETelDialer.SetText(st.Text(4));
  const vx::storage::SqlBlob logo = st.Blob(5);
  vx::Picture picture;
  const bool shown = !logo.empty() && vx::DecodeBitmap(std::string(logo.begin(), logo.end()), picture);
  cxILogoDialer.SetPicture(shown ? picture : vx::Picture{});
  cxILogoDialer.SetVisible(shown);
  CBLogoDialer.SetChecked(shown);
}

void TfmMain::SelectOrder() {
  const int row = cxGrid1DBTableView1.ItemIndex();
  if (row < 0 || row >= static_cast<int>(OrderRows.size())) return;
  const OrderListRow order = OrderRows[row];
  DatabaseOperation operation(*this);
  // What the open order holds goes in first; a changed document that is no
  // room, or a room whose write failed, is asked about. Cancel keeps it and
  // the order it stands under.
  if (!QueryLeaveDocument()) {
    RefreshOrderList();
    return;
  }
  OrderIdText = std::to_string(order.IDZakaz);
  RoomIdText.clear();
  RefreshRoomList();
  if (!RoomRows.empty() && LoadRoomFromDatabase(RoomRows.front())) {
    FlagScope guard(UpdatingOrderGrids, true);
    cxGrid2DBTableView1.SetItemIndex(0);
  } else {
    // No room to show: the screen must not keep another order's room, whose
    // changes would then be stored nowhere.
    ShowOrderWithoutRoom(order);
  }
  LoadOrderDealer();
}

void TfmMain::ShowOrderWithoutRoom(const OrderListRow& order) {
  ResetDocument();
  FlagScope loading(LoadingFile, true);
  ShowOrderHeader(*this, order);
}

void TfmMain::cxGrid1DBTableView1CellClick() {
  if (!UpdatingOrderGrids && DatabaseMode) SelectOrder();
}

void TfmMain::cxGrid2DBTableView1CellClick() {
  // Every room of the order can be opened, not only the first.
  if (UpdatingOrderGrids || !DatabaseMode) return;
  const int row = cxGrid2DBTableView1.ItemIndex();
  if (row < 0 || row >= static_cast<int>(RoomRows.size())) return;
  const RoomRow room = RoomRows[row];
  DatabaseOperation operation(*this);
  if (!QueryLeaveDocument()) {
    RefreshRoomList();
    return;
  }
  LoadRoomFromDatabase(room);
}

void TfmMain::cxCBStatusPropertiesChange() {
  if (DatabaseMode) RefreshOrderList();
}

SqlStatus TfmMain::InsertNewOrder() {
  const std::optional<SqlValue> last = DM->Db.QueryValue("SELECT BeginNumZakaz FROM Settings WHERE IDSettings=1");
  const std::int64_t n = (last && std::holds_alternative<std::int64_t>(*last) ? std::get<std::int64_t>(*last) : 0) + 1;
  if (SqlStatus s = Sql("UPDATE Settings SET BeginNumZakaz=? WHERE IDSettings=1", {Int(n)}); !s) return s;
  const std::string number = DealerNik + "-" + std::to_string(n);
  {
    FlagScope guard(LoadingFile, true);
    dxBENumZakaz.SetText(number);
    FlagScope date(OrderDateLive, false);
    dxDateZakaz.SetText(TodayDateText());
  }
  // Status comes from the column's default: a new order is "Новые".
  if (SqlStatus s = Sql("INSERT INTO Zakaz(NumZakaz,DateIn,IDDialer) VALUES(?,?,?)",
                        {Text(number), Text(IsoDate(dxDateZakaz.Text())), IdOrZero(DealerIdText)});
      !s)
    return s;
  // The new order's own id, whatever the list shows.
  OrderIdText = std::to_string(DM->Db.LastInsertId());
  if (SqlStatus s = Sql("INSERT INTO Potolok(Name,IDZakaz) VALUES(?,?)", {Text("Помещение 1"), IdValue(OrderIdText)});
      !s)
    return s;
  RoomIdText = std::to_string(DM->Db.LastInsertId());
  return {};
}

bool TfmMain::NewOrder() {
  if (!DatabaseWritable()) return false;
  const std::string oldOrder = OrderIdText;
  const std::string oldRoom = RoomIdText;
  Transaction transaction(DM->Db);
  SqlStatus status = transaction.Status();
  if (status) status = InsertNewOrder();
  if (status) status = transaction.Commit();
  if (!status) {
    OrderIdText = oldOrder;
    RoomIdText = oldRoom;
    ShowDatabaseFailure(status);
    return false;
  }
  if (cxCBStatus.ItemIndex() == 1 || cxCBStatus.ItemIndex() == 2) {
    FlagScope guard(UpdatingOrderGrids, true);
    cxCBStatus.SetItemIndex(0);
  }
  RefreshOrderList();
  RefreshRoomList();
  return true;
}

void TfmMain::cxButton1Click() {
  DatabaseOperation operation(*this);
  if (!QueryLeaveDocument()) return;
  if (NewOrder() && !RoomRows.empty()) LoadRoomFromDatabase(RoomRows.front());
}

void TfmMain::cxButton3Click() {
  if (!DatabaseWritable() || OrderIdText.empty()) return;
  // Named as the list shows it; an order the list could not be read for
  // as the header does.
  std::string number = dxBENumZakaz.Text();
  for (const OrderListRow& r : OrderRows)
    if (std::to_string(r.IDZakaz) == OrderIdText) number = r.NumZakaz;
  if (ShowMessage(kMessageDeleteOrder, kCaptionWarning, vx::kMbYesNo | vx::kMbIconQuestion, number) != vx::kIdYes)
    return;
  Transaction transaction(DM->Db);
  SqlStatus status = transaction.Status();
  if (status) status = Sql("DELETE FROM Potolok WHERE IDZakaz=?", {IdValue(OrderIdText)});
  if (status) status = Sql("DELETE FROM Zakaz WHERE IDZakaz=?", {IdValue(OrderIdText)});
  if (status) status = transaction.Commit();
  if (!status) {
    // The order stays, and so does what its room still has to write.
    ShowDatabaseFailure(status);
    return;
  }
  // Nothing queued for the order may follow it.
  PendingRoomColumns.clear();
  PendingOrderColumns.clear();
  PendingClient = false;
  RoomWriteFailed = false;
  // Nothing may later be written to rows that are gone, nor shown as if
  // it still were an order.
  ResetDocument();
  RefreshOrderList();
  RefreshRoomList();
}

void TfmMain::cxBAddPotolokClick() {
  if (!DatabaseWritable() || OrderIdText.empty()) return;
  if (ExecSql("INSERT INTO Potolok(IDZakaz,Name) VALUES(?,?)", {IdValue(OrderIdText), Text(cxCBNamePotolok.Text())}))
    RefreshRoomList();
}

void TfmMain::cxBEditPotolokClick() {
  const int row = cxGrid2DBTableView1.ItemIndex();
  if (!DatabaseWritable() || row < 0 || row >= static_cast<int>(RoomRows.size())) return;
  if (ExecSql("UPDATE Potolok SET Name=? WHERE IDZakaz=? AND IDPotolok=?",
              {Text(cxCBNamePotolok.Text()), Int(RoomRows[row].IDZakaz), Int(RoomRows[row].IDPotolok)}))
    RefreshRoomList();
}

void TfmMain::cxBDelPotolokClick() {
  const int row = cxGrid2DBTableView1.ItemIndex();
  if (!DatabaseWritable() || row < 0 || row >= static_cast<int>(RoomRows.size())) return;
  const RoomRow room = RoomRows[row];
  if (ShowMessage(kMessageDeleteRoom, kCaptionWarning, vx::kMbYesNo | vx::kMbIconQuestion, room.Name) != vx::kIdYes)
    return;
  if (!ExecSql("DELETE FROM Potolok WHERE IDZakaz=? AND IDPotolok=?", {Int(room.IDZakaz), Int(room.IDPotolok)})) return;
  const bool shown = RoomIdText == std::to_string(room.IDPotolok);
  if (shown) {
    RoomIdText.clear();
    PendingRoomColumns.clear();
    RoomWriteFailed = false;
  }
  RefreshRoomList();
  if (!shown) return;
  // The room gone from the screen too: the order's first room, or the
  // order alone.
  if (!RoomRows.empty() && LoadRoomFromDatabase(RoomRows.front())) {
    FlagScope guard(UpdatingOrderGrids, true);
    cxGrid2DBTableView1.SetItemIndex(0);
    return;
  }
  for (const OrderListRow& order : OrderRows)
    if (order.IDZakaz == room.IDZakaz) ShowOrderWithoutRoom(order);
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

// --- loading a room

namespace {

// The room's numbers as the program could have stored them: the same ranges
// as when they are typed or read from a ceiling file.
bool RoomNumbersInRange(const RoomRow& r) {
  if (r.NumberIsText) return false;
  if (r.CountPoint && (*r.CountPoint < 0 || *r.CountPoint > kMaxCornerCount)) return false;
  for (const auto* v : {&r.KoefX, &r.KoefY})
    if (*v && !InFieldRange(**v, kStretchField)) return false;
  for (const auto* v : {&r.EllipseR1, &r.EllipseR2, &r.OtstupP1, &r.OtstupP2, &r.OtstupLine})
    if (*v && !InFieldRange(**v, kSizeField)) return false;
  return true;
}

}  // namespace

bool TfmMain::LoadRoomFromDatabase(const RoomRow& r) {
  // Every text is read before the document is touched: a damaged one
  // leaves the room open before as it was.
  CLineArray lines;
  std::vector<NamedPlace> places;
  CFigureArray figures;
  CLampArrayArray lamps;
  if ((r.Lines && !ParseLinesText(*r.Lines, lines)) || (r.Koord && !ParseKoordText(*r.Koord, places)) ||
      (r.DopForms && !ParseDopFormsText(*r.DopForms, figures, lamps)) || !RoomNumbersInRange(r)) {
    ShowMessage(kMessageDamaged, kCaptionError, vx::kMbOk | vx::kMbIconStop);
    return false;
  }
  ResetDocument();
  LoadingFile = true;
  RoomIdText = std::to_string(r.IDPotolok);
  ShowOrderHeader(*this, r);
  LoadRoomMaterial(r);
  dxBECommentClient.SetText(r.CommentClient.value_or(""));
  dxBEComment.SetText(r.CommentProizv.value_or(""));
  dxBCGarpun.SetText(r.TypeGarpun.value_or(""));
  ProfileIdText = r.IDProfil ? std::to_string(*r.IDProfil) : "";
  ShowRoomProfile(*this);

  CornerCount = static_cast<int>(r.CountPoint.value_or(0));
  BasePoints = std::make_unique<CPointArray>(CornerCount, 0);
  Lines = std::make_unique<CLineArray>(std::move(lines));
  Figures = std::make_unique<CFigureArray>(std::move(figures));
  Lamps = std::make_unique<CLampArrayArray>(std::move(lamps));
  {
    FlagScope guard(UpdatingControls, true);
    dxBECountPoints.SetText(std::to_string(std::max(CornerCount, 3)));
  }
  dxBECountPointsPropertiesChange();
  if (r.Ellipse) {
    dxBR1ByEllipse.SetText(Number(r.EllipseR1));
    dxBR2ByEllipse.SetText(Number(r.EllipseR2));
  }
  const bool invert = r.Invert.value_or(false);
  dxBBInvert.SetDown(invert);
  for (vx::Chart* chart : {&Chart1, &Chart2, &Chart3}) chart->BottomAxis.Inverted = invert;
  LoadRoomCutting(r);

  BuildBaseDrawing();
  if (BaseBuilt) {
    ApplyKoord(places, *BasePoints);
    BaseArea = BasePoints->GetArea();
  }
  QuarterTurns = QuarterTurnsOf(*BasePoints);
  std::string name = dxBENumZakaz.Text().empty() ? "" : "№" + dxBENumZakaz.Text();
  if (!dxBEClient.Text().empty()) name += (name.empty() ? "" : " ") + dxBEClient.Text();
  FinishOpening(name);
  FilePath.clear();
  HasFilePath = false;
  return true;
}

void TfmMain::LoadRoomMaterial(const RoomRow& r) {
  FlagScope live(MaterialComboLive, false);
  ColorIdText.clear();
  if (!r.IDFactura || *r.IDFactura == 0) {
    TextureIdText.clear();
    dxMaterial.SetText("");
    CurMaterial.reset();
    TextureColors.reset();
    dxBEArt.SetItems({});
    dxBEArt.SetText("");
    return;
  }
  TextureIdText = std::to_string(*r.IDFactura);
  if (const CMaterial* m = Materials->FindById(TextureIdText)) dxMaterial.SetText(m->GetCaption(true, true, KoefType == 1));
  FillTextureColors();
  AfterMaterialChange();
  if (!r.IDColor) {
    dxBEArt.SetText("");
    return;
  }
  ColorIdText = std::to_string(*r.IDColor);
  if (TextureColors) dxBEArt.SetItemIndex(TextureColors->IndexOfId(ColorIdText));
}

void TfmMain::LoadRoomCutting(const RoomRow& r) {
  FlagScope guard(UpdatingCutParams, true);
  dxBCLineRaskr.SetText(r.LineForShov.value_or("AB"));
  const bool up = r.OtstupLineUp.value_or(false);
  {
    FlagScope shift(UpdatingSeamShift, true);
    dxBEOtstupUp.SetText("0");
    dxBEOtstupDown.SetText("0");
    if (r.OtstupLine) (up ? dxBEOtstupUp : dxBEOtstupDown).SetText(vx::FormatFloat(*r.OtstupLine));
  }
  dxBTypeOtstup.SetDown(r.OtstupLineUp.has_value() && r.OtstupLine && *r.OtstupLine != 0);
  dxBEOtstupP1.SetText(Number(r.OtstupP1));
  dxBEOtstupP2.SetText(Number(r.OtstupP2));
  vx::Button* layouts[] = {&dxBTypeRaskroy1, &dxBTypeRaskroy2, &dxBTypeRaskroy3,
                           &dxBTypeRaskroy4, &dxBTypeRaskroy5, &dxBTypeRaskroy6};
  for (vx::Button* b : layouts) b->SetDown(false);
  const std::int64_t position = r.PositionShov.value_or(1);
  if (position >= 1 && position <= 6) layouts[position - 1]->SetDown(true);
  // The stretch saved with the room, over the material's.
  const double shown = KoefType == 1 ? 100 : 1;
  if (r.KoefX) StretchX = *r.KoefX;
  if (r.KoefY) StretchY = *r.KoefY;
  if (r.KoefX || r.KoefY) {
    dxBEKoefRasX.SetText(vx::FormatFloat(StretchX * shown));
    dxBEKoefRasY.SetText(vx::FormatFloat(StretchY * shown));
  }
  ShowSegmentOffsetCaptions();
}

// --- saving the order

int TfmMain::GetDefaultDealerId() {
  if (!DatabaseOpen()) return 0;
  const std::optional<SqlValue> id = DM->Db.QueryValue("SELECT DefualtIDDialer FROM Settings WHERE IDSettings=1");
  return id && std::holds_alternative<std::int64_t>(*id) ? static_cast<int>(std::get<std::int64_t>(*id)) : 0;
}

SqlStatus TfmMain::FindOrAddClient() {
  const std::string name = dxBEClient.Text();
  const std::string address = dxBEAdress.Text();
  const std::string phone = dxBETelClient.Text();
  SqlStatus status;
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
  } else if (id && !phone.empty()) {
    // The telephone typed for a client known by name and address is theirs.
    status = Sql("UPDATE Client SET Tel=? WHERE IDClient=?", {Text(phone), *id});
    if (!status) return status;
  }
  // A row typed for this order and left for another client is used by nothing.
  if (own && own != id && IdValue(TypedClientIdText) == *own) {
    status = Sql("DELETE FROM Client WHERE IDClient=?", {*own});
    if (!status) return status;
    TypedClientIdText.clear();
  }
  ClientIdText = id && std::holds_alternative<std::int64_t>(*id) ? std::to_string(std::get<std::int64_t>(*id)) : "";
  return {};
}

SqlStatus TfmMain::FindOrAddDealer(std::string& dealerId) {
  const std::string name = cxTENameDialer.Text();
  const auto find = [&](SqlStatus& status) {
    return DM->Db.QueryValue("SELECT IDDialer FROM Dialer WHERE Name=?", {Text(name)}, &status);
  };
  SqlStatus status;
  std::optional<SqlValue> id = find(status);
  if (!status) return status;
  if (!id && !name.empty()) {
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

SqlStatus TfmMain::WriteOrderRows(bool findDealer) {
  if (SqlStatus s = FindOrAddClient(); !s) return s;
  std::vector<PendingColumn> order = {{"NumZakaz", "?", {Text(dxBENumZakaz.Text())}},
                                      {"DateIn", "?", {Text(IsoDate(dxDateZakaz.Text()))}},
                                      {"IDClient", "?", {IdOrZero(ClientIdText)}}};
  // A stored file brings its dealer; an order open keeps the one it has.
  if (findDealer) {
    std::string dealer;
    if (SqlStatus s = FindOrAddDealer(dealer); !s) return s;
    order.push_back({"IDDIaler", "?", {IdOrZero(dealer)}});
  }
  if (SqlStatus s = UpdateRow(DM->Db, "Zakaz", "IDZakaz", OrderIdText, order); !s) return s;
  if (RoomIdText.empty()) return {};
  vx::Button* layouts[] = {&dxBTypeRaskroy1, &dxBTypeRaskroy2, &dxBTypeRaskroy3,
                           &dxBTypeRaskroy4, &dxBTypeRaskroy5, &dxBTypeRaskroy6};
  std::int64_t position = 1;
  for (int i = 0; i < 6; ++i)
    if (layouts[i]->Down()) position = i + 1;
  const bool up = dxBTypeOtstup.Down() && !dxBEOtstupUp.Text().empty() && dxBEOtstupUp.Text() != "0";
  const std::string shift = up ? dxBEOtstupUp.Text() : dxBEOtstupDown.Text();
  int count = 0;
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
  // The open room's own choices as well; a stored file's are written apart.
  if (!findDealer) {
    room.push_back({"IDFactura", "?", {IdValue(TextureIdText)}});
    room.push_back({"IDColor", "?", {IdValue(ColorIdText)}});
    room.push_back({"IDProfil", "?", {IdValue(ProfileIdText)}});
  }
  return UpdateRow(DM->Db, "Potolok", "IDPotolok", RoomIdText, room);
}

int TfmMain::CheckFileMaterial(bool say) {
  const int index = Materials->IndexOfCaption(NormalizeMaterialCaption(FileMaterialText), 0);
  if (index >= 0) return index;
  if (say)
    ShowMessage(kMessageNoSimilarMaterial, kCaptionWarning, vx::kMbOk | vx::kMbIconExclamation, FileMaterialText);
  FlagScope live(MaterialComboLive, false);
  dxMaterial.SetText("");
  return -1;
}

bool TfmMain::SaveOrderToDatabase() {
  if (!DatabaseWritable()) return false;
  CheckFileMaterial(true);
  Transaction transaction(DM->Db);
  SqlStatus status = transaction.Status();
  if (status) status = WriteOrderRows(true);
  if (status) status = transaction.Commit();
  if (!status) {
    ShowDatabaseFailure(status, kMessageOrderNotSaved);
    return false;
  }
  RoomWriteFailed = false;
  RefreshOrderList();
  RefreshRoomList();
  return true;
}

std::string TfmMain::UnstorableFileParts() const {
  std::string parts;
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
    FlagScope mode(DatabaseMode, false);
    if (!OpenCeilingFile(path)) return false;
  }
  // What the rows have no place for is named before anything is stored;
  // declined, the file stays open as a file.
  if (const std::string lost = UnstorableFileParts(); !lost.empty()) {
    if (ShowMessage(kMessageUnstorableFile, kCaptionWarning, vx::kMbYesNo | vx::kMbIconExclamation, lost) !=
        vx::kIdYes) {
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
  if (status) status = InsertNewOrder();
  if (status) {
    FlagScope guard(LoadingFile, true);
    if (!number.empty()) dxBENumZakaz.SetText(number);
    FlagScope live(OrderDateLive, false);
    dxDateZakaz.SetText(date);
  }
  if (status) status = WriteOrderRows(true);
  // The texture the file named is the room's, as if chosen in the combo.
  const std::string texture = material >= 0 ? Materials->GetMaterial(material)->ID : std::string();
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
  if (!texture.empty()) {
    TextureIdText = texture;
    FillTextureColors();
    AfterMaterialChange();
  }
  ShownClient[0] = dxBEClient.Text();
  ShownClient[1] = dxBEAdress.Text();
  ShownClient[2] = dxBETelClient.Text();
  RoomWriteFailed = false;
  Modified = false;
  RefreshOrderList();
  RefreshRoomList();
  return true;
}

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

void TfmMain::ConnectDatabaseHandlers() {
  cxCBStatus.OnChange = [this] {
    if (!UpdatingOrderGrids) cxCBStatusPropertiesChange();
  };
  cxGrid1DBTableView1.OnSelectItem = [this] { cxGrid1DBTableView1CellClick(); };
  cxGrid2DBTableView1.OnSelectItem = [this] { cxGrid2DBTableView1CellClick(); };
  cxButton1.OnClick = [this] { cxButton1Click(); };
  cxButton3.OnClick = [this] { cxButton3Click(); };
  cxBAddPotolok.OnClick = [this] { cxBAddPotolokClick(); };
  cxBEditPotolok.OnClick = [this] { cxBEditPotolokClick(); };
  cxBDelPotolok.OnClick = [this] { cxBDelPotolokClick(); };
  cxBSelectDialer.OnClick = [this] { cxBSelectDialerClick(); };
  dxBLBSelectClient.OnClick = [this] { dxBLBSelectClientClick(); };
  dxBLBSelectFactura.OnClick = [this] { dxBLBSelectFacturaClick(); };
  dxBBAllList.OnClick = [this] { dxBBAllListClick(); };
  dxBCProfil.Editable = false;
  dxBCProfil.OnChange = [this] { dxBCProfilChange(); };
  dxBENumZakaz.OnExit = [this] { dxBENumZakazExit(); };
  // The client is found or added by name and address when an edit is left.
  for (vx::Edit* edit : {&dxBEClient, &dxBEAdress, &dxBETelClient}) edit->OnExit = [this] { StoreTypedHeader(); };
  dxDateZakaz.OnExit = [this] { dxDateZakazExit(); };
  dxBECommentClient.OnExit = [this] { StoreRoom("CommentClient=?", {dxBECommentClient.Text()}); };
  dxBEComment.OnExit = [this] { StoreRoom("CommentProizv=?", {dxBEComment.Text()}); };
}
