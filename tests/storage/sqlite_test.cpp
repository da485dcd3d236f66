/*
 * Tests the storage layer's Database, Statement and Transaction wrappers against real files on
 * disk. Each fixture test opens a fresh database in its own folder, with one table T holding
 * integer, real, text and blob columns, and deletes the folder afterwards. The tests cover bound
 * values including NULL, errors returned as status values with SQLite's message, rollback unless
 * committed, and refusal to open folders, non-database files or paths under missing folders.
 */
#include "storage/sqlite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "startfolders.h"

namespace fs = std::filesystem;
using namespace vx::storage;

namespace {

class SqliteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = FreshTestFolder("vx_sqlite_");
    fs::create_directories(dir_);
    path_ = (dir_ / "t.db").string();
    ASSERT_TRUE(db_.Open(path_).Ok());
    ASSERT_TRUE(db_.ExecScript("CREATE TABLE T (ID INTEGER PRIMARY KEY AUTOINCREMENT, I INTEGER, D REAL, S TEXT, B BLOB);")
                    .Ok());
  }
  void TearDown() override {
    db_.Close();
    fs::remove_all(dir_);
  }
  // std::get throws if the counted value is not held as an integer.
  std::int64_t Count() { return std::get<std::int64_t>(*db_.QueryValue("SELECT count(*) FROM T")); }

  fs::path dir_;
  std::string path_;
  Database db_;
};

TEST_F(SqliteTest, EveryTypeRoundTripsThroughBoundParametersWithNullsKept) {
  // The first row's text is plain data only when bound. The second row is all NULL. The third
  // holds 2^40, beyond 32 bits, along with UTF-8 Cyrillic text and an empty blob.
  const std::vector<std::vector<SqlValue>> rows = {
      {std::int64_t{-5}, 2.5, std::string("a\"b'); DROP TABLE T;--"), SqlBlob{0, 1, 255}},
      {SqlValue{}, SqlValue{}, SqlValue{}, SqlValue{}},
      {std::int64_t{1} << 40, -0.125, std::string("Привет"), SqlBlob{}},
  };
  for (const auto& row : rows) {
    ASSERT_TRUE(db_.Execute("INSERT INTO T (I, D, S, B) VALUES (?, ?, ?, ?)", row).Ok());
    // AUTOINCREMENT on an empty table numbers rows from 1, so the n-th insert's ID equals the
    // count after it: the third insert gets ID 3 and leaves a count of 3.
    EXPECT_EQ(db_.LastInsertId(), Count());
  }
  Statement st = db_.Prepare("SELECT I, D, S, B FROM T ORDER BY ID");
  ASSERT_TRUE(st.Valid());
  std::size_t n = 0;
  while (st.Next()) {
    for (int c = 0; c < 4; ++c) EXPECT_EQ(st.Value(c), rows[n][c]) << "row " << n << " column " << c;
    ++n;
  }
  // Next returns false both at the end and on error, so Status tells the two apart.
  EXPECT_TRUE(st.Status().Ok());
  EXPECT_EQ(n, rows.size());

  // NULL reads as zero or empty through the plain getters, nullopt through the optional ones.
  st = db_.Prepare("SELECT I, D, S FROM T WHERE ID = ?");
  // ID 2 is the all-NULL row.
  ASSERT_TRUE(st.BindInt(1, 2).Next());
  EXPECT_EQ(st.Int(0), 0);
  EXPECT_EQ(st.Double(1), 0.0);
  EXPECT_EQ(st.Text(2), "");
  EXPECT_FALSE(st.OptInt(0).has_value());
  EXPECT_FALSE(st.OptText(2).has_value());
  // Reset lets the statement be bound and stepped again.
  st.Reset();
  ASSERT_TRUE(st.BindInt(1, 1).Next());
  EXPECT_EQ(st.OptInt(0), -5);
}

TEST_F(SqliteTest, ErrorsComeBackAsValuesWithSqliteText) {
  SqlStatus status;
  Statement bad = db_.Prepare("SELECT nope FROM T", &status);
  EXPECT_FALSE(bad.Valid());
  EXPECT_NE(status.Message.find("nope"), std::string::npos) << status.Message;
  EXPECT_FALSE(bad.Next());
  EXPECT_FALSE(db_.Execute("INSERT INTO Missing VALUES (1)").Ok());
  // Binding past the last parameter is reported by the run.
  Statement st = db_.Prepare("INSERT INTO T (I) VALUES (?)");
  // Parameter 2 does not exist, but the failure surfaces only at Run, and no row is inserted.
  EXPECT_FALSE(st.BindInt(1, 1).BindInt(2, 2).Run().Ok());
  EXPECT_EQ(Count(), 0);
}

TEST_F(SqliteTest, TransactionRollsBackUnlessCommitted) {
  {
    Transaction t(db_);
    ASSERT_TRUE(t.Status().Ok());
    ASSERT_TRUE(db_.Execute("INSERT INTO T (I) VALUES (1)").Ok());
  }
  EXPECT_EQ(Count(), 0);
  {
    Transaction t(db_);
    ASSERT_TRUE(db_.Execute("INSERT INTO T (I) VALUES (1)").Ok());
    EXPECT_TRUE(t.Commit().Ok());
    EXPECT_FALSE(t.Commit().Ok());
  }
  EXPECT_EQ(Count(), 1);
}

TEST(SqliteOpen, CreatesAFileAndRefusesAFolderOrGarbage) {
  const fs::path dir = FreshTestFolder("vx_sqlite_");
  fs::create_directories(dir / "folder.db");
  // 4096 'x' bytes are not a valid database header.
  std::ofstream(dir / "garbage.db") << std::string(4096, 'x');
  Database db;
  EXPECT_TRUE(db.Open((dir / "new.db").string()).Ok());
  EXPECT_TRUE(fs::exists(dir / "new.db"));
  for (const char* name : {"folder.db", "garbage.db", "missing/new.db"}) {
    const SqlStatus status = db.Open((dir / name).string());
    EXPECT_FALSE(status.Ok()) << name;
    EXPECT_FALSE(status.Message.empty()) << name;
    // A failed Open leaves the database closed, even after new.db was opened earlier.
    EXPECT_FALSE(db.IsOpen()) << name;
  }
  fs::remove_all(dir);
}

}  // namespace
