/*
 * Checks the shapes added to a side of an outline and the holes cut out of it, on a clockwise 100
 * x 100 square. A table of cases applies one form each and compares the result code, the signed
 * area change and the described outline. Corners inserted on a side take the next letters and the
 * later corners are renamed, while cut-outs add a hole after a bar. Further tests check the exact
 * apex of a triangle, that trial runs change nothing, renaming across holes, and refusals on a
 * hole corner and on sides of no length.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "forms/form_shapes.h"
#include "model/pointarray.h"

namespace {

// Describe text of the untouched square. Refused cases expect the outline to end as this text.
const std::string kSquare = "A(0,0) B(0,100) C(100,100) D(100,0)";

// apply is a plain function pointer, so each case's lambda must capture nothing. after is the
// Describe text expected once apply has run.
struct ShapeCase {
  const char* what;
  FormResult (*apply)(CPointArray&);
  int code;
  double change;
  const char* after;
};

// Rectangle A, 20, 30, 10 starts 20 along AB and is 30 long and 10 deep, so (0,20) (10,20) (10,50)
// (0,50) follow A, and the area changes by 30 x 10 = 300, negative inward. An offset of 90 is
// accepted though the shape ends at y = 120, past B. One-corner cut-outs put E 20 along and 10 in;
// with L3 = 10, F is also 10 in, giving a 30 x 40 hole, -1200. kSquare is defined earlier in this
// file, so it is built before the table takes its c_str().
const ShapeCase kShapeCases[] = {
    {"inward rectangle", [](CPointArray& o) { return o.ApplyRectangle("A", 20, 30, 10, false, false); }, 0, -300,
     "A(0,0) B(0,20) C(10,20) D(10,50) E(0,50) F(0,100) G(100,100) H(100,0)"},
    {"outward rectangle", [](CPointArray& o) { return o.ApplyRectangle("A", 20, 30, 10, true, false); }, 0, 300,
     "A(0,0) B(0,20) C(-10,20) D(-10,50) E(0,50) F(0,100) G(100,100) H(100,0)"},
    {"rectangle reaching past the next corner", [](CPointArray& o) { return o.ApplyRectangle("A", 90, 30, 10, false, false); },
     0, -300, "A(0,0) B(0,90) C(10,90) D(10,120) E(0,120) F(0,100) G(100,100) H(100,0)"},
    {"rectangle on the side after the last corner",
     [](CPointArray& o) { return o.ApplyRectangle("D", 20, 30, 10, false, false); }, 0, -300,
     "A(0,0) B(0,100) C(100,100) D(100,0) E(80,0) F(80,10) G(50,10) H(50,0)"},
    {"rectangle offset longer than the side", [](CPointArray& o) { return o.ApplyRectangle("A", 100.01, 30, 10, false, false); },
     -2, 0, kSquare.c_str()},
    {"rectangle, unknown corner", [](CPointArray& o) { return o.ApplyRectangle("Q", 20, 30, 10, false, false); }, -1, 0,
     kSquare.c_str()},
    {"inward triangle", [](CPointArray& o) { return o.ApplyTriangle("A", 20, 30, 20, 25, false, false); }, 0,
     -248.039185412, "A(0,0) B(0,20) C(16.5359,38.75) D(0,50) E(0,100) F(100,100) G(100,0)"},
    {"outward triangle", [](CPointArray& o) { return o.ApplyTriangle("A", 20, 30, 20, 25, true, false); }, 0,
     248.039185412, "A(0,0) B(0,20) C(-16.5359,38.75) D(0,50) E(0,100) F(100,100) G(100,0)"},
    {"sides that form no triangle", [](CPointArray& o) { return o.ApplyTriangle("A", 20, 10, 3, 4, false, false); }, 0, 0,
     kSquare.c_str()},
    {"triangle offset longer than the side", [](CPointArray& o) { return o.ApplyTriangle("B", 101, 30, 20, 25, false, false); },
     -2, 0, kSquare.c_str()},

    {"rectangle cut-out from one corner",
     [](CPointArray& o) { return o.ApplyRectangleCutOut("A", "", 20, 10, 10, 30, 40, 0, false); }, 0, -1200,
     "A(0,0) B(0,100) C(100,100) D(100,0) | E(10,20) F(10,50) G(50,50) H(50,20)"},
    {"rectangle cut-out from two corners",
     [](CPointArray& o) {
       // From two corners the same hole comes from distances: sqrt(500) from A to E (10,20),
       // sqrt(6500) from B (0,100) to E, and sqrt(2600) from B to F (10,50).
       return o.ApplyRectangleCutOut("A", "", std::sqrt(500.0), std::sqrt(6500.0), std::sqrt(2600.0), 30, 40, 1, false);
     },
     0, -1200, "A(0,0) B(0,100) C(100,100) D(100,0) | E(10,20) F(10,50) G(50,50) H(50,20)"},
    {"rectangle cut-out from two named corners",
     [](CPointArray& o) {
       // Naming B as the second corner gives the same hole as leaving it empty.
       return o.ApplyRectangleCutOut("A", "B", std::sqrt(500.0), std::sqrt(6500.0), std::sqrt(2600.0), 30, 40, 1, false);
     },
     0, -1200, "A(0,0) B(0,100) C(100,100) D(100,0) | E(10,20) F(10,50) G(50,50) H(50,20)"},
    {"one corner, L3 = L2 + A: second corner straight across",
     [](CPointArray& o) { return o.ApplyRectangleCutOut("A", "", 20, 10, 40, 30, 20, 0, false); }, 0, -600,
     "A(0,0) B(0,100) C(100,100) D(100,0) | E(10,20) F(40,20) G(40,0) H(10,0)"},
    {"one corner, L3 > L2 + A", [](CPointArray& o) { return o.ApplyRectangleCutOut("A", "", 20, 10, 41, 30, 40, 0, false); },
     -3, 0, kSquare.c_str()},
    {"one corner, L2 - L3 > A", [](CPointArray& o) { return o.ApplyRectangleCutOut("A", "", 20, 50, 10, 30, 40, 0, false); },
     -2, 0, kSquare.c_str()},
    {"two corners, L1 and L2 miss", [](CPointArray& o) { return o.ApplyRectangleCutOut("A", "", 10, 10, 10, 30, 40, 1, false); },
     -4, 0, kSquare.c_str()},
    {"two corners, A and L3 miss",
     [](CPointArray& o) {
       // A corner 30 from E is at most sqrt(6500) + 30 ≈ 110.6 from B, far short of 500, so the
       // placement is refused with -5.
       return o.ApplyRectangleCutOut("A", "", std::sqrt(500.0), std::sqrt(6500.0), 500, 30, 40, 1, false);
     },
     -5, 0, kSquare.c_str()},
    {"cut-out from an unknown corner", [](CPointArray& o) { return o.ApplyRectangleCutOut("Q", "", 20, 10, 10, 30, 40, 0, false); },
     -1, 0, kSquare.c_str()},
    {"cut-out to an unknown second corner",
     [](CPointArray& o) { return o.ApplyRectangleCutOut("A", "Q", 20, 10, 10, 30, 40, 0, false); }, -1, 0, kSquare.c_str()},
    {"triangle cut-out from one corner",
     [](CPointArray& o) { return o.ApplyTriangleCutOut("A", "", 20, 10, 10, 30, 25, 20, 0, false); }, 0,
     -248.039185412, "A(0,0) B(0,100) C(100,100) D(100,0) | E(10,20) F(10,50) G(26.5359,31.25)"},
    {"triangle cut-out that is no triangle",
     [](CPointArray& o) { return o.ApplyTriangleCutOut("Q", "", 20, 10, 10, 10, 3, 4, 0, false); }, 0, 0, kSquare.c_str()},
    {"triangle cut-out, L3 > L2 + A",
     [](CPointArray& o) { return o.ApplyTriangleCutOut("A", "", 20, 10, 41, 30, 25, 20, 0, false); }, -3, 0,
     kSquare.c_str()},
};

class ShapeForm : public testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeForm, ChangesTheOutlineAsTheWorkedExamples) {
  const ShapeCase& c = GetParam();
  CPointArray outline = MakeClockwiseSquare();
  const FormResult result = c.apply(outline);
  EXPECT_EQ(result.Code, c.code) << c.what;
  EXPECT_NEAR(result.Change, c.change, 1e-6) << c.what;
  EXPECT_EQ(Describe(outline), c.after) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, ShapeForm, testing::ValuesIn(kShapeCases));

// The apex lies 25 from the base's first corner (0,20) and 20 from its second (0,50). Taking a as
// the distance up from (0,20): a² - (30 - a)² = 625 - 400, so 60a - 900 = 225 and a = 18.75. That
// gives y = 38.75 and x = sqrt(625 - 18.75²) ≈ 16.5359, and the table's area 30 x 16.5359 / 2 ≈
// 248.039.
TEST(ShapeForm, ApexOfTheInwardTriangleIsExact) {
  CPointArray outline = MakeClockwiseSquare();
  outline.ApplyTriangle("A", 20, 30, 20, 25, false, false);
  EXPECT_NEAR(outline.GetPoint(2)->X, std::sqrt(625 - 18.75 * 18.75), 1e-9);
  EXPECT_NEAR(outline.GetPoint(2)->Y, 38.75, 1e-9);
}

// With the last flag set, none of the four forms changes the outline or adds a hole, yet each
// still reports 0.
TEST(ShapeForm, TrialRunsChangeNothing) {
  CPointArray outline = MakeClockwiseSquare();
  EXPECT_EQ(outline.ApplyRectangle("A", 20, 30, 10, false, true).Code, 0);
  EXPECT_EQ(outline.ApplyTriangle("A", 20, 30, 20, 25, true, true).Code, 0);
  EXPECT_EQ(outline.ApplyRectangleCutOut("A", "", 20, 10, 10, 30, 40, 0, true).Code, 0);
  EXPECT_EQ(outline.ApplyTriangleCutOut("A", "", 20, 10, 10, 30, 25, 20, 0, true).Code, 0);
  EXPECT_EQ(Describe(outline), kSquare);
}

TEST(ShapeForm, RectangleOnAHoleRenamesTheLaterHoles) {
  CPointArray outline = MakeClockwiseSquare();
  outline.Holes->Add(MakeHole({{"E", 20, 20}, {"F", 20, 60}, {"G", 60, 60}, {"H", 60, 20}}));
  outline.Holes->Add(MakeHole({{"I", 70, 70}, {"J", 70, 80}, {"K", 80, 80}}));
  ASSERT_EQ(outline.ApplyRectangle("E", 10, 10, 5, true, false).Code, 0);
  EXPECT_EQ(Describe(outline), "A(0,0) B(0,100) C(100,100) D(100,0) | E(20,20) F(20,30) G(15,30) H(15,40) I(20,40)"
                               " J(20,60) K(60,60) L(60,20) | M(70,70) N(70,80) O(80,80)");
}

// Corner E exists only on a hole, and the cut-out is refused with -1, as for an unknown corner.
TEST(ShapeForm, CutOutIsPlacedFromTheOutlineOnly) {
  CPointArray outline = MakeClockwiseSquare();
  outline.Holes->Add(MakeHole({{"E", 20, 20}, {"F", 20, 60}, {"G", 60, 60}}));
  EXPECT_EQ(outline.ApplyRectangleCutOut("E", "", 1, 1, 1, 5, 5, 0, false).Code, -1);
  EXPECT_EQ(outline.Holes->Count(), 1);
}

// A and B coincide, so the first side has zero length, and the cut-out is refused with -2.
TEST(ShapeForm, CutOutOnTwoCornersAtOnePlaceIsRefused) {
  CPointArray outline = MakeOutline({{"A", 0, 0}, {"B", 0, 0}, {"C", 100, 100}, {"D", 100, 0}});
  EXPECT_EQ(outline.ApplyRectangleCutOut("A", "", 20, 10, 10, 30, 40, 0, false).Code, -2);
  EXPECT_EQ(outline.Holes->Count(), 0);
}

// Both forms refuse the zero-length side AB with -3 and insert no corners.
TEST(ShapeForm, ShapeOnASideOfNoLengthIsRefused) {
  CPointArray outline = MakeOutline({{"A", 0, 0}, {"B", 0, 0}, {"C", 100, 100}, {"D", 100, 0}});
  EXPECT_EQ(outline.ApplyRectangle("A", 0, 30, 10, false, false).Code, -3);
  EXPECT_EQ(outline.ApplyTriangle("A", 0, 30, 20, 25, false, false).Code, -3);
  EXPECT_EQ(outline.Count(), 4);
}

}  // namespace
