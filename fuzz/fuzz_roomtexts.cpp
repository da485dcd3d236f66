// The Lines, Koord and DopForms texts of a room row, which another program
// may have written: any bytes read without a crash or a hang, and what reads
// whole writes back to a text that reads to the same forms.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "forms/figure.h"
#include "forms/lamp.h"
#include "model/line.h"
#include "model/pointarray.h"
#include "storage/roomtexts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CLineArray lines;
  ParseLinesText(text, lines);
  std::vector<NamedPlace> places;
  if (ParseKoordText(text, places)) {
    CPointArray points(4, 0);
    ApplyKoord(places, points);
  }
  CFigureArray figures;
  CLampArrayArray lamps;
  if (ParseDopFormsText(text, figures, lamps)) {
    const std::string again = DopFormsText(figures, lamps);
    CFigureArray figures2;
    CLampArrayArray lamps2;
    if (!ParseDopFormsText(again, figures2, lamps2) || figures2.Count() != figures.Count()) std::abort();
  }
  return 0;
}
