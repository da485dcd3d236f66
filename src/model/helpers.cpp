/*
 * Turns text and file lines into checked numbers, builds and reads the corner labels that name
 * sides, and gives small geometry and stretch formulas. FieldNumber and the Read*Line functions
 * share InFieldRange, so a value read from a file must pass the same limits as a typed one. The
 * no-value mark is accepted only in the writer's own spelling.
 */
#include "model/helpers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/numbers.h"
#include "platform/textio.h"

double ParseNumber(std::string_view text) {
  double value = 0;
  // A failed parse gives the no-value mark rather than 0, so callers can tell text without a
  // number from a typed zero.
  return vx::TryParseFloat(text, value) ? value : vx::kNoValue;
}

std::string ConcatText(std::string_view a, std::string_view b) {
  std::string out;
  out.reserve(a.size() + b.size());
  out.append(a);
  out.append(b);
  return out;
}

double DistanceXY(double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  return std::sqrt(dx * dx + dy * dy);
}

namespace {

// Bytes of the UTF-8 character at `pos`, so that a name split by characters
// never cuts one in half.
std::size_t CharLength(std::string_view text, std::size_t pos) {
  // A lead byte 110xxxxx starts two bytes, 1110xxxx three and 11110xxx four. ASCII and stray
  // continuation bytes count as one. The result is clipped to the bytes left, so a sequence cut
  // off at the end never runs past the text.
  const auto lead = static_cast<unsigned char>(text[pos]);
  std::size_t n = 1;
  if ((lead & 0xE0) == 0xC0) n = 2;
  else if ((lead & 0xF0) == 0xE0) n = 3;
  else if ((lead & 0xF8) == 0xF0) n = 4;
  return std::min(n, text.size() - pos);
}

}  // namespace

void SplitLineName(std::string_view name, std::string& first, std::string& second) {
  first.clear();
  second.clear();
  if (name.empty()) return;
  const std::size_t next = CharLength(name, 0);
  first = name.substr(0, next);
  if (next < name.size()) second = name.substr(next, CharLength(name, next));
  // Stepping by whole characters keeps the capital test off continuation bytes. For A1B2 the
  // labels start as A and 1; the loop then finds B at byte 2 and gives A1 and B2.
  for (std::size_t i = next; i < name.size(); i += CharLength(name, i)) {
    if (name[i] >= 'A' && name[i] <= 'Z') {
      first = name.substr(0, i);
      second = name.substr(i);
      return;
    }
  }
}

std::string CornerLabel(int n) {
  if (n <= 0) return {};
  const int position = n - 1;
  // For n = 27, position 26 gives letter A and round 1, so the label is A1; n = 26 gives Z with no
  // digits.
  std::string label(1, static_cast<char>('A' + position % 26));
  if (position / 26 != 0) label += std::to_string(position / 26);
  return label;
}

int CornerIndex(std::string_view text) {
  constexpr std::int64_t kMax = std::numeric_limits<int>::max();
  if (text.empty()) return 0;
  char letter = text.front();
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  if (letter < 'A' || letter > 'Z') return 0;

  std::string_view digits = text.substr(1);
  // Labels never carry a leading zero, so A0 and B01 name no corner.
  if (!digits.empty() && digits.front() == '0') return 0;
  std::int64_t round = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    round = round * 10 + (c - '0');
    if (round > kMax) return 0;  // stop long before int64 could overflow
  }
  // A1 reads round 1, so the index is 1 * 26 + 0 + 1 = 27, the number CornerLabel turns back into
  // A1.
  const std::int64_t index = round * 26 + (letter - 'A') + 1;
  return index > kMax ? 0 : static_cast<int>(index);
}

double StretchSize(double value, double k, int method, bool enlarge) {
  // A coefficient that makes the factor zero or negative is a typing error;
  // dividing by it would give infinities or turn the contour inside out.
  if (method == 0) {
    const double factor = 1 + k;
    if (!(factor > 0)) return value;
    // With k = 0.07, enlarging 100 gives 107 here; method 1 below gives 100 / 0.93, about 107.53.
    return enlarge ? value * factor : value / factor;
  }
  if (method == 1) {
    const double factor = 1 - k;
    if (!(factor > 0)) return value;
    return enlarge ? value / factor : value * factor;
  }
  return value;
}

double HeronArea(double a, double b, double c) {
  const double s = (a + b + c) * 0.5;
  // A non-positive s minus a side means that side is at least the sum of the other two. Sides 3, 4
  // and 5 give s = 6 and sqrt(1 * 2 * 6 * 3) = 6.
  if (s - a <= 0 || s - b <= 0 || s - c <= 0) return 0;
  return std::sqrt((s - c) * ((s - b) * (s * (s - a))));
}

bool ReadIntLine(vx::LineReader& file, int& out) {
  std::string line;
  return file.ReadLine(line) && vx::TryParseInt(line, out);
}

bool InFieldRange(double value, const FieldRange& range) {
  if (!std::isfinite(value)) return false;
  // The mark is checked before the limits, so it passes even in fields whose Max lies below it,
  // such as kLengthField.
  if (range.NoValue && value == vx::kNoValue) return true;
  const bool aboveMin = range.MinIncluded ? value >= range.Min : value > range.Min;
  const bool belowMax = range.MaxIncluded ? value <= range.Max : value < range.Max;
  return aboveMin && belowMax;
}

std::string TextureRangeFault(const std::string& name, double width, double koefX, double koefY) {
  if (InFieldRange(width, kRollWidthField) && InFieldRange(koefX, kStretchField) && InFieldRange(koefY, kStretchField))
    return {};
  return "Фактура \"" + name + "\": ширина рулона или коэффициент растяжения вне допустимых пределов.";
}

namespace {

// How the writer spells the no-value mark (vx::FormatFloat of it).
constexpr std::string_view kNoValueText = "10000000";

}  // namespace

bool FieldNumber(std::string_view text, const FieldRange& range, double& out) {
  double value = 0;
  if (!vx::TryParseFloat(text, value) || !InFieldRange(value, range)) return false;
  // Text that only reads as the mark, such as 1e7, is refused, because it differs from the one
  // spelling in kNoValueText.
  if (value == vx::kNoValue && range.NoValue && text != kNoValueText) return false;
  out = value;
  return true;
}

bool ReadFieldLine(vx::LineReader& file, const FieldRange& range, double& out) {
  std::string line;
  return file.ReadLine(line) && FieldNumber(line, range, out);
}

bool ReadIntFieldLine(vx::LineReader& file, int min, int max, int& out) {
  int value = 0;
  // On any failure, out is left untouched.
  if (!ReadIntLine(file, value) || value < min || value > max) return false;
  out = value;
  return true;
}
