// Rows of a database written from fuzzer bytes, for the targets that feed
// the program's database readers: the file's own bytes would mostly test
// SQLite, while any value in any column is what another program, an older
// version or a hand edit can leave there. One row a line:
//   Table<TAB>Column=value<TAB>Column=value ...
// a value being N (NULL), i<integer>, r<real> (nan, inf and 1e999 too),
// t<text> (\t, \n and \\ escaped) or x<hex> (a blob).
#pragma once

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "storage/sqlite.h"

namespace fuzzrows {

using vx::storage::SqlValue;

inline bool IsName(std::string_view name) {
  if (name.empty() || name.size() > 40) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

inline std::string Unescape(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char c = text[++i];
    out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c == '0' ? '\0' : c;
  }
  return out;
}

inline SqlValue Value(std::string_view text) {
  if (text.empty() || text == "N") return {};
  const std::string rest(text.substr(1));
  switch (text[0]) {
    case 'i': return std::int64_t{std::strtoll(rest.c_str(), nullptr, 10)};
    case 'r': return std::strtod(rest.c_str(), nullptr);
    case 'x': {
      vx::storage::SqlBlob blob;
      for (std::size_t i = 0; i + 1 < rest.size(); i += 2)
        blob.push_back(static_cast<std::uint8_t>(std::strtoul(rest.substr(i, 2).c_str(), nullptr, 16)));
      return blob;
    }
    case 't': return Unescape(rest);
    default: return Unescape(text);
  }
}

inline std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != separator) continue;
    parts.push_back(text.substr(start, i - start));
    start = i + 1;
  }
  return parts;
}

// Empties `tables`, then writes each row of `bytes` whose table is one of
// them, replacing a row of the same key; a row the database refuses (no such
// column, a key that is no integer) is left out. At most `maxRows` rows.
inline void Fill(vx::storage::Database& db, const std::vector<std::string>& tables, std::string_view bytes,
                 std::size_t maxRows = 64) {
  // The rows need not survive a power cut: without a sync per statement
  // the fuzzer runs many times faster.
  (void)db.ExecScript("PRAGMA synchronous=OFF; PRAGMA journal_mode=MEMORY;");
  for (const std::string& table : tables)
    if (!db.Execute("DELETE FROM " + table)) std::abort();
  std::size_t rows = 0;
  for (std::string_view line : Split(bytes, '\n')) {
    if (rows == maxRows) break;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::vector<std::string_view> fields = Split(line, '\t');
    bool known = false;
    for (const std::string& table : tables) known = known || fields[0] == table;
    if (!known || fields.size() < 2) continue;
    std::string columns, marks;
    std::vector<SqlValue> values;
    for (std::size_t i = 1; i < fields.size(); ++i) {
      const std::size_t equals = fields[i].find('=');
      if (equals == std::string_view::npos || !IsName(fields[i].substr(0, equals))) continue;
      columns += std::string(values.empty() ? "" : ",") + std::string(fields[i].substr(0, equals));
      marks += values.empty() ? "?" : ",?";
      values.push_back(Value(fields[i].substr(equals + 1)));
    }
    if (values.empty()) continue;
    // Names only from the lists above and the checked column names; the
    // values are bound.
    (void)db.Execute("INSERT OR REPLACE INTO " + std::string(fields[0]) + "(" + columns + ") VALUES(" + marks + ")",
                     values);
    ++rows;
  }
}

}  // namespace fuzzrows
