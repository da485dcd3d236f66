/*
 * Parses ini text into a preamble and an ordered list of sections, each holding every line with
 * its original text beside the parsed key, value and case-folded key. Writes edit or insert those
 * lines, so ToBytes reproduces untouched lines as read. Section look-ups go through sectionIndex_,
 * which AddSection and IndexSections keep in step with sections_. Any change that removes or
 * shifts sections must rebuild that index. Key look-ups scan a section's lines in order, so the
 * first of duplicate keys wins, and FoldCase underlies every name comparison.
 */
#include "platform/inifile.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "platform/codec.h"
#include "platform/numbers.h"
#include "platform/textio.h"

namespace vx {

namespace {

// Strips only spaces and tabs; other whitespace stays part of the text.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::string_view Unquote(std::string_view s) {
  // Needs two or more characters and the same quote at both ends, so a lone quote or a mismatched
  // pair such as 'a" is returned as is.
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) {
    s.remove_prefix(1);
    s.remove_suffix(1);
  }
  return s;
}

bool SameName(std::string_view a, std::string_view b) { return FoldCase(a) == FoldCase(b); }

// The key line as the profile functions write it.
std::string KeyLine(std::string_view key, std::string_view value) {
  std::string s(key);
  s += '=';
  s += value;
  return s;
}

}  // namespace

// Bytes are rewritten in place and the byte length never changes. Example: "А" is D0 90, giving cp
// = (0x10 << 6) | 0x10 = 0x410, lower = 0x430, written back as D0 B0. "Ё" (U+0401) becomes U+0451,
// bytes D1 91.
std::string FoldCase(std::string_view utf8) {
  std::string out(utf8);
  for (std::size_t i = 0; i < out.size(); ++i) {
    auto c = static_cast<unsigned char>(out[i]);
    if (c >= 'A' && c <= 'Z') {
      out[i] = static_cast<char>(c + 32);
    } else if ((c == 0xD0 || c == 0xD1) && i + 1 < out.size()) {
      // Cyrillic capitals: U+0410..U+042F and U+0400..U+040F.
      unsigned cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(out[i + 1]) & 0x3Fu);
      unsigned lower = cp;
      if (cp >= 0x410 && cp <= 0x42F) lower = cp + 0x20;
      else if (cp >= 0x400 && cp <= 0x40F) lower = cp + 0x50;
      if (lower != cp) {
        out[i] = static_cast<char>(0xC0 | (lower >> 6));
        out[i + 1] = static_cast<char>(0x80 | (lower & 0x3F));
      }
      // Skips the second byte of the pair even when nothing changed, so it is never tested as a
      // lead byte.
      ++i;
    }
  }
  return out;
}

// Example: names "Item0", "item7", "Item7x" and "Item" with prefix "Item" give 8. "Item" is
// skipped as too short and "Item7x" fails the digit check.
int NumberedNamesEnd(const std::vector<std::string>& names, std::string_view prefix) {
  const std::string folded = FoldCase(prefix);
  int end = 0;
  for (const std::string& name : names) {
    if (name.size() <= prefix.size() || FoldCase(name.substr(0, prefix.size())) != folded) continue;
    int n = 0;
    const std::string_view digits = std::string_view(name).substr(prefix.size());
    // Only the spelling the writers use: plain decimal digits.
    if (digits.find_first_not_of("0123456789") != std::string_view::npos || !TryParseInt(digits, n)) continue;
    // Guards n + 1 against overflow, so a name numbered with the int maximum is ignored.
    if (n < std::numeric_limits<int>::max()) end = std::max(end, n + 1);
  }
  return end;
}

IniFile::IniFile(std::filesystem::path path) : path_(std::move(path)) {
  std::error_code ec;
  // The error_code overload does not throw; a path whose existence cannot be checked counts as
  // missing, giving an empty ini.
  if (!std::filesystem::exists(path_, ec)) return;
  std::string bytes;
  if (!ReadFileBytes(path_, bytes)) {
    loadFailed_ = true;
    return;
  }
  // Recording the mark lets ToBytes() write it back, so a file read with a byte-order mark keeps
  // it on Save.
  if (HasUtf8Bom(bytes)) encoding_ = TextEncoding::Utf8Bom;
  Parse(DecodeTextFile(bytes));
}

IniFile IniFile::FromBytes(std::string_view bytes) {
  IniFile ini;
  if (HasUtf8Bom(bytes)) ini.encoding_ = TextEncoding::Utf8Bom;
  ini.Parse(DecodeTextFile(bytes));
  return ini;
}

IniFile::Section& IniFile::AddSection(std::string_view name) {
  sections_.push_back({std::string(name), {}});
  // try_emplace keeps the first section's index, so a later section of the same name is appended
  // but never found by look-ups. The returned reference is invalidated by the next push_back.
  sectionIndex_.try_emplace(FoldCase(name), sections_.size() - 1);
  return sections_.back();
}

void IniFile::IndexSections() {
  sectionIndex_.clear();
  // Needed after erasing, since the indices of all later sections shift.
  for (std::size_t i = 0; i < sections_.size(); ++i) sectionIndex_.try_emplace(FoldCase(sections_[i].name), i);
}

void IniFile::Parse(std::string_view utf8) {
  preamble_.clear();
  sections_.clear();
  sectionIndex_.clear();
  LineReader reader(std::string(utf8), false);
  std::string text;
  while (reader.ReadLine(text)) {
    std::string_view t = Trim(text);
    // A header's text after ']' is dropped, and the header line itself is not stored; ToBytes
    // rewrites it as "[name]". An unclosed "[abc" still opens a section named "abc".
    if (!t.empty() && t.front() == '[') {
      t.remove_prefix(1);
      std::size_t close = t.find(']');
      AddSection(Trim(close == std::string_view::npos ? t : t.substr(0, close)));
      continue;
    }
    // Blank lines, comments and unparsed lines are kept with empty key, so they are written back
    // but never matched.
    Line line{text, {}, {}, {}};
    std::size_t eq = t.find('=');
    // A line starting with ';' is a comment even if it holds '='. "=x" gives an empty key, which
    // look-ups skip. Lines before the first section go to preamble_ and are never looked up.
    if (eq != std::string_view::npos && !t.empty() && t.front() != ';') {
      line.key = Trim(t.substr(0, eq));
      line.value = Unquote(Trim(t.substr(eq + 1)));
      line.fold = FoldCase(line.key);
    }
    (sections_.empty() ? preamble_ : sections_.back().lines).push_back(std::move(line));
  }
}

std::string IniFile::ToBytes(TextEncoding encoding) const {
  // Always writes CRLF line ends, whatever the file used when read.
  TextWriter out("\r\n", encoding);
  for (const Line& l : preamble_) out.WriteLine(l.text);
  for (const Section& s : sections_) {
    out.WriteLine("[" + s.name + "]");
    for (const Line& l : s.lines) out.WriteLine(l.text);
  }
  return out.Bytes();
}

bool IniFile::Save(std::string* error) const {
  // An ini from FromBytes or the default constructor has no path until SetPath.
  if (path_.empty()) {
    if (error) *error = "the ini file has no path";
    return false;
  }
  return WriteFileAtomic(path_, ToBytes(), error);
}

const IniFile::Section* IniFile::FindSection(std::string_view name) const {
  auto it = sectionIndex_.find(FoldCase(name));
  // The pointer is into sections_ and is invalidated by AddSection or EraseSection.
  return it == sectionIndex_.end() ? nullptr : &sections_[it->second];
}

IniFile::Section* IniFile::FindSection(std::string_view name) {
  return const_cast<Section*>(static_cast<const IniFile*>(this)->FindSection(name));
}

const IniFile::Line* IniFile::FindKey(std::string_view section, std::string_view key) const {
  const Section* s = FindSection(section);
  if (!s) return nullptr;
  // Trimmed before folding to match how Parse stored the key.
  std::string folded = FoldCase(Trim(key));
  for (const Line& l : s->lines)
    if (!l.key.empty() && l.fold == folded) return &l;
  return nullptr;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view def) const {
  const Line* l = FindKey(section, key);
  return l ? l->value : std::string(def);
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int def) const {
  const Line* l = FindKey(section, key);
  int v = 0;
  return l && TryParseInt(l->value, v) ? v : def;
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
  // Text such as "true" is not an integer and yields the default.
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

double IniFile::ReadFloat(std::string_view section, std::string_view key, double def) const {
  const Line* l = FindKey(section, key);
  double v = 0;
  return l && TryParseFloat(l->value, v) ? v : def;
}

bool IniFile::ReadBinary(std::string_view section, std::string_view key, std::string& out) const {
  const Line* l = FindKey(section, key);
  // An odd length is rejected before decoding; an empty value gives empty out and true.
  if (!l || l->value.size() % 2 != 0) return false;
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::string bytes;
  bytes.reserve(l->value.size() / 2);
  for (std::size_t i = 0; i < l->value.size(); i += 2) {
    int hi = hex(l->value[i]), lo = hex(l->value[i + 1]);
    // Returning here leaves out untouched, because bytes is only moved into it after the whole
    // text decodes.
    if (hi < 0 || lo < 0) return false;
    bytes += static_cast<char>(hi * 16 + lo);
  }
  out = std::move(bytes);
  return true;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view raw) {
  std::string k(Trim(key));
  if (k.empty()) return;
  // A line break inside a value would split the file's line and corrupt it.
  std::string value(raw);
  for (char& c : value)
    if (c == '\r' || c == '\n') c = ' ';
  Section* s = FindSection(section);
  if (!s) s = &AddSection(Trim(section));
  std::string folded = FoldCase(k);
  // The stored value is trimmed and unquoted as Parse would do, so a read after writing matches a
  // read after reloading the saved file.
  Line fresh{KeyLine(k, value), k, std::string(Unquote(Trim(value))), folded};
  for (Line& l : s->lines) {
    if (!l.key.empty() && l.fold == folded) {
      // Keeps the existing spelling of the key and replaces only the first duplicate.
      fresh.key = l.key;
      fresh.text = KeyLine(l.key, value);
      l = std::move(fresh);
      return;
    }
  }
  // After the section's last non-blank line, so blank separators stay last.
  auto pos = s->lines.end();
  while (pos != s->lines.begin() && Trim(std::prev(pos)->text).empty()) --pos;
  s->lines.insert(pos, std::move(fresh));
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
  WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

void IniFile::WriteFloat(std::string_view section, std::string_view key, double value) {
  WriteString(section, key, FormatFloat(value));
}

void IniFile::WriteBinary(std::string_view section, std::string_view key, std::string_view bytes) {
  // Upper-case digits; ReadBinary accepts either case. Example: byte 0x3C is written "3C".
  static const char digits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (char c : bytes) {
    auto b = static_cast<unsigned char>(c);
    text += digits[b >> 4];
    text += digits[b & 15];
  }
  WriteString(section, key, text);
}

bool IniFile::SectionExists(std::string_view section) const { return FindSection(section) != nullptr; }

bool IniFile::ValueExists(std::string_view section, std::string_view key) const {
  return FindKey(section, key) != nullptr;
}

std::vector<std::string> IniFile::ReadSections() const {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < sections_.size(); ++i)
    if (sectionIndex_.at(FoldCase(sections_[i].name)) == i) names.push_back(sections_[i].name);
  return names;
}

std::vector<std::string> IniFile::ReadSection(std::string_view section) const {
  std::vector<std::string> keys;
  for (const auto& kv : ReadSectionValues(section)) keys.push_back(kv.first);
  return keys;
}

std::vector<std::pair<std::string, std::string>> IniFile::ReadSectionValues(std::string_view section) const {
  std::vector<std::pair<std::string, std::string>> values;
  const Section* s = FindSection(section);
  if (!s) return values;
  // The views point into each line's fold, which outlives this function's use of them.
  std::unordered_set<std::string_view> seen;
  for (const Line& l : s->lines)
    if (!l.key.empty() && seen.insert(l.fold).second) values.emplace_back(l.key, l.value);
  return values;
}

void IniFile::EraseSection(std::string_view section) {
  // Removes every section of that name, duplicates included, then rebuilds the index.
  std::erase_if(sections_, [&](const Section& s) { return SameName(s.name, section); });
  IndexSections();
}

void IniFile::DeleteKey(std::string_view section, std::string_view key) {
  Section* s = FindSection(section);
  if (!s) return;
  std::string folded = FoldCase(Trim(key));
  for (auto it = s->lines.begin(); it != s->lines.end(); ++it) {
    if (!it->key.empty() && it->fold == folded) {
      // Removes only the first match, so a later duplicate of the key becomes the visible one.
      s->lines.erase(it);
      return;
    }
  }
}

}  // namespace vx
