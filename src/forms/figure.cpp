#include "forms/figure.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "forms/lamp.h"
#include "model/helpers.h"
#include "platform/numbers.h"
#include "platform/textio.h"

namespace {

// Dimensions go to the file at 0.01; coordinates go as they are.
std::string Dimension(double value) { return vx::FormatFloat(vx::RoundTo(value, -2)); }

bool ReadText(vx::LineReader& file, std::string& out) { return file.ReadLine(out); }

bool DimensionNumber(std::string_view text, double& out) {
  double value = 0;
  if (!FieldNumber(text, kFormSizeField, value) || !vx::SameValue(vx::RoundTo(value, -2), value)) return false;
  out = value;
  return true;
}

bool ReadDimensionLine(vx::LineReader& file, double& out) {
  std::string line;
  return file.ReadLine(line) && DimensionNumber(line, out);
}

// One of the values first .. last the writer writes for the field.
template <class E>
bool ReadEnumLine(vx::LineReader& file, E first, E last, E& out) {
  int value = 0;
  if (!ReadIntFieldLine(file, static_cast<int>(first), static_cast<int>(last), value)) return false;
  out = static_cast<E>(value);
  return true;
}

// A group is made of at most kMaxGroupLamps lamps numbered on from its
// first number, for a form of the list; lamps are only ever taken away.
bool ReadLampGroups(vx::LineReader& file, CLampArrayArray& lamps, int formCount) {
  int groups = 0;
  if (!ReadIntLine(file, groups) || groups < 0) return false;
  for (int g = 0; g < groups; ++g) {
    auto group = std::make_unique<CLampArray>();
    int count = 0;
    if (!ReadIntFieldLine(file, 0, kMaxGroupLamps, count) || !ReadIntFieldLine(file, 0, formCount - 1, group->GroupId) ||
        !ReadIntFieldLine(file, 0, std::numeric_limits<int>::max() - kMaxGroupLamps, group->FirstNumber))
      return false;
    for (int i = 0; i < count; ++i) {
      auto lamp = std::make_unique<CLamp>();
      if (!ReadIntFieldLine(file, group->FirstNumber + 1, group->FirstNumber + kMaxGroupLamps, lamp->Number) ||
          !ReadFieldLine(file, kCoordinateField, lamp->X) || !ReadFieldLine(file, kCoordinateField, lamp->Y))
        return false;
      group->Add(std::move(lamp));
    }
    lamps.Add(std::move(group));
  }
  return true;
}

bool HasPointList(FigureKind kind) { return kind == FigureKind::MinusCeiling || kind == FigureKind::PolygonFromFile; }

}  // namespace

std::optional<RoundShapePlace> CFigure::RoundPlace() const {
  if (Kind != FigureKind::CircleCutOut && Kind != FigureKind::EllipseCutOut) return std::nullopt;
  const bool ellipse = Kind == FigureKind::EllipseCutOut;
  return RoundShapePlace{Name, L1, L2, ellipse ? L3 : 0, ellipse};
}

void CFigure::WriteToFile(vx::TextWriter& file, const CLampArrayArray& lamps) const {
  file.WriteLine(Name);
  file.WriteLine("Ver4");
  // The record's first copy of the second corner is read and then replaced
  // by the second copy, so it is free to carry the lost-corner word: any
  // reader takes the form as before, and a file without the word opens as
  // it always did. A second corner that is the word itself (only a
  // hand-made file gives one) must not come back as the mark.
  file.WriteLine(CornerLost ? std::string(kCornerLostWord) : Name2 == kCornerLostWord ? std::string() : Name2);
  file.WriteLine(std::to_string(Lines ? Lines->Count() : 0));
  if (Lines) Lines->WriteToFile(file);
  file.WriteLine(Name2);
  file.WriteLine(std::to_string(Count));
  file.WriteLine("Ver3");
  file.WriteLine(std::to_string(OffsetVariant));
  for (double d : {L1, L2, L3, A, B, C}) file.WriteLine(Dimension(d));
  file.WriteLine(std::to_string(static_cast<int>(SubKind)));
  file.WriteLine(std::to_string(static_cast<int>(Kind)));
  if (HasPointList(Kind)) {
    file.WriteLine(std::to_string(Points ? Points->Count() : 0));
    if (Points) {
      for (const CPoint* p : *Points) {
        file.WriteLine(vx::FormatFloat(p->X));
        file.WriteLine(vx::FormatFloat(p->Y));
      }
    }
    file.WriteLine(std::to_string(Index));
  } else if (Kind == FigureKind::LampGroup) {
    file.WriteLine(std::to_string(lamps.Count()));
    for (const CLampArray* group : lamps) {
      file.WriteLine(std::to_string(group->Count()));
      file.WriteLine(std::to_string(group->GroupId));
      file.WriteLine(std::to_string(group->FirstNumber));
      for (const CLamp* lamp : *group) {
        file.WriteLine(std::to_string(lamp->Number));
        file.WriteLine(vx::FormatFloat(lamp->X));
        file.WriteLine(vx::FormatFloat(lamp->Y));
      }
    }
  }
}

bool CFigure::ReadFromFile(vx::LineReader& file, CLampArrayArray& lamps, int formCount) {
  std::string tag;
  if (!ReadText(file, Name) || !ReadText(file, tag)) return false;
  // Older files lack the second corner, the line list or both; the oldest
  // have the count right after the name.
  int lineCount = 0;
  // The line count is that of a list the form holds: never negative.
  if (tag == "Ver4") {
    if (!ReadText(file, Name2) || !ReadIntFieldLine(file, 0, std::numeric_limits<int>::max(), lineCount)) return false;
    CornerLost = Name2 == kCornerLostWord;
  } else if (tag == "Ver3") {
    if (!ReadIntFieldLine(file, 0, std::numeric_limits<int>::max(), lineCount)) return false;
  }
  if (lineCount > 0) {
    Lines = std::make_unique<CLineArray>();
    if (!Lines->ReadFromFile(file, lineCount)) return false;
  }
  if (tag == "Ver4" || tag == "Ver3" || tag == "Ver2") {
    if (!ReadText(file, Name2) || !ReadIntLine(file, Count)) return false;
  } else if (!vx::TryParseInt(tag, Count)) {
    return false;
  }

  // A count of points, corners or lamps is never negative.
  if (Count < 0) return false;

  // The sizes and distances as their editors take them, never negative, and
  // as the writer rounds them, to 0.01.
  std::string line;
  if (!file.ReadLine(line)) return false;
  if (line == "Ver3") {
    if (!ReadIntFieldLine(file, 0, 1, OffsetVariant) || !ReadDimensionLine(file, L1)) return false;
  } else if (!DimensionNumber(line, L1)) {
    return false;
  }
  for (double* d : {&L2, &L3, &A, &B, &C})
    if (!ReadDimensionLine(file, *d)) return false;
  if (!ReadEnumLine(file, FigureSubKind::Inward, FigureSubKind::None, SubKind) ||
      !ReadEnumLine(file, FigureKind::Triangle, FigureKind::LampGroup, Kind))
    return false;

  if (HasPointList(Kind)) {
    int count = 0;
    if (!ReadIntLine(file, count) || count < 0) return false;
    Points = std::make_unique<CPointArray>();
    for (int i = 0; i < count; ++i) {
      double x = 0;
      double y = 0;
      if (!ReadFieldLine(file, kCoordinateField, x) || !ReadFieldLine(file, kCoordinateField, y)) return false;
      Points->AddXY(x, y, false);
    }
    double index = 0;
    constexpr FieldRange kIndexField{std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    if (!ReadFieldLine(file, kIndexField, index)) return false;
    index = std::trunc(index);
    if (!(index >= std::numeric_limits<int>::min() && index <= std::numeric_limits<int>::max())) return false;
    Index = static_cast<int>(index);
  } else if (Kind == FigureKind::LampGroup) {
    return ReadLampGroups(file, lamps, formCount);
  }
  return true;
}

void CFigureArray::WriteToFile(vx::TextWriter& file, const CLampArrayArray& lamps) const {
  for (const CFigure* figure : *this) figure->WriteToFile(file, lamps);
}

bool CFigureArray::ReadFromFile(vx::LineReader& file, int count, CLampArrayArray& lamps) {
  if (count < 0) return false;
  CLampArrayArray repeated;
  bool lampsTaken = false;
  for (int i = 0; i < count; ++i) {
    auto figure = std::make_unique<CFigure>();
    // The lamp list is known only once the kind has been read, so every
    // record reads into `repeated` until the first lamp-group record has
    // filled `lamps`.
    repeated.Clear();
    if (!figure->ReadFromFile(file, repeated, count)) return false;
    if (figure->Kind == FigureKind::LampGroup && !lampsTaken) {
      for (auto& group : repeated.ReleaseAll()) lamps.Add(std::move(group));
      lampsTaken = true;
    }
    Add(std::move(figure));
  }
  return true;
}

void CFigureArray::ApplyStretch(double k, int method, bool forward) {
  if (method != 0 && method != 1) return;
  for (CFigure* f : *this)
    for (double* d : {&f->L1, &f->L2, &f->L3, &f->A, &f->B, &f->C}) *d = StretchSize(*d, k, method, forward);
}

bool CFigure::MakesHole() const {
  switch (Kind) {
    case FigureKind::Triangle:
    case FigureKind::Rectangle:
      return SubKind == FigureSubKind::CutOut;
    case FigureKind::CircleCutOut:
    case FigureKind::EllipseCutOut:
    case FigureKind::PolygonCutOut:
    case FigureKind::PolygonFromFile:
    case FigureKind::FilmCut:
      return true;
    default:
      return false;
  }
}

std::vector<std::string> CFigure::CornerNames() const {
  if (Kind == FigureKind::LampGroup || Kind == FigureKind::MinusCeiling) return {};
  std::vector<std::string> names;
  if (!Name.empty()) names.push_back(Name);
  if (!Name2.empty() && Name2 != Name) names.push_back(Name2);
  return names;
}
