/*
 * Tests the curved forms: arcs set on a side, curved-section lengths along a contour, circle and
 * ellipse cut-outs added as holes, the bearing helper, and how ApplyFigures sums curve lengths.
 * Each form method takes corner names, a point count and lengths, writes a length out-parameter
 * and returns a FormResult whose code is 0 when applied. A trial flag measures and checks without
 * changing the outline. Refusals (codes -1, -2, -3, -5) leave the outline as it was, and an arc
 * refusal also resets the length to 0. The helpers compare points by coordinates within a
 * tolerance and measure polylines, so lengths can be checked against the points actually inserted.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "forms/figure.h"
#include "forms/form_shapes.h"
#include "forms/outlineedit.h"
#include "model/pointarray.h"
#include "model/roundshapes.h"

namespace {

// Plain expected coordinate pair for ExpectPoints.
struct XY {
  double X;
  double Y;
};

void ExpectPoints(const CPointArray& polygon, int from, const std::vector<XY>& expected, double tolerance) {
  // Asserted first so the loop never reads a point past the end; every failure prints the whole
  // polygon.
  ASSERT_GE(polygon.Count(), from + static_cast<int>(expected.size())) << Describe(polygon);
  for (std::size_t k = 0; k < expected.size(); ++k) {
    const CPoint* v = polygon.GetPoint(from + static_cast<int>(k));
    EXPECT_NEAR(v->X, expected[k].X, tolerance) << "point " << k << ": " << Describe(polygon);
    EXPECT_NEAR(v->Y, expected[k].Y, tolerance) << "point " << k << ": " << Describe(polygon);
  }
}

// Sums the to − from segments between indices from and to, without wrapping past the last point.
double PolylineLength(const CPointArray& polygon, int from, int to) {
  double length = 0;
  for (int i = from; i < to; ++i) length += polygon.DistanceBetween(i, i + 1);
  return length;
}

// --- arcs

TEST(Arc, OutwardByHeightOnTheWorkedSquare) {
  CPointArray square = MakeClockwiseSquare();
  double length = 0;
  bool inHole = false;
  // Arguments: corner, count, offset along the side, chord, length (0 uses the height), height,
  // outward, length and inHole outputs, trial; chord 30 and height 5 give R = (15² + 5²)/(2·5) =
  // 25.
  const FormResult trial = square.ApplyArc("A", 6, 20, 30, 0, 5, true, length, inHole, true);
  EXPECT_EQ(trial.Code, 0);
  // R 25 about (20, 35): the angle between Q1 and Q2 is 2 asin(15 / 25).
  EXPECT_NEAR(length, 25 * 2 * std::asin(0.6), 1e-9);
  // In the trial the length is the true arc; once applied it becomes the inserted polyline's
  // length, which is slightly shorter.
  EXPECT_NEAR(length, 32.175, 0.001);
  EXPECT_EQ(square.Count(), 4) << "a trial changes nothing";

  const FormResult applied = square.ApplyArc("A", 6, 20, 30, 0, 5, true, length, inHole, false);
  EXPECT_EQ(applied.Code, 0);
  EXPECT_FALSE(inHole);
  // Four corners plus six arc points, including its ends (0,20) and (0,50), gives 10.
  ASSERT_EQ(square.Count(), 10);
  // At equal angles: symmetric about the chord's middle, y = 35.
  ExpectPoints(square, 0,
               {{0, 0}, {0, 20}, {-3.16, 25.59}, {-4.79, 31.79}, {-4.79, 38.21}, {-3.16, 44.41}, {0, 50}, {0, 100}},
               0.01);
  // Every point lies on the circle about (20, 35).
  for (int i = 1; i <= 6; ++i)
    EXPECT_NEAR(std::hypot(square.GetPoint(i)->X - 20, square.GetPoint(i)->Y - 35), 25, 0.001);
  EXPECT_NEAR(length, PolylineLength(square, 1, 6), 1e-9);
  // Points after the arc keep being renamed in sequence, so the tenth is J.
  EXPECT_EQ(square.GetPoint(9)->Name, "J") << "named on in sequence";
}

TEST(Arc, InwardMirrorsAboutTheSide) {
  CPointArray square = MakeClockwiseSquare();
  double length = 0;
  bool inHole = false;
  // Inward mirrors the centre to (-20,35), so the points bulge into the room at positive x.
  ASSERT_EQ(square.ApplyArc("A", 6, 20, 30, 0, 5, false, length, inHole, false).Code, 0);
  ExpectPoints(square, 2, {{3.16, 25.59}, {4.79, 31.79}, {4.79, 38.21}, {3.16, 44.41}}, 0.01);
  for (int i = 1; i <= 6; ++i)
    EXPECT_NEAR(std::hypot(square.GetPoint(i)->X + 20, square.GetPoint(i)->Y - 35), 25, 0.001);
}

TEST(Arc, LengthWhoseFirstHeightRoundsRightIsNotRefined) {
  // h = sqrt(k (32² - 30²)) = 4.8218...: the arc is 32.03 long, 32 rounded.
  const double h = std::sqrt(0.18750117188232426 * (32 * 32 - 30 * 30));
  CPointArray byLength = MakeClockwiseSquare();
  CPointArray byHeight = MakeClockwiseSquare();
  double length = 0;
  bool inHole = false;
  // The trial reports the length the first height reaches; that height then builds the same
  // outline as giving it directly.
  ASSERT_EQ(byLength.ApplyArc("A", 6, 20, 30, 32, 0, true, length, inHole, true).Code, 0);
  EXPECT_NEAR(length, 32.03, 0.005);
  ASSERT_EQ(byLength.ApplyArc("A", 6, 20, 30, 32, 0, true, length, inHole, false).Code, 0);
  ASSERT_EQ(byHeight.ApplyArc("A", 6, 20, 30, 0, h, true, length, inHole, false).Code, 0);
  EXPECT_EQ(Describe(byLength), Describe(byHeight));
}

TEST(Arc, LengthIsReachedByRefiningTheHeight) {
  CPointArray square = MakeClockwiseSquare();
  double length = 0;
  bool inHole = false;
  // Corner B, 40 points, offset 10, chord 60, target length 90; the tolerance of 1 allows for the
  // polyline falling short of the arc.
  ASSERT_EQ(square.ApplyArc("B", 40, 10, 60, 90, 0, true, length, inHole, false).Code, 0);
  EXPECT_NEAR(length, 90, 0.5 + 0.5) << "the polyline is a little shorter than the arc";
  // A length the refinement cannot settle still ends, with the last height.
  CPointArray other = MakeClockwiseSquare();
  // A target of 1e7 cannot be reached, yet the refinement stops and the arc is still applied.
  EXPECT_EQ(other.ApplyArc("B", 40, 10, 60, 1e7, 0, true, length, inHole, false).Code, 0);
}

TEST(Arc, EndsOnCornersAreNotDuplicated) {
  CPointArray fromCorner = MakeClockwiseSquare();
  double length = 0;
  bool inHole = false;
  // Offset 0 starts the chord on A, which is not repeated: 4 + 6 − 1 = 9 points, and the arc runs
  // from index 0 to 5.
  ASSERT_EQ(fromCorner.ApplyArc("A", 6, 0, 30, 0, 5, true, length, inHole, false).Code, 0);
  EXPECT_EQ(fromCorner.Count(), 9) << Describe(fromCorner);
  EXPECT_NEAR(length, PolylineLength(fromCorner, 0, 5), 1e-9);
  EXPECT_NEAR(length, 32.175, 0.1);

  CPointArray toCorner = MakeClockwiseSquare();
  // Offset 70 plus chord 30 ends the chord on B, so again 9 points, with point 6 being B at y =
  // 100.
  ASSERT_EQ(toCorner.ApplyArc("A", 6, 70, 30, 0, 5, true, length, inHole, false).Code, 0);
  EXPECT_EQ(toCorner.Count(), 9) << Describe(toCorner);
  EXPECT_NEAR(length, PolylineLength(toCorner, 1, 6), 1e-9);
  EXPECT_NEAR(toCorner.GetPoint(6)->Y, 100, 1e-9);

  // On the last corner the arc runs to the first and the length wraps.
  CPointArray last = MakeClockwiseSquare();
  // The chord from D runs the whole side back to A, so both ends are corners: 4 + 6 − 2 = 8, and
  // the arc is longer than its chord of 100.
  ASSERT_EQ(last.ApplyArc("D", 6, 0, 100, 0, 10, true, length, inHole, false).Code, 0);
  EXPECT_EQ(last.Count(), 8) << Describe(last);
  EXPECT_GT(length, 100);
}

TEST(Arc, CountTwoInsertsTheChordOnly) {
  CPointArray square = MakeClockwiseSquare();
  double length = 0;
  bool inHole = false;
  // With count 2 only the chord ends (0,20) and (0,50) go in, so the length is exactly the chord.
  ASSERT_EQ(square.ApplyArc("A", 2, 20, 30, 0, 5, true, length, inHole, false).Code, 0);
  EXPECT_EQ(Describe(square), "A(0,0) B(0,20) C(0,50) D(0,100) E(100,100) F(100,0)");
  EXPECT_NEAR(length, 30, 1e-9);
}

struct ArcRefusal {
  const char* what;
  const char* corner;
  int count;
  double l1, l2, l3, a;
  int code;
};

class ArcRefusals : public testing::TestWithParam<ArcRefusal> {};

TEST_P(ArcRefusals, ChangeNothing) {
  const ArcRefusal& c = GetParam();
  CPointArray square = MakeClockwiseSquare();
  // Preset to 7 to show that a refusal resets the length to 0.
  double length = 7;
  bool inHole = false;
  EXPECT_EQ(square.ApplyArc(c.corner, c.count, c.l1, c.l2, c.l3, c.a, true, length, inHole, false).Code, c.code);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(Describe(square), "A(0,0) B(0,100) C(100,100) D(100,0)");
}

// -1 for an unknown corner, -2 for an offset past the 100 side, and -3 for a missing or negative
// height, a length not above the chord, or a count below 2.
const ArcRefusal kArcRefusals[] = {
    {"unknown corner", "Q", 6, 20, 30, 0, 5, -1},
    {"offset past the side", "A", 6, 100.01, 30, 0, 5, -2},
    {"no height and no length", "A", 6, 20, 30, 0, 0, -3},
    {"negative height", "A", 6, 20, 30, 0, -5, -3},
    {"length equal to the chord", "A", 6, 20, 30, 30, 0, -3},
    {"length shorter than the chord", "A", 6, 20, 30, 20, 5, -3},
    {"stored count of one", "A", 1, 20, 30, 0, 5, -3},
    {"stored count of zero", "A", 0, 20, 30, 0, 5, -3},
};

INSTANTIATE_TEST_SUITE_P(Cases, ArcRefusals, testing::ValuesIn(kArcRefusals));

TEST(Arc, OnAHoleSetsInHoleAndRenamesTheHoles) {
  CPointArray contour = MakeClockwiseSquare();
  contour.Holes->Add(MakeHole({{"E", 20, 20}, {"F", 20, 40}, {"G", 40, 40}, {"H", 40, 20}}));
  double length = 0;
  bool inHole = false;
  // Inward on hole corner E: the four-point hole gains four arc points, 8 in all, named on to L
  // after the outline's A to D.
  ASSERT_EQ(contour.ApplyArc("E", 4, 5, 10, 0, 2, false, length, inHole, false).Code, 0);
  EXPECT_TRUE(inHole);
  // The arc is longer than its chord of 10.
  EXPECT_GT(length, 10);
  EXPECT_EQ(contour.Holes->GetHole(0)->Count(), 8);
  EXPECT_EQ(contour.Holes->GetHole(0)->GetPoint(7)->Name, "L");
}

// --- curved sections

struct SectionCase {
  // p1 and p2 bound the section; length, points and inHole are the expected results.
  const char* p1;
  const char* p2;
  double length;
  int points;
  bool inHole;
};

TEST(CurvedSection, LengthAndCornersAlongTheContour) {
  CPointArray contour = MakeClockwiseSquare();
  contour.Holes->Add(MakeHole({{"E", 20, 20}, {"F", 20, 40}, {"G", 40, 40}, {"H", 40, 20}}));
  const SectionCase cases[] = {
      {"A", "A", 400, 3, false}, {"A", "B", 100, 0, false}, {"B", "A", 300, 2, false}, {"D", "B", 200, 1, false},
      {"F", "F", 80, 3, true},   {"E", "G", 40, 1, true},   {"A", "G", 0, 0, false},   {"Q", "R", 0, 0, false},
  };
  for (const SectionCase& c : cases) {
    int points = -1;
    bool inHole = false;
    // Points counts the corners strictly between p1 and p2 along the contour's order.
    EXPECT_DOUBLE_EQ(contour.CurvedSectionLength(c.p1, c.p2, points, inHole), c.length) << c.p1 << c.p2;
    EXPECT_EQ(points, c.points) << c.p1 << c.p2;
    EXPECT_EQ(inHole, c.inHole) << c.p1 << c.p2;
  }
}

// --- circles and ellipses

// A (0,0), B (0,400), C (400,400), D (400,0).
CPointArray Square400() {
  return MakeOutline({{"A", 0, 0}, {"B", 0, 400}, {"C", 400, 400}, {"D", 400, 0}});
}

TEST(CircleCutOut, FromOneCornerOnTheWorkedSquare) {
  CPointArray room = Square400();
  double length = 0;
  // Arguments: first corner, second corner (empty for one), offset along, offset out, radius,
  // count, length output, mode, trial. The trial returns 0 and leaves the length at 0.
  EXPECT_EQ(room.ApplyCircleCutOut("A", "", 100, 50, 50, 4, length, 0, true).Code, 0);
  EXPECT_EQ(length, 0);
  ASSERT_EQ(room.ApplyCircleCutOut("A", "", 100, 50, 50, 4, length, 0, false).Code, 0);
  // The first hole point is 100 along AB and 50 out, at (50,100); the centre lies a radius further
  // out at (100,100).
  EXPECT_EQ(Describe(room), "A(0,0) B(0,400) C(400,400) D(400,0) | E(50,100) F(99.9602,150) G(149.9999,100.0796) "
                            "H(100.1194,50.0001)");
  EXPECT_NEAR(length, room.Holes->GetHole(0)->GetPerimeter(), 1e-9);
}

TEST(CircleCutOut, NoOffsetAlongPutsTheCentreStraightOut) {
  CPointArray room = Square400();
  double length = 0;
  ASSERT_EQ(room.ApplyCircleCutOut("A", "", 0, 50, 50, 4, length, 0, false).Code, 0);
  // Offset 0 along puts the first point straight out from A at (50,0).
  EXPECT_EQ(room.Holes->GetHole(0)->GetPoint(0)->X, 50);
  EXPECT_EQ(room.Holes->GetHole(0)->GetPoint(0)->Y, 0);
}

TEST(CircleCutOut, FromTwoCornersMeasuresL2FromTheSecond) {
  CPointArray room = Square400();
  double length = 0;
  // P2 = C, not the corner after A: the centre is 300 from A and 300 from C.
  ASSERT_EQ(room.ApplyCircleCutOut("A", "C", 300, 300, 20, 8, length, 1, false).Code, 0);
  const CPointArray& hole = *room.Holes->GetHole(0);
  // The first point lies a radius short of the centre in x, so adding 20 recovers the centre.
  const double cx = hole.GetPoint(0)->X + 20;
  const double cy = hole.GetPoint(0)->Y;
  EXPECT_NEAR(std::hypot(cx, cy), 300, 0.001);
  EXPECT_NEAR(std::hypot(cx - 400, cy - 400), 300, 0.001);
  EXPECT_GT(cx, cy) << "on the right of A to C";
}

TEST(CircleCutOut, SecondHoleNamesFollowTheFirst) {
  CPointArray room = Square400();
  double length = 0;
  ASSERT_EQ(room.ApplyCircleCutOut("A", "", 100, 50, 50, 4, length, 0, false).Code, 0);
  ASSERT_EQ(room.ApplyCircleCutOut("C", "", 100, 50, 50, 4, length, 0, false).Code, 0);
  // The outline holds A to D and the first hole E to H, so the second hole starts at I.
  EXPECT_EQ(room.Holes->GetHole(1)->GetPoint(0)->Name, "I");
  EXPECT_EQ(room.Holes->GetHole(1)->GetPoint(3)->Name, "L");
}

TEST(CircleCutOut, StoredCountBelowThreeMakesNoHoleAndIsReported) {
  for (FigureKind kind : {FigureKind::CircleCutOut, FigureKind::EllipseCutOut}) {
    CFigureArray forms;
    auto form = std::make_unique<CFigure>("A", kind, FigureSubKind::CutOut, 100);
    form->L2 = 50;
    form->L3 = 50;
    form->A = 50;
    form->B = 30;
    // Two points cannot enclose a circle or ellipse.
    form->Count = 2;
    forms.Add(std::move(form));
    CPointArray room = Square400();
    double outline = 0;
    double holes = 0;
    int points = 0;
    COptionPointArray levels;
    std::vector<FormFailure> failures;
    // Count 1 applies the one form; with no hole the area returned is the full 400·400 = 160000.
    EXPECT_DOUBLE_EQ(room.ApplyFigures(forms, 1, outline, holes, points, levels, &failures), 160000);
    EXPECT_EQ(room.Holes->Count(), 0);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].Code, -2);
  }
}

TEST(EllipseCutOut, FromOneCornerKeepsR1AcrossTheSide) {
  // Side A-B runs up (no turn); side B-C runs right (a quarter turn back).
  struct Case {
    const char* corner;
    XY first;
  };
  for (const Case& c : {Case{"A", {50, 100}}, Case{"B", {100, 350}}}) {
    CPointArray room = Square400();
    double length = 0;
    // Arguments: corners, L1 100, L2 50, L3 0, R1 40, R2 80, 16 points; from B the side runs
    // right, so the first point is 100 along BC and 50 down, at (100,350).
    ASSERT_EQ(room.ApplyEllipseCutOut(c.corner, "", 100, 50, 0, 40, 80, 16, length, 0, false).Code, 0) << c.corner;
    const CPointArray& hole = *room.Holes->GetHole(0);
    EXPECT_NEAR(hole.GetPoint(0)->X, c.first.X, 1e-3) << c.corner;
    EXPECT_NEAR(hole.GetPoint(0)->Y, c.first.Y, 1e-3) << c.corner;
    CFloatPoint low;
    CFloatPoint high;
    hole.GetBounds(low, high);
    // 2 R1 = 80 across the side, 2 R2 = 160 along it.
    const bool upright = std::string(c.corner) == "A";
    // The bounds of a 16-point polygon only approach the radii, hence the 0.5 tolerance.
    EXPECT_NEAR(high.X - low.X, upright ? 80 : 160, 0.5) << c.corner;
    EXPECT_NEAR(high.Y - low.Y, upright ? 160 : 80, 0.5) << c.corner;
    EXPECT_NEAR(length, hole.GetPerimeter(), 1e-9);
  }
}

TEST(EllipseCutOut, FromTwoCornersTurnsItsFirstSideTowardsS1) {
  CPointArray room = Square400();
  double length = 0;
  // Mode 1 places point 0 by distances 100 from A and 350 from B, and turns the first side so
  // point 1 lies 320 from B.
  ASSERT_EQ(room.ApplyEllipseCutOut("A", "", 100, 350, 320, 40, 80, 12, length, 1, false).Code, 0);
  const CPointArray& hole = *room.Holes->GetHole(0);
  ASSERT_EQ(hole.Count(), 12);
  // Point 0 at 100 from A and 350 from B, point 1 at 320 from B.
  EXPECT_NEAR(std::hypot(hole.GetPoint(0)->X, hole.GetPoint(0)->Y), 100, 0.05);
  EXPECT_NEAR(std::hypot(hole.GetPoint(0)->X, hole.GetPoint(0)->Y - 400), 350, 0.05);
  EXPECT_NEAR(std::hypot(hole.GetPoint(1)->X, hole.GetPoint(1)->Y - 400), 320, 0.05);
  EXPECT_NEAR(room.GetArea() - room.Holes->GetArea(), 160000 - hole.GetArea(), 1e-6);
  // Twelve points cover less than the true ellipse, so a 6% margin on π·40·80.
  EXPECT_NEAR(hole.GetArea(), 3.14159 * 40 * 80, 3.14159 * 40 * 80 * 0.06);
}

TEST(EllipseCutOut, TooSmallForItsPointsIsNotRebuilt) {
  CPointArray room = Square400();
  double length = 0;
  // Radii of 0.2 are too small for 24 points, so the form returns -5 and adds no hole.
  EXPECT_EQ(room.ApplyEllipseCutOut("A", "", 100, 350, 350, 0.2, 0.2, 24, length, 1, false).Code, -5);
  EXPECT_EQ(room.Holes->Count(), 0);
}

TEST(Bearing, QuartersAndBetween) {
  const CFloatPoint o(10, 10);
  struct Case {
    CFloatPoint to;
    double bearing;
  };
  // Bearings are in degrees clockwise from +y: (10,50) is 0 and (50,10) is 90; the point itself
  // gives 90.
  for (const Case& c : {Case{{10, 50}, 0}, Case{{50, 10}, 90}, Case{{10, -30}, 180}, Case{{-30, 10}, 270},
                        Case{{20, 20}, 45}, Case{{0, 0}, 225}, Case{{0, 20}, 315}, Case{{10, 10}, 90}}) {
    EXPECT_NEAR(forms::Bearing(o, c.to), c.bearing, 1e-9) << c.to.X << "," << c.to.Y;
  }
}

TEST(ApplyFigures, CurvesAddToTheirTotals) {
  CFigureArray forms;
  auto arc = std::make_unique<CFigure>("A", FigureKind::Arc, FigureSubKind::Outward, 20);
  arc->L2 = 30;
  arc->A = 5;
  arc->Count = 6;
  forms.Add(std::move(arc));
  auto circle = std::make_unique<CFigure>("A", FigureKind::CircleCutOut, FigureSubKind::CutOut, 40);
  circle->L2 = 20;
  circle->L3 = 10;
  circle->Count = 8;
  forms.Add(std::move(circle));
  auto section = std::make_unique<CFigure>("C", FigureKind::CurvedSection, FigureSubKind::None, 0);
  section->Name2 = "E";
  forms.Add(std::move(section));
  CPointArray square = MakeClockwiseSquare();
  double outline = 0;
  double holes = 0;
  int points = 0;
  COptionPointArray levels;
  std::vector<FormFailure> failures;
  // Count 3 applies all three forms, in order.
  const double area = square.ApplyFigures(forms, 3, outline, holes, points, levels, &failures);
  EXPECT_TRUE(failures.empty());
  const double arcLength = PolylineLength(square, 1, 6);
  // After the arc the outline runs A to J, so the section C to E covers points 2 to 4 and adds to
  // the outline total beside the arc's polyline.
  EXPECT_NEAR(outline, arcLength + PolylineLength(square, 2, 4), 1e-9) << Describe(square);
  EXPECT_NEAR(holes, square.Holes->GetHole(0)->GetPerimeter(), 1e-9);
  // Matches the single corner D that lies between C and E.
  EXPECT_EQ(points, 1);
  EXPECT_NEAR(area, square.GetArea() - square.Holes->GetHole(0)->GetArea(), 1e-9);
  // The hole is a circle of radius 10, just under π·100 of area.
  EXPECT_GT(area, 10000 - 3.15 * 100);
}

}  // namespace

// The label of an arc the tool made (its offered odd count) measures what
// the user typed: a point stands on the apex, so the height is the typed
// one, and the chord's ends are the typed ones.
TEST(Arc, ToolArcIsLabelledWithTheTypedChordAndHeight) {
  struct Case {
    double l1, chord, height;
    bool outward;
    const char* label;
  };
  for (const Case& c : {Case{100, 200, 50, true, "Хорда=200; Высота=50"}, Case{100, 200, 50, false, "Хорда=200; Высота=50"},
                        Case{50, 300, 30, true, "Хорда=300; Высота=30"}, Case{20, 120, 60, true, "Хорда=120; Высота=60"}}) {
    CPointArray room = MakeOutline({{"A", 0, 0}, {"B", 0, 400}, {"C", 400, 400}, {"D", 400, 0}});
    double length = 0;
    bool inHole = false;
    // The odd count of 25 puts a point on the apex; FindArcs must then recover the typed chord and
    // height for both directions and different offsets.
    ASSERT_EQ(room.ApplyArc("A", 25, c.l1, c.chord, 0, c.height, c.outward, length, inHole, false).Code, 0);
    const PolygonArcs arcs = FindArcs(room);
    ASSERT_EQ(arcs.Arcs.size(), 1u) << Describe(room);
    EXPECT_EQ(arcs.Arcs[0].Text, c.label) << c.chord << " " << c.height;
  }
}
