// Any bytes as the registry stand-in (the user's registry.ini): the window
// starts with the folders it names, reading the producer settings and the
// material catalogue from there, and closes. "$ROOT" in the input stands for
// the test's own folder, so seeds can name folders that exist. Nothing
// crashes or hangs; the program either starts or ends with a message.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "windowopen.h"

namespace {

namespace fs = std::filesystem;

struct Registry {
  fuzzwindow::Session s{"vx_fuzz_registry_"};
  Registry() {
    // A second settings folder and a catalogue the registry may point to.
    fs::create_directories(s.root / "settings");
    fs::copy_file(fs::path(VELARIX_SOURCE_DATA_DIR) / "Settings.ini", s.root / "settings" / "Settings.ini");
    fs::copy_file(fs::path(VELARIX_SOURCE_DATA_DIR) / "Factura.ini", s.root / "settings" / "Factura.ini");
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Registry r;
  fuzzwindow::Session& s = r.s;
  std::string text(reinterpret_cast<const char*>(data), size);
  const std::string root = s.root.string();
  for (std::size_t at = text.find("$ROOT"); at != std::string::npos; at = text.find("$ROOT", at + root.size()))
    text.replace(at, 5, root);
  fs::create_directories(s.paths.UserRegistry.parent_path());
  fuzzwindow::WriteBytes(s.paths.UserRegistry, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  s.Restart();
  // A window that starts has read a catalogue and its settings; one that
  // ends has said why.
  if (s.fm->Terminated && s.services.Messages.empty()) std::abort();
  if (!s.fm->Terminated) {
    s.fm->FormShow();
    s.fm->FormClose();
  }
  return 0;
}
