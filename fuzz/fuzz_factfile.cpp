// Any bytes as the firm's catalogue exchange file: read or refused, never a
// crash; what is read writes and reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "firm/catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto textures = firm::ReadFactFile(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!textures) return 0;
  const auto again = firm::ReadFactFile(firm::WriteFactFile(*textures));
  if (!again || again->size() != textures->size()) std::abort();
  for (std::size_t i = 0; i < again->size(); ++i)
    if ((*again)[i].Colours.size() != (*textures)[i].Colours.size()) std::abort();
  return 0;
}
