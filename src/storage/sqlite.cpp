/*
 * Implements the SQLite wrapper. Database owns one connection handle. Prepare hands out Statement
 * objects that own their compiled statement and keep the connection pointer for error text.
 * Transaction brackets work on a Database with BEGIN IMMEDIATE and ROLLBACK or COMMIT. A Statement
 * keeps its first failure in status_, after which Next returns false without stepping, so a caller
 * can chain binds and steps and read one status at the end. Every getter on a Statement without a
 * compiled statement returns a neutral value (0, empty, NULL) instead of touching SQLite.
 */
#include "storage/sqlite.h"

#include <sqlite3.h>

#include <utility>

namespace vx::storage {

namespace {

// Takes the connection's last message when there is a connection, else the generic text for the
// code, else "SQLite error N". Code keeps only the low byte, which in SQLite is the primary result
// code, so an extended code such as SQLITE_IOERR_READ is reported as SQLITE_IOERR.
SqlStatus ErrorOf(sqlite3* db, int code) {
  std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  if (text.empty()) text = sqlite3_errstr(code);
  return {text.empty() ? std::string("SQLite error ") + std::to_string(code) : text, code & 0xff};
}

}  // namespace

// --- Statement

Statement::~Statement() {
  // A moved-from Statement has a null stmt_, so each compiled statement is finalized exactly once.
  if (stmt_) sqlite3_finalize(stmt_);
}

// The source keeps its db_ but loses its statement, so its destructor finalizes nothing.
Statement::Statement(Statement&& other) noexcept
    : stmt_(std::exchange(other.stmt_, nullptr)), db_(other.db_), status_(std::move(other.status_)),
      done_(other.done_) {}

Statement& Statement::operator=(Statement&& other) noexcept {
  if (this != &other) {
    // Our own statement is finalized before taking the other's; otherwise it would leak.
    if (stmt_) sqlite3_finalize(stmt_);
    stmt_ = std::exchange(other.stmt_, nullptr);
    db_ = other.db_;
    status_ = std::move(other.status_);
    done_ = other.done_;
  }
  return *this;
}

// Only the first failure is kept, so a later failing call cannot hide the cause, e.g. a bad bind
// followed by more binds.
void Statement::Fail(int code) {
  if (status_.Ok()) status_ = ErrorOf(db_, code);
}

Statement& Statement::Bind(int index, const SqlValue& value) {
  // Default-constructed and failed-Prepare statements land here; an error already kept, such as
  // Prepare's own message, is not overwritten.
  if (!stmt_) {
    if (status_.Ok()) status_.Message = "no statement";
    return *this;
  }
  int rc = SQLITE_OK;
  if (std::holds_alternative<std::monostate>(value)) {
    rc = sqlite3_bind_null(stmt_, index);
  } else if (const auto* i = std::get_if<std::int64_t>(&value)) {
    rc = sqlite3_bind_int64(stmt_, index, *i);
  } else if (const auto* d = std::get_if<double>(&value)) {
    rc = sqlite3_bind_double(stmt_, index, *d);
  } else if (const auto* s = std::get_if<std::string>(&value)) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which BindText needs because it passes a
    // temporary string.
    rc = sqlite3_bind_text64(stmt_, index, s->data(), s->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  } else if (const auto* b = std::get_if<SqlBlob>(&value)) {
    // A zero-length blob is still a blob, not NULL.
    rc = b->empty() ? sqlite3_bind_zeroblob(stmt_, index, 0)
                    : sqlite3_bind_blob64(stmt_, index, b->data(), b->size(), SQLITE_TRANSIENT);
  }
  // A failed bind does not stop the chain; Next sees the kept error and returns false without
  // stepping.
  if (rc != SQLITE_OK) Fail(rc);
  return *this;
}

Statement& Statement::BindAll(const std::vector<SqlValue>& values) {
  // Parameters count from 1, so values[0] goes to ?1. Surplus values fail with SQLITE_RANGE, which
  // Run then reports.
  for (std::size_t i = 0; i < values.size(); ++i) Bind(static_cast<int>(i + 1), values[i]);
  return *this;
}

// Once done_ is set, Next keeps returning false until Reset. Stepping a finished statement again
// would restart it and return its rows twice.
bool Statement::Next() {
  if (!stmt_) {
    if (status_.Ok()) status_.Message = "no statement";
    return false;
  }
  if (!status_.Ok() || done_) return false;
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  done_ = true;
  // SQLITE_DONE is the normal end; any other code also ends the statement and is kept as its
  // status.
  if (rc != SQLITE_DONE) Fail(rc);
  return false;
}

// Steps a statement until it is done, discarding any rows, and returns the first error or success.
SqlStatus Statement::Run() {
  while (Next()) {
  }
  return status_;
}

void Statement::Reset() {
  if (!stmt_) return;
  // Rewinds the statement. clear_bindings leaves every parameter NULL, and the kept error is
  // cleared so a failed statement can be rerun.
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
  status_ = {};
  done_ = false;
}

int Statement::ColumnCount() const { return stmt_ ? sqlite3_column_count(stmt_) : 0; }

bool Statement::IsNull(int column) const {
  // No statement counts as NULL, so the optional getters give nullopt.
  return !stmt_ || sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

std::int64_t Statement::Int(int column) const { return stmt_ ? sqlite3_column_int64(stmt_, column) : 0; }

double Statement::Double(int column) const { return stmt_ ? sqlite3_column_double(stmt_, column) : 0.0; }

std::string Statement::Text(int column) const {
  if (!stmt_) return {};
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  if (!text) return {};
  // The length comes from sqlite3_column_bytes after sqlite3_column_text, so text with embedded
  // NUL bytes is kept whole.
  return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
}

SqlBlob Statement::Blob(int column) const {
  if (!stmt_) return {};
  const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt_, column));
  const int size = sqlite3_column_bytes(stmt_, column);
  // A zero-length blob and a NULL both come back as an empty vector; use IsNull to tell them
  // apart.
  if (!data || size <= 0) return {};
  return SqlBlob(data, data + size);
}

std::optional<std::int64_t> Statement::OptInt(int column) const {
  if (IsNull(column)) return std::nullopt;
  return Int(column);
}

std::optional<double> Statement::OptDouble(int column) const {
  if (IsNull(column)) return std::nullopt;
  return Double(column);
}

std::optional<std::string> Statement::OptText(int column) const {
  if (IsNull(column)) return std::nullopt;
  return Text(column);
}

SqlValue Statement::Value(int column) const {
  if (!stmt_) return {};
  switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_INTEGER: return Int(column);
    case SQLITE_FLOAT: return Double(column);
    case SQLITE_TEXT: return Text(column);
    case SQLITE_BLOB: return Blob(column);
    // SQLITE_NULL lands here and becomes monostate.
    default: return {};
  }
}

// --- Database

Database::~Database() { Close(); }

Database::Database(Database&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}

Database& Database::operator=(Database&& other) noexcept {
  if (this != &other) {
    Close();
    db_ = std::exchange(other.db_, nullptr);
  }
  return *this;
}

SqlStatus Database::Open(const std::string& path) {
  Close();
  sqlite3* db = nullptr;
  // The file is created when it is missing.
  const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // sqlite3_open_v2 can hand back a handle even on failure; it carries the error message and is
  // closed here.
  if (rc != SQLITE_OK) {
    SqlStatus status = ErrorOf(db, rc);
    sqlite3_close(db);
    return status;
  }
  db_ = db;
  // Before the first statement: another program writing at this moment
  // must make us wait, not fail.
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  // SQLite reads the file lazily; a garbage file would only fail later.
  SqlStatus status = ExecScript("SELECT count(*) FROM sqlite_master;");
  // A failing probe closes the connection, so IsOpen is false after a failed Open.
  if (!status.Ok()) {
    Close();
    return status;
  }
  return {};
}

void Database::Close() {
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

Statement Database::Prepare(std::string_view sql, SqlStatus* status) {
  Statement result;
  if (!db_) {
    result.status_.Message = "the database is not open";
  } else {
    sqlite3_stmt* stmt = nullptr;
    // The explicit length means sql need not be NUL-terminated. Only the first statement is
    // compiled, because the tail pointer is null and the remainder is ignored.
    const int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) {
      result.status_ = ErrorOf(db_, rc);
      // stmt is null after a failed prepare, so finalizing it does nothing.
      sqlite3_finalize(stmt);
    } else {
      result = Statement(stmt, db_);
    }
  }
  // The caller's status is filled on both paths, including success.
  if (status) *status = result.status_;
  return result;
}

SqlStatus Database::ExecScript(std::string_view sql) {
  if (!db_) return {"the database is not open"};
  char* message = nullptr;
  // The copy supplies the NUL terminator sqlite3_exec needs. Statements run in order and stop at
  // the first that fails, so earlier ones stay applied.
  const int rc = sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, &message);
  SqlStatus status;
  if (rc != SQLITE_OK) {
    status.Message = message ? message : sqlite3_errstr(rc);
    status.Code = rc & 0xff;
  }
  // SQLite allocates the message and it must be released with sqlite3_free; passing null is
  // allowed.
  sqlite3_free(message);
  return status;
}

SqlStatus Database::Execute(std::string_view sql, const std::vector<SqlValue>& values) {
  Statement stmt = Prepare(sql);
  if (!stmt.Valid()) return stmt.Status();
  return stmt.BindAll(values).Run();
}

std::optional<SqlValue> Database::QueryValue(std::string_view sql, const std::vector<SqlValue>& values,
                                             SqlStatus* status) {
  Statement stmt = Prepare(sql);
  std::optional<SqlValue> result;
  // Only the first row is read. "No row" and a NULL both give nullopt with an Ok status; a failure
  // shows only through status.
  if (stmt.Valid() && stmt.BindAll(values).Next() && !stmt.IsNull(0)) result = stmt.Value(0);
  if (status) *status = stmt.Status();
  return result;
}

void Database::SetBusyTimeout(int ms) {
  if (db_) sqlite3_busy_timeout(db_, ms);
}

// sqlite3_db_readonly returns -1 for an unknown database name, which counts as not read-only here.
bool Database::ReadOnly() const { return db_ && sqlite3_db_readonly(db_, "main") == 1; }

std::int64_t Database::LastInsertId() const { return db_ ? sqlite3_last_insert_rowid(db_) : 0; }

int Database::Changes() const { return db_ ? sqlite3_changes(db_) : 0; }

std::string Database::LastError() const { return db_ ? sqlite3_errmsg(db_) : std::string(); }

// --- Transaction

Transaction::Transaction(Database& db) : db_(db) {
  // IMMEDIATE takes the write lock at once, so a database locked by another program fails here,
  // after the busy timeout, rather than at the first write.
  begin_ = db_.ExecScript("BEGIN IMMEDIATE;");
  active_ = begin_.Ok();
}

Transaction::~Transaction() {
  if (active_) db_.ExecScript("ROLLBACK;");
}

SqlStatus Transaction::Commit() {
  // A failed BEGIN returns its own error; a committed transaction reports "the transaction is
  // over".
  if (!active_) return begin_.Ok() ? SqlStatus{"the transaction is over"} : begin_;
  SqlStatus status = db_.ExecScript("COMMIT;");
  // A failed COMMIT, e.g. SQLITE_BUSY, leaves the transaction active, so Commit can be retried and
  // the destructor rolls back otherwise.
  if (status.Ok()) active_ = false;
  return status;
}

}  // namespace vx::storage
