#include "cutting/clip.h"

#include <gtest/gtest.h>

#include "model/clipperpath.h"

namespace {

using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;

Path Square(double x0, double y0, double x1, double y1) {
  return {ToClipperPoint(x0, y0), ToClipperPoint(x1, y0), ToClipperPoint(x1, y1), ToClipperPoint(x0, y1)};
}

Path Reversed(Path path) {
  ClipperLib::ReversePath(path);
  return path;
}

// Outer paths counter-clockwise, holes clockwise, each from its least X then
// Y, the paths in the order of those start points: whatever the input's
// direction and first vertex.
TEST(ClipPolygons, ResultsTakeOneFixedForm) {
  const Path outer = {ToClipperPoint(10, 10), ToClipperPoint(10, 0), ToClipperPoint(0, 0), ToClipperPoint(0, 10)};
  for (const Path& hole : {Square(2, 2, 4, 4), Reversed(Square(2, 2, 4, 4))}) {
    const Paths result = cutting::ClipPolygons({outer, hole}, {Square(-1, -1, 11, 11)}, ClipperLib::ctIntersection);
    ASSERT_EQ(result.size(), 2u);
    EXPECT_EQ(result[0], Square(0, 0, 10, 10));
    EXPECT_EQ(result[1], (Path{ToClipperPoint(2, 2), ToClipperPoint(2, 4), ToClipperPoint(4, 4), ToClipperPoint(4, 2)}));
  }
}

TEST(ClipPolygons, PiecesLeftToRightAndCollinearPointsKept) {
  // A U whose arms a strip cuts into two pieces; the bottom edge carries a
  // collinear vertex at X = 5.
  const Path u = {ToClipperPoint(0, 0),  ToClipperPoint(5, 0),  ToClipperPoint(10, 0), ToClipperPoint(10, 10),
                  ToClipperPoint(7, 10), ToClipperPoint(7, 3),  ToClipperPoint(3, 3),  ToClipperPoint(3, 10),
                  ToClipperPoint(0, 10)};
  const Paths arms = cutting::ClipPolygons({u}, {Square(-1, 5, 11, 8)}, ClipperLib::ctIntersection);
  ASSERT_EQ(arms.size(), 2u);
  EXPECT_EQ(arms[0].front(), ToClipperPoint(0, 5));
  EXPECT_EQ(arms[1].front(), ToClipperPoint(7, 5));
  const Paths whole = cutting::ClipPolygons({u}, {Square(-1, -1, 11, 11)}, ClipperLib::ctIntersection);
  ASSERT_EQ(whole.size(), 1u);
  EXPECT_EQ(whole[0].size(), 9u);
}

TEST(ClipPolygons, DegenerateAndMissingInputGiveNothing) {
  EXPECT_TRUE(cutting::ClipPolygons({}, {Square(0, 0, 1, 1)}, ClipperLib::ctIntersection).empty());
  const Path line = {ToClipperPoint(0, 0), ToClipperPoint(5, 5)};
  EXPECT_TRUE(cutting::ClipPolygons({line}, {Square(0, 0, 9, 9)}, ClipperLib::ctIntersection).empty());
  EXPECT_TRUE(cutting::ClipPolygons({Square(0, 0, 1, 1)}, {Square(5, 5, 6, 6)}, ClipperLib::ctIntersection).empty());
  // Beyond what the clipper can take: nothing rather than an exception.
  const Path huge = {IntPoint(0, 0), IntPoint(0x7FFFFFFFFFFFFFFF, 0), IntPoint(0, 0x7FFFFFFFFFFFFFFF)};
  EXPECT_TRUE(cutting::ClipPolygons({huge}, {Square(0, 0, 1, 1)}, ClipperLib::ctIntersection).empty());
}

TEST(ClipPolygons, DifferenceCutsAHole) {
  const Paths result = cutting::ClipPolygons({Square(0, 0, 10, 10)}, {Square(2, 2, 4, 4)}, ClipperLib::ctDifference);
  ASSERT_EQ(result.size(), 2u);
  EXPECT_GT(ClipperLib::Area(result[0]), 0);
  EXPECT_LT(ClipperLib::Area(result[1]), 0);
}

}  // namespace
