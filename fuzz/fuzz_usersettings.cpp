// Any bytes as the per-user files of the state folder: the first byte
// chooses the user settings (CurrSettings.ini) or the recent-files list
// (Velarix.tmp), the rest is the file. The window starts with it, paints its
// drawing with the grid it names, and closes, writing both files; a second
// start and close writes them again unchanged. Nothing crashes or hangs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "platform/recordingcanvas.h"
#include "platform/textio.h"
#include "windowopen.h"

namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& path) {
  std::string bytes;
  vx::ReadFileBytes(path, bytes);
  return bytes;
}

// The settings as keys and values: a rewrite may order the sections anew.
std::map<std::string, std::string> Values(const std::string& bytes) {
  const vx::IniFile ini = vx::IniFile::FromBytes(bytes);
  std::map<std::string, std::string> values;
  for (const std::string& section : ini.ReadSections())
    for (const auto& [key, value] : ini.ReadSectionValues(section)) values[section + "\n" + key] = value;
  return values;
}

// Starts the window, paints its charts and closes it as the user does.
void StartAndClose(fuzzwindow::Session& s) {
  s.Restart();
  TfmMain& fm = *s.fm;
  fm.FormShow();
  for (vx::Chart* chart : {&fm.Chart1, &fm.Chart2, &fm.Chart3}) {
    vx::RecordingCanvas canvas;
    chart->Paint(canvas);
  }
  fm.FormClose();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzzwindow::Session s("vx_fuzz_usersettings_");
  if (size == 0) return 0;
  const fs::path settings = s.paths.TempDir / "CurrSettings.ini";
  const fs::path recent = s.paths.TempDir / "Velarix.tmp";
  fs::remove(settings);
  fs::remove(recent);
  fuzzwindow::WriteBytes(data[0] % 2 ? recent : settings, data + 1, size - 1);
  StartAndClose(s);
  const std::string settings1 = Bytes(settings), recent1 = Bytes(recent);
  StartAndClose(s);
  if (Values(Bytes(settings)) != Values(settings1) || Bytes(recent) != recent1) std::abort();
  return 0;
}
