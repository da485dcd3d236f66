// A small wrapper over the SQLite C API for the program's databases: values
// always go in as bound parameters, failures come back as values with
// SQLite's own text, and a transaction rolls back unless it is committed.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace vx::storage {

using SqlBlob = std::vector<std::uint8_t>;
// NULL, integer, real, text, blob.
using SqlValue = std::variant<std::monostate, std::int64_t, double, std::string, SqlBlob>;

// Empty message: success.
struct SqlStatus {
  std::string Message;
  // SQLite's primary result code (SQLITE_BUSY, ...); 0 when not from SQLite.
  int Code = 0;
  bool Ok() const { return Message.empty(); }
  explicit operator bool() const { return Ok(); }
};

class Statement {
 public:
  Statement() = default;
  ~Statement();
  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool Valid() const { return stmt_ != nullptr; }

  // Parameters count from 1. A failed bind is kept and reported by the step.
  Statement& Bind(int index, const SqlValue& value);
  Statement& BindNull(int index) { return Bind(index, SqlValue{}); }
  Statement& BindInt(int index, std::int64_t value) { return Bind(index, SqlValue{value}); }
  Statement& BindDouble(int index, double value) { return Bind(index, SqlValue{value}); }
  Statement& BindText(int index, std::string_view value) { return Bind(index, SqlValue{std::string(value)}); }
  Statement& BindBlob(int index, SqlBlob value) { return Bind(index, SqlValue{std::move(value)}); }
  // Binds the values to parameters 1, 2, ... in order.
  Statement& BindAll(const std::vector<SqlValue>& values);

  // True while there is a row to read; false when done or failed (see Status).
  bool Next();
  // Steps a statement that returns no rows to its end.
  SqlStatus Run();
  // Ready to run again with new bindings.
  void Reset();
  const SqlStatus& Status() const { return status_; }

  // Column getters count from 0; a NULL gives 0, 0.0, "" or an empty blob,
  // the optional getters give nullopt.
  int ColumnCount() const;
  bool IsNull(int column) const;
  std::int64_t Int(int column) const;
  double Double(int column) const;
  std::string Text(int column) const;
  SqlBlob Blob(int column) const;
  std::optional<std::int64_t> OptInt(int column) const;
  std::optional<double> OptDouble(int column) const;
  std::optional<std::string> OptText(int column) const;
  // The column as stored, with its type.
  SqlValue Value(int column) const;

 private:
  friend class Database;
  Statement(sqlite3_stmt* stmt, sqlite3* db) : stmt_(stmt), db_(db) {}
  void Fail(int code);

  sqlite3_stmt* stmt_ = nullptr;
  sqlite3* db_ = nullptr;
  SqlStatus status_;
  bool done_ = false;
};

class Database {
 public:
  // How long a statement waits for another program's lock.
  static constexpr int kBusyTimeoutMs = 2000;

  Database() = default;
  ~Database();
  Database(Database&& other) noexcept;
  Database& operator=(Database&& other) noexcept;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Opens the file, creating it when missing. A file that is not a database
  // fails here rather than at the first statement.
  SqlStatus Open(const std::string& path);
  void Close();
  bool IsOpen() const { return db_ != nullptr; }
  // SQLite could open the file only for reading.
  bool ReadOnly() const;
  // How long the next statements wait for another program's lock.
  void SetBusyTimeout(int ms);

  // A statement, invalid with a status that says why when it cannot be made.
  Statement Prepare(std::string_view sql, SqlStatus* status = nullptr);
  // Runs text of one or more statements without parameters (the schema).
  SqlStatus ExecScript(std::string_view sql);
  // Prepares, binds `values` in order and runs to the end.
  SqlStatus Execute(std::string_view sql, const std::vector<SqlValue>& values = {});
  // The first column of the first row; nullopt for no row or a NULL.
  std::optional<SqlValue> QueryValue(std::string_view sql, const std::vector<SqlValue>& values = {},
                                     SqlStatus* status = nullptr);

  std::int64_t LastInsertId() const;
  // Rows changed by the last statement.
  int Changes() const;
  std::string LastError() const;

 private:
  sqlite3* db_ = nullptr;
};

// BEGIN IMMEDIATE on construction; ROLLBACK on destruction unless Commit
// succeeded.
class Transaction {
 public:
  explicit Transaction(Database& db);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  // The status of BEGIN.
  const SqlStatus& Status() const { return begin_; }
  SqlStatus Commit();

 private:
  Database& db_;
  SqlStatus begin_;
  bool active_ = false;
};

}  // namespace vx::storage
