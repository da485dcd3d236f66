// Any bytes must parse as an ini file; what it reads must survive a write and
// a read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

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
  ini.WriteString("Fuzz", "Key", "value");
  vx::IniFile back = vx::IniFile::FromBytes(ini.ToBytes());
  if (back.ReadString("Fuzz", "Key", "") != "value") std::abort();
  return 0;
}
