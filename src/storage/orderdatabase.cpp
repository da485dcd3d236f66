/*
 * Holds the program's single SQLite schema as one script, checks any opened file against it, moves
 * the database with its side files, and reads orders, rooms, textures and texture colours into
 * plain row structs. Open runs CreateSchema, which works in one write transaction: it reads the
 * file's table and column shape, runs the schema on an empty file, compares any other file with
 * the shape the schema itself produces, and then makes sure Settings row 1 exists. The readers
 * take a Database, return rows in a fixed order and report the read status through an optional
 * out-parameter. The small helpers convert dates between ISO and the dd.mm.yyyy form, and typed
 * text into values to store.
 */
#include "storage/orderdatabase.h"

#include <filesystem>
#include <limits>
#include <map>
#include <set>

#include "platform/numbers.h"

using vx::storage::SqlStatus;
using vx::storage::SqlValue;
using vx::storage::Statement;

namespace {

// Ids are assigned by the database; yes/no columns hold 0 and 1, dates ISO.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS Zakaz (IDZakaz INTEGER PRIMARY KEY AUTOINCREMENT, NumZakaz TEXT, DateIn TEXT,
  IDClient INTEGER DEFAULT 0, IDDialer INTEGER DEFAULT 0, Status INTEGER DEFAULT 0);
CREATE TABLE IF NOT EXISTS Potolok (IDPotolok INTEGER PRIMARY KEY AUTOINCREMENT, IDZakaz INTEGER, Name TEXT,
  TypeGarpun TEXT, IDProfil INTEGER, Ellipse INTEGER, CountPoint INTEGER, Lines TEXT, Koord TEXT, EllipseR1 REAL,
  EllipseR2 REAL, Invert INTEGER, DopForms TEXT, LineForShov TEXT, OtstupP1 REAL, OtstupP2 REAL, OtstupLineUp INTEGER,
  OtstupLine REAL, PositionShov INTEGER, IDArt INTEGER, LenPerim REAL, LenVirez REAL, LenKriv REAL, Summ REAL,
  IDFactura INTEGER, IDColor INTEGER, CommentClient TEXT, CommentProizv TEXT, MultiFactura TEXT, KoefX REAL,
  KoefY REAL, SummReal REAL, SummUsad REAL, SummRashod REAL);
CREATE INDEX IF NOT EXISTS PotolokZakaz ON Potolok (IDZakaz);
CREATE TABLE IF NOT EXISTS Client (IDClient INTEGER PRIMARY KEY AUTOINCREMENT, FIO TEXT, Adres TEXT, Tel TEXT);
CREATE TABLE IF NOT EXISTS Dialer (IDDialer INTEGER PRIMARY KEY AUTOINCREMENT, Nik TEXT, Name TEXT, NamePrint TEXT,
  Adres TEXT, Tel TEXT, Comment TEXT, Logo BLOB);
CREATE TABLE IF NOT EXISTS Menedger (IDMenedger INTEGER PRIMARY KEY AUTOINCREMENT, FIO TEXT, Tel TEXT, Login TEXT);
CREATE TABLE IF NOT EXISTS Factura (IDFactura INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, Width REAL, KoefX REAL,
  KoefY REAL, PriceDialer REAL, PriceClient REAL, Visible INTEGER DEFAULT 1);
CREATE TABLE IF NOT EXISTS FColor (IDColor INTEGER PRIMARY KEY AUTOINCREMENT, Articul TEXT, Name TEXT,
  Visible INTEGER DEFAULT 1);
CREATE TABLE IF NOT EXISTS FacturaColor (IDFacCol INTEGER PRIMARY KEY AUTOINCREMENT, IDFactura INTEGER,
  IDColor INTEGER, Visible INTEGER DEFAULT 1);
CREATE TABLE IF NOT EXISTS Art (IDArt INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, Picture BLOB);
CREATE TABLE IF NOT EXISTS Profil (IDProfil INTEGER PRIMARY KEY AUTOINCREMENT, Articul TEXT, Name TEXT, Length REAL);
CREATE TABLE IF NOT EXISTS Settings (IDSettings INTEGER PRIMARY KEY AUTOINCREMENT, BeginNumZakaz INTEGER DEFAULT 0,
  DefualtIDDialer INTEGER DEFAULT 0, DefLanguage TEXT, TypeRaskroy INTEGER, TypeKoef INTEGER, DublLinesTV INTEGER,
  ViewCreatTV INTEGER, ViewErrorTriangle INTEGER, ViewDialogSaveLines INTEGER, MaxError REAL, TypeError INTEGER,
  ViewPrintError INTEGER, NotPaySummObrez REAL, ProcPayObrez REAL, ViewRealSumm INTEGER, RoundPerim INTEGER,
  ViewRealPerim INTEGER, TypeCalcUsadka INTEGER, NamePrintClient TEXT, NamePrintProizv TEXT, Rotate180End INTEGER,
  IgnorPolMinWidth INTEGER, MinWidthPol REAL, TypeSortXY INTEGER, NumPolotna INTEGER, TypeSysKoord INTEGER,
  CountPrintClient INTEGER, CountPrintProizv INTEGER, ViewDialogSelPrinter INTEGER, TypeLenLinePrintEdin INTEGER,
  ViewPointChart INTEGER, ViewLengthChart INTEGER, ViewLengthDiagonChart INTEGER, ViewPointShovChart INTEGER,
  ViewSetka INTEGER, ShagSetka TEXT, OptimRaskroy INTEGER, ViewZakaz INTEGER, ViewTable INTEGER,
  ViewPointPrint INTEGER, ViewLengthPrint INTEGER, ViewLengthDiagonPrint INTEGER);
)";

// A NULL column gives no value, so a flag that was never set is told apart from false; any
// non-zero integer counts as true.
std::optional<bool> OptBool(const Statement& st, int column) {
  if (st.IsNull(column)) return std::nullopt;
  return st.Int(column) != 0;
}

}  // namespace

// The file is opened first and then checked; when the check refuses it, the handle is closed
// again, so Db is never left open on a file of another shape.
SqlStatus OrderDatabase::Open(const std::string& path, bool* settingsRowMade) {
  if (SqlStatus status = Db.Open(path); !status) return status;
  SqlStatus status = CreateSchema(settingsRowMade);
  if (!status) Db.Close();
  return status;
}

namespace {

// Each table of a database with its columns, names in lower case (SQLite
// does not tell them apart by case).
using TableShape = std::map<std::string, std::set<std::string>>;

// Folds ASCII letters only; the bytes of non-ASCII names pass unchanged, which is enough for the
// Latin table and column names of the schema.
std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

TableShape ShapeOf(vx::storage::Database& db, SqlStatus& status) {
  TableShape shape;
  Statement tables = db.Prepare("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%'");
  while (tables.Next()) shape[Lower(tables.Text(0))];
  status = tables.Status();
  for (auto& [table, columns] : shape) {
    if (!status) break;
    Statement info = db.Prepare("SELECT name FROM pragma_table_info(?)");
    info.BindText(1, table);
    while (info.Next()) columns.insert(Lower(info.Text(0)));
    status = info.Status();
  }
  return shape;
}

// Built once, at the first call, by running kSchema into an in-memory database and reading it back
// with ShapeOf. The expected shape therefore always follows the schema text itself. If building
// fails, the shape is empty.
const TableShape& ProgramShape() {
  static const TableShape shape = [] {
    vx::storage::Database memory;
    SqlStatus status = memory.Open(":memory:");
    if (status) status = memory.ExecScript(kSchema);
    return status ? ShapeOf(memory, status) : TableShape{};
  }();
  return shape;
}

// Empty when every table and column the program uses is there; else why
// the file is not this program's order database.
std::string ShapeMismatch(const TableShape& file) {
  // Tables are visited in std::map order, which is alphabetical in lower case, and only the first
  // missing table or column is named. A file holding none of the program's tables gets the
  // foreign-file message. A file holding only some of them, such as one whose potolok table lacks
  // lenkriv, gets the other-version message. Extra tables or columns in the file are not looked
  // at.
  bool anyTable = false;
  std::string missing;
  for (const auto& [table, columns] : ProgramShape()) {
    const auto found = file.find(table);
    if (found == file.end()) {
      if (missing.empty()) missing = "нет таблицы " + table;
      continue;
    }
    anyTable = true;
    for (const std::string& column : columns)
      if (!found->second.contains(column) && missing.empty()) missing = "в таблице " + table + " нет столбца " + column;
  }
  if (missing.empty()) return {};
  if (!anyTable) return "Файл не является базой заказов Velarix.";
  return "База заказов другой версии программы (" + missing + ").";
}

}  // namespace

// The steps run in a fixed order: transaction, shape, create or check, Settings row, commit.
// `settingsRowMade` is written only after the commit succeeds, so on any failure it stays as the
// caller left it.
SqlStatus OrderDatabase::CreateSchema(bool* settingsRowMade) {
  // A write transaction even when nothing is made: a file this program
  // could not write to is refused now, not at the first change.
  vx::storage::Transaction transaction(Db);
  if (!transaction.Status()) return transaction.Status();
  SqlStatus status;
  const TableShape shape = ShapeOf(Db, status);
  if (!status) return status;
  // A file with no user tables, whether just created or empty, gets the whole schema; its IF NOT
  // EXISTS clauses make the script harmless on tables that are already there.
  if (shape.empty()) {
    if (status = Db.ExecScript(kSchema); !status) return status;
  } else if (std::string why = ShapeMismatch(shape); !why.empty()) {
    // Another program's file, or an older one of ours: left as it is.
    return {std::move(why)};
  }
  bool made = false;
  // QueryValue gives no value both when the row is missing and when the query fails; `status`
  // tells the two cases apart.
  if (!Db.QueryValue("SELECT 1 FROM Settings WHERE IDSettings=1", {}, &status)) {
    if (!status) return status;
    // Only the key is given; every other column takes its DEFAULT, which is 0 where one is
    // declared and NULL otherwise.
    if (status = Db.Execute("INSERT INTO Settings (IDSettings) VALUES (1)"); !status) return status;
    made = true;
  }
  if (status = transaction.Commit(); !status) return status;
  if (settingsRowMade) *settingsRowMade = made;
  return {};
}

// Returns true with nothing done when both paths are the same, when `from` is not a regular file
// (an error while checking counts as no file), or when `to` already exists. An existing target is
// therefore never overwritten.
bool MoveOrderDatabase(const std::string& from, const std::string& to, std::string* reason) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (from == to || !fs::is_regular_file(fs::path(from), ec) || fs::exists(fs::path(to), ec)) return true;
  // The journal first: a database without its hot journal would open
  // half-written.
  std::vector<std::pair<fs::path, fs::path>> moved;
  // The main file comes last, so while any side file fails to move, the database itself still sits
  // at `from`.
  for (const char* suffix : {"-journal", "-wal", "-shm", ""}) {
    const fs::path source(from + suffix);
    const fs::path target(to + suffix);
    // Side files SQLite has not made are simply skipped.
    if (!fs::exists(source, ec)) continue;
    fs::rename(source, target, ec);
    if (ec) {
      // Another file system: a copy, then the old one goes.
      ec.clear();
      // copy_options::none makes the copy fail when the target already exists, rather than
      // replacing it.
      fs::copy_file(source, target, fs::copy_options::none, ec);
      if (!ec) fs::remove(source, ec);
    }
    if (ec) {
      if (reason) *reason = source.string() + ": " + ec.message();
      // The target that was partly written is removed, then every file already moved is renamed
      // back; errors during this undo are not reported.
      fs::remove(target, ec);
      for (const auto& [back, there] : moved) fs::rename(there, back, ec);
      return false;
    }
    moved.emplace_back(source, target);
  }
  return true;
}

// A status from 0 to 2 filters the list; any other value, such as 3 or -1, lists every order. For
// example, status 1 adds WHERE Status=1 and binds 1.
std::vector<OrderListRow> ReadOrderList(vx::storage::Database& db, int status, SqlStatus* error) {
  // One LEFT JOIN: an order whose client row is gone still shows.
  const bool filtered = status >= 0 && status < 3;
  std::string sql =
      "SELECT IDZakaz,NumZakaz,DateIn,Client.FIO,Client.Adres,Client.Tel FROM Zakaz LEFT JOIN Client ON "
      "Zakaz.IDClient=Client.IDClient";
  if (filtered) sql += " WHERE Status=?";
  sql += " ORDER BY IDZakaz DESC";
  Statement st = db.Prepare(sql);
  if (filtered) st.BindInt(1, status);
  std::vector<OrderListRow> rows;
  while (st.Next()) {
    rows.push_back({st.Int(0), st.Text(1), ShortDate(st.Text(2)), st.Text(3), st.Text(4), st.Text(5)});
  }
  // The status is read after the loop, so a failed step is told apart from simply reaching the
  // last row.
  if (error) *error = st.Status();
  return rows;
}

// The inner JOIN on Zakaz means a room whose order row is missing is not returned; the client join
// is LEFT, as in the order list.
std::vector<RoomRow> ReadRooms(vx::storage::Database& db, std::int64_t orderId, SqlStatus* error) {
  Statement st = db.Prepare(
      "SELECT Potolok.IDPotolok, Potolok.IDZakaz, Potolok.Name, Zakaz.NumZakaz, Zakaz.DateIn, Client.FIO, "
      "Client.Adres, Client.Tel, IDFactura, IDColor, IDProfil, CountPoint, PositionShov, Ellipse, Invert, "
      "OtstupLineUp, EllipseR1, EllipseR2, OtstupP1, OtstupP2, OtstupLine, Potolok.KoefX, Potolok.KoefY, TypeGarpun, "
      "Lines, Koord, DopForms, LineForShov, CommentClient, CommentProizv "
      "FROM Potolok JOIN Zakaz ON Zakaz.IDZakaz=Potolok.IDZakaz LEFT JOIN Client ON Client.IDClient=Zakaz.IDClient "
      "WHERE Potolok.IDZakaz=? ORDER BY Potolok.IDPotolok");
  st.BindInt(1, orderId);
  std::vector<RoomRow> rooms;
  while (st.Next()) {
    RoomRow r;
    r.IDPotolok = st.Int(0);
    r.IDZakaz = st.Int(1);
    r.Name = st.Text(2);
    r.NumZakaz = st.Text(3);
    r.DateIn = ShortDate(st.Text(4));
    r.FIO = st.Text(5);
    r.Adres = st.Text(6);
    r.Tel = st.Text(7);
    // Columns 8 to 22 are the fifteen number columns: five ids, three yes/no flags and seven
    // reals. Columns 23 to 29 are the seven text columns. `c` walks through them in that order.
    int c = 8;
    // Text the column's type could not take as a number stays text in SQLite.
    for (int n = c; n < c + 15; ++n) {
      // One text or blob value among the fifteen number columns is enough to flag the whole row.
      const SqlValue value = st.Value(n);
      if (std::holds_alternative<std::string>(value) || std::holds_alternative<vx::storage::SqlBlob>(value))
        r.NumberIsText = true;
    }
    // The order of the pointers in each list must match the order of the columns in the SELECT,
    // because `c` advances once per pointer.
    for (auto* v : {&r.IDFactura, &r.IDColor, &r.IDProfil, &r.CountPoint, &r.PositionShov}) *v = st.OptInt(c++);
    for (auto* v : {&r.Ellipse, &r.Invert, &r.OtstupLineUp}) *v = OptBool(st, c++);
    for (auto* v : {&r.EllipseR1, &r.EllipseR2, &r.OtstupP1, &r.OtstupP2, &r.OtstupLine, &r.KoefX, &r.KoefY})
      *v = st.OptDouble(c++);
    // Text columns are optional, so a NULL is kept apart from an empty string.
    for (auto* v : {&r.TypeGarpun, &r.Lines, &r.Koord, &r.DopForms, &r.LineForShov, &r.CommentClient, &r.CommentProizv})
      *v = st.OptText(c++);
    rooms.push_back(std::move(r));
  }
  if (error) *error = st.Status();
  return rooms;
}

// "koefY" names the same column as KoefY, since SQLite does not tell column names apart by case.
// With `visibleOnly`, only rows whose Visible is exactly 1 are kept.
std::vector<TextureRow> ReadTextures(vx::storage::Database& db, bool visibleOnly, SqlStatus* error) {
  Statement st = db.Prepare(std::string("SELECT IDFactura, Name, Width, KoefX, koefY FROM Factura") +
                            (visibleOnly ? " WHERE Visible=1" : "") + " ORDER BY IDFactura");
  std::vector<TextureRow> rows;
  // Text in a number column would read as 0, a width or stretch that looks
  // valid; it reads as no number, so the range check leaves the row out.
  const auto number = [&st](int column) {
    // Only text and blob values become NaN; integers and reals are read as doubles.
    const SqlValue value = st.Value(column);
    if (std::holds_alternative<std::string>(value) || std::holds_alternative<vx::storage::SqlBlob>(value))
      return std::numeric_limits<double>::quiet_NaN();
    return st.Double(column);
  };
  while (st.Next()) rows.push_back({st.Int(0), st.Text(1), number(2), number(3), number(4)});
  if (error) *error = st.Status();
  return rows;
}

std::vector<TextureColourRow> ReadTextureColours(vx::storage::Database& db, std::int64_t textureId, bool visibleOnly,
                                                 SqlStatus* error) {
  // Only the link and the colour are joined: a third table in the join
  // would repeat every colour once per texture.
  Statement st = db.Prepare(
      std::string("SELECT FacturaColor.IDFacCol, FColor.IDColor, FColor.Articul, FColor.Name FROM FColor, FacturaColor "
                  "WHERE FacturaColor.IDFactura=? AND FacturaColor.IDColor=FColor.IDColor") +
      (visibleOnly ? " AND FacturaColor.Visible=1 AND FColor.Visible=1" : "") + " ORDER BY FacturaColor.IDFacCol");
  // The comma join with the WHERE equality keeps only links whose colour row still exists in
  // FColor.
  st.BindInt(1, textureId);
  std::vector<TextureColourRow> rows;
  while (st.Next()) rows.push_back({st.Int(0), st.Int(1), st.Text(2), st.Text(3)});
  if (error) *error = st.Status();
  return rows;
}

// Only the length and the separator positions are checked, not the digits, so any ten characters
// with dots at positions 2 and 5 are rearranged.
std::string IsoDate(const std::string& shortDate) {
  // "31.12.2024" -> "2024-12-31"; anything else is kept as typed.
  if (shortDate.size() == 10 && shortDate[2] == '.' && shortDate[5] == '.')
    return shortDate.substr(6, 4) + "-" + shortDate.substr(3, 2) + "-" + shortDate.substr(0, 2);
  return shortDate;
}

// The inverse of IsoDate: "2024-12-31" becomes "31.12.2024", and anything that is not in the ISO
// layout is returned unchanged.
std::string ShortDate(const std::string& isoDate) {
  if (isoDate.size() == 10 && isoDate[4] == '-' && isoDate[7] == '-')
    return isoDate.substr(8, 2) + "." + isoDate.substr(5, 2) + "." + isoDate.substr(0, 4);
  return isoDate;
}

// An empty SqlValue is what is stored as NULL; this covers empty text and any text TryParseFloat
// refuses.
SqlValue NumberValue(const std::string& text) {
  double value = 0;
  if (!vx::TryParseFloat(text, value)) return {};
  return value;
}

// The character check runs first and turns away spaces and a leading '+', which stoll would
// accept. stoll then throws on overflow or on a lone "-", and `used` catches text such as "12-3",
// where stoll stops after 12 with used 2 of 4 characters. Each of these cases gives NULL.
SqlValue IdValue(const std::string& text) {
  long long value = 0;
  std::size_t used = 0;
  if (text.empty() || text.find_first_not_of("-0123456789") != std::string::npos) return {};
  try {
    value = std::stoll(text, &used);
  } catch (...) {
    return {};
  }
  if (used != text.size()) return {};
  return static_cast<std::int64_t>(value);
}

// Counts lead bytes and steps over UTF-8 continuation bytes (10xxxxxx), so a multi-byte character
// is never cut. For example, two characters of "Привет" take 4 bytes and give "Пр". A count of 0
// or less gives empty text.
std::string FirstCharacters(const std::string& text, int count) {
  std::size_t pos = 0;
  for (int n = 0; n < count && pos < text.size(); ++n) {
    ++pos;
    while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80) ++pos;
  }
  return text.substr(0, pos);
}
