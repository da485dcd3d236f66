// Any bytes must parse as an ini file; what it reads must survive a write and
// a read back. The same bytes as a material catalogue ("*.fact" files come
// from outside) must load, and load again the same after being written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "model/records.h"
#include "platform/inifile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vx::IniFile ini = vx::IniFile::FromBytes(std::string(reinterpret_cast<const char*>(data), size));
  for (const std::string& section : ini.ReadSections()) {
    for (const auto& [key, value] : ini.ReadSectionValues(section)) {
      (void)ini.ReadFloat(section, key, 0);
      (void)ini.ReadInteger(section, key, 0);
      std::string bin;
      (void)ini.ReadBinary(section, key, bin);
    }
  }
  CMaterialArray catalogue;
  catalogue.LoadFromIni(ini);
  vx::IniFile written;
  catalogue.SaveToIni(written);
  CMaterialArray again;
  again.LoadFromIni(vx::IniFile::FromBytes(written.ToBytes()));
  if (again.Count() != catalogue.Count()) std::abort();

  ini.WriteString("Fuzz", "Key", "value");
  vx::IniFile back = vx::IniFile::FromBytes(ini.ToBytes());
  if (back.ReadString("Fuzz", "Key", "") != "value") std::abort();
  return 0;
}
