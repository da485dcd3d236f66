/*
 * Turns room data into semicolon-delimited text and back: measured lines, point coordinates and
 * the extra figures with their lamp groups. FieldReader walks one text from the start, each read
 * taking the text up to the next delimiter, and the Read helpers use it to rebuild objects in the
 * order the Text functions wrote them. Every parser stops and returns false at the first field
 * that is missing or malformed. Whatever it had already appended to its output containers stays
 * there. A zero line or point count writes no entries and reads back as a null array, so a figure
 * without lines or points keeps that state.
 */
#include "storage/roomtexts.h"

#include <cmath>
#include <limits>
#include <memory>

#include "forms/figure.h"
#include "forms/lamp.h"
#include "model/helpers.h"
#include "model/line.h"
#include "model/pointarray.h"
#include "platform/numbers.h"

namespace {

// Reads fields one by one, each ending with its delimiter.
class FieldReader {
 public:
  explicit FieldReader(std::string_view text) : text_(text) {}

  bool Field(char delimiter, std::string& out) {
    // Searching from pos_ means a missing delimiter fails without moving the position, so a failed
    // read consumes nothing.
    const std::size_t end = text_.find(delimiter, pos_);
    if (end == std::string_view::npos) return false;
    out.assign(text_.substr(pos_, end - pos_));
    pos_ = end + 1;
    return true;
  }
  bool Number(char delimiter, double& out) {
    std::string field;
    if (!Field(delimiter, field)) return false;
    out = ParseNumber(field);
    return true;
  }
  // A count must be a whole number no larger than the fields left could hold.
  bool Count(int& out) {
    std::string field;
    // Each counted item needs at least one delimiter character. A count larger than the characters
    // left is refused before any loop runs: in "5;" the count is 5 but 0 characters follow, so it
    // fails.
    if (!Field(';', field) || !vx::TryParseInt(field, out) || out < 0) return false;
    return static_cast<std::size_t>(out) <= text_.size() - pos_;
  }
  bool Int(int& out) {
    std::string field;
    return Field(';', field) && vx::TryParseInt(field, out);
  }
  // At most one character left: the end, as the texts were always read.
  bool AtEnd() const { return text_.size() - pos_ <= 1; }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

std::string Field(std::string_view value) { return std::string(value) + ";"; }
std::string Field(double value) { return vx::FormatFloat(value) + ";"; }
std::string Field(int value) { return std::to_string(value) + ";"; }

bool ReadLineEntry(FieldReader& in, CLineArray& lines) {
  std::string name;
  double length = 0;
  // Line entries have the form name=length; so a name cannot itself contain '='.
  if (!in.Field('=', name) || !in.Number(';', length)) return false;
  lines.AddLine(name, length);
  return true;
}

bool ReadLamps(FieldReader& in, CLampArrayArray& lamps) {
  int groups = 0;
  if (!in.Count(groups)) return false;
  for (int g = 0; g < groups; ++g) {
    auto group = std::make_unique<CLampArray>();
    int count = 0;
    // A group's header is its lamp count, GroupId and FirstNumber, followed by count triples of
    // number, X and Y.
    if (!in.Count(count) || !in.Int(group->GroupId) || !in.Int(group->FirstNumber)) return false;
    for (int i = 0; i < count; ++i) {
      auto lamp = std::make_unique<CLamp>();
      if (!in.Int(lamp->Number) || !in.Number(';', lamp->X) || !in.Number(';', lamp->Y)) return false;
      group->Add(std::move(lamp));
    }
    lamps.Add(std::move(group));
  }
  return true;
}

template <class E>
bool ReadEnum(FieldReader& in, E& out) {
  int value = 0;
  // Only values that fit a signed 8-bit integer are cast to the enum: 200 or -129 fail the read.
  if (!in.Int(value) || value < std::numeric_limits<std::int8_t>::min() || value > std::numeric_limits<std::int8_t>::max())
    return false;
  out = static_cast<E>(value);
  return true;
}

bool ReadFigure(FieldReader& in, CFigure& f, CLampArrayArray& lamps) {
  int lineCount = 0;
  if (!in.Field(';', f.Name) || !in.Count(lineCount)) return false;
  if (lineCount > 0) {
    f.Lines = std::make_unique<CLineArray>();
    for (int i = 0; i < lineCount; ++i)
      if (!ReadLineEntry(in, *f.Lines)) return false;
  }
  if (!in.Field(';', f.Name2) || !in.Int(f.Count)) return false;
  // A Name2 that begins with kCornerLostWord sets CornerLost, and the word is removed, so Name2 is
  // kept without it in memory.
  f.CornerLost = f.Name2.starts_with(kCornerLostWord);
  if (f.CornerLost) f.Name2.erase(0, kCornerLostWord.size());
  for (double* d : {&f.L1, &f.L2, &f.L3, &f.A, &f.B, &f.C})
    if (!in.Number(';', *d)) return false;
  int pointCount = 0;
  if (!ReadEnum(in, f.SubKind) || !ReadEnum(in, f.Kind) || !in.Int(f.OffsetVariant) || !in.Int(f.Index) ||
      !in.Count(pointCount))
    return false;
  if (pointCount > 0) {
    f.Points = std::make_unique<CPointArray>();
    for (int i = 0; i < pointCount; ++i) {
      std::string name;
      double x = 0;
      double y = 0;
      if (!in.Field(';', name) || !in.Number(';', x) || !in.Number(';', y)) return false;
      f.Points->AddPoint(name, x, y);
    }
  }
  // Only lamp-group figures are followed by the lamp list, matching what DopFormsText writes.
  if (f.Kind == FigureKind::LampGroup) return ReadLamps(in, lamps);
  return true;
}

}  // namespace

std::string LinesText(const CLineArray& lines) {
  std::string text;
  for (const CLine* line : lines) text += line->ToText();
  return text;
}

bool ParseLinesText(std::string_view text, CLineArray& lines) {
  FieldReader in(text);
  while (!in.AtEnd())
    if (!ReadLineEntry(in, lines)) return false;
  return true;
}

std::string KoordText(const CPointArray& points) {
  std::string text;
  // Produces entries such as A(1;2)B(3;4), which ParseKoordText reads name up to '(', X up to ';'
  // and Y up to ')'.
  for (const CPoint* p : points) text += p->Name + "(" + vx::FormatFloat(p->X) + ";" + vx::FormatFloat(p->Y) + ")";
  return text;
}

bool ParseKoordText(std::string_view text, std::vector<NamedPlace>& places) {
  FieldReader in(text);
  while (!in.AtEnd()) {
    NamedPlace place;
    if (!in.Field('(', place.Name) || !in.Number(';', place.X) || !in.Number(')', place.Y)) return false;
    places.push_back(std::move(place));
  }
  return true;
}

void ApplyKoord(const std::vector<NamedPlace>& places, CPointArray& points) {
  for (const NamedPlace& place : places) {
    const int index = points.IndexOfName(place.Name);
    // A place whose name no point has is skipped, and points with no matching place keep their
    // coordinates.
    if (index >= 0) points.SetCoordsAt(index, place.X, place.Y);
  }
}

std::string DopFormsText(const CFigureArray& figures, const CLampArrayArray& lamps) {
  std::string text;
  for (const CFigure* f : figures) {
    text += Field(f->Name) + Field(f->Lines ? f->Lines->Count() : 0);
    if (f->Lines) text += LinesText(*f->Lines);
    // The row keeps one copy of the second corner: the lost-corner word goes
    // in front of it, and a hand-made one there must not come back as it.
    const std::string_view name2 = std::string_view(f->Name2).starts_with(kCornerLostWord)
                                       ? std::string_view(f->Name2).substr(kCornerLostWord.size())
                                       : std::string_view(f->Name2);
    // The word is written only when CornerLost is set. A Name2 that starts with it but has
    // CornerLost clear is therefore written without it and still reads back with CornerLost clear.
    text += Field((f->CornerLost ? std::string(kCornerLostWord) : std::string()) + std::string(name2)) + Field(f->Count);
    // The six measurements go through RoundTo before writing, while point and lamp coordinates are
    // written as they are.
    for (double d : {f->L1, f->L2, f->L3, f->A, f->B, f->C}) text += Field(vx::RoundTo(d, -2));
    text += Field(static_cast<int>(f->SubKind)) + Field(static_cast<int>(f->Kind)) + Field(f->OffsetVariant) +
            Field(f->Index) + Field(f->Points ? f->Points->Count() : 0);
    if (f->Points)
      for (const CPoint* p : *f->Points) text += Field(p->Name) + Field(p->X) + Field(p->Y);
    if (f->Kind == FigureKind::LampGroup) {
      // The whole lamp list is written after every lamp-group figure, not just the lamps of that
      // one figure.
      text += Field(lamps.Count());
      for (const CLampArray* group : lamps) {
        text += Field(group->Count()) + Field(group->GroupId) + Field(group->FirstNumber);
        for (const CLamp* lamp : *group) text += Field(lamp->Number) + Field(lamp->X) + Field(lamp->Y);
      }
    }
  }
  return text;
}

bool ParseDopFormsText(std::string_view text, CFigureArray& figures, CLampArrayArray& lamps) {
  FieldReader in(text);
  bool lampsTaken = false;
  while (!in.AtEnd()) {
    auto figure = std::make_unique<CFigure>();
    // Every lamp-group form carries the whole list: the first one's is taken.
    CLampArrayArray read;
    // A figure that fails to read is dropped along with its lamps. Figures read before it stay in
    // figures.
    if (!ReadFigure(in, *figure, read)) return false;
    if (figure->Kind == FigureKind::LampGroup && !lampsTaken) {
      for (auto& group : read.ReleaseAll()) lamps.Add(std::move(group));
      lampsTaken = true;
    }
    figures.Add(std::move(figure));
  }
  return true;
}
