// Any bytes as a logo's bitmap file (logos come inside ceiling files and
// settings): decoded without a crash, and a picture decoded is as large as
// its pixels say.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vx::Picture picture;
  if (!vx::DecodeBitmap(std::string_view(reinterpret_cast<const char*>(data), size), picture)) return 0;
  if (picture.Width < 0 || picture.Height < 0 ||
      picture.Pixels.size() != static_cast<std::size_t>(picture.Width) * static_cast<std::size_t>(picture.Height))
    std::abort();
  return 0;
}
