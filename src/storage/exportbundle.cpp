/*
 * Builds the bytes of the two export text files from one sheet document, one value or one joined
 * list per line. Both files start with the same header: five order texts, then the material
 * caption or an empty line. ExportOrderText then adds the measured lines and the scaled totals,
 * and ExportPanelText adds each film panel's size and points. ExportBaseName only trims the chosen
 * name.
 */
#include "storage/exportbundle.h"

#include <cctype>
#include <cmath>
#include <vector>

#include "platform/numbers.h"
#include "platform/textio.h"
#include "print/sheetrows.h"

namespace {

// Rounded to `decimals` places, halves away from zero, as the receiving
// software has always read these files.
std::string Rounded(double value, int decimals) {
  // Any decimals other than 2 round to one place; for example, 3.456 with 2 gives round(345.6)/100
  // = 3.46.
  const double f = decimals == 2 ? 100 : 10;
  return vx::FormatFloat(std::round(value * f) / f);
}

void WriteHeader(vx::TextWriter& out, const print::SheetDocument& doc) {
  const print::OrderTexts& o = doc.Order;
  for (const std::string* line : {&o.Number, &o.Date, &o.Client, &o.Address, &o.Phone}) out.WriteLine(*line);
  out.WriteLine(doc.Material ? doc.Material->GetCaption(true, true, false) : std::string());
}

std::string Join(const std::vector<std::string>& parts) {
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i) text += (i > 0 ? "; " : "") + parts[i];
  return text;
}

}  // namespace

std::string ExportBaseName(std::string_view chosen) {
  constexpr std::string_view kEnding = ".txt";
  // A name shorter than ".txt" cannot end with it and is returned unchanged.
  if (chosen.size() < kEnding.size()) return std::string(chosen);
  const std::string_view tail = chosen.substr(chosen.size() - kEnding.size());
  // Only the chosen name is lowered, so "a.TXT" gives "a".
  for (std::size_t i = 0; i < kEnding.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(tail[i])) != kEnding[i]) return std::string(chosen);
  return std::string(chosen.substr(0, chosen.size() - kEnding.size()));
}

std::string ExportOrderText(const print::SheetDocument& doc) {
  vx::TextWriter out("\n");
  WriteHeader(out, doc);
  // The first lines of the list are the sides, one per corner; the rest are
  // diagonals.
  std::vector<std::string> sides;
  std::vector<std::string> diagonals;
  for (int i = 0; i < doc.Lines->Count(); ++i) {
    const CLine* line = doc.Lines->Get(i);
    (i < doc.CornerCount ? sides : diagonals).push_back(line->Name + "=" + vx::FormatFloat(line->Length));
  }
  out.WriteLine(Join(sides));
  out.WriteLine(Join(diagonals));
  // The paid area is scaled by 0.0001 before rounding, so 123456 is written as 12.35.
  out.WriteLine(Rounded(print::PaidArea(doc) * 0.0001, 2));
  const double perimeter = doc.CutContour->GetPerimeter();
  // A negative perimeter is written as 0.
  out.WriteLine(Rounded((perimeter > 0 ? perimeter : 0) * 0.01, 2));
  out.WriteLine(Rounded(doc.CutContour->GetHolesPerimeter() * 0.01, 2));
  out.WriteLine(Rounded(doc.CutOutCurveLength * 0.01, 2));
  out.WriteLine(Rounded((doc.BaseCurveLength + doc.FormCurveLength + doc.CutOutCurveLength) * 0.01, 2));
  return out.Bytes();
}

std::string ExportPanelText(const print::SheetDocument& doc) {
  vx::TextWriter out("\n");
  WriteHeader(out, doc);
  // Without panels the file holds the header and "0" only.
  const int count = doc.Panels ? doc.Panels->Count() : 0;
  out.WriteLine(std::to_string(count));
  for (int i = 0; i < count; ++i) {
    const CFloatPointArray& panel = *doc.Panels->GetContour(i);
    CFloatPoint low;
    CFloatPoint high;
    panel.GetBounds(low, high);
    // Only the high corner of the bounds is written, as "XxY".
    out.WriteLine(Rounded(high.X, 1) + "x" + Rounded(high.Y, 1));
    std::vector<std::string> points;
    for (const CFloatPoint* p : panel)
      points.push_back(p->Name + " (" + Rounded(p->X, 1) + ", " + Rounded(p->Y, 1) + ")");
    out.WriteLine(Join(points));
  }
  return out.Bytes();
}
