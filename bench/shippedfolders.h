// The folders of a benchmark's own start-up below `root`, with what the
// program ships copied into its program folder, as after an install: the
// start-up then reads the same settings, catalogue and language as users get.
#pragma once

#include <filesystem>

#include "platform/paths.h"

inline vx::PlatformPaths ShippedStartFolders(const std::filesystem::path& root) {
  const vx::PlatformPaths paths = vx::PlatformPaths::UnderRoot(root);
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(paths.ProgramDir);
  std::filesystem::copy(VELARIX_SOURCE_DATA_DIR, paths.ProgramDir, std::filesystem::copy_options::recursive);
  return paths;
}
