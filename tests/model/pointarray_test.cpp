/*
 * Checks CPointArray and the types around it on small fixed outlines. The tests cover how vertices
 * get their labels, when adding or inserting refuses a vertex that lands on another, and how
 * RenameFrom relabels the outline and then its holes. Copies must have deep, independent vertices
 * and holes, and a polygon whose Holes was freed must act as one without holes. Lookups,
 * SelectByXY views, the conversions to contours and integer paths, CPoint and COptionPointArray
 * follow.
 */
#include "model/pointarray.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/outline_shapes.h"

namespace {

using Strings = std::vector<std::string>;

// Labels run A to Z and then start again with a numeric suffix, so index 26 is A1. The second
// argument is the index of the first label, so CPointArray(2, 26) starts at A1.
TEST(CPointArrayNames, CountConstructorNamesFromTheOffset) {
  CPointArray many(28, 0);
  ASSERT_EQ(many.Count(), 28);
  EXPECT_EQ(many.GetPoint(0)->Name, "A");
  EXPECT_EQ(many.GetPoint(25)->Name, "Z");
  EXPECT_EQ(many.GetPoint(26)->Name, "A1");
  EXPECT_EQ(many.GetPoint(27)->Name, "B1");
  for (const CPoint* v : many) EXPECT_TRUE(v->IsNotCalculated());

  EXPECT_EQ(VertexNames(CPointArray(2, 26)), (Strings{"A1", "B1"}));
}

// The offset is the index after the last label: Z is index 25, so its offset is 26, and A1 gives
// 27. Lowercase, a zero suffix, two letters or a leading zero leave it at 0.
TEST(CPointArrayNames, LastNameSetsTheOffsetOnlyForExactLabels) {
  const struct {
    const char* lastName;
    int offset;
  } cases[] = {{"", 0}, {"A", 1}, {"Z", 26}, {"A1", 27}, {"a", 0}, {"A0", 0}, {"AA", 0}, {"B01", 0}};
  for (const auto& c : cases) EXPECT_EQ(CPointArray(std::string(c.lastName)).NameOffset, c.offset) << c.lastName;

  // Offset 3 from C makes the first automatically named vertex D.
  CPointArray after("C");
  after.AddXY(1, 1, false);
  EXPECT_EQ(after.GetPoint(0)->Name, "D");
}

// After Z the letter returns to A with the suffix one higher, so Z9 gives A10; any string that is
// not an exact label restarts at A.
TEST(CPointArrayNames, NextNameAndNameByIndex) {
  const struct {
    const char* name;
    const char* next;
  } cases[] = {{"", "A"}, {"A", "B"}, {"Z", "A1"}, {"Z1", "A2"}, {"Z9", "A10"}, {"b", "A"}, {"A0", "A"}, {"?", "A"}};
  for (const auto& c : cases) EXPECT_EQ(CPointArray::NextPointName(c.name), c.next) << c.name;

  EXPECT_EQ(CPointArray::PointNameByIndex(0), "A");
  EXPECT_EQ(CPointArray::PointNameByIndex(25), "Z");
  EXPECT_EQ(CPointArray::PointNameByIndex(26), "A1");
  // The last label of the 32-bit range has no successor; it must not wrap.
  EXPECT_EQ(CPointArray::NextPointName("W82595524"), "");
}

// Coordinates are rounded to four decimals: 10.00004 becomes 10.0 and 20.00006 becomes 20.0001.
// The third argument goes to Tag; the label comes from the naming sequence.
TEST(CPointArrayAdding, AutoNameRoundsToTenThousandths) {
  CPointArray polygon;
  ASSERT_EQ(polygon.AddPointAutoName(CFloatPoint(10.00004, 20.00006), false, "P7"), 0);
  const CPoint* v = polygon.GetPoint(0);
  EXPECT_DOUBLE_EQ(v->X, 10.0);
  EXPECT_DOUBLE_EQ(v->Y, 20.0001);
  EXPECT_EQ(v->Name, "A");
  EXPECT_EQ(v->Tag, "P7");
}

// A true third argument makes the vertex unnamed. UnnamedCount counts only accepted ones, and the
// unnamed vertex takes no label, so the next named one is B.
TEST(CPointArrayAdding, UnnamedVerticesUseUpNoLabels) {
  CPointArray polygon;
  polygon.AddXY(0, 0, false);             // A
  polygon.AddXY(50, 0, true);             // unnamed
  EXPECT_EQ(polygon.AddXY(0.04, 0, true), -1);  // on A at 0.1: refused
  EXPECT_EQ(polygon.UnnamedCount, 1);
  polygon.AddXY(100, 0, false);
  EXPECT_EQ(VertexNames(polygon), (Strings{"A", "", "B"}));
}

// With unique set, Add returns -1 for a vertex 0.04 from a named one. An unnamed vertex at that
// spot does not block it, but the vertex then added beside it blocks C.
TEST(CPointArrayAdding, UniqueRefusesOnlyAtCalculatedVertices) {
  CPointArray polygon = MakeOutline({{"A", 100, 50}});
  EXPECT_EQ(polygon.Add(std::make_unique<CPoint>("B", 100.04, 50), true), -1);
  EXPECT_EQ(polygon.Count(), 1);

  CPointArray unnamedThere = MakeOutline({{"", 100, 50}});
  EXPECT_EQ(unnamedThere.Add(std::make_unique<CPoint>("B", 100.04, 50), true), 1);
  // An unnamed vertex first must not let a second corner onto a named one.
  EXPECT_EQ(unnamedThere.Add(std::make_unique<CPoint>("C", 100, 50), true), -1);
}

// InsertPointAt(2, ...) puts the vertex after index 2, returns 3 and copies the label C.
// RenameFrom(-1) then clears the duplicate and returns the last label, D.
TEST(CPointArrayAdding, InsertPointAtNamesAfterItsPredecessor) {
  CPointArray polygon = MakeOutline({{"A", 0, 0}, {"B", 10, 0}, {"C", 10, 10}});
  EXPECT_EQ(polygon.InsertPointAt(2, 20, 5), 3);
  EXPECT_EQ(VertexNames(polygon), (Strings{"A", "B", "C", "C"}));
  EXPECT_EQ(polygon.RenameFrom(-1), "D");
  EXPECT_EQ(VertexNames(polygon), (Strings{"A", "B", "C", "D"}));

  // A vertex 0.04 from B is refused and the count stays 4, while one at (-5, 0) goes in after A at
  // index 1.
  EXPECT_EQ(polygon.InsertPointAt(0, 10.04, 0), 0);  // B is there at 0.1
  EXPECT_EQ(polygon.Count(), 4);
  EXPECT_EQ(polygon.InsertPointAt(0, -5, 0), 1);
  EXPECT_EQ(polygon.GetPoint(0)->Name, "A");
}

// RenameFrom(1) keeps B and gives the following labels to the rest of the outline, then to the
// holes: X to C, Y to D, P to E, Q to F, returning F. A single vertex has nothing after it, so K
// comes back.
TEST(CPointArrayAdding, RenameFromContinuesIntoTheHoles) {
  CPointArray polygon = MakeOutline({{"A", 0, 0}, {"B", 10, 0}, {"X", 10, 10}, {"Y", 0, 10}});
  polygon.Holes->Add(MakeHole({{"P", 2, 2}, {"Q", 3, 3}}));
  EXPECT_EQ(polygon.RenameFrom(1), "F");
  EXPECT_EQ(VertexNames(polygon), (Strings{"A", "B", "C", "D"}));
  EXPECT_EQ(VertexNames(*polygon.Holes->GetHole(0)), (Strings{"E", "F"}));

  CPointArray single = MakeOutline({{"K", 0, 0}});
  EXPECT_EQ(single.RenameFrom(0), "K");
}

// A copy gets new vertex and hole objects that keep Name, Tag and X2. NameOffset, UnnamedCount and
// Complete start afresh, and edits to the copy leave the source's X at 1 and its hole Y at 4.
TEST(CPointArrayCopy, CopiesValuesOneHoleLevelDeepWithoutNamingState) {
  CPointArray source("E");
  source.AddPoint("A", 1, 2);
  source.GetPoint(0)->Tag = "t";
  source.GetPoint(0)->HasAlternative = true;
  source.GetPoint(0)->X2 = 7;
  source.UnnamedCount = 2;
  source.Complete = true;
  source.Holes->Add(MakeHole({{"P", 3, 4}}));

  CPointArray copy(source);
  EXPECT_EQ(copy.NameOffset, 0);
  EXPECT_EQ(copy.UnnamedCount, 0);
  EXPECT_FALSE(copy.Complete);
  ASSERT_EQ(copy.Count(), 1);
  EXPECT_NE(copy.GetPoint(0), source.GetPoint(0));
  EXPECT_EQ(copy.GetPoint(0)->Tag, "t");
  EXPECT_EQ(copy.GetPoint(0)->X2, 7);
  ASSERT_EQ(copy.Holes->Count(), 1);
  EXPECT_NE(copy.Holes->GetHole(0)->GetPoint(0), source.Holes->GetHole(0)->GetPoint(0));
  EXPECT_EQ(copy.Holes->GetHole(0)->GetPoint(0)->Name, "P");

  copy.GetPoint(0)->X = 99;
  copy.Holes->GetHole(0)->GetPoint(0)->Y = 99;
  EXPECT_EQ(source.GetPoint(0)->X, 1);
  EXPECT_EQ(source.Holes->GetHole(0)->GetPoint(0)->Y, 4);
}

// Once FreeHoles nulls Holes, perimeter, renaming, rotation and contour conversion act as if there
// were no holes, and a copy gets its own empty list.
TEST(CPointArrayCopy, WithoutHolesListEverythingTakesItAsEmpty) {
  CPointArray polygon = MakeSquare();
  polygon.Holes->Add(MakeHole({{"P", 1, 1}, {"Q", 2, 1}, {"R", 2, 2}}));
  polygon.FreeHoles();
  EXPECT_EQ(polygon.Holes, nullptr);
  EXPECT_EQ(polygon.GetHolesPerimeter(), 0);
  EXPECT_EQ(polygon.RenameFrom(-1), "D");
  EXPECT_TRUE(polygon.Rotate(90, false));
  EXPECT_EQ(polygon.ToContours().Count(), 1);
  CPointArray copy(polygon);
  ASSERT_NE(copy.Holes, nullptr);
  EXPECT_EQ(copy.Holes->Count(), 0);
  polygon.FreeAll();
  EXPECT_EQ(polygon.Count(), 0);
}

// FindByName is case-sensitive. FindByCoords takes C at 0.04 off on each axis but not 0.06. A
// stranger has index -1, so its next is vertex 0 and its previous wraps to the last.
TEST(CPointArrayLookups, ByNameCoordsAndNeighbours) {
  CPointArray square = MakeSquare();
  EXPECT_EQ(square.FindByName("C"), square.GetPoint(2));
  EXPECT_EQ(square.FindByName("c"), nullptr);
  EXPECT_EQ(square.IndexOfName("D"), 3);
  EXPECT_EQ(square.IndexOfName("E"), -1);
  EXPECT_EQ(square.FindByCoords(100.04, 99.96), square.GetPoint(2));
  EXPECT_EQ(square.FindByCoords(100.06, 100), nullptr);

  EXPECT_EQ(square.NextByIndex(3), square.GetPoint(0));
  EXPECT_EQ(square.PrevByIndex(0), square.GetPoint(3));
  CPoint stranger("Z", 0, 0);
  EXPECT_EQ(square.IndexOf(&stranger), -1);
  EXPECT_EQ(square.NextOf(&stranger), square.GetPoint(0));
  EXPECT_EQ(square.PrevOf(&stranger), square.GetPoint(3));
  EXPECT_EQ(square.NextOf(square.GetPoint(1)), square.GetPoint(2));
}

// The view holds pointers into the array in outline order; the call at X 100.004 gives B and C.
// Dropping the views leaves all four vertices.
TEST(CPointArrayLookups, SelectByXYIsAViewOverTheVertices) {
  CPointArray square = MakeSquare();
  {
    CObectView<CPoint> column = square.SelectByXY(100.004, 0, false, true);
    ASSERT_EQ(column.Count(), 2);
    EXPECT_EQ(column.Get(0), square.GetPoint(1));
    EXPECT_EQ(column.Get(1), square.GetPoint(2));
    EXPECT_EQ(square.SelectByXY(0, 100, false, false).Count(), 1);
    EXPECT_EQ(square.SelectByXY(0, 0, true, true).Count(), 0);
  }
  // The views are gone; the vertices must still be there and intact.
  ASSERT_EQ(square.Count(), 4);
  EXPECT_EQ(square.GetPoint(1)->Name, "B");
}

// D lies 0.004 from A, so it is dropped as a repeat and the outline keeps three points ending at
// C. The hole becomes a contour of its own after the outline.
TEST(CPointArrayConversions, ToContoursDropsRepeatsAndSplitsHoles) {
  CPointArray polygon = MakeOutline({{"A", 0, 0}, {"B", 10, 0}, {"C", 10, 10}, {"D", 0.004, 0}});
  polygon.Holes->Add(MakeHole({{"P", 2, 2}, {"Q", 3, 2}, {"R", 3, 3}}));
  CFloatPointArrayArray contours = polygon.ToContours();
  ASSERT_EQ(contours.Count(), 2);
  ASSERT_EQ(contours.GetContour(0)->Count(), 3);
  EXPECT_EQ(contours.GetContour(0)->GetPoint(2)->Name, "C");
  EXPECT_EQ(contours.GetContour(1)->GetPoint(1)->Name, "Q");
  for (const CFloatPointArray* c : contours)
    for (const CFloatPoint* p : *c) EXPECT_FALSE(p->HoleStart);
}

// Coordinates are scaled by 1000 and rounded: 100.0004 gives 100000, -0.0006 gives -0.6 and so -1,
// and 250.5 gives 250500. The outline path comes first, then one path for each hole.
TEST(CPointArrayConversions, ToGpcPolygonScalesToIntegers) {
  CPointArray polygon = MakeOutline({{"A", 0, 0}, {"B", 100.0004, 0}, {"C", -0.0006, 250.5}});
  polygon.Holes->Add(MakeHole({{"P", 10, 10}, {"Q", 20, 10}, {"R", 20, 20}}));
  const ClipperLib::Paths paths = polygon.ToGpcPolygon();
  ASSERT_EQ(paths.size(), 2u);
  ASSERT_EQ(paths[0].size(), 3u);
  EXPECT_EQ(paths[0][1], ClipperLib::IntPoint(100000, 0));
  EXPECT_EQ(paths[0][2], ClipperLib::IntPoint(-1, 250500));
  EXPECT_EQ(paths[1][2], ClipperLib::IntPoint(20000, 20000));
}

// Both points are kept with their names though they share (1, 2). SetPointByName overwrites name
// and Tag; SetCoordsAt moves vertex 0 and keeps its label K.
TEST(CPointArrayConversions, AddFromFloatPointsAndSetters) {
  CFloatPointArray points;
  points.AddXY(1, 2, "K", false);
  points.AddXY(1, 2, "L", false);
  CPointArray polygon;
  polygon.AddFromFloatPoints(points);
  EXPECT_EQ(VertexNames(polygon), (Strings{"K", "L"}));

  CPoint replacement("M", 5, 6);
  replacement.Tag = "x";
  polygon.SetPointByName("L", replacement);
  EXPECT_EQ(polygon.GetPoint(1)->Name, "M");
  EXPECT_EQ(polygon.GetPoint(1)->Tag, "x");
  polygon.SetPointByName("nobody", CPoint("N", 0, 0));
  polygon.SetCoordsAt(0, 8, 9);
  EXPECT_EQ(polygon.GetPoint(0)->X, 8);
  EXPECT_EQ(polygon.GetPoint(0)->Name, "K");
}

// Without HasAlternative nothing happens. With it, each call exchanges X, Y with X2, Y2 and flips
// Swapped, so two calls restore the start.
TEST(CPoint, SwapCandidatesOnlyWithAnAlternative) {
  CPoint v("A", 1, 2);
  v.X2 = 3;
  v.Y2 = 4;
  v.SwapCandidates();
  EXPECT_EQ(v.X, 1);
  EXPECT_FALSE(v.Swapped);
  v.HasAlternative = true;
  v.SwapCandidates();
  EXPECT_EQ(v.X, 3);
  EXPECT_EQ(v.Y2, 2);
  EXPECT_TRUE(v.Swapped);
  v.SwapCandidates();
  EXPECT_EQ(v.X, 1);
  EXPECT_FALSE(v.Swapped);
}

TEST(CPoint, NotCalculatedWithoutNameOrPosition) {
  EXPECT_TRUE(CPoint("A").IsNotCalculated());
  EXPECT_TRUE(CPoint("", 1, 1).IsNotCalculated());
  EXPECT_TRUE(CPoint("A", 1, 10000000).IsNotCalculated());
  EXPECT_FALSE(CPoint("A", 1, 1).IsNotCalculated());
}

// With no holes the out values stay untouched. A hit sets them to 1 and 3; a miss sets vertex to
// -1 and leaves hole at 1. The area is 50 for the triangle plus 100 for the square.
TEST(COptionPointArray, FindsAcrossHoles) {
  COptionPointArray holes;
  int hole = -5;
  int vertex = -5;
  EXPECT_EQ(holes.FindPointIndexByName("P", hole, vertex), nullptr);
  EXPECT_EQ(hole, -5);
  EXPECT_EQ(vertex, -5);

  holes.Add(MakeHole({{"P", 0, 0}, {"Q", 10, 0}, {"R", 10, 10}}));
  holes.Add(MakeHole({{"S", 20, 20}, {"T", 30, 20}, {"U", 30, 30}, {"V", 20, 30}}));
  EXPECT_EQ(holes.FindPointIndexByName("V", hole, vertex), holes.GetHole(1)->GetPoint(3));
  EXPECT_EQ(hole, 1);
  EXPECT_EQ(vertex, 3);

  EXPECT_EQ(holes.FindPointIndexByName("W", hole, vertex), nullptr);
  EXPECT_EQ(hole, 1);
  EXPECT_EQ(vertex, -1);

  EXPECT_EQ(holes.FindPointByName("T"), holes.GetHole(1)->GetPoint(1));
  EXPECT_EQ(holes.FindPointByCoords(10.04, 9.96), holes.GetHole(0)->GetPoint(2));
  EXPECT_EQ(holes.FindPointByCoords(5, 5), nullptr);
  EXPECT_DOUBLE_EQ(holes.GetArea(), 50 + 100);
}

}  // namespace
