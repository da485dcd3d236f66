// The folders of a test's own start-up: everything below `root`, with the
// shipped default producer settings in the program folder, as on a fresh
// install (without them the program ends at start).
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/paths.h"

inline vx::PlatformPaths StartFolders(const std::filesystem::path& root) {
  vx::PlatformPaths paths = vx::PlatformPaths::UnderRoot(root);
  std::filesystem::create_directories(paths.ProgramDir);
  std::filesystem::copy_file(std::filesystem::path(VELARIX_SOURCE_DATA_DIR) / "Settings.ini",
                             paths.ProgramDir / "Settings.ini", std::filesystem::copy_options::overwrite_existing);
  return paths;
}

// A folder of the running test's own, empty: `prefix`, the suite and test
// names and the process, so that tests of the same name in other programs,
// or the same test in another build, never share it when run in parallel.
inline std::filesystem::path FreshTestFolder(const std::string& prefix) {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = prefix + test->test_suite_name() + "." + test->name() + "." + std::to_string(::getpid());
  for (char& c : name)
    if (c == '/') c = '_';
  const std::filesystem::path root = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(root);
  return root;
}
