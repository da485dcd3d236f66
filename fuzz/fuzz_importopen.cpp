// Any bytes opened as another program's measurements the way the user opens
// them: the first byte chooses a "*.new" or a "*.sd2" file, the rest is the
// file, taken into the window and the drawing built from its corners. The
// program neither crashes nor hangs; a refused file says so and leaves the
// open document as it was.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/mainform.h"
#include "platform/paths.h"
#include "platform/scriptedservices.h"

namespace {

namespace fs = std::filesystem;

struct Session {
  fs::path root;
  vx::ScriptedServices services;
  std::unique_ptr<TfmMain> fm;
  std::string path;

  Session() {
    root = fs::temp_directory_path() / ("vx_fuzz_import_" + std::to_string(::getpid()));
    fs::remove_all(root);
    const vx::PlatformPaths paths = vx::PlatformPaths::UnderRoot(root);
    fs::create_directories(paths.ProgramDir);
    // The shipped default producer settings, without which the program ends.
    fs::copy_file(fs::path(VELARIX_SOURCE_DATA_DIR) / "Settings.ini", paths.ProgramDir / "Settings.ini");
    fm = CreateApplicationForms(services, paths, {});
    if (!fm) std::abort();
  }
  ~Session() {
    fm.reset();
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Session s;
  if (size == 0) return 0;
  s.path = (s.root / (data[0] % 2 ? "room.sd2" : "room.new")).string();
  ++data;
  --size;
  {
    // Written plainly: a flush to the disk per input would slow the fuzzer tenfold.
    std::ofstream out(s.path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) std::abort();
  }
  s.services.Messages.clear();
  s.services.Log.clear();
  TfmMain& fm = *s.fm;
  const std::string before = fm.FilePath;
  const int lines = fm.Lines->Count();
  const int figures = fm.Figures->Count();
  const int corners = fm.CornerCount;
  if (fm.OpenCeilingFile(s.path)) {
    if (fm.FilePath != s.path || fm.Modified) std::abort();
  } else if (s.services.Messages.empty() || fm.FilePath != before || fm.Lines->Count() != lines ||
             fm.Figures->Count() != figures || fm.CornerCount != corners) {
    std::abort();
  }
  return 0;
}
