// Additional forms: one change laid on the room outline after the base
// drawing is built. The ceiling applies its forms in list order.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/line.h"
#include "model/lists.h"
#include "model/pointarray.h"
#include "model/roundshapes.h"

namespace vx {
class LineReader;
class TextWriter;
}  // namespace vx

class CLampArrayArray;
class CMessageTextArray;

// Stored in the file as a decimal number; values outside 0 .. 16 are kept
// as they are and change nothing.
enum class FigureKind : std::int8_t {
  Triangle = 0,
  Rectangle = 1,
  DeleteCorner = 2,
  CutCorner = 3,
  Arc = 4,
  CircleCutOut = 5,
  FilmCut = 6,
  Level = 7,
  CurvedSection = 8,
  PolygonCutOut = 9,
  RoundCorner = 10,
  NewPoint = 11,
  EllipseCutOut = 12,
  ShiftSide = 13,
  MinusCeiling = 14,
  PolygonFromFile = 15,
  LampGroup = 16,
};

enum class FigureSubKind : std::int8_t {
  Inward = 0,
  Outward = 1,
  CutOut = 2,  // the shape becomes a hole of the contour
  None = 3,
};


// Stored where a form's second corner is read, it says that the form lost
// its corner. No corner name has brackets in it.
inline constexpr std::string_view kCornerLostWord = "(!)";

struct CFigure {
  // The corner the form hangs on, or its first anchor corner.
  std::string Name;
  // The second anchor corner; empty when the form has none.
  std::string Name2;
  // Curve points, polygon corners or lamps, by kind.
  int Count = 0;
  // Cut-outs: 0 placed from one corner, otherwise from two.
  int OffsetVariant = 0;
  // -1 unless read from a file; kept for kinds 14 and 15 only.
  int Index = -1;
  double L1 = 0;
  double L2 = 0;
  double L3 = 0;
  double A = 0;
  double B = 0;
  double C = 0;
  // The polygon cut-out's own sides and diagonals.
  std::unique_ptr<CLineArray> Lines;
  // The placed outline of kinds 14 and 15.
  std::unique_ptr<CPointArray> Points;
  FigureSubKind SubKind = FigureSubKind::Inward;
  FigureKind Kind = FigureKind::Triangle;
  // The corner it hangs on was renamed or taken away when another form was
  // removed: the form is left out until it is given its corner again.
  bool CornerLost = false;

  CFigure() = default;
  CFigure(std::string name, FigureKind kind, FigureSubKind subKind, double l1)
      : Name(std::move(name)), L1(l1), SubKind(subKind), Kind(kind) {}

  bool Outward() const { return SubKind == FigureSubKind::Outward; }
  // Kinds whose shape becomes a hole of the contour (a film cut's is a line).
  bool MakesHole() const;
  // The corner names the form is placed by.
  std::vector<std::string> CornerNames() const;
  // Where a circle or ellipse cut-out was placed from, as its hole's label
  // gives it; none for the other kinds.
  std::optional<RoundShapePlace> RoundPlace() const;

  // One record; a lamp-group form carries the ceiling's whole lamp list.
  void WriteToFile(vx::TextWriter& file, const CLampArrayArray& lamps) const;
  // Reads one record into an empty form; lamp groups under a lamp-group
  // record are appended to `lamps`. False when the record is damaged or cut
  // short, or holds what the writer never writes: a negative count, a lamp
  // group of no form among the `formCount` forms of its list, a lamp number
  // its group never gives.
  bool ReadFromFile(vx::LineReader& file, CLampArrayArray& lamps, int formCount = std::numeric_limits<int>::max());

  // The one-line caption of the form, its words taken from `names` (the
  // table of form names).
  std::string GetDescription(const CMessageTextArray& names) const;
};

class CFigureArray : public CObectArray<CFigure> {
 public:
  int Add(std::unique_ptr<CFigure> figure) { return Append(std::move(figure)); }
  CFigure* GetFigure(int index) const { return Get(index); }

  // The records in list order; the count line before them is the caller's.
  void WriteToFile(vx::TextWriter& file, const CLampArrayArray& lamps) const;
  // Appends `count` forms. Every lamp-group record carries the same whole
  // lamp list, so only the first one's groups go to `lamps`. False when a
  // record is damaged; the forms read so far stay in the list.
  bool ReadFromFile(vx::LineReader& file, int count, CLampArrayArray& lamps);

  // The film stretch (see StretchSize) on the six dimensions of every form.
  void ApplyStretch(double k, int method, bool forward);
};
