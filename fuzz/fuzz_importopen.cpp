// Any bytes opened as another program's measurements the way the user opens
// them: the first byte chooses a "*.new" or a "*.sd2" file, the rest is the
// file, taken into the window and the drawing built from its corners. The
// program neither crashes nor hangs; a refused file says so and leaves the
// open document as it was.
#include <cstddef>
#include <cstdint>
#include <string>

#include "windowopen.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzzwindow::Session s("vx_fuzz_import_");
  if (size == 0) return 0;
  const std::string path = (s.root / (data[0] % 2 ? "room.sd2" : "room.new")).string();
  fuzzwindow::OpenInWindow(s, path, data + 1, size - 1);
  return 0;
}
