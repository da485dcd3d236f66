// Any bytes as a "*.new" measurement file: read or refused, never a crash or
// a read past the end; what is read stays within its corners.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "storage/imports.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  NewFileImport file;
  if (!ReadNewFile(std::string_view(reinterpret_cast<const char*>(data), size), file)) return 0;
  if (static_cast<int>(file.Corners.size()) != file.CornerCount) std::abort();
  for (const ImportedLength& l : file.Lengths)
    if (l.First < 0 || l.Second < 0 || l.First >= file.CornerCount || l.Second >= file.CornerCount) std::abort();
  if (file.SegmentFirst >= file.CornerCount || file.SegmentSecond >= file.CornerCount) std::abort();
  return 0;
}
