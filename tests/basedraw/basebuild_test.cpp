// Choosing between the strategies, the crossing test, the standard position
// and what an incomplete build reports.
#include "basedraw/basebuild.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "basedraw/rooms.h"
#include "model/line.h"
#include "platform/numbers.h"
#include "platform/progress.h"

namespace {

using Outcome = BaseBuildResult::Outcome;

struct ProgressLog : BuildProgress {
  int begun = 0;
  int total = 0;
  int steps = 0;
  int ended = 0;
  void Begin(int t) override {
    ++begun;
    total = t;
  }
  void Step() override {
    ++steps;
    overrun = overrun || steps > total;
  }
  void SetTotal(int t) override { total = t; }
  void Alive() override {
    ++alive;
    stepsAtLastAlive = steps;
  }
  void End() override { ++ended; }
  bool overrun = false;
  int alive = 0;
  int stepsAtLastAlive = -1;
};

// A regular n-gon of 100 cm sides with the fan from A; the diagonal to
// corner `tenfold` (if any) typed ten times too long.
CLineArray RegularFan(int n, int tenfold = -1) {
  const double kPi = 3.141592653589793;
  const auto chord = [&](int k) { return 100 * std::sin(k * kPi / n) / std::sin(kPi / n); };
  CLineArray lines;
  for (int i = 0; i < n; ++i)
    lines.AddLine(CPointArray::PointNameByIndex(std::min(i, (i + 1) % n)) +
                      CPointArray::PointNameByIndex(std::max(i, (i + 1) % n)),
                  100);
  for (int j = 2; j <= n - 2; ++j)
    lines.AddLine("A" + CPointArray::PointNameByIndex(j), chord(j) * (j == tenfold ? 10 : 1));
  return lines;
}

// Sides of the rectangle A (0, 0), B (0, 300), C (400, 300), D (400, 0).
CLineArray RectangleSides() { return Lines({{"AB", 300}, {"BC", 400}, {"CD", 300}, {"AD", 400}}); }

}  // namespace

struct RefusalCase {
  const char* what;
  bool autoBuild;
  int lineCount;
  Outcome expected;
};

class BaseBuildRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(BaseBuildRefusal, NeedsAutoBuildAndTwoNMinusFiveLines) {
  CLineArray lines = RectangleSides();
  while (lines.Count() > GetParam().lineCount) lines.RemoveAt(lines.Count() - 1);
  BaseBuildOptions options;
  options.AutoBuild = GetParam().autoBuild;
  const BaseBuildResult result = BuildBaseOutline(4, lines, options);
  EXPECT_EQ(result.State, GetParam().expected);
  ASSERT_EQ(result.Points.Count(), 4);
  EXPECT_EQ(result.Points.GetPoint(3)->Name, "D");
  if (result.State == Outcome::Refused) {
    for (const CPoint* v : result.Points) EXPECT_TRUE(v->IsNotCalculated());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, BaseBuildRefusal,
                         testing::Values(RefusalCase{"off", false, 4, Outcome::Refused},
                                         RefusalCase{"two_lines", true, 2, Outcome::Refused},
                                         RefusalCase{"three_lines", true, 3, Outcome::Incomplete}),
                         [](const testing::TestParamInfo<RefusalCase>& test) { return std::string(test.param.what); });

TEST(BuildBaseOutline, NoCornersKeepsNothingAndShowsNothing) {
  CLineArray lines;
  ProgressLog log;
  BaseBuildOptions options;
  options.Progress = &log;
  const BaseBuildResult result = BuildBaseOutline(0, lines, options);
  EXPECT_EQ(result.State, Outcome::NoCorners);
  EXPECT_EQ(result.Points.Count(), 0);
  EXPECT_EQ(log.begun, 0);
}

TEST(BuildBaseOutline, ExactTriangleIsTakenFromTheFirstStrategy) {
  CLineArray lines = Lines({{"AB", 300}, {"BC", 500}, {"AC", 400}});
  const BaseBuildResult result = BuildBaseOutline(3, lines, {});
  ASSERT_EQ(result.State, Outcome::Complete);
  EXPECT_EQ(result.Strategy, 1);
  const CPointArray& p = result.Points;
  EXPECT_EQ(p.GetPoint(0)->X, 0);
  EXPECT_EQ(p.GetPoint(0)->Y, 0);
  EXPECT_DOUBLE_EQ(p.GetPoint(1)->Y, 300);
  EXPECT_NEAR(p.GetPoint(2)->X, 400, 1e-9);
  EXPECT_NEAR(result.Area, 60000, 1e-6);
}

TEST(BuildBaseOutline, DrawingFromSideCDIsTurnedIntoTheStandardPosition) {
  // The pentagon A (0, 0), B (0, 300), C (200, 450), D (400, 300), E (400, 0)
  // measured so that only a start on CD reaches every corner.
  const double bc = std::hypot(200, 150);
  const double ce = std::hypot(200, 450);
  CLineArray lines =
      Lines({{"AB", 300}, {"BC", bc}, {"CD", bc}, {"DE", 300}, {"AE", 400}, {"CE", ce}, {"AD", 500}});
  const BaseBuildResult result = BuildBaseOutline(5, lines, {});
  ASSERT_EQ(result.State, Outcome::Complete);
  EXPECT_EQ(result.Strategy, 1);
  const CPointArray& p = result.Points;
  EXPECT_EQ(p.GetPoint(0)->X, 0);
  EXPECT_EQ(p.GetPoint(0)->Y, 0);
  EXPECT_NEAR(p.GetPoint(1)->X, 0, 1e-9);
  EXPECT_NEAR(p.GetPoint(1)->Y, 300, 1e-9);
  const double expected[][2] = {{0, 0}, {0, 300}, {200, 450}, {400, 300}, {400, 0}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(p.GetPoint(i)->X, expected[i][0], 1e-6) << i;
    EXPECT_NEAR(p.GetPoint(i)->Y, expected[i][1], 1e-6) << i;
  }
  EXPECT_NEAR(result.Area, 300 * 400 + 400 * 150 / 2.0, 1e-3);
}

TEST(BuildBaseOutline, EqualErrorsGoToTheSecondStrategy) {
  // BC is 500.004: every drawing measures it as 500.00, so both strategies
  // build the same triangle with the same small error.
  CLineArray lines = Lines({{"AB", 300}, {"BC", 500.004}, {"AC", 400}});
  const BaseBuildResult result = BuildBaseOutline(3, lines, {});
  ASSERT_EQ(result.State, Outcome::Complete);
  EXPECT_EQ(result.Strategy, 2);
}

TEST(BuildBaseOutline, CrossingOutlineStaysWhenNoOtherFitsTheLengths) {
  // Lengths taken from A (0, 0), B (0, 300), C (300, 0), D (300, 300), whose
  // sides BC and DA cross: every outline that fits them crosses, strategy
  // 3's too. The complete drawing that fits stays, rather than one that
  // leaves corners unplaced or misses the lengths.
  const double slant = 424.26;
  CLineArray lines = Lines({{"AB", 300}, {"BC", slant}, {"CD", 300}, {"AD", slant}, {"AC", 300}, {"BD", 300}});
  const BaseBuildResult result = BuildBaseOutline(4, lines, {});
  EXPECT_EQ(result.State, Outcome::Complete);
  EXPECT_NE(result.Strategy, 3);
  lines.ComputeErrors(result.Points, 0);
  for (const CLine* line : lines) EXPECT_NEAR(line->CalcLength, line->Length, 0.01) << line->Name;
}

// A T-shaped room: the bar 732.35 by 221.78 along the top, the stem 393.51
// wide and 246.83 deep below it. The second strategy folds the stem into the
// bar, which fits every length as well but crosses itself; the third, from
// side AB, misses EG by 183 cm. The first strategy's true room must stay.
const std::vector<XY> kTRoom = {{0, 0},           {0, 221.78},        {732.35, 221.78}, {732.35, 0},
                                {599.98, 0},      {599.98, -246.83}, {206.47, -246.83}, {206.47, 0}};

class TRoom : public testing::TestWithParam<double> {};

TEST_P(TRoom, BuildsAsTheTrueRoom) {
  // The sides, the fan from A and the diagonals two corners ahead.
  CLineArray lines = MeasureRoom(kTRoom, true, GetParam());
  ASSERT_EQ(lines.Count(), 19);
  const BaseBuildResult result = BuildBaseOutline(8, lines, {});
  ASSERT_EQ(result.State, Outcome::Complete);
  EXPECT_EQ(result.Strategy, 1);
  // Rounded lengths tilt AB a little, which moves the far corners in the
  // standard position; the room is compared after the best fitting turn.
  double cx = 0, cy = 0, tx = 0, ty = 0;
  for (int i = 0; i < 8; ++i) {
    cx += result.Points.GetPoint(i)->X / 8;
    cy += result.Points.GetPoint(i)->Y / 8;
    tx += kTRoom[static_cast<std::size_t>(i)].x / 8;
    ty += kTRoom[static_cast<std::size_t>(i)].y / 8;
  }
  double dot = 0, cross = 0;
  for (int i = 0; i < 8; ++i) {
    const double bx = result.Points.GetPoint(i)->X - cx, by = result.Points.GetPoint(i)->Y - cy;
    const double rx = kTRoom[static_cast<std::size_t>(i)].x - tx, ry = kTRoom[static_cast<std::size_t>(i)].y - ty;
    dot += bx * rx + by * ry;
    cross += bx * ry - by * rx;
  }
  const double turn = std::atan2(cross, dot);
  for (int i = 0; i < 8; ++i) {
    const CPoint& v = *result.Points.GetPoint(i);
    const double bx = v.X - cx, by = v.Y - cy;
    const double x = bx * std::cos(turn) - by * std::sin(turn) + tx;
    const double y = bx * std::sin(turn) + by * std::cos(turn) + ty;
    EXPECT_LT(std::hypot(x - kTRoom[static_cast<std::size_t>(i)].x, y - kTRoom[static_cast<std::size_t>(i)].y), 0.5)
        << v.Name;
  }
}

// Exact lengths, a tape's half centimetres and a laser's millimetres.
INSTANTIATE_TEST_SUITE_P(Lengths, TRoom, testing::Values(0.0, 0.5, 0.1));

TEST(BuildBaseOutline, CornerPlacedInATriangleOfDiagonalsTurnsAsTheRoom) {
  // An open plan with a pilaster at AB and a bay FGHI, measured to the
  // hundredth with the fan from A, which sees all but H, and the diagonals
  // GI, KM and KN. I is placed from A and G: the triangle AGI is closed by
  // diagonals alone and holds no wall. I's mirror image across AG lies
  // 18 cm off and fits every length, the part I to N then turning about A;
  // a diagonal of that room passes a wall, and the lengths alone took a
  // room 23 % short.
  const std::vector<XY> room = {{100, 24},  {100, 0},   {0, 0},   {0, 780},   {383, 780}, {383, 665}, {457, 591},
                                {457, 531}, {383, 457}, {383, 365}, {674, 365}, {674, 0},  {160, 0},   {160, 24}};
  CLineArray lines;
  for (const CLine* line : MeasureRoom(room, {{0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 8}, {0, 9}, {0, 10},
                                              {10, 12}, {10, 13}, {6, 8}})) {
    double typed = 0;
    ASSERT_TRUE(vx::TryParseFloat(vx::FormatFloat(vx::RoundTo(line->Length, -2)), typed));
    lines.AddLine(line->Name, typed);
  }
  const BaseBuildResult result = BuildBaseOutline(14, lines, {});
  ASSERT_EQ(result.State, Outcome::Complete);
  EXPECT_TRUE(result.Ambiguous.empty());
  EXPECT_TRUE(DiagonalsRunInside(result.Points, lines));
  EXPECT_NEAR(result.Area, 413431, 413431 * 0.0005);
}

TEST(BuildBaseOutline, IncompleteBuildKeepsTheLastStartOfTheFirstStrategy) {
  // Five sides and the diagonal BD: no start side reaches every corner. The
  // last start, from EA, places E and A only, and no strategy does better.
  CLineArray lines = Lines({{"AB", 300}, {"BC", 400}, {"CD", 300}, {"DE", 200}, {"AE", 350}, {"BD", 500}});
  const BaseBuildResult result = BuildBaseOutline(5, lines, {});
  ASSERT_EQ(result.State, Outcome::Incomplete);
  EXPECT_EQ(result.Strategy, 1);
  EXPECT_EQ(result.Area, 0);
  EXPECT_EQ(UnplacedCornerNames(result.Points), "B C D ");
  EXPECT_EQ(result.Points.ListUnbuiltTriangles(lines, 5), "");
}

TEST(UnplacedCornerNames, EachNameFollowedByABlank) {
  CPointArray outline(5, 0);
  for (int i : {0, 1, 3}) outline.SetCoordsAt(i, i, i);
  EXPECT_EQ(UnplacedCornerNames(outline), "C E ");
  outline.SetCoordsAt(2, 5, 5);
  outline.SetCoordsAt(4, 6, 6);
  EXPECT_EQ(UnplacedCornerNames(outline), "");
}

TEST(BuildBaseOutline, ProgressIsShownFromElevenCornersAndAlwaysClosed) {
  for (int n : {10, 11, 12}) {
    // Sides and unmeasured diagonals: enough lines to try, yet nothing past
    // the start side can be placed.
    CLineArray lines;
    for (int i = 0; i < n; ++i)
      lines.AddLine(CPointArray::PointNameByIndex(i) + CPointArray::PointNameByIndex((i + 1) % n), 100);
    for (int i = 2; lines.Count() < 2 * n - 5; ++i) lines.AddLine("A" + CPointArray::PointNameByIndex(i), vx::kNoValue);
    ProgressLog log;
    BaseBuildOptions options;
    options.Progress = &log;
    const BaseBuildResult result = BuildBaseOutline(n, lines, options);
    EXPECT_EQ(result.State, Outcome::Incomplete);
    EXPECT_EQ(log.begun, n > 10 ? 1 : 0) << n;
    EXPECT_EQ(log.ended, log.begun) << n;
    if (n > 10) {
      EXPECT_EQ(log.total, 3 * n);
    }
  }
}

TEST(BuildBaseOutline, ProgressTotalCoversEveryRetry) {
  // A regular 12-gon with its sides and the fan from A, AG typed ten times
  // too long: the circle about A holds those about F and H, and G is never
  // placed, so strategy 1 tries every start side, each placing some corners.
  // (Without AG no start side could place G, and none but the first and the
  // last would run.)
  const int n = 12;
  CLineArray lines = RegularFan(n, 6);
  ProgressLog log;
  BaseBuildOptions options;
  options.Progress = &log;
  const BaseBuildResult result = BuildBaseOutline(n, lines, options);
  EXPECT_EQ(result.State, Outcome::Incomplete);
  EXPECT_GT(log.steps, 3 * n);
  EXPECT_FALSE(log.overrun);
  EXPECT_EQ(log.ended, 1);
}

// The search and the adjustment after the runs place no corner; the box,
// which shows only once work outlasts its delay, hears from them all the
// same, so a build long in those steps alone still shows it.
TEST(BuildBaseOutline, ProgressHearsFromTheWorkAfterTheLastCornerPlaced) {
  for (int n : {12, 30}) {
    CLineArray lines = RegularFan(n);
    ProgressLog log;
    BaseBuildOptions options;
    options.Progress = &log;
    const BaseBuildResult result = BuildBaseOutline(n, lines, options);
    EXPECT_EQ(result.State, Outcome::Complete) << n;
    EXPECT_GT(log.steps, 0) << n;
    EXPECT_GT(log.alive, 0) << n;
    EXPECT_EQ(log.stepsAtLastAlive, log.steps) << n;
    EXPECT_EQ(log.ended, 1) << n;
  }
}

TEST(BuildBaseOutline, SidesWithoutLinesBuildNothingRatherThanFail) {
  // Two corners need no line at all (2N - 5 < 0); there is no start side.
  CLineArray lines;
  const BaseBuildResult result = BuildBaseOutline(2, lines, {});
  EXPECT_EQ(result.State, Outcome::Incomplete);
  ASSERT_EQ(result.Points.Count(), 2);
  EXPECT_EQ(UnplacedCornerNames(result.Points), "A B ");
}

namespace {

struct InsideCase {
  const char* what;
  std::vector<XY> corners;
  std::vector<std::pair<int, int>> diagonals;
  bool inside;
};

}  // namespace

TEST(DiagonalsRunInside, ConvexRoomsAndTheOthers) {
  // A convex room passes without the wall-by-wall test; an outline that
  // turns one way but winds round twice, or has a corner turned in, does not.
  const double kPi = 3.141592653589793;
  std::vector<XY> star;
  for (const int k : {0, 2, 4, 1, 3}) star.push_back({300 * std::sin(2 * kPi * k / 5), 300 * std::cos(2 * kPi * k / 5)});
  const std::vector<InsideCase> cases = {
      {"square", {{0, 0}, {0, 400}, {400, 400}, {400, 0}}, {{0, 2}, {1, 3}}, true},
      {"straight run", {{0, 0}, {0, 200}, {0, 400}, {400, 400}, {400, 0}}, {{0, 3}, {1, 3}, {2, 4}, {0, 2}}, true},
      {"L through the wall", {{0, 0}, {0, 400}, {200, 400}, {200, 200}, {400, 200}, {400, 0}}, {{2, 4}}, false},
      {"L in sight", {{0, 0}, {0, 400}, {200, 400}, {200, 200}, {400, 200}, {400, 0}}, {{0, 2}, {0, 3}, {0, 4}}, true},
      {"wound twice", star, {{0, 2}}, false},
  };
  for (const InsideCase& c : cases) {
    SCOPED_TRACE(c.what);
    CLineArray lines = MeasureRoom(c.corners, c.diagonals);
    EXPECT_EQ(DiagonalsRunInside(Outline(c.corners), lines), c.inside);
  }
}

TEST(DiagonalsRunInside, LargeRoomsAgreeWithEveryWallAsked) {
  // Star-shaped rooms of many corners, some wide and flat: each diagonal is
  // judged here against every wall, and only those clear of every wall and
  // corner by more than the tape's allowance are asked, so that the answer
  // is not a matter of rounding.
  std::mt19937 rng(5404);
  const auto side = [](const XY& p, const XY& q, const XY& r) {
    return ((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)) / std::hypot(q.x - p.x, q.y - p.y);
  };
  const auto toSegment = [](const XY& p, const XY& a, const XY& b) {
    const double wx = b.x - a.x, wy = b.y - a.y;
    const double t = std::clamp(((p.x - a.x) * wx + (p.y - a.y) * wy) / (wx * wx + wy * wy), 0.0, 1.0);
    return std::hypot(p.x - a.x - t * wx, p.y - a.y - t * wy);
  };
  int asked = 0;
  int outside = 0;
  for (const int n : {12, 60, 250, 900}) {
    for (const double flat : {1.0, 0.2}) {
      std::vector<XY> room = RandomRoom(rng, n, 150.0, 0.0);
      for (XY& v : room) v.y *= flat;
      const CPointArray outline = Outline(room);
      std::vector<std::pair<int, int>> inside;
      for (int tries = 0; tries < 200; ++tries) {
        const int i = static_cast<int>(rng() % static_cast<unsigned>(n));
        const int j = static_cast<int>(rng() % static_cast<unsigned>(n));
        if (i == j || (i + 1) % n == j || (j + 1) % n == i) continue;
        const XY& a = room[static_cast<std::size_t>(i)];
        const XY& b = room[static_cast<std::size_t>(j)];
        const XY mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
        bool clear = true;
        bool crossed = false;
        bool in = false;
        for (int k = 0; k < n; ++k) {
          const XY& c = room[static_cast<std::size_t>(k)];
          const XY& d = room[static_cast<std::size_t>((k + 1) % n)];
          if ((c.y > mid.y) != (d.y > mid.y) && mid.x < c.x + (mid.y - c.y) * (d.x - c.x) / (d.y - c.y)) in = !in;
          clear = clear && toSegment(mid, c, d) > 3;
          if (k == i || k == j) continue;
          clear = clear && toSegment(c, a, b) > 3;
          const int k2 = (k + 1) % n;
          if (k2 == i || k2 == j) continue;
          crossed = crossed || (side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0);
        }
        if (!clear) continue;
        const bool expected = in && !crossed;
        CLineArray one;
        AddMeasured(one, room, i, j, 0);
        for (const bool taped : {false, true}) EXPECT_EQ(DiagonalsRunInside(outline, one, taped), expected) << n;
        ++asked;
        outside += expected ? 0 : 1;
        if (expected) inside.push_back({i, j});
      }
      // All the diagonals in sight at once, as a measurer's fan.
      EXPECT_TRUE(DiagonalsRunInside(outline, MeasureRoom(room, inside), true)) << n;
    }
  }
  EXPECT_GT(asked, 400);
  EXPECT_GT(outside, asked / 10);
  EXPECT_LT(outside, asked * 9 / 10);
}
