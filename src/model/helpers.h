// Small functions the whole model uses: numbers from text, corner labels,
// plain distance and the film stretch formula.
#pragma once

#include <string>
#include <string_view>

namespace vx {
class LineReader;
}  // namespace vx

// The number in the text, "." tried before ","; 10000000 (no value) when the
// text holds none. Independent of the C locale.
double ParseNumber(std::string_view text);

std::string ConcatText(std::string_view a, std::string_view b);

double DistanceXY(double x1, double y1, double x2, double y2);

// Splits a side's name into its two corner labels: the first runs up to the
// first capital after its first character, the second is the rest (A1B2
// gives A1 and B2). Without a second capital the first two characters are
// the labels (A1 gives A and 1).
void SplitLineName(std::string_view name, std::string& first, std::string& second);

// Label of the 1-based corner n: A .. Z, A1 .. Z1, A2 ...; empty for n <= 0.
std::string CornerLabel(int n);

// The 1-based index of a corner label (any case), 0 for text that the label
// sequence never produces or whose index does not fit an int.
int CornerIndex(std::string_view text);

// A size changed by the film stretch with coefficient k (0.07 is 7 %):
// method 0 multiplies or divides by 1 + k, method 1 divides or multiplies by
// 1 - k. A factor that is not positive, or another method, leaves the value.
double StretchSize(double value, double k, int method, bool enlarge);

// Heron's area of a triangle with sides a, b, c; 0 when they do not close.
double HeronArea(double a, double b, double c);

// One line of a file as a whole number: false at the end of the file or for
// any other text.
bool ReadIntLine(vx::LineReader& file, int& out);
// What the program's own writer can put on a number line of one field: the
// values accepted when the field is typed, and whether the no-value mark
// (or a special value, read as it) may stand there. Anything else on such a
// line means the file is damaged.
struct FieldRange {
  double Min;
  double Max;
  bool MinIncluded = true;
  bool MaxIncluded = true;
  bool NoValue = false;
};

// The longest side or diagonal that can be typed, in centimetres.
inline constexpr double kMaxFieldLength = 100000;
// No room reaches this far from its first corner.
inline constexpr double kMaxFieldCoordinate = 1000000;

// A measured side or diagonal: 0 < L <= 100,000 cm, or not measured.
inline constexpr FieldRange kLengthField{0, kMaxFieldLength, false, true, true};
// A corner, a lamp or a piece vertex: finite, within reach of a room.
inline constexpr FieldRange kCoordinateField{-kMaxFieldCoordinate, kMaxFieldCoordinate};
// A form size or an offset: may be zero or negative, or have no value.
inline constexpr FieldRange kSizeField{-kMaxFieldCoordinate, kMaxFieldCoordinate, true, true, true};
// A form's size or distance: its edits take digits and a point only, so it
// is never negative; a distance left untyped has no value.
inline constexpr FieldRange kFormSizeField{0, kMaxFieldCoordinate, true, true, true};
// An offset of the cutting layout, kept as the text of its edit: a number
// within reach of a room, never without a value.
inline constexpr FieldRange kOffsetField{-kMaxFieldCoordinate, kMaxFieldCoordinate};
// A stretch coefficient as a fraction: 0 <= k < 1.
inline constexpr FieldRange kStretchField{0, 1, true, false};
// A roll width: > 0.
inline constexpr FieldRange kRollWidthField{0, kMaxFieldLength, false, true};
// A working width: 0 when it was never set.
inline constexpr FieldRange kWorkWidthField{0, kMaxFieldLength};
// An ellipse radius as typed: 0 (none, or the other radius) up to the
// longest length.
inline constexpr FieldRange kEllipseRadiusField{0, kMaxFieldLength};
// A sum of curve lengths.
inline constexpr FieldRange kCurveLengthField{0, kMaxFieldLength * 3200};

bool InFieldRange(double value, const FieldRange& range);
// Why a texture of a catalogue or database, with this roll width and
// stretch, cannot be used: empty when both are in their fields' ranges.
std::string TextureRangeFault(const std::string& name, double width, double koefX, double koefY);
// The text as a number of the field; false for any text the writer could
// not have written there. The writer spells the no-value mark one way only,
// "10000000", and never writes "NAN" or "INF": other spellings that read as
// the mark ("1e7", "NAN" where it once meant no value) are damage.
bool FieldNumber(std::string_view text, const FieldRange& range, double& out);
bool ReadFieldLine(vx::LineReader& file, const FieldRange& range, double& out);
// A whole number line within [min, max].
bool ReadIntFieldLine(vx::LineReader& file, int min, int max, int& out);
