/*
 * Works out the program's folders from the XDG variables, HOME and the executable's location.
 * FromEnvironment reads them through an injected getenv, while UnderRoot places every folder under
 * one root. The registry functions treat INI files as keys: reads try the user's file and then the
 * system files in order, and writes go only to the user's file, after a Windows-1251 round-trip
 * check. The rest are pure text helpers for folders, file names and web links, and only
 * AbsoluteFilePath consults the working folder.
 */
#include "platform/paths.h"

#include <cctype>
#include <cstdlib>
#include <system_error>

#include "platform/codec.h"
#include "platform/inifile.h"

#ifndef VELARIX_SOURCE_DATA_DIR
// Empty when the build does not define it; then FromEnvironment always uses the installed data
// folder.
#define VELARIX_SOURCE_DATA_DIR ""
#endif

namespace vx {

namespace fs = std::filesystem;

namespace {

// An XDG variable counts only when it holds an absolute path.
fs::path XdgDir(const std::function<const char*(const char*)>& getenv, const char* name, const fs::path& fallback) {
  const char* value = getenv(name);
  // An unset, empty or relative value falls back.
  if (value && *value && fs::path(value).is_absolute()) return fs::path(value);
  return fallback;
}

std::vector<fs::path> XdgConfigDirs(const std::function<const char*(const char*)>& getenv) {
  std::vector<fs::path> dirs;
  const char* value = getenv("XDG_CONFIG_DIRS");
  // Unset or empty gives "/etc/xdg".
  std::string list = value && *value ? value : "/etc/xdg";
  std::size_t start = 0;
  // Using <= visits the segment after the last ':'. Empty segments, as in "a::b" or a trailing
  // ':', are relative and skipped: "/etc/xdg:/opt/x:" yields two folders.
  while (start <= list.size()) {
    std::size_t end = list.find(':', start);
    if (end == std::string::npos) end = list.size();
    fs::path dir = list.substr(start, end - start);
    if (dir.is_absolute()) dirs.push_back(dir);
    start = end + 1;
  }
  // A list holding only relative entries still gives one system file.
  if (dirs.empty()) dirs.push_back("/etc/xdg");
  return dirs;
}

}  // namespace

PlatformPaths PlatformPaths::FromEnvironment(const std::function<const char*(const char*)>& getenv,
                                             fs::path executable) {
  std::error_code ec;
  // read_symlink with an error code returns an empty path on failure, and the /usr/share fallback
  // below covers that.
  if (executable.empty()) executable = fs::read_symlink("/proc/self/exe", ec);
  const char* home = getenv("HOME");
  // Without HOME, the per-user folders fall under "/".
  fs::path homeDir = home && *home ? fs::path(home) : fs::path("/");

  PlatformPaths paths;
  // An installed program finds its data beside it in share/; a build tree does not.
  fs::path installed = executable.empty() ? fs::path("/usr/share/velarix")
                                          : executable.parent_path().parent_path() / "share" / "velarix";
  // /usr/bin/velarix gives /usr/share/velarix.
  paths.DefaultInstallDir = installed.lexically_normal();
  // The error code is ignored because is_directory returns false on error. The source data folder
  // is used only when the installed folder is missing and a source folder was compiled in.
  if (fs::is_directory(installed, ec) || std::string(VELARIX_SOURCE_DATA_DIR).empty()) {
    paths.ProgramDir = paths.DefaultInstallDir;
  } else {
    paths.ProgramDir = fs::path(VELARIX_SOURCE_DATA_DIR);
  }
  paths.TempDir = XdgDir(getenv, "XDG_STATE_HOME", homeDir / ".local" / "state") / "velarix";
  paths.CacheDir = XdgDir(getenv, "XDG_CACHE_HOME", homeDir / ".cache") / "velarix";
  paths.ConfigDir = XdgDir(getenv, "XDG_CONFIG_HOME", homeDir / ".config") / "velarix";
  paths.DataDir = XdgDir(getenv, "XDG_DATA_HOME", homeDir / ".local" / "share") / "velarix";
  paths.UserRegistry = paths.ConfigDir / "registry.ini";
  // The order of XDG_CONFIG_DIRS is kept, and ReadRegistryValue uses the first file that holds the
  // value.
  for (const fs::path& dir : XdgConfigDirs(getenv)) paths.SystemRegistries.push_back(dir / "velarix" / "registry.ini");
  return paths;
}

PlatformPaths PlatformPaths::UnderRoot(const fs::path& root) {
  PlatformPaths paths;
  paths.ProgramDir = root / "program";
  paths.DefaultInstallDir = root / "installed";
  paths.TempDir = root / "state" / "velarix";
  paths.CacheDir = root / "cache" / "velarix";
  paths.ConfigDir = root / "config" / "velarix";
  paths.DataDir = root / "data" / "velarix";
  paths.UserRegistry = paths.ConfigDir / "registry.ini";
  paths.SystemRegistries = {root / "xdg" / "velarix" / "registry.ini"};
  return paths;
}

// Stops at the first failure. ConfigDir and DataDir are not created here.
bool PlatformPaths::EnsureWritableDirs() const {
  std::error_code ec;
  fs::create_directories(TempDir, ec);
  if (ec) return false;
  fs::create_directories(CacheDir, ec);
  return !ec;
}

std::string ReadRegistryValue(const PlatformPaths& paths, std::string_view key, std::string_view name) {
  // The user's file comes first, so its value overrides the system files.
  std::vector<fs::path> files{paths.UserRegistry};
  files.insert(files.end(), paths.SystemRegistries.begin(), paths.SystemRegistries.end());
  for (const fs::path& file : files) {
    std::error_code ec;
    // A missing or non-regular file is skipped, never created.
    if (!fs::is_regular_file(file, ec)) continue;
    IniFile ini(file);
    // The first file holding the value decides; later files are not read.
    if (ini.ValueExists(key, name)) return ini.ReadString(key, name, "");
  }
  return {};
}

bool WriteRegistryValue(const PlatformPaths& paths, std::string_view key, std::string_view name,
                        std::string_view value, std::string* error) {
  std::error_code ec;
  // The folder is created first so that Save can write the file.
  fs::create_directories(paths.UserRegistry.parent_path(), ec);
  if (ec) {
    if (error) *error = ec.message();
    return false;
  }
  // The file is Windows-1251: a value it cannot hold would come back changed
  // at the next start (a folder that no longer exists).
  if (Cp1251ToUtf8(Utf8ToCp1251(value)) != value) {
    if (error) *error = "\"" + std::string(value) + "\" holds characters that " + paths.UserRegistry.string() + " cannot keep";
    return false;
  }
  IniFile ini(paths.UserRegistry);
  // No write or save is attempted after a failed load.
  if (ini.LoadFailed()) {
    if (error) *error = "cannot read " + paths.UserRegistry.string();
    return false;
  }
  ini.WriteString(key, name, value);
  return ini.Save(error);
}

std::string FolderText(const fs::path& folder, bool trailing) {
  std::string text = folder.string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  if (trailing && (text.empty() || text.back() != '/')) text += '/';
  return text;
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string path(folder);
  while (!path.empty() && path.back() == '/') path.pop_back();
  std::size_t skip = 0;
  while (skip < name.size() && name[skip] == '/') ++skip;
  path += '/';
  path += name.substr(skip);
  return path;
}

std::string AbsoluteFilePath(std::string_view path) {
  if (path.empty()) return {};
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(std::filesystem::path(path), ec);
  // On failure the text is returned unchanged.
  if (ec) return std::string(path);
  // Normalization does not touch the disk: "/a/./b/../c" becomes "/a/c".
  return absolute.lexically_normal().string();
}

bool IsPlainFileName(std::string_view name) {
  // The three-character view includes the NUL byte, so NUL, '/' and '\\' are all refused.
  return !name.empty() && name != "." && name != ".." && name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::string WebLink(std::string_view link) {
  while (!link.empty() && (link.front() == ' ' || link.front() == '\t')) link.remove_prefix(1);
  while (!link.empty() && (link.back() == ' ' || link.back() == '\t')) link.remove_suffix(1);
  if (link.empty()) return {};
  // A scheme is letters, digits, "+", "-" or "." before the first ":", with
  // no "/" before it.
  const std::size_t colon = link.find(':');
  const std::size_t slash = link.find('/');
  if (colon != std::string_view::npos && (slash == std::string_view::npos || colon < slash)) {
    std::string scheme;
    for (char c : link.substr(0, colon)) scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme == "http" || scheme == "https" || scheme == "mailto") return std::string(link);
    // "www.firm.ru:8080" has a port, not a scheme.
    const bool port = colon + 1 < link.size() && std::isdigit(static_cast<unsigned char>(link[colon + 1]));
    if (!port || link.substr(0, colon).find('.') == std::string_view::npos) return {};
  }
  return "http://" + std::string(link);
}

}  // namespace vx
