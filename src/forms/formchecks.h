// The checks behind the form editors: the values a form is given, and a
// trial run of its apply operation on the current contour. They show
// nothing; the main window shows the message they name.
#pragma once

#include <string>
#include <string_view>

#include "model/pointarray.h"

struct FormCheck {
  // Message number in the message table; -1 when the form is accepted.
  int Message = -1;
  // Caption number: 5 for a corner that is not found, 0 for a refused value.
  int Caption = 0;
  // Message box style: stop (0x10) or exclamation (0x30), with OK.
  int Style = 0;
  // Fills the "%s" of the text: the corner name.
  std::string Argument;
  // The second "%s", where the text has one.
  std::string Argument2;

  bool Accepted() const { return Message < 0; }
};

// A cut-out that does not lie inside the outline, by its form.
inline constexpr int kMessageCircleOutside = 150;
inline constexpr int kMessageEllipseOutside = 151;
inline constexpr int kMessageRectangleOutside = 152;
inline constexpr int kMessageTriangleOutside = 153;
inline constexpr int kMessagePolygonOutside = 154;
inline constexpr int kMessageFileOutside = 155;
// A cut-out or film cut that meets another one; a wall shift that reaches
// the opposite walls.
inline constexpr int kMessageCutOutOverlaps = 158;
inline constexpr int kMessageShiftTooDeep = 159;

// The trial runs leave `contour` as it is; it is not const only because the
// apply operations share their code with the real run.
FormCheck CheckDeleteCorner(CPointArray& contour, std::string_view corner);
FormCheck CheckCutCorner(CPointArray& contour, std::string_view corner, double l1, double l2);
FormCheck CheckNewPoint(CPointArray& contour, std::string_view corner, double l1);
FormCheck CheckRoundCorner(CPointArray& contour, std::string_view corner, int count, double l1, double l2,
                           bool outward);
FormCheck CheckRectangle(CPointArray& contour, std::string_view corner, double l1, double a, double b, bool outward);
FormCheck CheckTriangle(CPointArray& contour, std::string_view corner, double l1, double a, double b, double c,
                        bool outward);
FormCheck CheckRectangleCutOut(CPointArray& contour, std::string_view p1, std::string_view p2, double l1, double l2,
                               double l3, double a, double b, int offsetVariant);
FormCheck CheckTriangleCutOut(CPointArray& contour, std::string_view p1, std::string_view p2, double l1, double l2,
                              double l3, double a, double b, double c, int offsetVariant);
FormCheck CheckArc(CPointArray& contour, std::string_view corner, int count, double l1, double l2, double l3, double a,
                   bool outward);
FormCheck CheckCurvedSection(CPointArray& contour, std::string_view p1, std::string_view p2);
FormCheck CheckCircleCutOut(CPointArray& contour, std::string_view p1, std::string_view p2, double l1, double l2,
                            double r, int count, int offsetVariant);
FormCheck CheckEllipseCutOut(CPointArray& contour, std::string_view p1, std::string_view p2, double l1, double l2,
                             double l3, double r1, double r2, int count, int offsetVariant);
// The film cut, the level and the wall shift name two corners; the corners
// are looked up first, then the values. Only the film cut runs a trial.
FormCheck CheckFilmCut(CPointArray& contour, std::string_view x1, double l1, std::string_view x2, double l2);
FormCheck CheckLevel(CPointArray& contour, std::string_view x1, std::string_view x2, double h);
FormCheck CheckShiftSide(CPointArray& contour, std::string_view x1, std::string_view x2, double h);
FormCheck CheckMinusCeiling(CPointArray& contour, std::string_view corner, double offset);
FormCheck CheckPolygonCutOut(CPointArray& contour, std::string_view p1, std::string_view p2, double l1, double l2,
                             double l3, int count, const CLineArray* lines, int offsetVariant);
// Places `drawing` itself where the form would put it (the preview).
FormCheck CheckPolygonFromFile(CPointArray& contour, std::string_view p1, std::string_view q, double l1, double l2,
                               double l3, CPointArray& drawing);
