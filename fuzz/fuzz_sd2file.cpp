// Any bytes as a "*.sd2" drawing: read or refused, never a crash or a read
// past the end; every length joins two of the corners read. (A length that
// rounds to 0 is kept as written in the file, so 0 is no fault here.)
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "storage/imports.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Sd2FileImport file;
  if (!ReadSd2File(std::string_view(reinterpret_cast<const char*>(data), size), file)) return 0;
  const int corners = static_cast<int>(file.Corners.size());
  for (const ImportedLength& l : file.Lengths)
    if (l.First < 0 || l.Second < 0 || l.First >= corners || l.Second >= corners) std::abort();
  return 0;
}
