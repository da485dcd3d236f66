#include "platform/textio.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "platform/codec.h"

namespace vx {

LineReader::LineReader(std::string bytes, bool decode1251) : bytes_(std::move(bytes)), decode_(decode1251) {}

bool LineReader::ReadLine(std::string& line) {
  line.clear();
  if (AtEnd()) return false;
  std::size_t end = bytes_.find('\n', pos_);
  std::size_t next = end == std::string::npos ? bytes_.size() : end + 1;
  if (end == std::string::npos) end = bytes_.size();
  std::size_t len = end - pos_;
  // Every CR before the LF: a file converted twice ends its lines in CR CR LF.
  while (len > 0 && bytes_[pos_ + len - 1] == '\r') --len;
  std::string_view raw(bytes_.data() + pos_, len);
  pos_ = next;
  ++lineNumber_;
  if (refuseNul_ && raw.find('\0') != std::string_view::npos) {
    if (refusedLine_ == 0) refusedLine_ = lineNumber_;
    return false;
  }
  line = decode_ ? Cp1251ToUtf8(raw) : std::string(raw);
  return true;
}

bool LineReader::ReadBytes(std::size_t count, std::string& out) {
  if (count > Remaining()) return false;
  out.assign(bytes_, pos_, count);
  pos_ += count;
  // Line breaks inside the bytes still count, so a line number is the one
  // a text editor shows.
  lineNumber_ += static_cast<int>(std::count(out.begin(), out.end(), '\n'));
  return true;
}

TextWriter::TextWriter(std::string_view eol, TextEncoding encoding) : eol_(eol), encoding_(encoding) {
  if (encoding_ == TextEncoding::Utf8Bom) bytes_ = kUtf8Bom;
}

void TextWriter::WriteLine(std::string_view utf8) {
  if (encoding_ == TextEncoding::Utf8Bom) bytes_ += utf8;
  else bytes_ += Utf8ToCp1251(utf8);
  bytes_ += eol_;
}

namespace {

void SetError(std::string* error, int err) {
  if (error) *error = std::strerror(err);
}

void SetError(std::string* error, const char* reason) {
  if (error) *error = reason;
}

constexpr const char* kNotRegular = "not a regular file";

// Closes on every way out.
struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

// The file a path finally names, following symbolic links (a link to a file
// not made yet names that file). False with errno for a loop or a bad link.
bool FollowLinks(std::filesystem::path& path) {
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT;
    if (!S_ISLNK(st.st_mode)) return true;
    std::string target(PATH_MAX, '\0');
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n < 0) return false;
    target.resize(static_cast<std::size_t>(n));
    const std::filesystem::path next(target);
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  errno = ELOOP;
  return false;
}

mode_t CurrentUmask() {
  // Read where the kernel shows it, so the process's umask is never changed,
  // not even for a moment.
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8)) & 0777;
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return mask;
}

bool WriteAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// A temporary file in `dir`, locked for as long as it is open: the lock is
// what tells a write in progress from one that was killed.
int MakeTemporary(const std::filesystem::path& dir, std::string& name) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    name = (dir / (std::string(kTemporaryPrefix) + "XXXXXX")).string();
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    // Another save may have taken it for a leftover before it was locked.
    if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &st) == 0 && st.st_nlink > 0) return fd;
    ::close(fd);
  }
  errno = EAGAIN;
  return -1;
}

// Temporary files of killed writes: ours by name and owner, regular, and not
// locked by a write still going on.
void RemoveLeftovers(const std::filesystem::path& dir, const std::string& keep) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::filesystem::path entry = it->path();
    if (!IsTemporaryFileName(entry.filename().string()) || entry.string() == keep) continue;
    Fd file;
    file.fd = ::open(entry.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    if (file.fd < 0 || ::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
    if (::flock(file.fd, LOCK_EX | LOCK_NB) == 0) ::unlink(entry.c_str());
  }
}

}  // namespace

bool IsTemporaryFileName(std::string_view name) {
  if (name.size() != kTemporaryPrefix.size() + 6 || !name.starts_with(kTemporaryPrefix)) return false;
  for (char c : name.substr(kTemporaryPrefix.size()))
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

bool ReadFileBytes(const std::filesystem::path& path, std::string& out, std::string* error, std::uintmax_t maxBytes) {
  // Non-blocking, so that opening a FIFO returns at once and can be refused.
  Fd file;
  file.fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (file.fd < 0) {
    SetError(error, errno);
    return false;
  }
  struct stat st {};
  if (::fstat(file.fd, &st) != 0) {
    SetError(error, errno);
    return false;
  }
  if (S_ISDIR(st.st_mode)) {
    SetError(error, EISDIR);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    SetError(error, kNotRegular);
    return false;
  }
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
    SetError(error, EFBIG);
    return false;
  }
  std::string data(static_cast<std::size_t>(st.st_size), '\0');
  std::size_t got = 0;
  // The file may grow while it is read; past the limit it is refused all the same.
  for (;;) {
    if (got == data.size()) {
      if (data.size() > maxBytes) {
        SetError(error, EFBIG);
        return false;
      }
      data.resize(data.size() + 65536);
    }
    const ssize_t n = ::read(file.fd, data.data() + got, data.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      SetError(error, errno);
      return false;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  data.resize(got);
  out = std::move(data);
  return true;
}

namespace {

// A file written completely under a temporary name beside its target, its
// descriptor (and so its lock) held until it is renamed or dropped.
struct PreparedFile {
  std::filesystem::path Target;
  std::filesystem::path Dir;
  std::string Temporary;
  Fd File;
  bool Renamed = false;
  bool Existed = false;
};

bool Prepare(const std::filesystem::path& path, std::string_view bytes, PreparedFile& out, std::string* error) {
  out.Target = path;
  if (!FollowLinks(out.Target)) {
    SetError(error, errno);
    return false;
  }
  struct stat st {};
  out.Existed = ::stat(out.Target.c_str(), &st) == 0;
  if (out.Existed && !S_ISREG(st.st_mode)) {
    SetError(error, S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : kNotRegular);
    return false;
  }
  out.Dir = out.Target.parent_path();
  if (out.Dir.empty()) out.Dir = ".";
  out.File.fd = MakeTemporary(out.Dir, out.Temporary);
  if (out.File.fd < 0) {
    SetError(error, errno);
    out.Temporary.clear();
    return false;
  }
  const mode_t mode = out.Existed ? st.st_mode & 07777 : 0666 & ~CurrentUmask();
  if (::fchmod(out.File.fd, mode) != 0 || !WriteAll(out.File.fd, bytes) || ::fsync(out.File.fd) != 0) {
    SetError(error, errno);
    return false;
  }
  return true;
}

void Drop(PreparedFile& file) {
  if (!file.Temporary.empty() && !file.Renamed) ::unlink(file.Temporary.c_str());
}

// The renames reach the disk with their folder.
void Finish(const PreparedFile& file) {
  Fd folder;
  folder.fd = ::open(file.Dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder.fd >= 0) (void)::fsync(folder.fd);
  RemoveLeftovers(file.Dir, file.Temporary);
}

}  // namespace

bool WriteFilesAtomic(const std::vector<FileToWrite>& files, std::string* error, std::size_t* failed) {
  std::vector<PreparedFile> prepared(files.size());
  const auto fail = [&](std::size_t index) {
    if (failed) *failed = index;
    for (PreparedFile& p : prepared) {
      // A file made new by this write goes again; one replaced keeps its new
      // bytes, as a rename back is no safer than the rename that failed.
      if (p.Renamed && !p.Existed) ::unlink(p.Target.c_str());
      Drop(p);
    }
    return false;
  };
  for (std::size_t i = 0; i < files.size(); ++i)
    if (!Prepare(files[i].Path, files[i].Bytes, prepared[i], error)) return fail(i);
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (::rename(prepared[i].Temporary.c_str(), prepared[i].Target.c_str()) != 0) {
      SetError(error, errno);
      return fail(i);
    }
    prepared[i].Renamed = true;
  }
  for (const PreparedFile& p : prepared) Finish(p);
  return true;
}

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
  return WriteFilesAtomic({{path, bytes}}, error);
}

}  // namespace vx
