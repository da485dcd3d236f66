#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "model/outline_shapes.h"
#include "model/pointarray.h"

namespace {

constexpr double kNear = 1e-9;

struct CircleCase {
  double x1, y1, r1, x2, y2, r2;
  int count;
  double X, Y, X2, Y2;  // only the first `count` points are checked
};

TEST(IntersectCircles, CountsAndOrderOfThePoints) {
  const CircleCase cases[] = {
      // First point on the left of the direction from the first centre to the second.
      {0, 0, 5, 8, 0, 5, 2, 4, 3, 4, -3},
      {8, 0, 5, 0, 0, 5, 2, 4, -3, 4, 3},
      {0, 0, 5, 0, 8, 5, 2, -3, 4, 3, 4},
      {10, 10, 5, 18, 10, 5, 2, 14, 13, 14, 7},
      {0, 0, 5, 0, 0, 7, 0, 0, 0, 0, 0},    // same centre
      {0, 0, 5, 0, 0, 5, 0, 0, 0, 0, 0},    // same circle
      {0, 0, 5, 20, 0, 5, 0, 0, 0, 0, 0},   // apart
      {0, 0, 10, 1, 0, 5, 0, 0, 0, 0, 0},   // one inside the other
      {0, 0, 5, 10, 0, 5, 1, 5, 0, 0, 0},   // touching from outside
      {0, 0, 10, 4, 0, 6, 1, 10, 0, 0, 0},  // touching from inside
  };
  for (const CircleCase& c : cases) {
    double X = 0, Y = 0, X2 = 0, Y2 = 0;
    ASSERT_EQ(CPointArray::IntersectCircles(c.x1, c.y1, c.r1, c.x2, c.y2, c.r2, X, Y, X2, Y2), c.count)
        << c.x1 << "," << c.y1 << "," << c.r1 << " / " << c.x2 << "," << c.y2 << "," << c.r2;
    if (c.count >= 1) {
      EXPECT_NEAR(X, c.X, kNear);
      EXPECT_NEAR(Y, c.Y, kNear);
    }
    if (c.count == 2) {
      EXPECT_NEAR(X2, c.X2, kNear);
      EXPECT_NEAR(Y2, c.Y2, kNear);
    }
  }
}

// A straight corner: the new corner lies on the line of two placed ones. At
// room sizes the circles then touch only up to rounding, and the corner must
// still get its one point.
TEST(IntersectCircles, StraightCornersOfRoomSizeTouch) {
  const struct {
    double x1, y1, x2, y2, r1, r2;
  } cases[] = {
      {0, 0, 0, 731.3, 412.7, 318.6},
      {12.5, -40.1, 1012.5, 3959.9, 1649.2, 2474.04},
      {0.1, 0.2, 0.4, 0.6, 0.2, 0.3},
      {0, 0, 5000.37, 0, 2500.1, 2500.27},
  };
  for (const auto& c : cases) {
    // Both radii sum to the distance of the centres, up to rounding.
    const double d = std::hypot(c.x2 - c.x1, c.y2 - c.y1);
    const double r2 = d - c.r1;
    double X = 0, Y = 0, X2 = 0, Y2 = 0;
    ASSERT_EQ(CPointArray::IntersectCircles(c.x1, c.y1, c.r1, c.x2, c.y2, r2, X, Y, X2, Y2), 1) << c.r1;
    const double t = c.r1 / d;
    EXPECT_NEAR(X, c.x1 + (c.x2 - c.x1) * t, 1e-6);
    EXPECT_NEAR(Y, c.y1 + (c.y2 - c.y1) * t, 1e-6);
    // Clearly apart, they still do not meet.
    EXPECT_EQ(CPointArray::IntersectCircles(c.x1, c.y1, c.r1, c.x2, c.y2, r2 * 0.999, X, Y, X2, Y2), 0);
  }
}

struct NearCase {
  double x1, y1, r1, x2, y2, r2;
  bool found;
  double X, Y;
};

TEST(IntersectCirclesNear, BridgesGapsBetweenCircles) {
  const NearCase cases[] = {
      {0, 0, 5, 20, 0, 5, true, 10, 0},
      {0, 0, 5, 100, 0, 5, true, 50, 0},
      {0, 0, 5, 10, 0, 5, true, 5, 0},          // touching: the touching point
      {0, 0, 10, 1, 0, 5, false, 0, 0},         // inside with a gap of 4
      {0, 0, 10, 1, 0, 7, true, 9, 0},          // inside with a gap of 2
      {0, 0, 300, 50, 0, 352, true, -301, 0},   // the first inside the second
      {0, 0, 5, 0, 0, 6, false, 0, 0},          // concentric: no direction
      {0, 0, 0, 0, 0, 0, false, 0, 0},
  };
  for (const NearCase& c : cases) {
    double X = 123, Y = 456;
    ASSERT_EQ(CPointArray::IntersectCirclesNear(c.x1, c.y1, c.r1, c.x2, c.y2, c.r2, X, Y), c.found)
        << c.r1 << " / " << c.x2 << "," << c.r2;
    if (c.found) {
      EXPECT_NEAR(X, c.X, kNear);
      EXPECT_NEAR(Y, c.Y, kNear);
      EXPECT_TRUE(std::isfinite(X) && std::isfinite(Y));
    }
  }
}

// Whatever the gap, the point lies on the line through the centres where
// both radii miss by half of it.
TEST(NearestToCircles, MeetsCirclesThatMissHalfwayAcrossAnyGap) {
  const NearCase cases[] = {
      {0, 0, 5, 20, 0, 5, true, 10, 0},         // apart
      {0, 0, 10, 1, 0, 5, true, 8, 0},          // inside with a gap of 4
      {0, 0, 127.7, 81.6, 0, 27.9, true, 118.6, 0},  // inside by 18.2, a length typed 20 cm short
      {0, 0, 300, 50, 0, 400, true, -325, 0},   // the first inside the second by 50
      {0, 0, 5, 0, 0, 6, false, 0, 0},          // concentric: no direction
  };
  for (const NearCase& c : cases) {
    double X = 123, Y = 456;
    ASSERT_EQ(CPointArray::NearestToCircles(c.x1, c.y1, c.r1, c.x2, c.y2, c.r2, X, Y), c.found)
        << c.r1 << " / " << c.x2 << "," << c.r2;
    if (!c.found) continue;
    EXPECT_NEAR(X, c.X, kNear);
    EXPECT_NEAR(Y, c.Y, kNear);
    const double miss1 = std::hypot(X - c.x1, Y - c.y1) - c.r1;
    const double miss2 = std::hypot(X - c.x2, Y - c.y2) - c.r2;
    EXPECT_NEAR(std::fabs(miss1), std::fabs(miss2), kNear);
  }
}

struct SegmentCase {
  double lx1, ly1, lx2, ly2;
  bool bounded, skipEnds;
  bool found;
  double X, Y;
};

TEST(IntersectSegmentWithLine, BoxesBoundsAndEnds) {
  const CPoint p1("A", 0, 0);
  const CPoint p2("B", 100, 0);
  const SegmentCase cases[] = {
      {50, -10, 50, 10, false, false, true, 50, 0},
      {150, -10, 150, 10, false, false, false, 0, 0},
      {50, 10, 50, 20, true, false, false, 0, 0},
      {50, 10, 50, 20, false, false, true, 50, 0},
      {0, -10, 0, 10, true, true, false, 0, 0},     // at the segment's end
      {0, -10, 0, 10, false, false, true, 0, 0},
      {50, 0, 50, 10, true, true, false, 0, 0},     // at the line's end
      {0, 5, 100, 5, false, false, false, 0, 0},    // parallel
      {0, 0, 100, 0, false, false, false, 0, 0},    // on it
      {33.333333, -1, 33.333333, 1, false, false, true, 33.3333, 0},
  };
  for (const SegmentCase& c : cases) {
    std::optional<CFloatPoint> meet = CPointArray::IntersectSegmentWithLine(
        p1, p2, CFloatPoint(c.lx1, c.ly1), CFloatPoint(c.lx2, c.ly2), c.bounded, c.skipEnds);
    ASSERT_EQ(meet.has_value(), c.found) << c.lx1 << "," << c.ly1 << " " << c.lx2 << "," << c.ly2;
    if (meet) {
      EXPECT_DOUBLE_EQ(meet->X, c.X);
      EXPECT_DOUBLE_EQ(meet->Y, c.Y);
      EXPECT_EQ(meet->Name, "");
    }
  }
  // A segment without length meets nothing.
  EXPECT_FALSE(CPointArray::IntersectSegmentWithLine(p1, p1, CFloatPoint(0, -1), CFloatPoint(0, 1), false, false));
}

TEST(IntersectLine, NamesPointsAfterTheirSides) {
  CPointArray square = MakeSquare();
  CFloatPointArray cut = square.IntersectLine(CFloatPoint(50, -10), CFloatPoint(50, 110), false, false, false);
  ASSERT_EQ(cut.Count(), 2);
  EXPECT_EQ(cut.GetPoint(0)->Name, "AB");
  EXPECT_DOUBLE_EQ(cut.GetPoint(0)->X, 50);
  EXPECT_DOUBLE_EQ(cut.GetPoint(0)->Y, 0);
  EXPECT_EQ(cut.GetPoint(1)->Name, "CD");
  EXPECT_DOUBLE_EQ(cut.GetPoint(1)->Y, 100);
}

TEST(IntersectLine, CornersOnceAndHolesToo) {
  CPointArray square = MakeSquare();
  square.Holes->Add(MakeHole({{"P", 40, 40}, {"Q", 60, 40}, {"R", 60, 60}, {"S", 40, 60}}));
  // The diagonal passes two corners, each the end of two sides: one point each.
  CFloatPointArray diagonal = square.IntersectLine(CFloatPoint(-10, -10), CFloatPoint(110, 110), false, false, false);
  ASSERT_EQ(diagonal.Count(), 4);
  EXPECT_EQ(diagonal.GetPoint(0)->Name, "AB");
  EXPECT_EQ(diagonal.GetPoint(2)->Name, "PQ");

  // Along its own side AB the line is skipped, and so are B's ends on BC.
  CFloatPointArray own = square.IntersectLine(CFloatPoint(0, 0), CFloatPoint(100, 0), false, false, true);
  EXPECT_EQ(own.Count(), 0);

  square.GetPoint(3)->Name.clear();  // D not calculated: sides CD and DA are out
  CFloatPointArray across = square.IntersectLine(CFloatPoint(-10, 50), CFloatPoint(110, 50), false, false, false);
  ASSERT_EQ(across.Count(), 3);
  EXPECT_EQ(across.GetPoint(0)->Name, "BC");
}

TEST(IntersectLines, ParallelOrCrossing) {
  EXPECT_FALSE(CPointArray::IntersectLines(CFloatPoint(0, 0), CFloatPoint(1, 1), CFloatPoint(0, 1), CFloatPoint(1, 2)));
  std::optional<CFloatPoint> meet =
      CPointArray::IntersectLines(CFloatPoint(0, 0), CFloatPoint(1, 1), CFloatPoint(0, 2), CFloatPoint(2, 0));
  ASSERT_TRUE(meet);
  EXPECT_DOUBLE_EQ(meet->X, 1);
  EXPECT_DOUBLE_EQ(meet->Y, 1);
  // No box test: far outside both pairs of points.
  meet = CPointArray::IntersectLines(CFloatPoint(0, 0), CFloatPoint(1, 0), CFloatPoint(300, 5), CFloatPoint(300, 6));
  ASSERT_TRUE(meet);
  EXPECT_DOUBLE_EQ(meet->X, 300);
}

TEST(SelectInYRange, BoundsIncludedHolesNot) {
  CPointArray square = MakeSquare();
  square.Holes->Add(MakeHole({{"P", 40, 40}, {"Q", 60, 40}, {"R", 60, 60}}));
  CFloatPointArray all = square.SelectInYRange(0, 100);
  ASSERT_EQ(all.Count(), 4);
  EXPECT_EQ(all.GetPoint(3)->Name, "D");
  EXPECT_EQ(square.SelectInYRange(0.5, 99.5).Count(), 0);
  EXPECT_EQ(square.SelectInYRange(-1, 50).Count(), 2);
}

}  // namespace
