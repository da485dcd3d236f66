// The order database mode of the main window: the statements, the writes
// queued while a room is edited, leaving a room, and the start-up. Every
// value goes into its statement as a bound parameter, and an operation of
// several statements is one transaction.
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "app/mainform.h"
#include "app/messagetables.h"
#include "storage/databasevalues.h"
#include "storage/roomtexts.h"

using vx::storage::SqlStatus;
using vx::storage::SqlValue;
using vx::storage::Statement;
using vx::storage::Transaction;
using dbvalues::IdOrZero;
using dbvalues::kRowGone;
using dbvalues::Text;
using dbvalues::UpdateRow;

namespace {

constexpr int kMessageDatabaseOpen = 170;
constexpr int kMessageDatabaseFailed = 172;
constexpr int kMessageRoomGone = 175;
constexpr int kMessageRoomNotWritten = 176;
constexpr int kMessageDatabaseReadOnly = 179;
constexpr int kMessageDatabaseBusyAtStart = 182;
// Programs started together wait for one another's writes this long before
// the user is asked; a statement's own wait is much shorter.
constexpr auto kStartWait = std::chrono::seconds(20);

// The start's reads wait as long: the lists must not come up empty because
// another program was writing.
class StartWaitScope {
 public:
  explicit StartWaitScope(vx::storage::Database& db) : db_(db) {
    db_.SetBusyTimeout(static_cast<int>(std::chrono::milliseconds(kStartWait).count()));
  }
  ~StartWaitScope() { db_.SetBusyTimeout(vx::storage::Database::kBusyTimeoutMs); }
  StartWaitScope(const StartWaitScope&) = delete;
  StartWaitScope& operator=(const StartWaitScope&) = delete;

 private:
  vx::storage::Database& db_;
};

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

// Each column replaces a queued one of the same name.
void QueueColumns(std::vector<TfmMain::PendingColumn>& pending, std::vector<TfmMain::PendingColumn> columns) {
  for (TfmMain::PendingColumn& column : columns) {
    std::erase_if(pending, [&](const TfmMain::PendingColumn& p) { return p.Column == column.Column; });
    pending.push_back(std::move(column));
  }
}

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
    QueueColumns(pending, {std::move(column)});
  }
}

}  // namespace

namespace dbvalues {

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

void ShowRoomProfile(TfmMain& form) {
  FlagScope live(form.ProfileComboLive, false);
  const int index = form.ProfileIdText.empty() ? -1 : form.Profiles->IndexOfId(form.ProfileIdText);
  if (index >= 0) form.dxBCProfil.SetItemIndex(index);
  else form.dxBCProfil.SetText("");
}

}  // namespace dbvalues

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

namespace {

bool SameColumn(const TfmMain::PendingColumn& a, const TfmMain::PendingColumn& b) {
  return a.Column == b.Column && a.Expression == b.Expression && a.Values == b.Values;
}

// What this program has not changed since it read or wrote the row is not
// written again: another program may have stored something else since.
void DropUnchanged(std::vector<TfmMain::PendingColumn>& pending, const std::vector<TfmMain::PendingColumn>& stored) {
  std::erase_if(pending, [&](const TfmMain::PendingColumn& p) {
    return std::any_of(stored.begin(), stored.end(), [&](const TfmMain::PendingColumn& s) { return SameColumn(p, s); });
  });
}

}  // namespace

SqlStatus TfmMain::WritePending() {
  if (RoomWriteFailed) {
    // What an earlier failure kept from the database goes with this write.
    QueueColumns(PendingOrderColumns, ShownOrderColumns());
    if (!RoomIdText.empty()) QueueColumns(PendingRoomColumns, ShownRoomColumns(true));
    if (dxBEClient.Text() != ShownClient[0] || dxBEAdress.Text() != ShownClient[1] ||
        dxBETelClient.Text() != ShownClient[2])
      PendingClient = true;
  }
  if (PendingClient) {
    if (SqlStatus s = FindOrAddClient(); !s) return s;
    Queue(PendingOrderColumns, "IDClient=?", {IdOrZero(ClientIdText)});
  }
  // A client row typed for this order, which has another client now (found,
  // picked from the list), is used by nothing.
  const bool clientSet = std::any_of(PendingOrderColumns.begin(), PendingOrderColumns.end(),
                                     [](const PendingColumn& c) { return c.Column == "IDClient"; });
  if (clientSet && !TypedClientIdText.empty() && TypedClientIdText != ClientIdText) {
    if (SqlStatus s = Sql("DELETE FROM Client WHERE IDClient=? AND NOT EXISTS (SELECT 1 FROM Zakaz WHERE "
                          "Zakaz.IDClient=Client.IDClient AND IDZakaz<>?)",
                          {IdValue(TypedClientIdText), IdValue(OrderIdText)});
        !s)
      return s;
    TypedClientIdText.clear();
  }
  DropUnchanged(PendingOrderColumns, StoredOrderColumns);
  DropUnchanged(PendingRoomColumns, StoredRoomColumns);
  if (SqlStatus s = UpdateRow(DM->Db, "Zakaz", "IDZakaz", OrderIdText, PendingOrderColumns); !s) return s;
  return UpdateRow(DM->Db, "Potolok", "IDPotolok", RoomIdText, PendingRoomColumns);
}

void TfmMain::FlushDatabaseWrites() {
  // A change made and taken back is no write: a lock would fail it for nothing.
  DropUnchanged(PendingOrderColumns, StoredOrderColumns);
  DropUnchanged(PendingRoomColumns, StoredRoomColumns);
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
  if (status) {
    QueueColumns(StoredOrderColumns, std::move(PendingOrderColumns));
    QueueColumns(StoredRoomColumns, std::move(PendingRoomColumns));
  }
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
    if (answer != vx::kIdNo) {
      // The question said what the operation could; it says nothing more.
      DatabaseFailureShown = true;
      return false;
    }
    // The operation goes on, and what fails in it is said.
    DatabaseFailureShown = shown;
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
  const SqlStatus status = OpenWhenFree(*dm, path, &settingsRowMade);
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
  StartWaitScope patient(DM->Db);
  if (settingsRowMade) SaveSettingsToDatabase();
  else LoadSettingsFromDatabase();
}

SqlStatus TfmMain::OpenWhenFree(OrderDatabase& dm, const std::string& path, bool* settingsRowMade) {
  vx::BusyScope busy(services_);
  for (;;) {
    // Another program writing one change after another can hold the file
    // past one statement's wait, again and again.
    const auto until = std::chrono::steady_clock::now() + kStartWait;
    SqlStatus status;
    do {
      status = dm.Open(path, settingsRowMade);
    } while ((status.Code == SQLITE_BUSY || status.Code == SQLITE_LOCKED) && std::chrono::steady_clock::now() < until);
    if (status.Code != SQLITE_BUSY && status.Code != SQLITE_LOCKED) return status;
    if (ShowMessage(kMessageDatabaseBusyAtStart, kCaptionWarning, vx::kMbYesNo | vx::kMbIconQuestion, path) !=
        vx::kIdYes)
      return status;
  }
}

void TfmMain::ShowOrderDatabase() {
  if (!DatabaseOpen()) return;
  StartWaitScope patient(DM->Db);
  LoadTexturesFromDatabase();
  LoadProfilesFromDatabase();
  RefreshOrderList();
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
