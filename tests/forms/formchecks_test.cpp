/*
 * Checks the validators that vet a form against a room outline. Each case runs one Check function
 * on a clockwise 100 by 100 square with one 20 by 20 hole and compares the FormCheck it returns. A
 * negative Message means the form was accepted; otherwise the caption, style and argument describe
 * the refusal. Every case also requires the outline to come out exactly as it went in, compared
 * through Describe. Cases that need a different outline build it inside their lambda and ignore
 * the one passed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "forms/form_shapes.h"
#include "forms/formchecks.h"

namespace {

struct CheckCase {
  const char* what;
  // Takes the shared contour by reference so that most cases are a single call, while cases with
  // their own outline ignore it.
  std::function<FormCheck(CPointArray&)> check;
  // -1 marks acceptance. The three fields below are compared only when this is not negative.
  int message;
  int caption;
  int style;
  const char* argument;
};

// A clockwise square with one hole E F G H.
CPointArray Contour() {
  CPointArray contour = MakeClockwiseSquare();
  // The hole's sides are 20 long, which the hole cut-corner case relies on when it asks for 21.
  contour.Holes->Add(MakeHole({{"E", 20, 20}, {"F", 20, 40}, {"G", 40, 40}, {"H", 40, 20}}));
  return contour;
}

// Refusals for a corner name that was not found carry caption 5, style 0x10 and the name as
// argument. Refusals for sizes carry caption 0, style 0x30 and no argument. The delete, cut-corner
// and arc checks find hole corners, but the rectangle, circle and ellipse cut-out checks report a
// hole corner as missing. Naming one corner twice gives 46 for every cut-out kind tested.
const CheckCase kChecks[] = {
    {"delete corner found", [](CPointArray& c) { return CheckDeleteCorner(c, "B"); }, -1, 0, 0, ""},
    {"delete corner of a hole", [](CPointArray& c) { return CheckDeleteCorner(c, "F"); }, -1, 0, 0, ""},
    {"delete corner missing", [](CPointArray& c) { return CheckDeleteCorner(c, "Q"); }, 94, 5, 0x10, "Q"},
    {"delete a corner of a triangle",
     [](CPointArray&) {
       // A triangle has three corners, so deleting B would leave two; that is refused with 3.
       CPointArray triangle = MakeOutline({{"A", 0, 0}, {"B", 0, 30}, {"C", 40, 0}});
       return CheckDeleteCorner(triangle, "B");
     },
     3, 0, 0x30, ""},
    {"delete a corner of a triangular hole",
     [](CPointArray&) {
       CPointArray contour = MakeClockwiseSquare();
       // A triangular hole is refused the same way as a triangular outline, with the same message.
       contour.Holes->Add(MakeHole({{"E", 20, 20}, {"F", 20, 40}, {"G", 40, 20}}));
       return CheckDeleteCorner(contour, "F");
     },
     3, 0, 0x30, ""},

    {"cut corner fits", [](CPointArray& c) { return CheckCutCorner(c, "B", 20, 30); }, -1, 0, 0, ""},
    {"cut corner missing", [](CPointArray& c) { return CheckCutCorner(c, "Q", 20, 30); }, 95, 5, 0x10, "Q"},
    {"cut corner zero offset", [](CPointArray& c) { return CheckCutCorner(c, "B", 0, 30); }, 25, 0, 0x30, ""},
    {"cut corner offset too long", [](CPointArray& c) { return CheckCutCorner(c, "B", 20, 101); }, 26, 0, 0x30, ""},
    {"cut corner of a triangle along both whole sides",
     [](CPointArray&) {
       // B has sides of 30 to A and 50 to C, so offsets equal to both whole sides are refused. On
       // the square, 101 past a 100-long side and zero offsets are refused too; the new-point
       // check likewise refuses 0 and 100.01.
       CPointArray triangle = MakeOutline({{"A", 0, 0}, {"B", 0, 30}, {"C", 40, 0}});
       return CheckCutCorner(triangle, "B", 30, 50);
     },
     26, 0, 0x30, ""},
    {"cut corner of a hole, too long", [](CPointArray& c) { return CheckCutCorner(c, "F", 21, 5); }, 26, 0, 0x30, ""},

    {"new point fits", [](CPointArray& c) { return CheckNewPoint(c, "B", 40); }, -1, 0, 0, ""},
    {"new point missing", [](CPointArray& c) { return CheckNewPoint(c, "Q", 40); }, 96, 5, 0x10, "Q"},
    {"new point zero offset", [](CPointArray& c) { return CheckNewPoint(c, "B", 0); }, 27, 0, 0x30, ""},
    {"new point too long", [](CPointArray& c) { return CheckNewPoint(c, "B", 100.01); }, 28, 0, 0x30, ""},

    {"round corner fits", [](CPointArray& c) { return CheckRoundCorner(c, "B", 4, 30, 30, true); }, -1, 0, 0, ""},
    {"round corner missing", [](CPointArray& c) { return CheckRoundCorner(c, "Q", 4, 30, 30, true); }, 53, 5, 0x10, "Q"},
    {"round corner zero offset", [](CPointArray& c) { return CheckRoundCorner(c, "B", 4, 30, 0, true); }, 62, 0, 0x30, ""},
    {"round corner too long", [](CPointArray& c) { return CheckRoundCorner(c, "B", 4, 130, 30, false); }, 26, 0, 0x30, ""},

    {"rectangle fits", [](CPointArray& c) { return CheckRectangle(c, "A", 20, 30, 10, false); }, -1, 0, 0, ""},
    {"rectangle missing", [](CPointArray& c) { return CheckRectangle(c, "Q", 20, 30, 10, false); }, 98, 5, 0x10, "Q"},
    {"rectangle zero side", [](CPointArray& c) { return CheckRectangle(c, "A", 20, 30, 0, false); }, 36, 0, 0x30, ""},
    {"rectangle offset too long", [](CPointArray& c) { return CheckRectangle(c, "A", 120, 30, 10, false); }, 37, 0, 0x30, ""},

    {"triangle fits", [](CPointArray& c) { return CheckTriangle(c, "A", 20, 30, 20, 25, false); }, -1, 0, 0, ""},
    {"triangle missing", [](CPointArray& c) { return CheckTriangle(c, "Q", 20, 30, 20, 25, false); }, 99, 5, 0x10, "Q"},
    {"triangle zero side", [](CPointArray& c) { return CheckTriangle(c, "A", 20, 30, 0, 25, false); }, 39, 0, 0x30, ""},
    {"triangle offset too long", [](CPointArray& c) { return CheckTriangle(c, "A", 120, 30, 20, 25, false); }, 40, 0, 0x30, ""},
    // Sides that make no triangle would be stored and change nothing.
    {"no triangle", [](CPointArray& c) { return CheckTriangle(c, "A", 20, 10, 3, 4, false); }, 41, 0, 0x30, ""},
    {"flat triangle", [](CPointArray& c) { return CheckTriangle(c, "A", 20, 10, 10, 20, false); }, 41, 0, 0x30, ""},
    {"triangle cut-out of no triangle",
     [](CPointArray& c) { return CheckTriangleCutOut(c, "A", "", 20, 10, 10, 10, 10, 50, 0); }, 41, 0, 0x30, ""},

    {"rectangle cut-out fits", [](CPointArray& c) { return CheckRectangleCutOut(c, "A", "", 20, 10, 10, 30, 40, 0); },
     -1, 0, 0, ""},
    {"rectangle cut-out on one corner twice",
     [](CPointArray& c) { return CheckRectangleCutOut(c, "A", "A", 20, 10, 10, 30, 40, 0); }, 46, 0, 0x30, ""},
    {"rectangle cut-out zero side", [](CPointArray& c) { return CheckRectangleCutOut(c, "A", "", 20, 10, 10, 0, 40, 0); },
     36, 0, 0x30, ""},
    {"rectangle cut-out from a hole corner",
     [](CPointArray& c) { return CheckRectangleCutOut(c, "E", "", 20, 10, 10, 30, 40, 0); }, 98, 5, 0x10, "E"},
    {"rectangle cut-out L3 too long",
     [](CPointArray& c) { return CheckRectangleCutOut(c, "A", "", 20, 10, 41, 30, 40, 0); }, 49, 0, 0x30, ""},
    {"rectangle cut-out second corner unplaceable",
     [](CPointArray& c) { return CheckRectangleCutOut(c, "A", "", 20, 50, 10, 30, 40, 0); }, 38, 0, 0x30, ""},
    {"rectangle cut-out diagonals miss",
     [](CPointArray& c) { return CheckRectangleCutOut(c, "A", "", 10, 10, 10, 30, 40, 1); }, 34, 0, 0x30, ""},
    {"rectangle cut-out L3 and A miss",
     [](CPointArray& c) { return CheckRectangleCutOut(c, "A", "", 22.37, 80.62, 500, 30, 40, 1); }, 51, 0, 0x30, ""},

    {"triangle cut-out fits",
     [](CPointArray& c) { return CheckTriangleCutOut(c, "A", "", 20, 10, 10, 30, 25, 20, 0); }, -1, 0, 0, ""},
    {"triangle cut-out on one corner twice",
     [](CPointArray& c) { return CheckTriangleCutOut(c, "B", "B", 20, 10, 10, 30, 25, 20, 0); }, 46, 0, 0x30, ""},
    {"triangle cut-out zero side",
     [](CPointArray& c) { return CheckTriangleCutOut(c, "A", "", 20, 10, 10, 30, 25, 0, 0); }, 39, 0, 0x30, ""},
    {"triangle cut-out missing corner",
     [](CPointArray& c) { return CheckTriangleCutOut(c, "Q", "", 20, 10, 10, 30, 25, 20, 0); }, 99, 5, 0x10, "Q"},
    {"triangle cut-out second corner unplaceable",
     [](CPointArray& c) { return CheckTriangleCutOut(c, "A", "", 20, 50, 10, 30, 25, 20, 0); }, 41, 0, 0x30, ""},
    {"triangle cut-out L3 too long",
     [](CPointArray& c) { return CheckTriangleCutOut(c, "A", "", 20, 10, 41, 30, 25, 20, 0); }, 49, 0, 0x30, ""},
    {"triangle cut-out diagonals miss",
     [](CPointArray& c) { return CheckTriangleCutOut(c, "A", "", 10, 10, 10, 30, 25, 20, 1); }, 34, 0, 0x30, ""},
    {"triangle cut-out L3 and A miss",
     [](CPointArray& c) { return CheckTriangleCutOut(c, "A", "", 22.37, 80.62, 500, 30, 25, 20, 1); }, 51, 0, 0x30, ""},

    // Typed 1505 for 150.5, or measured across a wall: the hole would take
    // off film that is not there.
    {"rectangle cut-out outside the room",
     [](CPointArray& c) { return CheckRectangleCutOut(c, "A", "", 20, 1505, 1505, 30, 40, 0); }, 152, 0, 0x30, ""},
    {"rectangle cut-out across a wall",
     [](CPointArray& c) { return CheckRectangleCutOut(c, "A", "", 20, 80, 80, 30, 40, 0); }, 152, 0, 0x30, ""},
    {"rectangle cut-out touching a wall",
     [](CPointArray& c) { return CheckRectangleCutOut(c, "A", "", 20, 60, 60, 30, 40, 0); }, -1, 0, 0, ""},
    {"triangle cut-out outside the room",
     [](CPointArray& c) { return CheckTriangleCutOut(c, "A", "", 20, 1505, 1505, 30, 25, 20, 0); }, 153, 0, 0x30, ""},
    {"triangle cut-out across a wall",
     [](CPointArray& c) { return CheckTriangleCutOut(c, "A", "", 80, 10, 10, 30, 25, 20, 0); }, 153, 0, 0x30, ""},

    {"arc fits", [](CPointArray& c) { return CheckArc(c, "A", 6, 20, 30, 0, 5, true); }, -1, 0, 0, ""},
    {"arc of a hole's side", [](CPointArray& c) { return CheckArc(c, "E", 6, 0, 20, 25, 0, false); }, -1, 0, 0, ""},
    {"arc missing corner", [](CPointArray& c) { return CheckArc(c, "Q", 6, 20, 30, 0, 5, true); }, 100, 5, 0x10, "Q"},
    {"arc without chord", [](CPointArray& c) { return CheckArc(c, "A", 6, 20, 0, 0, 5, true); }, 42, 0, 0x30, ""},
    {"arc without height or length", [](CPointArray& c) { return CheckArc(c, "A", 6, 20, 30, 0, 0, true); }, 42, 0,
     0x30, ""},
    {"arc length not above the chord", [](CPointArray& c) { return CheckArc(c, "A", 6, 20, 30, 30, 0, true); }, 43, 0,
     0x30, ""},
    {"arc offset past the side", [](CPointArray& c) { return CheckArc(c, "A", 6, 101, 30, 0, 5, true); }, 44, 0, 0x30,
     ""},
    {"arc of one point", [](CPointArray& c) { return CheckArc(c, "A", 1, 20, 30, 0, 5, true); }, 45, 0, 0x30, ""},
    {"curved section on the outline", [](CPointArray& c) { return CheckCurvedSection(c, "A", "C"); }, -1, 0, 0, ""},
    {"curved section, first corner missing", [](CPointArray& c) { return CheckCurvedSection(c, "Q", "C"); }, 101, 5,
     0x10, "Q"},
    {"curved section, second corner missing", [](CPointArray& c) { return CheckCurvedSection(c, "A", "R"); }, 101, 5,
     0x10, "R"},
    {"circle fits", [](CPointArray& c) { return CheckCircleCutOut(c, "A", "", 60, 10, 5, 8, 0); }, -1, 0, 0, ""},
    {"circle on one corner twice", [](CPointArray& c) { return CheckCircleCutOut(c, "A", "A", 60, 10, 5, 8, 1); }, 46,
     0, 0x30, ""},
    {"circle without radius", [](CPointArray& c) { return CheckCircleCutOut(c, "A", "", 60, 10, 0, 8, 0); }, 60, 0,
     0x30, ""},
    {"circle missing corner", [](CPointArray& c) { return CheckCircleCutOut(c, "Q", "", 60, 10, 5, 8, 0); }, 78, 5,
     0x10, "Q"},
    {"circle on a hole's corner", [](CPointArray& c) { return CheckCircleCutOut(c, "E", "", 5, 5, 5, 8, 0); }, 78, 5,
     0x10, "E"},
    {"circle, distances that do not meet",
     [](CPointArray& c) { return CheckCircleCutOut(c, "A", "", 10, 10, 5, 8, 1); }, 61, 0, 0x30, ""},
    {"circle outside the room (1505 typed for 150.5)",
     [](CPointArray& c) { return CheckCircleCutOut(c, "A", "", 60, 1505, 5, 8, 0); }, 150, 0, 0x30, ""},
    {"circle across a wall", [](CPointArray& c) { return CheckCircleCutOut(c, "A", "", 2, 0, 5, 8, 0); }, 150, 0,
     0x30, ""},
    {"circle touching a wall", [](CPointArray& c) { return CheckCircleCutOut(c, "A", "", 60, 0, 5, 8, 0); }, -1, 0, 0,
     ""},
    {"ellipse outside the room",
     [](CPointArray& c) { return CheckEllipseCutOut(c, "A", "", 60, 1505, 0, 5, 8, 8, 0); }, 151, 0, 0x30, ""},
    {"ellipse fits", [](CPointArray& c) { return CheckEllipseCutOut(c, "A", "", 60, 10, 0, 5, 8, 8, 0); }, -1, 0, 0,
     ""},
    {"ellipse on one corner twice",
     [](CPointArray& c) { return CheckEllipseCutOut(c, "A", "A", 60, 10, 0, 5, 8, 8, 0); }, 46, 0, 0x30, ""},
    {"ellipse missing corner",
     [](CPointArray& c) { return CheckEllipseCutOut(c, "Q", "", 60, 10, 0, 5, 8, 8, 0); }, 79, 5, 0x10, "Q"},
    {"ellipse missing second corner",
     [](CPointArray& c) { return CheckEllipseCutOut(c, "A", "R", 60, 10, 0, 5, 8, 8, 1); }, 79, 5, 0x10, "R"},
    {"ellipse on a hole's corner, found but not usable",
     [](CPointArray& c) { return CheckEllipseCutOut(c, "E", "", 5, 5, 0, 5, 8, 8, 0); }, 79, 5, 0x10, "E"},
    {"ellipse without a radius",
     [](CPointArray& c) { return CheckEllipseCutOut(c, "A", "", 60, 10, 0, 5, 0, 8, 0); }, 57, 0, 0x30, ""},
    {"ellipse, L1 and L2 do not meet",
     [](CPointArray& c) { return CheckEllipseCutOut(c, "A", "", 10, 10, 10, 5, 8, 8, 1); }, 34, 0, 0x30, ""},
    {"ellipse, L3 does not meet",
     [](CPointArray& c) { return CheckEllipseCutOut(c, "A", "", 60, 60, 500, 5, 8, 8, 1); }, 35, 0, 0x30, ""},
    {"ellipse too small for its points",
     [](CPointArray& c) { return CheckEllipseCutOut(c, "A", "", 60, 60, 60, 0.1, 0.1, 24, 1); }, 58, 0, 0x30, ""},
};

// Boundary pairs in the table: with the same 30 by 40 cut-out, offsets of 60 pass and 80 fail, and
// 1505, typed for 150.5, lands outside. Raising only L3 from 10 to 41 turns an accepted cut-out
// into 49. Sides 3 and 4 against 10, or 10 and 10 against 20, make no triangle and give 41. For
// arcs, a zero chord or zero length and height give 42, a length equal to the chord 43, a 101
// offset 44, one point 45.
class FormChecks : public testing::TestWithParam<CheckCase> {};

TEST_P(FormChecks, NameTheMessageAndLeaveTheContour) {
  const CheckCase& c = GetParam();
  CPointArray contour = Contour();
  // The snapshot is taken before the call, because the check receives the contour by non-const
  // reference.
  const std::string before = Describe(contour);
  const FormCheck check = c.check(contour);
  EXPECT_EQ(check.Message, c.message) << c.what;
  // Accepted() must agree with the sign of Message.
  EXPECT_EQ(check.Accepted(), c.message < 0) << c.what;
  // Caption, style and argument matter only for a refusal; for accepted checks they are not
  // compared.
  if (!check.Accepted()) {
    EXPECT_EQ(check.Caption, c.caption) << c.what;
    EXPECT_EQ(check.Style, c.style) << c.what;
    EXPECT_EQ(check.Argument, c.argument) << c.what;
  }
  // Matching Describe text at 0.0001 before and after shows that no corner of the outline or its
  // hole was moved, added or removed, including for refusals.
  EXPECT_EQ(Describe(contour), before) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, FormChecks, testing::ValuesIn(kChecks));

}  // namespace
