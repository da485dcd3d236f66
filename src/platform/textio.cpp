#include "platform/textio.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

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
  line = decode_ ? Cp1251ToUtf8(raw) : std::string(raw);
  pos_ = next;
  ++lineNumber_;
  return true;
}

bool LineReader::ReadBytes(std::size_t count, std::string& out) {
  if (count > Remaining()) return false;
  out.assign(bytes_, pos_, count);
  pos_ += count;
  return true;
}

void TextWriter::WriteLine(std::string_view utf8) {
  bytes_ += Utf8ToCp1251(utf8);
  bytes_ += eol_;
}

namespace {

void SetError(std::string* error, const std::string& what, const std::filesystem::path& path, int err) {
  if (error) *error = what + " \"" + path.string() + "\": " + std::strerror(err);
}

}  // namespace

bool ReadFileBytes(const std::filesystem::path& path, std::string& out, std::string* error) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    SetError(error, "cannot read", path, EISDIR);
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    SetError(error, "cannot open", path, errno ? errno : ENOENT);
    return false;
  }
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    SetError(error, "cannot read", path, errno ? errno : EIO);
    return false;
  }
  out = std::move(data);
  return true;
}

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
  std::filesystem::path dir = path.parent_path();
  if (dir.empty()) dir = ".";
  std::string tmpl = (dir / ("." + path.filename().string() + ".XXXXXX")).string();
  int fd = ::mkstemp(tmpl.data());
  if (fd < 0) {
    SetError(error, "cannot create a temporary file for", path, errno);
    return false;
  }
  // Keep the permissions of the file being replaced; a new file gets the usual ones.
  struct stat st {};
  mode_t mode = 0644;
  if (::stat(path.c_str(), &st) == 0) mode = st.st_mode & 07777;
  (void)::fchmod(fd, mode);

  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      ::unlink(tmpl.c_str());
      SetError(error, "cannot write", path, err);
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  int rc = ::fsync(fd);
  int err = errno;
  if (::close(fd) != 0 && rc == 0) {
    rc = -1;
    err = errno;
  }
  if (rc != 0) {
    ::unlink(tmpl.c_str());
    SetError(error, "cannot write", path, err);
    return false;
  }
  if (::rename(tmpl.c_str(), path.c_str()) != 0) {
    err = errno;
    ::unlink(tmpl.c_str());
    SetError(error, "cannot replace", path, err);
    return false;
  }
  return true;
}

}  // namespace vx
