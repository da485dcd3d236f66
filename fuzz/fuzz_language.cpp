// Any bytes as a language file: every key is read into the texts and the
// captions, under each setting that changes what is read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "lang/language.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const vx::IniFile ini = vx::IniFile::FromBytes(std::string(reinterpret_cast<const char*>(data), size));
  const std::uint8_t flags = size > 0 ? data[0] : 0;
  // One window for the whole run: every file is a reload over the last one,
  // as a language change in the program is.
  static LanguageTexts texts;
  static MainControls controls;
  static FirmOrderControls firm;
  ReadLanguage(ini, {(flags & 1) != 0, (flags & 2) != 0, (flags & 4) != 0 ? 1 : 0}, texts, controls, firm);
  return 0;
}
