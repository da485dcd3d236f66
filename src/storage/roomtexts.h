// The text forms in which the order database keeps a room's measured lines,
// corner places and additional forms (the columns Lines, Koord, DopForms).
// Every field ends with its delimiter; a reader stops at a field cut short
// and reports it, so a text another program has touched never crashes or
// hangs the program.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class CLineArray;
class CPointArray;
class CFigureArray;
class CLampArrayArray;

// "AB=250;BC=300;"
std::string LinesText(const CLineArray& lines);
// Appends the lines; false when the text ends inside an entry (the entries
// before it stay).
bool ParseLinesText(std::string_view text, CLineArray& lines);

struct NamedPlace {
  std::string Name;
  double X = 0;
  double Y = 0;
};
// "A(0;0)B(250;0)"
std::string KoordText(const CPointArray& points);
bool ParseKoordText(std::string_view text, std::vector<NamedPlace>& places);
// Each place to the corner of its name; names no corner has are skipped.
void ApplyKoord(const std::vector<NamedPlace>& places, CPointArray& points);

// Every form as its fields, each followed by ";": name, line count and the
// lines ("AB=10;"), second name (after "(!)" when the form lost its corner),
// count, the six dimensions at 0.01, sub-kind,
// kind, offset variant, index, point count and each point's name, X and Y.
// A lamp-group form goes on with the ceiling's lamps: the group count, then
// per group its lamp count, group id and first number, then per lamp its
// number, X and Y.
std::string DopFormsText(const CFigureArray& figures, const CLampArrayArray& lamps);
// Appends the forms (and the first lamp-group form's lamps); false for a
// damaged text, the forms read whole before it kept.
bool ParseDopFormsText(std::string_view text, CFigureArray& figures, CLampArrayArray& lamps);
