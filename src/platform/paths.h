// The Windows places the program knew, mapped onto Linux places in one spot:
//   program folder, "C:\Program Files\Velarix"  the installed data folder, or
//                                               the source tree's data/ when
//                                               run from a build tree
//   the per-user temporary folder               $XDG_STATE_HOME/velarix
//   logo caches                                 $XDG_CACHE_HOME/velarix
//   what the program writes of the producer's   $XDG_CONFIG_HOME/velarix (the
//   (settings, catalogue)                       data folder is read-only)
//   the order database                          $XDG_DATA_HOME/velarix
//   HKEY_LOCAL_MACHINE\<key>                    [<key>] in $XDG_CONFIG_HOME/velarix/registry.ini,
//                                               falling back to
//                                               <each of $XDG_CONFIG_DIRS>/velarix/registry.ini
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

struct PlatformPaths {
  std::filesystem::path ProgramDir;
  // Stands in for "C:\Program Files\Velarix".
  std::filesystem::path DefaultInstallDir;
  std::filesystem::path TempDir;
  std::filesystem::path CacheDir;
  std::filesystem::path ConfigDir;
  // The user's data ($XDG_DATA_HOME/velarix): the order database, which
  // stays where it is when the settings folder moves.
  std::filesystem::path DataDir;
  std::filesystem::path UserRegistry;
  std::vector<std::filesystem::path> SystemRegistries;

  // `getenv` reads the environment (tests pass their own); `executable` is
  // the running program's path, empty to ask the system.
  static PlatformPaths FromEnvironment(const std::function<const char*(const char*)>& getenv,
                                       std::filesystem::path executable = {});
  // Everything below one folder: the program folder is `root`/program, the
  // state, cache and registry folders lie beside it. For tests.
  static PlatformPaths UnderRoot(const std::filesystem::path& root);

  // Creates the temporary and cache folders when missing; false when it cannot.
  bool EnsureWritableDirs() const;
};

// The registry stand-in. A value missing in the user's file is looked up in
// the system files in order; a missing key or value reads as empty.
std::string ReadRegistryValue(const PlatformPaths& paths, std::string_view key, std::string_view name);
// Written to the user's file only.
bool WriteRegistryValue(const PlatformPaths& paths, std::string_view key, std::string_view name,
                        std::string_view value, std::string* error = nullptr);

// A folder as the logic keeps it: UTF-8, no trailing separator (or with one
// when `trailing`).
std::string FolderText(const std::filesystem::path& folder, bool trailing);
// A folder text joined with a file or folder name by one separator.
std::string JoinPath(std::string_view folder, std::string_view name);

// A path as the user's files keep it: absolute (a relative one taken from
// the working folder now), "." and ".." steps removed; empty stays empty.
std::string AbsoluteFilePath(std::string_view path);

// A name that stays inside the folder it is joined to: not empty, no path
// separator of either system, not "." or "..".
bool IsPlainFileName(std::string_view name);

// A link from a settings file as the desktop may open it: http, https and
// mailto links as they are, a bare address ("www.firm.ru") as http; empty for
// anything else (a file, a program, another scheme).
std::string WebLink(std::string_view link);

}  // namespace vx
