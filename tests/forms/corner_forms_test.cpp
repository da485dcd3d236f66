/*
 * Tests the corner forms on small outlines: cut corner, new point, delete corner and round corner.
 * Each CornerCase builds a fresh outline, applies one form through a function pointer, and checks
 * the returned code, the Change value and the described outline afterwards. Forms that are refused
 * leave the outline exactly as it was described before. Trial runs report the same code as a real
 * run but must not touch the outline. The round-corner tests check the inserted curve points, the
 * reported curve length and the inHole flag, with points and later holes renamed in sequence.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "forms/form_shapes.h"
#include "model/pointarray.h"

namespace {

// The square of the worked examples: A (0,0), B (100,0), C (100,100), D (0,100).
struct CornerCase {
  const char* what;
  // Factory rather than a stored outline, so every case starts from its own untouched copy.
  CPointArray (*outline)();
  // Applies the form in place and returns its FormResult; captureless lambdas convert to this
  // pointer type.
  FormResult (*apply)(CPointArray&);
  // Expected code: 0 when applied, -1 for an unknown corner or a delete that would leave fewer
  // than three corners, -2 for an offset longer than its side.
  int code;
  // Expected Change: for a cut corner the triangle removed, e.g. legs 20 and 30 give 20·30/2 =
  // 300, so -300; the other forms here expect 0.
  double change;
  // Expected Describe text: points are renamed A, B, C… in order, and each hole follows a "|" with
  // its names continuing from the outline.
  const char* after;
};

// Wraps MakeSquare so it fits the outline field; its order is A(0,0) B(100,0) C(100,100) D(0,100).
CPointArray Square() { return MakeSquare(); }

// The side AB is 99.996 long: at 0.01 it is 100.
CPointArray NearlySquare() {
  // The cases using this outline pass true as the last argument, a trial, so an accepted offset of
  // 100 still leaves the outline unchanged with code 0.
  return MakeOutline({{"A", 0, 0}, {"B", 99.996, 0}, {"C", 99.996, 99.996}, {"D", 0, 99.996}});
}

CPointArray SquareWithHole() {
  CPointArray outline = MakeClockwiseSquare();
  // The hole's points are renamed E to H after the outline's D, which is why hole corners are
  // addressed as E, F, G or H.
  outline.Holes->Add(MakeHole({{"E", 20, 20}, {"F", 20, 40}, {"G", 40, 40}, {"H", 40, 20}}));
  return outline;
}

// With offsets 20 and 30 at B, the new points sit 20 back along AB at (80,0) and 30 on along BC at
// (100,30); when the first offset spans the whole side AB, Q1 falls on A, so only Q2 is added and
// 100·30/2 = 1500 is removed.
const CornerCase kCornerCases[] = {
    {"cut corner", Square, [](CPointArray& o) { return o.ApplyCutCorner("B", 20, 30, false); }, 0, -300,
     "A(0,0) B(80,0) C(100,30) D(100,100) E(0,100)"},
    {"cut corner, offset the whole side before: only Q2 is new", Square,
     [](CPointArray& o) { return o.ApplyCutCorner("B", 100, 30, false); }, 0, -1500,
     "A(0,0) B(100,30) C(100,100) D(0,100)"},
    {"cut corner at the first vertex", Square, [](CPointArray& o) { return o.ApplyCutCorner("A", 10, 10, false); },
     0, -50, "A(0,10) B(10,0) C(100,0) D(100,100) E(0,100)"},
    {"cut corner, zero offset cuts nothing", Square,
     [](CPointArray& o) { return o.ApplyCutCorner("B", 0, 30, false); }, 0, 0,
     "A(0,0) B(100,0) C(100,100) D(0,100)"},
    {"cut corner, offset longer than the side after", Square,
     [](CPointArray& o) { return o.ApplyCutCorner("B", 20, 100.01, false); }, -2, 0,
     "A(0,0) B(100,0) C(100,100) D(0,100)"},
    {"cut corner, side before 99.996 holds 100", NearlySquare,
     [](CPointArray& o) { return o.ApplyCutCorner("B", 100, 10, true); }, 0, 0,
     "A(0,0) B(99.996,0) C(99.996,99.996) D(0,99.996)"},
    {"cut corner, side after 99.996 does not hold 100", NearlySquare,
     [](CPointArray& o) { return o.ApplyCutCorner("B", 10, 100, true); }, -2, 0,
     "A(0,0) B(99.996,0) C(99.996,99.996) D(0,99.996)"},
    {"cut corner of a hole", SquareWithHole, [](CPointArray& o) { return o.ApplyCutCorner("G", 5, 5, false); }, 0,
     -12.5, "A(0,0) B(0,100) C(100,100) D(100,0) | E(20,20) F(20,40) G(35,40) H(40,35) I(40,20)"},
    {"cut corner of a triangle along both whole sides: refused",
     [] { return MakeOutline({{"A", 0, 0}, {"B", 0, 30}, {"C", 40, 0}}); },
     [](CPointArray& o) { return o.ApplyCutCorner("B", 30, 50, false); }, -2, 0, "A(0,0) B(0,30) C(40,0)"},
    {"cut corner, unknown corner", Square, [](CPointArray& o) { return o.ApplyCutCorner("Q", 5, 5, false); }, -1, 0,
     "A(0,0) B(100,0) C(100,100) D(0,100)"},

    {"new point", Square, [](CPointArray& o) { return o.ApplyNewPoint("B", 40, false); }, 0, 0,
     "A(0,0) B(100,0) C(100,40) D(100,100) E(0,100)"},
    {"new point, side 99.996 holds 100", NearlySquare, [](CPointArray& o) { return o.ApplyNewPoint("A", 100, true); },
     0, 0, "A(0,0) B(99.996,0) C(99.996,99.996) D(0,99.996)"},
    {"new point longer than the side", Square, [](CPointArray& o) { return o.ApplyNewPoint("B", 100.01, false); }, -2,
     0, "A(0,0) B(100,0) C(100,100) D(0,100)"},
    {"new point on a hole", SquareWithHole, [](CPointArray& o) { return o.ApplyNewPoint("E", 10, false); }, 0, 0,
     "A(0,0) B(0,100) C(100,100) D(100,0) | E(20,20) F(20,30) G(20,40) H(40,40) I(40,20)"},
    {"new point, unknown corner", Square, [](CPointArray& o) { return o.ApplyNewPoint("Q", 1, false); }, -1, 0,
     "A(0,0) B(100,0) C(100,100) D(0,100)"},

    {"delete corner", Square, [](CPointArray&o) { return o.ApplyDeleteCorner("B"); }, 0, 0,
     "A(0,0) B(100,100) C(0,100)"},
    {"delete the first corner", Square, [](CPointArray& o) { return o.ApplyDeleteCorner("A"); }, 0, 0,
     "A(100,0) B(100,100) C(0,100)"},
    {"delete a hole corner", SquareWithHole, [](CPointArray& o) { return o.ApplyDeleteCorner("E"); }, 0, 0,
     "A(0,0) B(0,100) C(100,100) D(100,0) | E(20,40) F(40,40) G(40,20)"},
    {"delete, unknown corner", Square, [](CPointArray& o) { return o.ApplyDeleteCorner("Q"); }, -1, 0,
     "A(0,0) B(100,0) C(100,100) D(0,100)"},
    {"delete a corner of a triangle: it stays", [] { return MakeOutline({{"A", 0, 0}, {"B", 0, 30}, {"C", 40, 0}}); },
     [](CPointArray& o) { return o.ApplyDeleteCorner("B"); }, -1, 0, "A(0,0) B(0,30) C(40,0)"},
    {"delete a corner of a triangular hole: it stays",
     [] {
       CPointArray outline = MakeClockwiseSquare();
       outline.Holes->Add(MakeHole({{"E", 20, 20}, {"F", 20, 40}, {"G", 40, 20}}));
       // Deleting any corner of this three-point hole would leave two points, so the delete is
       // refused with -1.
       return outline;
     },
     [](CPointArray& o) { return o.ApplyDeleteCorner("F"); }, -1, 0,
     "A(0,0) B(0,100) C(100,100) D(100,0) | E(20,20) F(20,40) G(40,20)"},
};

// Parameterised fixture with no setup of its own; each row of kCornerCases becomes one test.
class CornerForm : public testing::TestWithParam<CornerCase> {};

TEST_P(CornerForm, ChangesTheOutlineAsTheWorkedExamples) {
  const CornerCase& c = GetParam();
  // Built per case so earlier rows cannot leak changes into later ones.
  CPointArray outline = c.outline();
  const FormResult result = c.apply(outline);
  EXPECT_EQ(result.Code, c.code);
  // Change is computed in floating point, hence a tolerance rather than exact equality.
  EXPECT_NEAR(result.Change, c.change, 1e-9);
  EXPECT_EQ(Describe(outline), c.after);
}

INSTANTIATE_TEST_SUITE_P(Cases, CornerForm, testing::ValuesIn(kCornerCases));

TEST(CornerForm, TrialRunsChangeNothing) {
  // The unary plus turns each captureless lambda into a plain function pointer, so the braced list
  // has a single element type to iterate.
  for (auto apply : {+[](CPointArray& o) { return o.ApplyCutCorner("G", 5, 5, true); },
                     +[](CPointArray& o) { return o.ApplyNewPoint("G", 5, true); },
                     +[](CPointArray& o) {
                       double length = 0;
                       bool inHole = false;
                       // Arguments are corner, count, the two offsets, the outward flag, the
                       // length and inHole outputs, and finally the trial flag, here true.
                       return o.ApplyRoundCorner("G", 4, 5, 5, false, length, inHole, true);
                     }}) {
    CPointArray outline = SquareWithHole();
    const std::string before = Describe(outline);
    // Code 0 shows the offsets of 5 fit the hole's 20-long sides, so an unchanged outline proves
    // the trial changed nothing.
    EXPECT_EQ(apply(outline).Code, 0);
    EXPECT_EQ(Describe(outline), before);
  }
}

TEST(RoundCorner, OutwardPutsCountPointsOnTheCurveAndDropsTheCorner) {
  CPointArray outline = MakeSquare();
  double length = -1;
  bool inHole = false;
  // Count 4 puts four points on the curve from (70,0) to (100,30), and B itself is dropped; Change
  // is 1 for this call.
  const FormResult result = outline.ApplyRoundCorner("B", 4, 30, 30, true, length, inHole, false);
  EXPECT_EQ(result.Code, 0);
  EXPECT_EQ(result.Change, 1);
  // t = 0, 1/3, 2/3, 1 of the curve from (70,0) round (100,0) to (100,30).
  EXPECT_EQ(Describe(outline),
            "A(0,0) B(70,0) C(86.6667,3.3333) D(96.6667,13.3333) E(100,30) F(100,100) G(0,100)");
  double expected = 0;
  // The expected length sums the three chords between the four curve points at indices 1 to 4, so
  // the length reported is the polyline's, not the ideal curve's.
  for (int i = 1; i < 4; ++i)
    expected += CPointArray::Distance(outline.GetPoint(i)->X, outline.GetPoint(i)->Y, outline.GetPoint(i + 1)->X,
                                      outline.GetPoint(i + 1)->Y);
  EXPECT_NEAR(length, expected, 1e-3);
  EXPECT_FALSE(inHole);
}

TEST(RoundCorner, InwardBendsRoundTheCornerMirroredThroughTheChord) {
  CPointArray outline = MakeClockwiseSquare();
  double length = 0;
  bool inHole = false;
  // On the clockwise square, inward bends the curve towards the room's inside through the mirrored
  // control point.
  ASSERT_EQ(outline.ApplyRoundCorner("B", 3, 30, 30, false, length, inHole, false).Code, 0);
  // Control point (30,70), the corner mirrored through the chord.
  EXPECT_EQ(Describe(outline), "A(0,0) B(0,70) C(22.5,77.5) D(30,100) E(100,100) F(100,0)");
}

TEST(RoundCorner, OffsetsLongerThanTheSidesAreRefusedUnchanged) {
  // Each pair puts one offset 0.01 past the 100-long side on its end.
  for (auto [l1, l2] : {std::pair{100.01, 10.0}, std::pair{10.0, 100.01}}) {
    CPointArray outline = MakeSquare();
    double length = 0;
    bool inHole = false;
    EXPECT_EQ(outline.ApplyRoundCorner("B", 4, l1, l2, true, length, inHole, false).Code, -2);
    EXPECT_EQ(Describe(outline), "A(0,0) B(100,0) C(100,100) D(0,100)");
  }
}

TEST(RoundCorner, PointsCloserThanATenthAreLeftOut) {
  CPointArray outline = MakeSquare();
  double length = 0;
  bool inHole = false;
  // With offsets of 1, fifty points would sit roughly 0.03 apart; those closer than 0.1 are
  // dropped, but both ends remain.
  ASSERT_EQ(outline.ApplyRoundCorner("B", 50, 1, 1, true, length, inHole, false).Code, 0);
  const int inserted = outline.Count() - 3;
  EXPECT_LT(inserted, 50);
  EXPECT_GE(inserted, 2);
  // The length lies between the chord √2 ≈ 1.414 and the sum of the two offsets, 2.
  EXPECT_GT(length, 1.41);
  EXPECT_LT(length, 2);
}

TEST(RoundCorner, StoredCountBelowTwoStillJoinsTheEnds) {
  // Counts 1, 0 and -5 all fall back to the chord alone, whose length is √(30² + 30²) = √1800 ≈
  // 42.43.
  for (int count : {1, 0, -5}) {
    CPointArray outline = MakeSquare();
    double length = 0;
    bool inHole = false;
    ASSERT_EQ(outline.ApplyRoundCorner("B", count, 30, 30, true, length, inHole, false).Code, 0) << count;
    EXPECT_EQ(Describe(outline), "A(0,0) B(70,0) C(100,30) D(100,100) E(0,100)") << count;
    EXPECT_NEAR(length, std::sqrt(1800.0), 1e-9);
  }
}

TEST(RoundCorner, OnAHoleSetsInHoleAndRenamesTheHoles) {
  CPointArray outline = SquareWithHole();
  // A second hole, to check that its points are renamed after the first hole grows.
  outline.Holes->Add(MakeHole({{"I", 60, 60}, {"J", 60, 80}, {"K", 80, 80}}));
  double length = 0;
  bool inHole = false;
  // Rounding F on the first hole inserts curve points there, so the second hole's I, J, K become
  // K, L, M.
  ASSERT_EQ(outline.ApplyRoundCorner("F", 3, 5, 5, true, length, inHole, false).Code, 0);
  EXPECT_TRUE(inHole);
  EXPECT_GT(length, 0);
  EXPECT_EQ(Describe(outline),
            "A(0,0) B(0,100) C(100,100) D(100,0) | E(20,20) F(20,35) G(21.25,38.75) H(25,40) I(40,40) J(40,20)"
            " | K(60,60) L(60,80) M(80,80)");
}

}  // namespace
