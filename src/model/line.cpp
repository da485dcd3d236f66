#include "model/line.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/helpers.h"
#include "model/pointarray.h"
#include "platform/textio.h"

CLine::CLine(std::string_view name, double length) : Name(name), Length(length), CalcLength(length) {
  if (name.empty()) return;
  SplitLineName(name, Point1, Point2);
  if (CornerIndex(Point2) < CornerIndex(Point1)) {
    std::swap(Point1, Point2);
    Name = Point1 + Point2;
  }
}

std::string CLine::ToText() const { return Name + "=" + vx::FormatFloat(Length) + ";"; }

void CLine::WriteToFile(vx::TextWriter& file) const {
  file.WriteLine(Name);
  file.WriteLine(vx::FormatFloat(Length));
}

bool IsLineName(std::string_view name) {
  std::string first;
  std::string second;
  SplitLineName(name, first, second);
  const int a = CornerIndex(first);
  const int b = CornerIndex(second);
  return a > 0 && b > 0 && a != b && first + second == name && CornerLabel(a) == first && CornerLabel(b) == second;
}

bool CLine::ReadFromFile(vx::LineReader& file) {
  std::string name;
  std::string length;
  // A line joining a corner to itself, or to no corner, is no line the
  // program makes: the name was damaged.
  if (!file.ReadLine(name) || !IsLineName(name) || !file.ReadLine(length)) return false;
  Name = std::move(name);
  double value = 0;
  if (!FieldNumber(length, kLengthField, value)) return false;
  Length = value;
  return true;
}

int CLineArray::AddLine(std::string_view name, double length) { return Append(std::make_unique<CLine>(name, length)); }

int CLineArray::IndexOfName(std::string_view name) const {
  for (int i = 0; i < Count(); ++i) {
    const CLine* line = GetLine(i);
    if (line->Point1.size() + line->Point2.size() != name.size()) continue;
    if ((name.starts_with(line->Point1) && name.ends_with(line->Point2)) ||
        (name.starts_with(line->Point2) && name.ends_with(line->Point1)))
      return i;
  }
  return -1;
}

CLine* CLineArray::FindByName(std::string_view name) const {
  const int index = IndexOfName(name);
  return index >= 0 ? GetLine(index) : nullptr;
}

CLine* CLineArray::FindByVertices(std::string_view a, std::string_view b) const {
  for (CLine* line : *this)
    if ((line->Point1 == a && line->Point2 == b) || (line->Point1 == b && line->Point2 == a)) return line;
  return nullptr;
}

CObectView<CLine> CLineArray::LinesAtVertex(std::string_view corner) const {
  CObectView<CLine> view;
  for (CLine* line : *this)
    if (line->Point1 == corner || line->Point2 == corner) view.Append(line);
  return view;
}

double CLineArray::ComputeErrors(const CPointArray& outline, int mode) {
  double sum = 0;
  int withError = 0;
  double largest = vx::kNoValue;
  // The corners by name, the first of a name winning as in IndexOfName: the
  // builder measures hundreds of drawings of hundreds of corners.
  std::unordered_map<std::string_view, int> corners;
  corners.reserve(static_cast<std::size_t>(outline.Count()));
  for (int i = 0; i < outline.Count(); ++i) corners.emplace(outline.GetPoint(i)->Name, i);
  const auto indexOf = [&](const std::string& name) {
    const auto it = corners.find(name);
    return it == corners.end() ? -1 : it->second;
  };
  for (int k = 0; k < Count(); ++k) {
    CLine* line = GetLine(k);
    const int i = indexOf(line->Point1);
    const int j = indexOf(line->Point2);
    line->CalcLength = i < 0 || j < 0 ? 0 : vx::RoundTo(outline.DistanceBetween(i, j), -2);
    // A measured length of 0 has no percentage; dividing by it would put an
    // infinity into every total.
    if (line->IsNotMeasured() || line->Length == 0 || line->CalcLength == 0 ||
        vx::SameValue(line->CalcLength, line->Length))
      line->ErrorPercent = 0;
    else
      line->ErrorPercent = (line->CalcLength - line->Length) / line->Length * 100;
    // The totals take each error as a size: with signs, a line built too
    // long and one built too short would cancel out, and a drawing built
    // short everywhere would beat an exact one.
    const double size = std::fabs(line->ErrorPercent);
    sum += size;
    if (size != 0) ++withError;
    if (k == 0 || size > largest) largest = size;
  }
  if (mode == 0) return sum;
  if (mode == 1) return withError == 0 || sum == 0 ? 0 : sum / withError;
  return largest;
}

void CLineArray::OrderSides(int n) {
  const int m = std::min(n, Count());
  // Below three sides the wanted names repeat (AB twice) and no order exists.
  if (m < 3) return;
  // Each side is the line that first bears its name before anything moves.
  // Searching by name while moving would let two lines of one name take
  // turns at the front for ever; a later copy is just another line.
  std::vector<const CLine*> sides;
  for (int i = 0; i < m; ++i)
    sides.push_back(FindByName(i == m - 1 ? "A" + CornerLabel(m) : CornerLabel(i + 1) + CornerLabel(i + 2)));
  auto indexOf = [this](const CLine* line) {
    for (int k = 0; k < Count(); ++k)
      if (GetLine(k) == line) return k;
    return -1;
  };
  int i = 0;
  while (i < m) {
    const int j = sides[static_cast<std::size_t>(i)] ? indexOf(sides[static_cast<std::size_t>(i)]) : -1;
    if (j >= 0 && j != i) {
      Move(i, j);
      i = 0;
    } else {
      ++i;
    }
  }
}

void CLineArray::WriteToFile(vx::TextWriter& file) const {
  for (const CLine* line : *this) line->WriteToFile(file);
}

bool CLineArray::ReadFromFile(vx::LineReader& file, int count) {
  if (count < 0) return false;
  // Read everything first, so that a damaged file adds nothing.
  std::vector<CLine> read;
  for (int k = 0; k < count; ++k) {
    CLine line;
    if (!line.ReadFromFile(file)) return false;
    read.push_back(std::move(line));
  }
  for (const CLine& line : read) AddLine(line.Name, line.Length);
  return true;
}

CLineIndex::CLineIndex(const CLineArray& lines) {
  byName_.reserve(static_cast<std::size_t>(lines.Count()) * 2);
  for (CLine* line : lines) {
    byName_.emplace(line->Point1 + line->Point2, line);
    byName_.emplace(line->Point2 + line->Point1, line);
  }
}

CLine* CLineIndex::Find(std::string_view name) const {
  const auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}
