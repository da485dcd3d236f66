// Any bytes must read as a ceiling file or be refused as damaged. What is read
// writes out as a file that reads back (not always to the same bytes: a side
// whose name is not two corner labels is renamed on reading), and its logos
// either draw or are refused.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/bitmap.h"
#include "platform/textio.h"
#include "storage/ceilingfile.h"

namespace {

std::string Write(const CeilingFile& file) {
  vx::TextWriter out;
  WriteCeilingFile(out, file.Header, file.Borrow());
  return out.Bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vx::LineReader in(std::string(reinterpret_cast<const char*>(data), size));
  CeilingFile file;
  if (!ReadCeilingFile(in, file)) return 0;
  for (const PartyBlock* party : {&file.Header.Manufacturer, &file.Header.Dealer}) {
    vx::Picture picture;
    if (party->Logo && vx::DecodeBitmap(*party->Logo, picture) && vx::EncodeBitmap(picture).empty()) std::abort();
  }
  const std::string first = Write(file);
  vx::LineReader again(first);
  CeilingFile back;
  if (!ReadCeilingFile(again, back)) std::abort();
  return 0;
}
