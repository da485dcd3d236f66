// Any bytes must read as a figure block or be refused as damaged; what is
// read must write and apply to an outline without a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "forms/figure.h"
#include "forms/lamp.h"
#include "forms/resultcontour.h"
#include "platform/numbers.h"
#include "platform/textio.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vx::LineReader file(std::string(reinterpret_cast<const char*>(data), size));
  std::string line;
  int count = 0;
  if (!file.ReadLine(line) || !vx::TryParseInt(line, count)) return 0;
  CFigureArray figures;
  CLampArrayArray lamps;
  if (!figures.ReadFromFile(file, count, lamps)) return 0;
  vx::TextWriter out;
  figures.WriteToFile(out, lamps);

  CPointArray base;
  base.AddPoint("A", 0, 0);
  base.AddPoint("B", 0, 300);
  base.AddPoint("C", 400, 300);
  base.AddPoint("D", 400, 0);
  (void)RebuildResultContour(base, figures, true, 0.5);
  return 0;
}
