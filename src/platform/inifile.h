// Ini files with the semantics of the Windows profile functions: sections and
// keys match without regard to case, the first of duplicates wins, blanks
// around keys and values are dropped, and a value in matching quotes loses
// them. Text is UTF-8 inside and Windows-1251 on disk, or UTF-8 after a
// byte-order mark, which is read as such and kept. Writes change the file in
// place (other lines and comments stay) and reach the disk on Save, which is
// atomic.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/textio.h"

namespace vx {

class IniFile {
 public:
  IniFile() = default;
  // Reads the file when it exists; a missing file is an empty ini.
  explicit IniFile(std::filesystem::path path);

  // From the file's bytes, not bound to a file.
  static IniFile FromBytes(std::string_view bytes);
  std::string ToBytes() const { return ToBytes(encoding_); }
  std::string ToBytes(TextEncoding encoding) const;
  // As read; a new file is Windows-1251.
  TextEncoding Encoding() const { return encoding_; }
  void SetEncoding(TextEncoding encoding) { encoding_ = encoding; }

  const std::filesystem::path& Path() const { return path_; }
  void SetPath(std::filesystem::path path) { path_ = std::move(path); }
  // False when the bound file exists but could not be read.
  bool LoadFailed() const { return loadFailed_; }
  // Writes the whole file atomically; false with a message on failure.
  bool Save(std::string* error = nullptr) const;

  std::string ReadString(std::string_view section, std::string_view key, std::string_view def) const;
  // Text that is not an integer gives the default.
  int ReadInteger(std::string_view section, std::string_view key, int def) const;
  // Read as an integer: non-zero is true.
  bool ReadBool(std::string_view section, std::string_view key, bool def) const;
  // "." or "," as the separator; text that is not a number gives the default.
  double ReadFloat(std::string_view section, std::string_view key, double def) const;
  // Two hex digits per byte; false (and `out` untouched) when the key is
  // missing or the text is not such hex.
  bool ReadBinary(std::string_view section, std::string_view key, std::string& out) const;

  // Line breaks in a value are written as blanks; an empty key writes nothing.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, int value);
  void WriteBool(std::string_view section, std::string_view key, bool value);
  void WriteFloat(std::string_view section, std::string_view key, double value);
  void WriteBinary(std::string_view section, std::string_view key, std::string_view bytes);

  bool SectionExists(std::string_view section) const;
  bool ValueExists(std::string_view section, std::string_view key) const;
  std::vector<std::string> ReadSections() const;
  // Keys of a section, in file order (the first of duplicates only).
  std::vector<std::string> ReadSection(std::string_view section) const;
  std::vector<std::pair<std::string, std::string>> ReadSectionValues(std::string_view section) const;
  void EraseSection(std::string_view section);
  void DeleteKey(std::string_view section, std::string_view key);

 private:
  struct Line {
    std::string text;  // as read or written, UTF-8
    std::string key;   // trimmed key of a key line; empty for other lines
    std::string value; // trimmed, unquoted value of a key line
    std::string fold;  // the key case-folded, for look-ups
  };
  struct Section {
    std::string name;
    std::vector<Line> lines;
  };

  void Parse(std::string_view utf8);
  const Section* FindSection(std::string_view name) const;
  Section* FindSection(std::string_view name);
  const Line* FindKey(std::string_view section, std::string_view key) const;
  Section& AddSection(std::string_view name);
  void IndexSections();

  std::filesystem::path path_;
  std::vector<Line> preamble_;  // lines before the first section
  std::vector<Section> sections_;
  // The case-folded name of each section to the first section of that name,
  // so a catalogue of thousands of sections is not searched line by line.
  std::unordered_map<std::string, std::size_t> sectionIndex_;
  bool loadFailed_ = false;
  TextEncoding encoding_ = TextEncoding::Cp1251;
};

// One past the largest n of the names `prefix` followed by the decimal n
// (any case), 0 when there is none: how many numbered records a file holds.
int NumberedNamesEnd(const std::vector<std::string>& names, std::string_view prefix);

// Case folding for names in ini files and texts: ASCII and Cyrillic letters.
std::string FoldCase(std::string_view utf8);

}  // namespace vx
