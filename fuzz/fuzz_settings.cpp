// Any bytes as an enciphered producer settings file: deciphering keeps the
// length and enciphering gives the bytes back; the plain text read as the
// settings and their logos never crashes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/producersettings.h"
#include "app/settingscipher.h"
#include "platform/bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string cipher(reinterpret_cast<const char*>(data), size);
  const std::string plain = DecipherSettings(cipher);
  if (plain.size() != cipher.size() || EncipherSettings(plain) != cipher) std::abort();
  // The fuzzer's bytes are also tried as a plain file, which reaches the
  // reader far more often than deciphered noise does.
  for (const std::string* text : {&plain, &cipher}) {
    const vx::IniFile ini = vx::IniFile::FromBytes(*text);
    (void)IsProducerSettingsFile(ini);
    ProducerSettings settings;
    ReadProducerSettings(ini, settings);
    for (auto section : {kProducerLogoSection, kDealerLogoSection}) {
      std::string bytes;
      vx::Picture logo;
      if (ReadPictureFromIni(ini, section, bytes)) (void)vx::DecodeBitmap(bytes, logo);
    }
  }
  return 0;
}
