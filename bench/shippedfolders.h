// The folders of a benchmark's own start-up below `root`, with what the
// program ships copied into its program folder, as after an install: the
// start-up then reads the same settings, catalogue and language as users get.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/paths.h"

// A benchmark's own folder in the temporary folder: named after the process
// too, so that runs from several builds at once never share one.
inline std::filesystem::path BenchFolder(const std::string& name) {
  return std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
}

inline vx::PlatformPaths ShippedStartFolders(const std::filesystem::path& root) {
  const vx::PlatformPaths paths = vx::PlatformPaths::UnderRoot(root);
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(paths.ProgramDir);
  std::filesystem::copy(VELARIX_SOURCE_DATA_DIR, paths.ProgramDir, std::filesystem::copy_options::recursive);
  return paths;
}
