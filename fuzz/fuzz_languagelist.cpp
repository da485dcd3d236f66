// Any bytes as the list of language files (Language/ListLanguage.txt): the
// settings dialog lists the languages it names, each chosen one's texts are
// shown in the dialog, and the one taken with OK is the window's language.
// Nothing crashes or hangs, and no name reaches outside the folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/optionsform.h"
#include "windowopen.h"

namespace {

namespace fs = std::filesystem;

struct Languages {
  fuzzwindow::Session s{"vx_fuzz_languages_"};
  fs::path folder;
  Languages() {
    folder = fs::path(s.fm->ProgramDir) / "Language";
    fs::create_directories(folder);
    const fs::path shipped = fs::path(VELARIX_SOURCE_DATA_DIR) / "Language" / "Velarix_rus.lng";
    for (const char* name : {"Velarix_rus.lng", "second.lng"}) fs::copy_file(shipped, folder / name);
    // Each language seen in the dialog, then the one the input's last byte picks.
    s.services.WhileModal = [this](vx::Form& form) {
      auto* options = dynamic_cast<TfmOptions*>(&form);
      if (!options) return;
      const int count = static_cast<int>(options->cxCBLanguage.Items().size());
      for (int i = 0; i < count; ++i) options->cxCBLanguage.SetItemIndex(i);
      options->cxCBLanguage.SetItemIndex(count > 0 ? pick % count : -1);
    };
  }
  int pick = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Languages l;
  fuzzwindow::Session& s = l.s;
  {
    std::ofstream out(l.folder / "ListLanguage.txt", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) std::abort();
  }
  l.pick = size > 0 ? data[size - 1] : 0;
  s.services.ModalAnswers = {vx::kIdOk};
  s.fm->dxBarButton8Click();
  // The language taken is one of the folder's files.
  if (!vx::IsPlainFileName(s.fm->DefLanguage) || !fs::is_regular_file(l.folder / s.fm->DefLanguage)) std::abort();
  s.services.ModalAnswers.clear();
  s.services.Messages.clear();
  s.services.Log.clear();
  return 0;
}
