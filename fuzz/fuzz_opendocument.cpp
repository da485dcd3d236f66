// Any bytes opened as a document the way the user opens one: the file read,
// taken into the window, the drawing built from its sides and diagonals and
// the forms applied. Whatever the bytes, the program neither crashes nor
// hangs; a refused file says so and leaves the open document as it was.
#include <cstddef>
#include <cstdint>
#include <string>

#include "windowopen.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzzwindow::Session s("vx_fuzz_open_");
  static const std::string path = (s.root / "order.vx").string();
  fuzzwindow::OpenInWindow(s, path, data, size);
  return 0;
}
