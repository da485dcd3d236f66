/*
 * Checks the floating-point point, its contour (an outer outline that hole runs may follow, each
 * opened by a point flagged HoleStart) and the list of contours, using hand-worked cases and two
 * independent references. Small builders make contours from brace lists, and readers turn a
 * contour back into coordinates or names so a whole result can be compared in one expectation. The
 * two sorts are checked against a plain exchange sort that restarts after each swap. The
 * hole-aware area is checked against a separate shoelace sum over random star-shaped polygons.
 * Random inputs come from fixed seeds, so every failure repeats.
 */
#include "model/floatpoint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/numbers.h"

namespace {

// The value GetBounds writes into both corners when there is no point to measure, as the bounds
// tests below expect.
constexpr double kNone = 10000000.0;
constexpr double kPi = 3.141592653589793;

// The returned point opens a hole run after the outer outline, as in SquareWithTwoHoles.
CFloatPoint HoleStart(double x, double y) {
  CFloatPoint p(x, y);
  p.HoleStart = true;
  return p;
}

std::unique_ptr<CFloatPointArray> MakeContour(std::initializer_list<CFloatPoint> points) {
  auto c = std::make_unique<CFloatPointArray>();
  // Passing false adds every point even where one already sits at the same place, so test shapes
  // may repeat coordinates.
  for (const CFloatPoint& p : points) c->AddCopy(p, false);
  return c;
}

using Coords = std::vector<std::pair<double, double>>;

Coords CoordsOf(const CFloatPointArray& c) {
  Coords out;
  // Iterating a contour yields pointers to its points.
  for (const CFloatPoint* p : c) out.emplace_back(p->X, p->Y);
  return out;
}

std::vector<std::string> NamesOf(const CFloatPointArray& c) {
  std::vector<std::string> out;
  for (const CFloatPoint* p : c) out.push_back(p->Name);
  return out;
}

void ExpectNearCoords(const CFloatPointArray& c, const Coords& expected) {
  // Asserted first so the loop never indexes past either side when the counts differ; the 1e-9
  // tolerance absorbs rounding left by rotations.
  ASSERT_EQ(c.Count(), static_cast<int>(expected.size()));
  for (int i = 0; i < c.Count(); ++i) {
    EXPECT_NEAR(c.GetPoint(i)->X, expected[static_cast<std::size_t>(i)].first, 1e-9) << "point " << i;
    EXPECT_NEAR(c.GetPoint(i)->Y, expected[static_cast<std::size_t>(i)].second, 1e-9) << "point " << i;
  }
}

// The square (0,0)-(100,100) with the holes (10,10)-(20,20) and (50,50)-(70,70).
std::unique_ptr<CFloatPointArray> SquareWithTwoHoles() {
  // The first hole runs counterclockwise like the outline and the second runs clockwise. With
  // holes the area is 10000 − 100 − 400 = 9500 whatever a hole's direction. Walked as one closed
  // run of all twelve points, the signed edge products sum to 17000, giving 8500.
  return MakeContour({{0, 0}, {100, 0}, {100, 100}, {0, 100},
                      HoleStart(10, 10), {20, 10}, {20, 20}, {10, 20},
                      HoleStart(50, 50), {50, 70}, {70, 70}, {70, 50}});
}

// ---- CFloatPoint ----

struct RotateCase {
  double x, y, angle;
  bool radians;
  double ex, ey;
};

TEST(FloatPoint, RotatesClockwiseAboutTheOrigin) {
  // Positive angles turn clockwise: (10,0) by 90 degrees lands on (0,−10) and by −90 on (0,10).
  // The fourth case gives the same turn in radians, and 360 or 0 leaves (3,4) in place.
  const RotateCase cases[] = {
      {10, 0, 90, false, 0, -10},     {10, 0, -90, false, 0, 10},  {0, 10, 90, false, 10, 0},
      {10, 0, kPi / 2, true, 0, -10}, {10, 0, 180, false, -10, 0}, {3, 4, 360, false, 3, 4},
      {3, 4, 0, false, 3, 4},
  };
  for (const auto& c : cases) {
    CFloatPoint p(c.x, c.y, "A");
    p.Rotate(c.angle, c.radians);
    EXPECT_NEAR(p.X, c.ex, 1e-12) << c.x << ',' << c.y << " by " << c.angle;
    EXPECT_NEAR(p.Y, c.ey, 1e-12) << c.x << ',' << c.y << " by " << c.angle;
    // Rotation moves only the coordinates; the name stays.
    EXPECT_EQ(p.Name, "A");
  }
}

TEST(FloatPoint, ShiftSubtractsAndChains) {
  CFloatPoint p(10, 20);
  // Shift subtracts and returns the point itself, so (10,20) less (3,5) is (7,15), and that less
  // (1,−1) is (6,16).
  p.Shift(3, 5).Shift(1, -1);
  EXPECT_EQ(p.X, 6);
  EXPECT_EQ(p.Y, 16);
}

TEST(FloatPoint, ToFloatPointTakesOnlyTheCoordinates) {
  struct Vertex {
    double X, Y, X2, Y2;
    std::string Name;
  };
  // Any type with X and Y members will do. X2, Y2 and Name are not read, and the result has an
  // empty name and no hole flag.
  const CFloatPoint p = ToFloatPoint(Vertex{1.5, -2, 9, 9, "C"});
  EXPECT_EQ(p.X, 1.5);
  EXPECT_EQ(p.Y, -2);
  EXPECT_EQ(p.Name, "");
  EXPECT_FALSE(p.HoleStart);
}

// ---- adding and look-ups ----

struct UniqueCase {
  double x, y;
  bool unique;
  bool added;
};

TEST(ContourAdd, AddXYUniqueComparesAtHundredths) {
  // A point 0.004 off the existing (10,5) counts as the same place and is dropped when unique is
  // true, while one 0.006 off is added. With unique false even an exact copy is added.
  const UniqueCase cases[] = {
      {10.004, 5, true, false}, {10.006, 5, true, true}, {10, 4.996, true, false},
      {10, 5.006, true, true},  {10, 5, false, true},    {-10, 5, true, true},
  };
  for (const auto& c : cases) {
    CFloatPointArray contour;
    contour.AddXY(10.0, 5.0, "A", false);
    contour.AddXY(c.x, c.y, "B", c.unique);
    EXPECT_EQ(contour.Count(), c.added ? 2 : 1) << c.x << ',' << c.y << " unique " << c.unique;
  }
}

TEST(ContourAdd, AddCopyKeepsEveryFieldAndAddNamedUniqueRenames) {
  CFloatPointArray contour;
  const CFloatPoint hole = [] {
    CFloatPoint p = HoleStart(1, 2);
    p.Name = "H";
    return p;
  }();
  // With true the copy is refused when a point already sits at that place; the kept copy has its
  // source's hole flag and name.
  contour.AddCopy(hole, true);
  contour.AddCopy(hole, true);  // place taken
  ASSERT_EQ(contour.Count(), 1);
  EXPECT_TRUE(contour.GetPoint(0)->HoleStart);
  EXPECT_EQ(contour.GetPoint(0)->Name, "H");

  // (1.001,2) falls on the existing point and is skipped. The next point is added under the given
  // name but, as checked below, without its source's hole flag.
  contour.AddNamedUnique(CFloatPoint(1.001, 2), "X");  // place taken
  CFloatPoint other = HoleStart(3, 4);
  contour.AddNamedUnique(other, "N");
  ASSERT_EQ(contour.Count(), 2);
  EXPECT_EQ(contour.GetPoint(1)->Name, "N");
  EXPECT_FALSE(contour.GetPoint(1)->HoleStart);
}

TEST(ContourAdd, AddMissingSkipsPlacesTakenHereOrEarlierInTheOther) {
  auto here = MakeContour({{0, 0, "A"}, {10, 0, "B"}});
  auto other = MakeContour({{10.001, 0, "X"}, {5, 5, "C"}, {5.002, 5, "D"}, {0, 10, "E"}});
  // X lands on B and D lands on C, so only C and E are added, in the other contour's order.
  here->AddMissing(*other);
  EXPECT_EQ(NamesOf(*here), (std::vector<std::string>{"A", "B", "C", "E"}));

  // Adding a contour to itself finds every place taken and adds nothing.
  here->AddMissing(*here);
  EXPECT_EQ(here->Count(), 4);
}

TEST(ContourAdd, InsertAtZeroAppendsACopyAndLaterIndicesTakeTheObject) {
  auto contour = MakeContour({{0, 0, "A"}, {10, 0, "B"}});

  // Index 0 appends a copy at the end and returns its index, 2.
  EXPECT_EQ(contour->InsertAt(0, std::make_unique<CFloatPoint>(5, 5, "C")), 2);
  EXPECT_EQ(contour->GetPoint(2)->Name, "C");

  // A negative index also appends, but (0,0) is taken by A, so the count stays 3 while 2 is still
  // returned.
  EXPECT_EQ(contour->InsertAt(-1, std::make_unique<CFloatPoint>(0, 0, "dup")), 2);
  EXPECT_EQ(contour->Count(), 3);

  // An index above 0 puts the given object itself at that place, with no duplicate check, as the
  // pointer comparison shows.
  auto object = std::make_unique<CFloatPoint>(0, 0, "D");  // no duplicate test here
  CFloatPoint* raw = object.get();
  EXPECT_EQ(contour->InsertAt(1, std::move(object)), 1);
  EXPECT_EQ(contour->GetPoint(1), raw);
  EXPECT_EQ(NamesOf(*contour), (std::vector<std::string>{"A", "D", "B", "C"}));
}

TEST(ContourLookup, FindByCoordsGivesTheFirstMatchOrNull) {
  auto contour = MakeContour({{1, 1, "A"}, {2.004, 3, "B"}, {2, 3, "C"}});
  // B at 2.004 and C at exactly (2,3) both match the query at 3.001, and B comes first; at 3.01
  // nothing matches.
  ASSERT_NE(contour->FindByCoords(2, 3.001), nullptr);
  EXPECT_EQ(contour->FindByCoords(2, 3.001)->Name, "B");
  EXPECT_EQ(contour->FindByCoords(2, 3.01), nullptr);
  EXPECT_EQ(CFloatPointArray().FindByCoords(0, 0), nullptr);
}

TEST(ContourLookup, NeighboursWrapAround) {
  auto contour = MakeContour({{0, 0, "A"}, {1, 0, "B"}, {1, 1, "C"}});
  EXPECT_EQ(contour->NextByIndex(0)->Name, "B");
  EXPECT_EQ(contour->NextByIndex(2)->Name, "A");
  EXPECT_EQ(contour->PrevByIndex(0)->Name, "C");
  EXPECT_EQ(contour->PrevByIndex(2)->Name, "B");

  // A single point is its own next and previous neighbour.
  auto single = MakeContour({{0, 0, "S"}});
  EXPECT_EQ(single->NextByIndex(0)->Name, "S");
  EXPECT_EQ(single->PrevByIndex(0)->Name, "S");
}

TEST(ContourEdit, SwapExchangesValuesAndIgnoresBadIndices) {
  auto contour = MakeContour({{0, 0, "A"}, HoleStart(1, 1)});
  CFloatPoint* first = contour->GetPoint(0);
  // The field values trade places while the objects stay at their indices, so the pointer at 0 now
  // carries the hole flag and an X of 1.
  contour->Swap(0, 1);
  EXPECT_EQ(contour->GetPoint(0), first);
  EXPECT_TRUE(first->HoleStart);
  EXPECT_EQ(first->X, 1);
  EXPECT_EQ(contour->GetPoint(1)->Name, "A");

  // Equal, out-of-range and negative indices change nothing, so the hole point stays at index 0
  // throughout.
  for (auto [i, j] : {std::pair{0, 0}, {0, 2}, {-1, 1}, {5, 0}}) {
    contour->Swap(i, j);
    EXPECT_TRUE(contour->GetPoint(0)->HoleStart) << i << ',' << j;
  }
}

TEST(ContourEdit, RemoveDuplicateNamesKeepsTheFirstOfEach) {
  // Empty names count as names, so the second empty one goes. The match is case-sensitive, so "b"
  // stays beside "B".
  auto contour = MakeContour({{0, 0, "A"}, {1, 0, "B"}, {2, 0, "A"}, {3, 0, ""}, {4, 0, ""}, {5, 0, "b"}});
  contour->RemoveDuplicateNames();
  EXPECT_EQ(NamesOf(*contour), (std::vector<std::string>{"A", "B", "", "b"}));
  // An X of 3 shows that the first empty-named point is the one kept.
  EXPECT_EQ(contour->GetPoint(2)->X, 3);
}

// ---- geometry ----

TEST(ContourGeometry, RotateByZeroRefusesAndFullTurnReturns) {
  auto contour = MakeContour({{10, 0}, {3, 4}});
  // A zero angle, negative zero in radians included, returns false and leaves the points; any
  // other angle returns true.
  EXPECT_FALSE(contour->Rotate(0, false));
  EXPECT_FALSE(contour->Rotate(-0.0, true));
  EXPECT_EQ(CoordsOf(*contour), (Coords{{10, 0}, {3, 4}}));
  EXPECT_TRUE(contour->Rotate(360, false));
  ExpectNearCoords(*contour, {{10, 0}, {3, 4}});
  EXPECT_TRUE(contour->Rotate(90, false));
  // Each point turns clockwise about the origin, so (3,4) goes to (4,−3).
  ExpectNearCoords(*contour, {{0, -10}, {4, -3}});
}

TEST(ContourGeometry, ShiftMovesEveryPoint) {
  auto contour = MakeContour({{10, 0}, {3, 4}});
  // As for a single point, the offsets are subtracted.
  contour->Shift(3, -1);
  EXPECT_EQ(CoordsOf(*contour), (Coords{{7, 1}, {0, 5}}));
}

TEST(ContourGeometry, BoundsOfAContour) {
  CFloatPoint lo(1, 1, "x"), hi(1, 1);
  // An empty contour overwrites both corners with kNone, whatever they held before.
  CFloatPointArray().GetBounds(lo, hi);
  EXPECT_EQ(lo.X, kNone);
  EXPECT_EQ(lo.Y, kNone);
  EXPECT_EQ(hi.X, kNone);
  EXPECT_EQ(hi.Y, kNone);

  // Minimum and maximum are taken per axis, so neither corner need be a point of the contour: here
  // they are (−3,−2) and (5,7).
  MakeContour({{5, -2}, {-3, 7}, {4, 1}})->GetBounds(lo, hi);
  EXPECT_EQ(std::pair(lo.X, lo.Y), std::pair(-3.0, -2.0));
  EXPECT_EQ(std::pair(hi.X, hi.Y), std::pair(5.0, 7.0));
}

TEST(ContourGeometry, BoundsOfAListSkipEmptyContours) {
  CFloatPointArrayArray list;
  CFloatPoint lo, hi;
  list.GetBounds(lo, hi);
  EXPECT_EQ(lo.X, kNone);
  EXPECT_EQ(hi.Y, kNone);

  // A contour with no points adds nothing to the list's bounds.
  list.Add(std::make_unique<CFloatPointArray>());
  list.GetBounds(lo, hi);
  EXPECT_EQ(lo.X, kNone);

  list.Add(MakeContour({{0, 0}, {100, 50}}));
  list.Add(MakeContour({{20, -10}, {30, 10}}));
  // The box spans both contours: X comes from the first and the lowest Y from the second.
  list.GetBounds(lo, hi);
  EXPECT_EQ(std::pair(lo.X, lo.Y), std::pair(0.0, -10.0));
  EXPECT_EQ(std::pair(hi.X, hi.Y), std::pair(100.0, 50.0));
}

struct AreaCase {
  const char* what;
  std::unique_ptr<CFloatPointArray> contour;
  double withHoles;
  double asOneRun;
};

TEST(ContourGeometry, AreaWithAndWithoutHoles) {
  // Both directions of the square give a positive 10000, and two points or none enclose nothing.
  // The cut-line hole has no area, so with holes only the square's 100 counts. Walked as one run,
  // the edge from (0,10) to (2,2) brings the product sum down to 180, giving an area of 90.
  AreaCase cases[] = {
      {"square", MakeContour({{0, 0}, {100, 0}, {100, 100}, {0, 100}}), 10000, 10000},
      {"square clockwise", MakeContour({{0, 0}, {0, 100}, {100, 100}, {100, 0}}), 10000, 10000},
      // Without holes the hole points are walked as part of one outline.
      {"two holes", SquareWithTwoHoles(), 9500, 8500},
      {"two points", MakeContour({{0, 0}, {5, 5}}), 0, 0},
      {"empty", MakeContour({}), 0, 0},
      {"cut line as a hole", MakeContour({{0, 0}, {10, 0}, {10, 10}, {0, 10}, HoleStart(2, 2), {8, 8}}), 100, 90},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(c.contour->GetAreaWithHoles(true), c.withHoles, 1e-9) << c.what;
    EXPECT_NEAR(c.contour->GetAreaWithHoles(false), c.asOneRun, 1e-9) << c.what;
  }
}

TEST(ContourGeometry, TriangleArea) {
  // The result is an absolute area, so (0,0), (3,0), (0,4) gives 6 in either order; collinear or
  // coincident points give exactly 0.
  EXPECT_NEAR(CFloatPointArray::TriangleArea({0, 0}, {3, 0}, {0, 4}), 6, 1e-12);
  EXPECT_NEAR(CFloatPointArray::TriangleArea({0, 4}, {0, 0}, {3, 0}), 6, 1e-12);
  EXPECT_EQ(CFloatPointArray::TriangleArea({0, 0}, {1, 1}, {2, 2}), 0);
  EXPECT_EQ(CFloatPointArray::TriangleArea({0, 0}, {2, 0}, {1, 0}), 0);
  EXPECT_EQ(CFloatPointArray::TriangleArea({5, 5}, {5, 5}, {5, 5}), 0);
}

struct StretchCase {
  double kx, ky;
  int method;
};

TEST(ContourGeometry, StretchThereAndBackReturnsThePoints) {
  const Coords start{{100, 50}, {-20, 7.5}, {0, 0}};
  // When enlarging, method 0 multiplies by 1 + k and method 1 divides by 1 − k, so at k 0.07 the
  // value 100 becomes 107 or about 107.53. A zero coefficient leaves that axis alone.
  const StretchCase cases[] = {{0.07, 0.05, 0}, {0.07, 0.05, 1}, {0.3, 0, 0}, {0, 0.2, 1}};
  for (const auto& c : cases) {
    auto contour = MakeContour({{100, 50}, {-20, 7.5}, {0, 0}});
    contour->ApplyStretch(c.kx, c.ky, c.method, true);
    EXPECT_NEAR(contour->GetPoint(0)->X, c.method == 0 ? 100 * (1 + c.kx) : 100 / (1 - c.kx), 1e-9);
    EXPECT_NEAR(contour->GetPoint(0)->Y, c.method == 0 ? 50 * (1 + c.ky) : 50 / (1 - c.ky), 1e-9);
    // false applies the inverse step, which brings every point back to its start.
    contour->ApplyStretch(c.kx, c.ky, c.method, false);
    ExpectNearCoords(*contour, start);
  }
}

TEST(ContourGeometry, StretchLeavesPointsForUnknownMethodOrHopelessCoefficient) {
  // Methods other than 0 and 1 change nothing in either direction. Neither does method 1 with a
  // coefficient of 1 or more, where 1 − k is zero or negative.
  const StretchCase cases[] = {{0.07, 0.07, 2}, {0.07, 0.07, -1}, {1, 1, 1}, {1.2, 3, 1}};
  for (const auto& c : cases)
    for (bool enlarge : {true, false}) {
      auto contour = MakeContour({{100, 50}, {-20, 7.5}});
      contour->ApplyStretch(c.kx, c.ky, c.method, enlarge);
      EXPECT_EQ(CoordsOf(*contour), (Coords{{100, 50}, {-20, 7.5}})) << c.kx << " method " << c.method;
    }
}

// ---- sorts ----

TEST(ContourSort, YDescendingThenXWithinRowsAtTenThousandths) {
  // 1 and 1.00001 count as one row at ten-thousandths, so within that row X rises, 0 then 5, and
  // the whole row sorts below the row at Y 2.
  auto contour = MakeContour({{0, 1}, {5, 1.00001}, {1, 2}, {3, 2}});
  CFloatPoint* first = contour->GetPoint(0);
  contour->SortByYDescXAsc();
  EXPECT_EQ(CoordsOf(*contour), (Coords{{1, 2}, {3, 2}, {0, 1}, {5, 1.00001}}));
  EXPECT_EQ(contour->GetPoint(0), first);  // values move, the objects stay
}

TEST(ContourSort, SortByXKeepsTheOrderOfEqualX) {
  // X ascends with ties kept in input order: b and d at 1, e at 2, then a and c at 3.
  auto contour = MakeContour({{3, 0, "a"}, {1, 0, "b"}, {3, 1, "c"}, {1, 5, "d"}, {2, 0, "e"}});
  contour->SortByX();
  EXPECT_EQ(NamesOf(*contour), (std::vector<std::string>{"b", "d", "e", "a", "c"}));
}

// The exchange sorts exactly as first described: compare neighbours from the
// start, and after every exchange start again.
template <class OutOfOrder>
void RestartBubble(std::vector<CFloatPoint>& v, OutOfOrder outOfOrder) {
  // Restarting from 0 after every exchange is slow but fixes exactly which pairs get compared.
  // Since only strictly out-of-order neighbours swap, ties keep their input order.
  std::size_t i = 0;
  while (i + 1 < v.size()) {
    if (outOfOrder(v[i], v[i + 1])) {
      std::swap(v[i], v[i + 1]);
      i = 0;
    } else {
      ++i;
    }
  }
}

class ContourSortEquivalence : public ::testing::Test {
 protected:
  // Y values that are equal, nearly equal, or equal only after rounding to 0.0001.
  std::vector<CFloatPoint> RandomPoints() {
    // Several values lie close around a ten-thousandth step, so the row comparison meets pairs
    // near its boundary.
    static const double kRows[] = {0, 1, 1.00001, 1.00004, 1.00005, 1.00006, 1.0001, 2, 2.0000499, -1, -1.00002};
    std::uniform_int_distribution<int> count(0, 30), row(0, 10), smallX(-3, 3), kind(0, 3);
    std::uniform_real_distribution<double> any(-100, 100), jitter(-2e-5, 2e-5);
    std::vector<CFloatPoint> points;
    // Counts start at 0, so empty and one-point contours are tried too.
    const int n = count(rng);
    for (int i = 0; i < n; ++i) {
      double y = kRows[row(rng)];
      const int k = kind(rng);
      // Kinds 0 and 3 keep the row value exactly, kind 1 nudges it by up to 2e-5, and kind 2
      // replaces it with any Y.
      if (k == 1) y += jitter(rng);
      if (k == 2) y = any(rng);
      // Three X values in four are small integers, giving many equal X values that test how ties
      // are ordered.
      const double x = kind(rng) == 0 ? any(rng) : smallX(rng);
      // Each point is named by its input index, so orders are compared by name.
      points.emplace_back(x, y, std::to_string(i));
    }
    return points;
  }

  static std::unique_ptr<CFloatPointArray> ToContour(const std::vector<CFloatPoint>& points) {
    auto c = std::make_unique<CFloatPointArray>();
    for (const CFloatPoint& p : points) c->AddCopy(p, false);
    return c;
  }

  // The fixed seed makes every run repeat, and each TEST_F gets a fresh fixture and so the same
  // sequence.
  std::mt19937 rng{20240611};
};

TEST_F(ContourSortEquivalence, SortByYDescXAscMatchesTheRestartingExchangeSort) {
  for (int round = 0; round < 400; ++round) {
    std::vector<CFloatPoint> expected = RandomPoints();
    auto contour = ToContour(expected);
    // The first pass sorts by Y descending. The second pass only orders X ascending between
    // neighbours that vx::SameAt puts in one row at −4. SortByYDescXAsc must reproduce this result
    // point for point.
    RestartBubble(expected, [](const CFloatPoint& a, const CFloatPoint& b) { return a.Y < b.Y; });
    RestartBubble(expected, [](const CFloatPoint& a, const CFloatPoint& b) {
      return vx::SameAt(a.Y, b.Y, -4) && a.X > b.X;
    });
    contour->SortByYDescXAsc();
    std::vector<std::string> names;
    for (const CFloatPoint& p : expected) names.push_back(p.Name);
    ASSERT_EQ(NamesOf(*contour), names) << "round " << round;
  }
}

TEST_F(ContourSortEquivalence, SortByXMatchesTheRestartingExchangeSort) {
  for (int round = 0; round < 400; ++round) {
    std::vector<CFloatPoint> expected = RandomPoints();
    auto contour = ToContour(expected);
    // Swapping only when X is strictly greater gives ascending X with ties in input order.
    RestartBubble(expected, [](const CFloatPoint& a, const CFloatPoint& b) { return a.X > b.X; });
    contour->SortByX();
    std::vector<std::string> names;
    for (const CFloatPoint& p : expected) names.push_back(p.Name);
    ASSERT_EQ(NamesOf(*contour), names) << "round " << round;
  }
}

// ---- lists of contours ----

TEST(ContourList, AddAllMovesTheContoursThemselves) {
  CFloatPointArrayArray list, other;
  list.Add(MakeContour({{0, 0}}));
  // Add returns the new contour's index, and GetContour turns it into the pointer kept for the
  // identity check after the move.
  CFloatPointArray* moved = other.GetContour(other.Add(MakeContour({{1, 1}, {2, 2}})));
  // The empty contour is moved along too, making three in all.
  other.Add(MakeContour({}));

  list.AddAll(std::move(other));
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.GetContour(1), moved);
  EXPECT_EQ(other.Count(), 0);  // NOLINT(bugprone-use-after-move): the list is left empty on purpose

  // Adding the list to itself leaves its three contours as they were.
  list.AddAll(std::move(list));
  EXPECT_EQ(list.Count(), 3);
}

TEST(ContourList, RotateGivesTheLastContoursResult) {
  CFloatPointArrayArray list;
  // With no contour the result is false, and an angle of 0 is refused as it is for a single
  // contour.
  EXPECT_FALSE(list.Rotate(90, false));
  list.Add(MakeContour({{10, 0}}));
  list.Add(MakeContour({{0, 10}}));
  EXPECT_FALSE(list.Rotate(0, false));
  EXPECT_TRUE(list.Rotate(90, false));
  ExpectNearCoords(*list.GetContour(0), {{0, -10}});
  ExpectNearCoords(*list.GetContour(1), {{10, 0}});
}

TEST(ContourList, StretchReachesEveryContour) {
  CFloatPointArrayArray list;
  list.Add(MakeContour({{100, 100}}));
  list.Add(MakeContour({{200, -100}}));
  // Method 0 with 0.1 and 0.2 multiplies by 1.1 and 1.2, so (200,−100) becomes (220,−120).
  list.ApplyStretch(0.1, 0.2, 0, true);
  ExpectNearCoords(*list.GetContour(0), {{110, 120}});
  ExpectNearCoords(*list.GetContour(1), {{220, -120}});
}

struct NormalizeCase {
  const char* what;
  std::vector<CFloatPoint> points;
  Coords expected;
};

TEST(ContourList, NormalizeStartsAtTheLowestLeftPointAndReverses) {
  // The lowest-left point becomes the first, and the outline is then walked the other way round,
  // so the square goes from (0,0) up to (0,10) first. In the fourth case Y values of 2.01 and 1.99
  // at X 0 count as level, so the earlier point wins. Hole points keep their places. When the
  // leftmost point is a hole's, the contour starts with a hole, or it is empty, nothing changes.
  const NormalizeCase cases[] = {
      {"square", {{10, 0}, {10, 10}, {0, 10}, {0, 0}}, {{0, 0}, {0, 10}, {10, 10}, {10, 0}}},
      {"already first", {{0, 0}, {10, 0}, {10, 10}}, {{0, 0}, {10, 10}, {10, 0}}},
      {"left at 0.1",
       {{5, 5}, {0.04, 8}, {-0.04, 3}, {5, 0}},
       {{-0.04, 3}, {0.04, 8}, {5, 5}, {5, 0}}},
      {"equal Y at 0.1 keeps the first", {{5, 0}, {0, 2.01}, {0, 1.99}}, {{0, 2.01}, {5, 0}, {0, 1.99}}},
      {"holes stay behind",
       {{10, 0}, {10, 10}, {0, 10}, {0, 0}, HoleStart(2, 2), {3, 2}, {3, 3}},
       {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {2, 2}, {3, 2}, {3, 3}}},
      {"leftmost only on a hole",
       {{10, 0}, {10, 10}, {1, 10}, {1, 0}, HoleStart(0, 5), {5, 5}},
       {{10, 0}, {10, 10}, {1, 10}, {1, 0}, {0, 5}, {5, 5}}},
      {"no outer run", {HoleStart(3, 3), {1, 1}}, {{3, 3}, {1, 1}}},
      {"empty", {}, {}},
  };
  for (const auto& c : cases) {
    CFloatPointArrayArray list;
    auto contour = std::make_unique<CFloatPointArray>();
    for (const CFloatPoint& p : c.points) contour->AddCopy(p, false);
    list.Add(std::move(contour));
    list.NormalizeContourStarts();
    EXPECT_EQ(CoordsOf(*list.GetContour(0)), c.expected) << c.what;
  }
}

TEST(ContourList, NormalizeMovesThePointObjectsAndKeepsHoleFlags) {
  CFloatPointArrayArray list;
  list.Add(MakeContour({{10, 0}, {10, 10}, {0, 10}, {0, 0}, HoleStart(2, 2), {3, 2}, {3, 3}}));
  // Index 3 holds (0,0), the point that becomes the start.
  CFloatPoint* start = list.GetContour(0)->GetPoint(3);
  list.NormalizeContourStarts();
  const CFloatPointArray& c = *list.GetContour(0);
  EXPECT_EQ(c.GetPoint(0), start);
  // After the outline is reversed, the hole run still fills indices 4 to 6, and only its first
  // point is flagged.
  for (int i = 0; i < c.Count(); ++i) EXPECT_EQ(c.GetPoint(i)->HoleStart, i == 4) << i;
}

// ---- a property: areas agree with an independent shoelace ----

double Shoelace(const Coords& run) {
  // Sums cross products over every edge, closing from the last vertex back to the first, then
  // halves the sum and takes its absolute value so direction does not matter.
  double twice = 0;
  for (std::size_t i = 0; i < run.size(); ++i) {
    const auto& [x1, y1] = run[i];
    const auto& [x2, y2] = run[(i + 1) % run.size()];
    twice += x1 * y2 - x2 * y1;
  }
  return std::fabs(twice) / 2;
}

// A simple polygon: vertices at sorted angles around a centre, either way round.
Coords RandomStar(std::mt19937& rng, double cx, double cy, double rMin, double rMax) {
  std::uniform_int_distribution<int> count(3, 30);
  std::uniform_real_distribution<double> angle(0, 2 * kPi), radius(rMin, rMax);
  // Sorting the angles makes the vertices go once round the centre, so no two edges cross;
  // reversing half the time tries both directions.
  std::vector<double> angles(static_cast<std::size_t>(count(rng)));
  for (double& a : angles) a = angle(rng);
  std::sort(angles.begin(), angles.end());
  if (rng() % 2) std::reverse(angles.begin(), angles.end());
  Coords star;
  for (double a : angles) {
    const double r = radius(rng);
    star.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
  }
  return star;
}

TEST(ContourAreaProperty, MatchesShoelaceForRandomStarsWithHoles) {
  std::mt19937 rng(77);
  std::uniform_real_distribution<double> centre(-1000, 1000);
  std::uniform_int_distribution<int> holeCount(0, 2);
  for (int round = 0; round < 300; ++round) {
    const double cx = centre(rng), cy = centre(rng);
    const Coords outer = RandomStar(rng, cx, cy, 100, 400);
    CFloatPointArray contour;
    for (const auto& [x, y] : outer) contour.AddXY(x, y, "", false);
    double expected = Shoelace(outer);
    const double outerOnly = expected;
    const int holes = holeCount(rng);
    for (int h = 0; h < holes; ++h) {
      const Coords hole = RandomStar(rng, cx + 20 * h, cy, 5, 40);
      for (std::size_t i = 0; i < hole.size(); ++i) {
        CFloatPoint p(hole[i].first, hole[i].second);
        // Only each hole's first vertex gets the flag, opening a new hole run.
        p.HoleStart = i == 0;
        contour.AddCopy(p, false);
      }
      // The expected area subtracts each hole's own shoelace area.
      expected -= Shoelace(hole);
    }
    // The tolerance is relative to the outline's area, as the coordinates reach well over a
    // thousand.
    ASSERT_NEAR(contour.GetAreaWithHoles(true), expected, 1e-9 * outerOnly) << "round " << round;
    if (holes == 0) {
      // Without holes the two modes must agree, since there is no hole point to treat differently.
      ASSERT_NEAR(contour.GetAreaWithHoles(false), outerOnly, 1e-9 * outerOnly) << "round " << round;
    }
  }
}

}  // namespace
