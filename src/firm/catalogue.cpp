/*
 * Reads and writes the texture exchange file as INI sections, and keeps the firm's texture
 * catalogue in an SQLite database. ReadFactFile and WriteFactFile convert between bytes and lists
 * of FactTexture; Export fills such a list from the visible rows, and Replace loads a parsed list
 * back in. Open must succeed before any other method, since it creates the two tables and the
 * index the queries use. Lists come out ordered by NumberPP, then by key, and AddTexture,
 * AddColour and Renumber keep that order number counting from 1.
 */
#include "firm/catalogue.h"

#include <cstdint>
#include <memory>

#include "model/helpers.h"
#include "platform/inifile.h"
#include "platform/numbers.h"

namespace firm {

using vx::storage::SqlStatus;
using vx::storage::SqlValue;
using vx::storage::Transaction;

namespace {

// The script runs on every Open, and IF NOT EXISTS lets it pass over a file that already holds
// these tables without touching them.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS Factura("
    " IDFactura INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT NOT NULL DEFAULT '',"
    " Width REAL NOT NULL DEFAULT 0, KoefX REAL NOT NULL DEFAULT 0, KoefY REAL NOT NULL DEFAULT 0,"
    " Visible INTEGER NOT NULL DEFAULT 1, NumberPP INTEGER NOT NULL DEFAULT 0);"
    "CREATE TABLE IF NOT EXISTS FacturaColor("
    " IDFacCol INTEGER PRIMARY KEY AUTOINCREMENT, IDFactura INTEGER NOT NULL, Name TEXT NOT NULL DEFAULT '',"
    " Visible INTEGER NOT NULL DEFAULT 1, NumberPP INTEGER NOT NULL DEFAULT 0);"
    // Each texture's colours are read by themselves.
    "CREATE INDEX IF NOT EXISTS FacturaColorByTexture ON FacturaColor(IDFactura, NumberPP);";

// An id of the lists is the row's integer key as text; other text names no row.
std::int64_t Key(const std::string& id) {
  // TryParseInt fills an int, so a key is limited to int range; text that does not parse gives -1,
  // and since no insert here sets a key and AUTOINCREMENT keys start at 1, a query bound with -1
  // matches no row.
  int value = 0;
  return vx::TryParseInt(id, value) ? value : -1;
}

// A count of the exchange file: a whole number no larger than the file
// could hold, so a damaged count never drives a long loop.
bool ReadCount(const vx::IniFile& ini, std::string_view section, std::string_view key, std::size_t limit,
               int& out) {
  // A missing count reads as zero, not as damage; ReadFactFile checks that CountFactura is present
  // on its own, so in practice this case only covers an absent CountColor.
  if (!ini.ValueExists(section, key)) {
    out = 0;
    return true;
  }
  // The limit is the file's size in bytes, because each promised section or key needs at least one
  // byte: a 200-byte file claiming 5000 colours fails here instead of looping 5000 times.
  return vx::TryParseInt(ini.ReadString(section, key, ""), out) && out >= 0 &&
         static_cast<std::size_t>(out) <= limit;
}

// An absent number is taken as 0 and accepted; only text that is present and fails to parse
// rejects the file.
bool ReadNumber(const vx::IniFile& ini, std::string_view section, std::string_view key, double& out) {
  out = 0;
  return !ini.ValueExists(section, key) || vx::TryParseFloat(ini.ReadString(section, key, ""), out);
}

}  // namespace

std::optional<std::vector<FactTexture>> ReadFactFile(std::string_view bytes) {
  const vx::IniFile ini = vx::IniFile::FromBytes(bytes);
  // The material catalogue's files share the extension: without the count
  // and a texture a file is no textures catalogue, and taking it would
  // empty the firm's catalogue.
  int count = 0;
  if (!ini.ValueExists("Base", "CountFactura") || !ReadCount(ini, "Base", "CountFactura", bytes.size(), count) ||
      count == 0)
    return std::nullopt;
  std::vector<FactTexture> textures;
  for (int i = 0; i < count; ++i) {
    const std::string section = "Factura" + std::to_string(i);
    // Sections must run from Factura0 up to count minus one; a gap rejects the whole file rather
    // than returning part of the list.
    if (!ini.SectionExists(section)) return std::nullopt;
    FactTexture t;
    // The ID is kept only as read; Replace does not use it and the rows get new keys.
    t.Id = ini.ReadString(section, "ID", "");
    t.Name = ini.ReadString(section, "Name", "");
    if (!ReadNumber(ini, section, "Width", t.Width) || !ReadNumber(ini, section, "Koef", t.KoefX) ||
        !ReadNumber(ini, section, "KoefY", t.KoefY))
      return std::nullopt;
    int colours = 0;
    if (!ReadCount(ini, section, "CountColor", bytes.size(), colours)) return std::nullopt;
    for (int j = 0; j < colours; ++j) {
      const std::string key = "Color" + std::to_string(j);
      // A missing Color key rejects the file, while a key that is present but empty gives an empty
      // colour name.
      if (!ini.ValueExists(section, key)) return std::nullopt;
      t.Colours.push_back(ini.ReadString(section, key, ""));
    }
    textures.push_back(std::move(t));
  }
  return textures;
}

std::string WriteFactFile(const std::vector<FactTexture>& textures) {
  vx::IniFile ini;
  // Writes exactly the keys ReadFactFile reads, numbering sections and colours from 0 in list
  // order, so a written file reads back in the same order.
  ini.WriteInteger("Base", "CountFactura", static_cast<int>(textures.size()));
  for (std::size_t i = 0; i < textures.size(); ++i) {
    const FactTexture& t = textures[i];
    const std::string section = "Factura" + std::to_string(i);
    ini.WriteString(section, "ID", t.Id);
    ini.WriteString(section, "Name", t.Name);
    ini.WriteFloat(section, "Width", t.Width);
    ini.WriteFloat(section, "Koef", t.KoefX);
    ini.WriteFloat(section, "KoefY", t.KoefY);
    ini.WriteInteger(section, "CountColor", static_cast<int>(t.Colours.size()));
    for (std::size_t j = 0; j < t.Colours.size(); ++j) ini.WriteString(section, "Color" + std::to_string(j), t.Colours[j]);
  }
  return ini.ToBytes();
}

SqlStatus TextureCatalogue::Open(const std::string& path) {
  // Closing first lets Open move to another file; if the schema script fails, the handle is closed
  // again so IsOpen reports false rather than leaving a file without its tables open.
  db_.Close();
  if (SqlStatus s = db_.Open(path); !s) return s;
  SqlStatus s = db_.ExecScript(kSchema);
  if (!s) db_.Close();
  return s;
}

SqlStatus TextureCatalogue::LoadTextures(CMaterialArray& out) {
  out.Clear();
  SqlStatus status;
  vx::storage::Statement q = db_.Prepare(
      "SELECT IDFactura, Name, Width, KoefX, KoefY FROM Factura WHERE Visible <> 0 ORDER BY NumberPP, IDFactura;",
      &status);
  if (!q.Valid()) return status;
  // Starts as success; only the first out-of-range row sets it, because later rows find it already
  // failed and are just skipped.
  SqlStatus damaged;
  while (q.Next()) {
    auto m = std::make_unique<CMaterial>();
    m->ID = std::to_string(q.Int(0));
    m->Name = q.Text(1);
    m->Width = q.Double(2);
    m->KoefX = q.Double(3);
    m->KoefY = q.Double(4);
    // A row another program or a damaged file left out of range would lay
    // the film out in nonsense: the others are listed, the first such is said.
    if (std::string fault = TextureRangeFault(m->Name, m->Width, m->KoefX, m->KoefY); !fault.empty()) {
      if (damaged) damaged = {std::move(fault)};
      continue;
    }
    out.Add(std::move(m));
  }
  // An error from stepping the query takes precedence over a range fault; otherwise the range
  // fault is returned, or success.
  return q.Status() ? damaged : q.Status();
}

SqlStatus TextureCatalogue::LoadColours(const std::string& textureId, CColorFacturaArray& out) {
  out.Clear();
  SqlStatus status;
  vx::storage::Statement q = db_.Prepare(
      "SELECT IDFacCol, Name FROM FacturaColor WHERE Visible <> 0 AND IDFactura = ?1 ORDER BY NumberPP, IDFacCol;",
      &status);
  if (!q.Valid()) return status;
  // A texture id that does not parse binds -1, which yields an empty list together with a success
  // status.
  q.BindInt(1, Key(textureId));
  while (q.Next()) out.Add(std::make_unique<CColorFactura>(CColorFactura{std::to_string(q.Int(0)), q.Text(1)}));
  return q.Status();
}

std::optional<CMaterial> TextureCatalogue::Texture(const std::string& id, SqlStatus* status) {
  // Unlike LoadTextures, this query does not test Visible, so a hidden texture is still found.
  vx::storage::Statement q = db_.Prepare("SELECT Name, Width, KoefX, KoefY FROM Factura WHERE IDFactura = ?1;", status);
  if (!q.Valid()) return std::nullopt;
  q.BindInt(1, Key(id));
  // The status is taken from the statement, so a failed step can be told apart from an id that
  // simply matched no row.
  if (!q.Next()) {
    if (status) *status = q.Status();
    return std::nullopt;
  }
  CMaterial m;
  m.ID = id;
  m.Name = q.Text(0);
  m.Width = q.Double(1);
  m.KoefX = q.Double(2);
  m.KoefY = q.Double(3);
  if (std::string fault = TextureRangeFault(m.Name, m.Width, m.KoefX, m.KoefY); !fault.empty()) {
    if (status) *status = {std::move(fault)};
    return std::nullopt;
  }
  return m;
}

SqlStatus TextureCatalogue::AddTexture(const std::string& name, double width, double koefX, double koefY) {
  // The new NumberPP is the count of visible rows plus one: with three visible textures numbered 1
  // to 3, the new row gets 4. Hidden rows keep their old numbers, so numbers can repeat, and the
  // key then breaks the tie in the lists.
  return db_.Execute(
      "INSERT INTO Factura(Name, Width, KoefX, KoefY, Visible, NumberPP) VALUES(?1, ?2, ?3, ?4, 1,"
      " (SELECT COUNT(*) FROM Factura WHERE Visible <> 0) + 1);",
      {name, width, koefX, koefY});
}

SqlStatus TextureCatalogue::EditTexture(const std::string& id, const std::string& name, double width, double koefX,
                                        double koefY) {
  return db_.Execute("UPDATE Factura SET Name = ?1, Width = ?2, KoefX = ?3, KoefY = ?4 WHERE IDFactura = ?5;",
                     {name, width, koefX, koefY, Key(id)});
}

SqlStatus TextureCatalogue::HideTexture(const std::string& id) {
  return db_.Execute("UPDATE Factura SET Visible = 0 WHERE IDFactura = ?1;", {Key(id)});
}

SqlStatus TextureCatalogue::AddColour(const std::string& textureId, const std::string& name) {
  return db_.Execute(
      "INSERT INTO FacturaColor(IDFactura, Name, Visible, NumberPP) VALUES(?1, ?2, 1,"
      " (SELECT COUNT(*) FROM FacturaColor WHERE Visible <> 0 AND IDFactura = ?1) + 1);",
      {Key(textureId), name});
}

SqlStatus TextureCatalogue::EditColour(const std::string& id, const std::string& name) {
  return db_.Execute("UPDATE FacturaColor SET Name = ?1 WHERE IDFacCol = ?2;", {name, Key(id)});
}

SqlStatus TextureCatalogue::HideColour(const std::string& id) {
  return db_.Execute("UPDATE FacturaColor SET Visible = 0 WHERE IDFacCol = ?1;", {Key(id)});
}

SqlStatus TextureCatalogue::Renumber(std::string_view sql, const std::vector<std::string>& ids) {
  // One prepared statement is reset and rebound for each id, so ids[0] gets 1, ids[1] gets 2, and
  // so on; any failure returns before Commit.
  Transaction t(db_);
  if (!t.Status()) return t.Status();
  SqlStatus status;
  vx::storage::Statement q = db_.Prepare(sql, &status);
  if (!q.Valid()) return status;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    q.Reset();
    // An id that does not parse binds -1 and updates no row, without reporting a failure.
    q.BindInt(1, static_cast<std::int64_t>(i + 1)).BindInt(2, Key(ids[i]));
    if (SqlStatus s = q.Run(); !s) return s;
  }
  return t.Commit();
}

SqlStatus TextureCatalogue::RenumberTextures(const std::vector<std::string>& ids) {
  return Renumber("UPDATE Factura SET NumberPP = ?1 WHERE IDFactura = ?2;", ids);
}

SqlStatus TextureCatalogue::RenumberColours(const std::vector<std::string>& ids) {
  return Renumber("UPDATE FacturaColor SET NumberPP = ?1 WHERE IDFacCol = ?2;", ids);
}

SqlStatus TextureCatalogue::Export(std::vector<FactTexture>& out) {
  out.clear();
  CMaterialArray textures;
  // A texture with a range fault makes LoadTextures return a failed status, and that failure ends
  // the whole export.
  if (SqlStatus s = LoadTextures(textures); !s) return s;
  for (const CMaterial* m : textures) {
    FactTexture t{m->ID, m->Name, m->Width, m->KoefX, m->KoefY, {}};
    CColorFacturaArray colours;
    if (SqlStatus s = LoadColours(m->ID, colours); !s) return s;
    for (const CColorFactura* c : colours) t.Colours.push_back(c->Name);
    out.push_back(std::move(t));
  }
  return {};
}

SqlStatus TextureCatalogue::Replace(const std::vector<FactTexture>& textures) {
  Transaction t(db_);
  if (!t.Status()) return t.Status();
  // Both tables are emptied, hidden rows included, so no hidden row survives an import.
  for (const char* sql : {"DELETE FROM Factura;", "DELETE FROM FacturaColor;"})
    if (SqlStatus s = db_.Execute(sql); !s) return s;
  for (std::size_t i = 0; i < textures.size(); ++i) {
    const FactTexture& f = textures[i];
    if (SqlStatus s = db_.Execute(
            "INSERT INTO Factura(Name, Width, KoefX, KoefY, Visible, NumberPP) VALUES(?1, ?2, ?3, ?4, 1, ?5);",
            {f.Name, f.Width, f.KoefX, f.KoefY, static_cast<std::int64_t>(i + 1)});
        !s)
      return s;
    // Read straight after the texture's insert, so each colour row takes the key that was just
    // given to its texture.
    const std::int64_t id = db_.LastInsertId();
    for (std::size_t j = 0; j < f.Colours.size(); ++j)
      if (SqlStatus s = db_.Execute(
              "INSERT INTO FacturaColor(IDFactura, Name, Visible, NumberPP) VALUES(?1, ?2, 1, ?3);",
              {id, f.Colours[j], static_cast<std::int64_t>(j + 1)});
          !s)
        return s;
  }
  return t.Commit();
}

}  // namespace firm
