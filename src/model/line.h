// Measured sides and diagonals: a length between two corners, named by the
// two corner labels, and its deviation from the built outline.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "model/lists.h"
#include "platform/numbers.h"

namespace vx {
class LineReader;
class TextWriter;
}  // namespace vx

class CPointArray;

// Whether `name` is one the program gives a side or diagonal: the labels of
// two different corners, in either order ("AC", "CA", "A1B").
bool IsLineName(std::string_view name);

struct CLine {
  // The two corner labels joined, the lower label index first: AB, AD, A1B2.
  std::string Name;
  std::string Point1;
  std::string Point2;
  // Measured; 10000000 when not measured.
  double Length = vx::kNoValue;
  // Between the two corners of the built outline, at 0.01.
  double CalcLength = 0;
  // (CalcLength - Length) / Length * 100: positive when built longer.
  double ErrorPercent = 0;

  CLine() = default;
  // Splits the name at its second label and puts the lower label first.
  CLine(std::string_view name, double length);

  bool IsNotMeasured() const { return Length == vx::kNoValue; }
  const std::string& OtherVertex(std::string_view corner) const { return corner == Point1 ? Point2 : Point1; }
  // "AB=350.5;"
  std::string ToText() const;

  // Two lines: the name, then the length.
  void WriteToFile(vx::TextWriter& file) const;
  // Name and Length only; false, and nothing changed, when the file ends
  // before both lines. An unreadable length reads as not measured.
  bool ReadFromFile(vx::LineReader& file);
};

class CLineArray : public CObectArray<CLine> {
 public:
  CLine* GetLine(int index) const { return Get(index); }
  int Add(std::unique_ptr<CLine> line) { return Append(std::move(line)); }
  int AddLine(std::string_view name, double length);

  // Either order of the two labels finds the line (AB and BA); case counts.
  int IndexOfName(std::string_view name) const;
  CLine* FindByName(std::string_view name) const;
  CLine* FindByVertices(std::string_view a, std::string_view b) const;
  CObectView<CLine> LinesAtVertex(std::string_view corner) const;

  // Sets CalcLength and ErrorPercent (signed) of every line from the
  // outline; gives the sum of the errors' sizes (mode 0), their mean over the
  // lines with an error (mode 1) or the largest size (any other mode).
  double ComputeErrors(const CPointArray& outline, int mode);
  // Moves the n sides AB, BC, ..., A + the n-th label to the front.
  void OrderSides(int n);

  // The records only; the count before them is the caller's.
  void WriteToFile(vx::TextWriter& file) const;
  // Appends `count` records, or nothing and false when the file ends early
  // or the count is negative.
  bool ReadFromFile(vx::LineReader& file, int count);
};

// Finds lines by name as CLineArray::FindByName does (either order of the
// labels, the first line of the list winning), through a hash: the diagonal
// tree looks up every diagonal of a room at once. Valid while the list is
// not changed.
class CLineIndex {
 public:
  explicit CLineIndex(const CLineArray& lines);
  CLine* Find(std::string_view name) const;

 private:
  std::unordered_map<std::string, CLine*> byName_;
};
