// Text files at the file boundary: Windows-1251 bytes outside, UTF-8 inside.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

// Reads lines of any length from a file's bytes. A line ends at LF; CRs
// before it are stripped too, so files converted to CR LF read the same. A
// final line without LF is still a line; the text after the last LF, when
// empty, is not.
class LineReader {
 public:
  // `bytes` are the file's raw bytes; with `decode1251` each line is turned
  // into UTF-8, otherwise it is handed out as it stands.
  explicit LineReader(std::string bytes, bool decode1251 = true);

  // The next line into `line`; false (and `line` cleared) at the end, and at
  // a line refused for a NUL byte, which is passed.
  bool ReadLine(std::string& line);
  // From now on a line holding a NUL byte is refused: no text the program
  // writes holds one, so a file whose lines do is damaged.
  void RefuseNulLines() { refuseNul_ = true; }
  // The number of the first line refused; 0 when none was.
  int RefusedLine() const { return refusedLine_; }
  // Marks a line passed before as the one a reader refuses, when the fault
  // shows only lines later (bytes that do not end where their count says).
  void RefuseLine(int line) {
    if (refusedLine_ == 0) refusedLine_ = line;
  }
  // Exactly `count` raw bytes, never decoded (pictures stored inside a text
  // file); false, and nothing read, when fewer are left.
  bool ReadBytes(std::size_t count, std::string& out);
  bool AtEnd() const { return pos_ >= bytes_.size(); }
  // Whether the last line has its line end: a file cut short mostly has not.
  bool LastLineEnded() const { return bytes_.empty() || bytes_.back() == '\n'; }
  std::size_t Remaining() const { return pos_ < bytes_.size() ? bytes_.size() - pos_ : 0; }
  // Lines passed so far, those inside raw bytes included.
  int LineNumber() const { return lineNumber_; }
  // A place to come back to when an optional section's marker is absent.
  struct Mark {
    std::size_t pos;
    int lineNumber;
  };
  Mark Tell() const { return {pos_, lineNumber_}; }
  void Seek(Mark mark) {
    pos_ = mark.pos;
    lineNumber_ = mark.lineNumber;
  }

 private:
  std::string bytes_;
  std::size_t pos_ = 0;
  int lineNumber_ = 0;
  bool decode_;
  bool refuseNul_ = false;
  int refusedLine_ = 0;
};

// How a text file is stored: Windows-1251, which the ceiling file and every
// file shared with other programs keep, or UTF-8 after a byte-order mark,
// which the per-user files use so that no character is lost.
enum class TextEncoding { Cp1251, Utf8Bom };

// Collects UTF-8 lines and gives them out as bytes in `encoding`, each line
// ended by `eol`.
class TextWriter {
 public:
  explicit TextWriter(std::string_view eol = "\n", TextEncoding encoding = TextEncoding::Cp1251);
  void WriteLine(std::string_view utf8);
  // Raw bytes as they stand, with no line end.
  void WriteBytes(std::string_view raw) { bytes_ += raw; }
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
  std::string eol_;
  TextEncoding encoding_;
};

// No file the program reads is anywhere near this size; a larger one is
// refused before it is read, rather than after seconds and gigabytes.
inline constexpr std::uintmax_t kMaxReadBytes = 64ull << 20;

// Whole-file reading. Only a regular file of at most `maxBytes` is read: a
// folder, a FIFO or a device is refused at once (a FIFO would block for
// ever). False with the system's reason in `error` when it cannot be read.
bool ReadFileBytes(const std::filesystem::path& path, std::string& out, std::string* error = nullptr,
                   std::uintmax_t maxBytes = kMaxReadBytes);

// Writes to a temporary file of a short fixed pattern in the target's folder
// and renames it over the target only when it is complete and flushed, so a
// failed or killed write leaves the old file as it was. A symbolic link is
// followed, so the file it names is the one replaced; an existing file keeps
// its mode, a new one gets what the umask gives. After a successful write the
// temporary files that killed writes left in that folder are removed. False
// with the system's reason in `error` on failure; no temporary file stays.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);

// Several files written as one: each to a temporary file beside it, and all
// renamed only when every one is complete. On failure the temporary files
// and the files this write made are removed, so no part of the set appears;
// false with the reason in `error` and the index of the file that failed in
// `failed`.
struct FileToWrite {
  std::filesystem::path Path;
  std::string_view Bytes;
};
bool WriteFilesAtomic(const std::vector<FileToWrite>& files, std::string* error = nullptr,
                      std::size_t* failed = nullptr);

// The name pattern of those temporary files: the prefix and six characters.
inline constexpr std::string_view kTemporaryPrefix = ".velarix-";
bool IsTemporaryFileName(std::string_view name);

}  // namespace vx
