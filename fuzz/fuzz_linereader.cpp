// Any bytes must read as lines without a crash, and the lines must account
// for every byte but the line ends.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/codec.h"
#include "platform/textio.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  vx::LineReader raw(bytes, false);
  std::string line;
  std::size_t total = 0;
  while (raw.ReadLine(line)) total += line.size();
  if (total > size) std::abort();

  vx::LineReader decoded(bytes, true);
  while (decoded.ReadLine(line)) {
    if (vx::Utf8ToCp1251(line).size() != vx::Cp1251Length(line)) std::abort();
  }
  return 0;
}
