// Any bytes as the other ceiling file a polygon cut-out takes its shape from:
// read without a crash or a hang, and a shape read has finite corners only.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "model/pointarray.h"
#include "platform/textio.h"
#include "storage/outlinereader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vx::LineReader file(std::string(reinterpret_cast<const char*>(data), size));
  CPointArray polygon;
  if (ReadOutlineFromCeiling(file, polygon) != OutlineRead::Read) return 0;
  for (const CPoint* p : polygon)
    if (!std::isfinite(p->X) || !std::isfinite(p->Y)) std::abort();
  return 0;
}
