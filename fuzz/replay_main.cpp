// Runs a fuzz target without libFuzzer: every file of the folders (or the
// files) named on the command line, each whole and cut short at a few
// places, and the empty input. So every build compiles the targets, and the
// tests run them over their seeds, under the sanitizers in that build.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/textio.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void Run(const std::string& bytes) {
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace

int main(int argc, char* argv[]) {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  for (int i = 1; i < argc; ++i) {
    const fs::path arg(argv[i]);
    if (fs::is_directory(arg)) {
      for (const auto& entry : fs::directory_iterator(arg))
        if (entry.is_regular_file()) files.push_back(entry.path());
    } else {
      files.push_back(arg);
    }
  }
  std::sort(files.begin(), files.end());
  if (files.empty()) {
    std::fprintf(stderr, "replay: no seed files given\n");
    return 1;
  }
  Run({});
  for (const fs::path& file : files) {
    std::string bytes;
    std::string error;
    if (!vx::ReadFileBytes(file, bytes, &error)) {
      std::fprintf(stderr, "replay: %s\n", error.c_str());
      return 1;
    }
    Run(bytes);
    // A file cut short is the commonest damage.
    for (std::size_t part = 1; part < 16; ++part) Run(bytes.substr(0, bytes.size() * part / 16));
  }
  std::printf("replay: %zu seed files\n", files.size());
  return 0;
}
