/*
 * Tests the measuring and transforming methods of CPointArray on small outlines and holes built by
 * the helpers in outline_shapes.h. The measures are distances, perimeter, area, Heron and
 * cosine-rule triangles, angles and bounds. The transforms are rotation, shifting, rounding,
 * stretching, swapping and sorting. An unnamed vertex or an X of kNone marks a corner that is not
 * calculated. In the rotate and round cases the alternative X2, Y2 follow only when HasAlternative
 * is set.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/outline_shapes.h"
#include "model/pointarray.h"

namespace {

constexpr double kPi = 3.141592653589793;
// Value used for no coordinate or no measured length.
constexpr double kNone = 10000000.0;

TEST(PolygonMeasures, DistanceAndSides) {
  // A 300 by 400 offset is a scaled 3-4-5 triangle, so the distance is exactly 500.
  EXPECT_EQ(CPointArray::Distance(0, 0, 300, 400), 500);
  EXPECT_EQ(CPointArray::Distance(7.3, -2, 7.3, -2), 0);
  CPointArray square = MakeSquare();
  EXPECT_DOUBLE_EQ(square.DistanceBetween(0, 2), std::sqrt(20000.0));
  square.GetPoint(3)->Name.clear();
  // DistanceBetween gives 0 when either corner has no name, whichever order the indices come in.
  EXPECT_EQ(square.DistanceBetween(3, 1), 0);
  EXPECT_EQ(square.DistanceBetween(0, 3), 0);
}

TEST(PolygonMeasures, PerimeterAndArea) {
  CPointArray square = MakeSquare();
  EXPECT_DOUBLE_EQ(square.GetPerimeter(), 400);
  EXPECT_DOUBLE_EQ(square.GetArea(), 10000);
  CPointArray reversed = MakeOutline({{"A", 0, 100}, {"B", 100, 100}, {"C", 100, 0}, {"D", 0, 0}});
  EXPECT_DOUBLE_EQ(reversed.GetArea(), 10000);
  EXPECT_EQ(MakeOutline({{"A", 5, 5}}).GetPerimeter(), 0);
  CPointArray two = MakeOutline({{"A", 0, 0}, {"B", 30, 40}});
  EXPECT_EQ(two.GetArea(), 0);
  // Two vertices close back on themselves, so 50 out and 50 back make 100 while the area stays 0.
  EXPECT_DOUBLE_EQ(two.GetPerimeter(), 100);  // there and back
  // The outline perimeter counts unnamed vertices; the holes' does not.
  square.GetPoint(0)->Name.clear();
  EXPECT_DOUBLE_EQ(square.GetPerimeter(), 400);

  square.Holes->Add(MakeHole({{"P", 10, 10}, {"Q", 20, 10}, {"R", 20, 20}, {"S", 10, 20}}));
  square.Holes->Add(MakeHole({{"T", 50, 50}}));
  square.Holes->Add(MakeHole({{"U", 60, 60}, {"", 70, 60}, {"W", 70, 70}}));
  // The test expects 40 from the square hole, nothing from the single-point hole, and only the U
  // to W diagonal from the hole with an unnamed vertex.
  EXPECT_DOUBLE_EQ(square.GetHolesPerimeter(), 40 + std::sqrt(200.0));
  EXPECT_DOUBLE_EQ(square.GetArea(), 10000);
  // Hole areas add up on their own and still count the unnamed vertex: 100 plus 0 plus the 50 of
  // the right triangle, while the outline's area ignores the holes.
  EXPECT_DOUBLE_EQ(square.Holes->GetArea(), 100 + 0 + 50);
}

TEST(PolygonMeasures, HeronAndCosines) {
  const struct {
    double a, b, c, area;
  } heron[] = {{3, 4, 5, 6}, {1, 2, 3, 0}, {1, 1, 5, 0}, {0, 0, 0, 0}, {10, 10, 10, 43.30127018922193}};
  // Degenerate (1,2,3) and impossible (1,1,5) triangles give 0 rather than NaN.
  for (const auto& h : heron) EXPECT_NEAR(CPointArray::TriangleAreaHeron(h.a, h.b, h.c), h.area, 1e-12) << h.a;

  const struct {
    double a, b, angle, side;
  } cosines[] = {{3, 4, 90, 5}, {3, 4, 180, 7}, {3, 4, 0, 1}, {250.7, 250.7, 0, 0}, {0.3, 0.3, 0, 0}};
  for (const auto& c : cosines) {
    const double side = CPointArray::ThirdSideByCosines(c.a, c.b, c.angle);
    // With equal sides and angle 0, rounding can leave the value under the root slightly below 0;
    // the result must still be the number 0.
    EXPECT_FALSE(std::isnan(side)) << c.a << " " << c.angle;
    EXPECT_NEAR(side, c.side, 1e-6) << c.a << " " << c.angle;
  }
}

TEST(PolygonMeasures, AngleBetweenStaysInZeroTo180) {
  const struct {
    CFloatPoint v, a, b;
    double degrees;
  } cases[] = {
      {{0, 0}, {10, 0}, {0, 10}, 90},
      {{0, 0}, {10, 0}, {10, 10}, 45},
      {{0, 0}, {10, 0}, {-10, -10}, 135},
      {{0, 0}, {0, 0}, {5, 5}, 90},  // v on a: no direction
      // Rounding puts the cosine of these just outside [-1, 1].
      {{0, 0}, {0, 100}, {0, -60.1}, 180},
      {{0.1, 5}, {0, 0}, {0.2, 10}, 180},
      {{0, 0}, {0, -60.1}, {0, -60.1}, 0},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(CPointArray::GetAngleBetween(c.v, c.a, c.b, false), c.degrees, 1e-9) << c.b.X << "," << c.b.Y;
    // The radian flag changes only the unit of the same angle.
    EXPECT_NEAR(CPointArray::GetAngleBetween(c.v, c.a, c.b, true), c.degrees * kPi / 180, 1e-9);
  }
}

TEST(PolygonMeasures, AngleAtCorners) {
  CPointArray square = MakeSquare();
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(square.GetAngleAt(i, false), 90, 1e-12) << i;
    EXPECT_NEAR(square.GetAngleAt(i, true), kPi / 2, 1e-12) << i;
  }
  CPointArray straight = MakeOutline({{"A", 0, 0}, {"B", 0.1, 5}, {"C", 0.2, 10}, {"D", -20, 5}});
  EXPECT_NEAR(straight.GetAngleAt(1, false), 180, 1e-9);
  square.GetPoint(0)->X = kNone;
  // With A's X at kNone, the angles at A and at both of its neighbours, B and D, read 0, while C,
  // whose neighbours are calculated, keeps 90.
  EXPECT_EQ(square.GetAngleAt(1, false), 0);
  EXPECT_EQ(square.GetAngleAt(3, false), 0);
  EXPECT_EQ(square.GetAngleAt(0, false), 0);
  EXPECT_NEAR(square.GetAngleAt(2, false), 90, 1e-12);
}

TEST(PolygonMeasures, BoundsOfTheOutlineOnly) {
  CPointArray polygon = MakeOutline({{"A", -5, 3}, {"B", 20, -7}, {"", 4, 40}});
  polygon.Holes->Add(MakeHole({{"P", -100, -100}}));
  CFloatPoint lo, hi;
  // Bounds cover outline vertices including unnamed ones, so the unnamed (4,40) sets the top,
  // while the hole at -100 is ignored.
  polygon.GetBounds(lo, hi);
  EXPECT_EQ(lo.X, -5);
  EXPECT_EQ(lo.Y, -7);
  EXPECT_EQ(hi.X, 20);
  EXPECT_EQ(hi.Y, 40);
  // An empty outline reports kNone for both corners.
  CPointArray().GetBounds(lo, hi);
  EXPECT_EQ(lo.X, kNone);
  EXPECT_EQ(hi.Y, kNone);
}

TEST(PolygonTransforms, RotateTurnsOutlineHolesAndCandidates) {
  CPointArray square = MakeSquare();
  // A zero angle returns false and moves nothing.
  EXPECT_FALSE(square.Rotate(0, false));
  EXPECT_EQ(square.GetPoint(1)->X, 100);

  square.GetPoint(1)->HasAlternative = true;
  square.GetPoint(1)->X2 = 100;
  square.GetPoint(1)->Y2 = 100;
  square.GetPoint(2)->X2 = 55;  // no alternative: stays
  square.Holes->Add(MakeHole({{"P", 10, 0}}));
  // 90 degrees maps (x, y) to (y, -x): B at (100,0) goes to (0,-100) and its alternative (100,100)
  // to (100,-100); the hole point follows, but C's X2 does not.
  EXPECT_TRUE(square.Rotate(90, false));
  const CPoint* b = square.GetPoint(1);
  EXPECT_NEAR(b->X, 0, 1e-12);
  EXPECT_NEAR(b->Y, -100, 1e-12);
  EXPECT_NEAR(b->X2, 100, 1e-12);
  EXPECT_NEAR(b->Y2, -100, 1e-12);
  EXPECT_EQ(square.GetPoint(2)->X2, 55);
  EXPECT_NEAR(square.Holes->GetHole(0)->GetPoint(0)->Y, -10, 1e-12);

  // Minus pi/2 in radians turns B back to (100,0).
  EXPECT_TRUE(square.Rotate(-kPi / 2, true));
  EXPECT_NEAR(square.GetPoint(1)->X, 100, 1e-12);
  EXPECT_NEAR(square.GetPoint(1)->Y, 0, 1e-12);
}

TEST(PolygonTransforms, ShiftRoundAndStretch) {
  CPointArray polygon = MakeOutline({{"A", 10.04, 10.06}});
  polygon.GetPoint(0)->X2 = 1.23;
  polygon.Holes->Add(MakeHole({{"P", 1.26, 0}}));
  // As the expected values show, -1 rounds to tenths and 0 to whole units; X2 is rounded only once
  // HasAlternative is set.
  polygon.RoundCoords(-1);
  EXPECT_DOUBLE_EQ(polygon.GetPoint(0)->X, 10.0);
  EXPECT_DOUBLE_EQ(polygon.GetPoint(0)->Y, 10.1);
  EXPECT_EQ(polygon.GetPoint(0)->X2, 1.23);
  EXPECT_DOUBLE_EQ(polygon.Holes->GetHole(0)->GetPoint(0)->X, 1.3);
  polygon.GetPoint(0)->HasAlternative = true;
  polygon.RoundCoords(0);
  EXPECT_EQ(polygon.GetPoint(0)->X2, 1);

  CPointArray square = MakeSquare();
  square.GetPoint(2)->X2 = 50;
  square.Holes->Add(MakeHole({{"P", 100, 100}}));
  // Shift subtracts its offsets: C at (100,100) moves to (90,105), and the hole point moves too,
  // while X2 without an alternative stays.
  square.Shift(10, -5);
  EXPECT_EQ(square.GetPoint(2)->X, 90);
  EXPECT_EQ(square.GetPoint(2)->Y, 105);
  EXPECT_EQ(square.GetPoint(2)->X2, 50);
  EXPECT_EQ(square.Holes->GetHole(0)->GetPoint(0)->Y, 105);

  CPointArray film = MakeOutline({{"A", 100, 100}});
  film.GetPoint(0)->X2 = 10;  // stretched with or without an alternative
  film.Holes->Add(MakeHole({{"P", 100, 100}}));
  // Mode 0 with true scales by 1 plus the factor: 100 becomes 110 and 120, and X2 becomes 11 even
  // without an alternative.
  film.ApplyStretch(0.1, 0.2, 0, true);
  EXPECT_DOUBLE_EQ(film.GetPoint(0)->X, 110);
  EXPECT_DOUBLE_EQ(film.GetPoint(0)->Y, 120);
  EXPECT_DOUBLE_EQ(film.GetPoint(0)->X2, 11);
  EXPECT_DOUBLE_EQ(film.Holes->GetHole(0)->GetPoint(0)->Y, 120);
  // With false, mode 0 takes 110 back to 100; mode 1 with false then takes 100 to 90, and mode 2
  // with true leaves 90 unchanged.
  film.ApplyStretch(0.1, 0.2, 0, false);
  EXPECT_DOUBLE_EQ(film.GetPoint(0)->X, 100);
  film.ApplyStretch(0.1, 0.2, 1, false);
  EXPECT_DOUBLE_EQ(film.GetPoint(0)->X, 90);
  film.ApplyStretch(0.1, 0.2, 2, true);
  EXPECT_DOUBLE_EQ(film.GetPoint(0)->X, 90);
}

TEST(PolygonTransforms, SwapAndSorts) {
  CPointArray square = MakeSquare();
  // Swapping a point with itself, or with an index outside 0 to 3, fails.
  EXPECT_FALSE(square.SwapPoints(1, 1));
  EXPECT_FALSE(square.SwapPoints(0, 4));
  EXPECT_FALSE(square.SwapPoints(-1, 0));
  const CPoint* first = square.GetPoint(0);
  EXPECT_TRUE(square.SwapPoints(0, 1));
  // Contents are swapped, not objects: the pointer at index 0 stays and now holds B's name and X.
  EXPECT_EQ(square.GetPoint(0), first);
  EXPECT_EQ(first->Name, "B");
  EXPECT_EQ(first->X, 100);

  CPointArray rows = MakeOutline({{"P", 0, 1}, {"Q", 5, 1.00001}, {"R", 1, 2}, {"S", 3, 2}});
  rows.SortByYDescXAsc();
  // Y values within a small tolerance form one row, so P and Q share a row and sort by X, after
  // the higher row R, S.
  EXPECT_EQ(VertexNames(rows), (std::vector<std::string>{"R", "S", "P", "Q"}));

  CPointArray names = MakeOutline({{"C", 0, 0}, {"A1", 1, 0}, {"", 2, 0}, {"B", 3, 0}, {"A", 4, 0}});
  names.SortNames();
  // Names are sorted as plain strings within each run between unnamed entries, which keep their
  // places.
  EXPECT_EQ(VertexNames(names), (std::vector<std::string>{"A1", "C", "", "A", "B"}));
  EXPECT_EQ(names.GetPoint(0)->X, 0);  // names move, positions stay
  CPointArray order = MakeOutline({{"B", 0, 0}, {"A9", 0, 0}, {"AB", 0, 0}, {"A2", 0, 0}, {"A10", 0, 0}});
  order.SortNames();
  // Plain string order puts A10 before A2.
  EXPECT_EQ(VertexNames(order), (std::vector<std::string>{"A10", "A2", "A9", "AB", "B"}));
}

}  // namespace
