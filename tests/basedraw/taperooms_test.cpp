// Taped rooms of thin triangles: corners placed one by one from two lengths
// carry the tape's errors until two circles just miss; the room is still
// built, and the adjustment over every length settles it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "basedraw/adjusted_truth.h"
#include "basedraw/basebuild.h"
#include "basedraw/adjustment.h"
#include "basedraw/rooms.h"
#include "basedraw/tapedrooms.h"
#include "basedraw/turnsearch.h"
#include "model/line.h"

namespace {

// The window benchmark's room: 60 corners, one crossing diagonal per corner
// to an earlier corner in sight, three checks, taped to the half centimetre.
CLineArray CrossingAndChecks(std::vector<XY>& room, int n, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<std::pair<int, int>> diagonals;
  while (diagonals.empty()) {
    room = RandomRoom(rng, n, 450.0, 0.0);
    diagonals = OneDiagonalPerCorner(room, rng);
  }
  AddChecks(room, diagonals, rng, 3);
  return MeasureRoom(room, diagonals, 0.5);
}

double FarthestFrom(const CPointArray& shown, const std::vector<XY>& truth) {
  double farthest = 0;
  for (int i = 0; i < shown.Count(); ++i)
    farthest = std::max(farthest, std::hypot(shown.GetPoint(i)->X - truth[static_cast<std::size_t>(i)].x,
                                             shown.GetPoint(i)->Y - truth[static_cast<std::size_t>(i)].y));
  return farthest;
}


double Area(const std::vector<XY>& c) {
  double twice = 0;
  for (std::size_t k = 0; k < c.size(); ++k) twice += c[k].x * c[(k + 1) % c.size()].y - c[(k + 1) % c.size()].x * c[k].y;
  return std::fabs(twice) / 2;
}

// Rooms measured with one crossing diagonal per corner and three checks,
// taped: 2n lengths, each corner placed from two of them. The room is
// built, and it is the room the lengths give: the true room adjusted to
// them.
void ExpectBuiltAsTheLengthsGive(int corners, unsigned seed) {
  SCOPED_TRACE(testing::Message() << corners << " corners, seed " << seed);
  std::vector<XY> room;
  CLineArray lines = CrossingAndChecks(room, corners, seed);
  const BaseBuildResult result = BuildBaseOutline(corners, lines, {});
  ASSERT_EQ(result.State, BaseBuildResult::Outcome::Complete);
  EXPECT_FALSE(result.NotARoom);
  // The true room adjusted to the lengths, or a room that fits them
  // better still: a thin triangle folded the other way within the tape.
  const std::vector<XY> truth = AdjustedTruth(room, lines);
  CPointArray adjusted(corners, 0);
  for (int i = 0; i < corners; ++i)
    adjusted.SetCoordsAt(i, truth[static_cast<std::size_t>(i)].x, truth[static_cast<std::size_t>(i)].y);
  const double shownMisfit = WeightedMisfit(result.Points, lines);
  const double truthMisfit = WeightedMisfit(adjusted, lines);
  EXPECT_LE(shownMisfit, truthMisfit * (1 + 1e-3) + 1e-4);
  if (shownMisfit < truthMisfit * (1 - 1e-3)) return;
  EXPECT_LT(FarthestFrom(result.Points, truth), 0.5);
  EXPECT_NEAR(result.Area, Area(truth), 10.0);
}

}  // namespace

// Rooms measured with one crossing diagonal per corner and three checks,
// taped: 2n lengths, each corner placed from two of them. The room is
// built, and it is the room the lengths give: the true room adjusted to
// them.
TEST(TapedThinTriangles, CrossingRoomsWithChecksAreBuilt) {
  struct Case {
    int corners;
    unsigned seed;
  };
  for (const Case c : {Case{60, 4310}, Case{40, 1}, Case{50, 2}, Case{60, 3}, Case{45, 5}})
    ExpectBuiltAsTheLengthsGive(c.corners, c.seed);
}

// The same, where the chain of thin triangles drifts so far between two
// loops that a check closing the second misses by more than the tape
// allows until every placed corner settles.
TEST(TapedThinTriangles, RoomsWhoseChecksCloseOverADriftAreBuilt) {
  struct Case {
    int corners;
    unsigned seed;
  };
  for (const Case c : {Case{50, 100}, Case{60, 115}, Case{50, 116}, Case{50, 121}})
    ExpectBuiltAsTheLengthsGive(c.corners, c.seed);
}

// Rooms where a better fitting room lay in another misfit valley than the
// one the candidates reached: a corner between two walls that a measured
// diagonal closes a triangle with, drawn on the wrong side of it far past
// the tape (shown as no room), and thin triangles whose other turn fits
// the lengths better. The room shown fits them no worse than the true room
// adjusted to them.
TEST(TapedThinTriangles, TheBestFittingRoomIsShown) {
  struct Case {
    int corners;
    unsigned seed;
  };
  for (const Case c : {Case{50, 114}, Case{60, 123}, Case{39, 114}, Case{42, 114}, Case{42, 123}}) {
    SCOPED_TRACE(testing::Message() << c.corners << " corners, seed " << c.seed);
    std::vector<XY> room;
    CLineArray lines = CrossingAndChecks(room, c.corners, c.seed);
    const BaseBuildResult result = BuildBaseOutline(c.corners, lines, {});
    ASSERT_EQ(result.State, BaseBuildResult::Outcome::Complete);
    const std::vector<XY> truth = AdjustedTruth(room, lines);
    CPointArray adjusted(c.corners, 0);
    for (int i = 0; i < c.corners; ++i)
      adjusted.SetCoordsAt(i, truth[static_cast<std::size_t>(i)].x, truth[static_cast<std::size_t>(i)].y);
    ASSERT_TRUE(DiagonalsRunInside(adjusted, lines, true));
    EXPECT_FALSE(result.NotARoom);
    EXPECT_LE(WeightedMisfit(result.Points, lines), WeightedMisfit(adjusted, lines) * (1 + 1e-3) + 1e-4);
    if (result.Ambiguous.empty()) {
      EXPECT_LT(FarthestFrom(result.Points, truth), 0.5);
    }
  }
}

namespace {

CLineArray TypedIn(const std::vector<Measured>& measured) {
  CLineArray lines;
  for (const Measured& m : measured) lines.AddLine(m.name, m.length);
  return lines;
}

// The diagonal between corners a and b, typed as taped, settles the room:
// it is drawn as a room within 0.5 cm of the truth adjusted to the lengths.
void ExpectTheNamedDiagonalSettles(const TapedRoom& room, int a, int b) {
  const int n = static_cast<int>(room.corners.size());
  CLineArray settledLines = TypedIn(room.lines);
  settledLines.AddLine(CornerLabel(a + 1) + CornerLabel(b + 1), std::round(Length(room.corners, a, b) * 10) / 10);
  const BaseBuildResult settled = BuildBaseOutline(n, settledLines, {});
  ASSERT_EQ(settled.State, BaseBuildResult::Outcome::Complete);
  EXPECT_FALSE(settled.NotARoom);
  EXPECT_LT(FarthestFrom(settled.Points, AdjustedTruth(room.corners, settledLines)), 0.5);
}

}  // namespace

class TapedRooms : public testing::TestWithParam<TapedRoom> {};

// The room shown is a room that fits the lengths no worse than the true room
// adjusted to them, within 0.5 cm of it at every corner; where another room
// fits within the tape too, the label names a diagonal, and that diagonal,
// taped, settles the room as measured. Reversed, the lengths give the same.
TEST_P(TapedRooms, AreShownAsTheirLengthsGiveThem) {
  const TapedRoom& room = GetParam();
  const int n = static_cast<int>(room.corners.size());
  CLineArray lines = TypedIn(room.lines);
  const BaseBuildResult result = BuildBaseOutline(n, lines, {});
  ASSERT_EQ(result.State, BaseBuildResult::Outcome::Complete);
  EXPECT_FALSE(result.NotARoom);
  const std::vector<XY> truth = AdjustedTruth(room.corners, lines);
  CPointArray adjusted(n, 0);
  for (int i = 0; i < n; ++i)
    adjusted.SetCoordsAt(i, truth[static_cast<std::size_t>(i)].x, truth[static_cast<std::size_t>(i)].y);
  ASSERT_TRUE(DiagonalsRunInside(adjusted, lines, true));
  EXPECT_LE(WeightedMisfit(result.Points, lines), WeightedMisfit(adjusted, lines) * (1 + 1e-3) + 1e-4);
  EXPECT_LT(FarthestFrom(result.Points, truth), 0.5);
  std::vector<Measured> reversed(room.lines.rbegin(), room.lines.rend());
  CLineArray again = TypedIn(reversed);
  const BaseBuildResult other = BuildBaseOutline(n, again, {});
  ASSERT_EQ(other.State, BaseBuildResult::Outcome::Complete);
  std::vector<XY> shown;
  for (const CPoint* v : result.Points) shown.push_back({v->X, v->Y});
  EXPECT_LT(FarthestFrom(other.Points, shown), 0.05);
  if (result.Ambiguous.empty()) return;
  const AmbiguousCorner& asked = result.Ambiguous.front();
  ASSERT_GE(asked.Partner, 0);
  const int a = std::min(asked.Corner, asked.Partner);
  const int b = std::max(asked.Corner, asked.Partner);
  ExpectTheNamedDiagonalSettles(room, a, b);
}

INSTANTIATE_TEST_SUITE_P(Table, TapedRooms, testing::ValuesIn(kTapedRooms),
                         [](const testing::TestParamInfo<TapedRoom>& test) { return std::string(test.param.what); });
INSTANTIATE_TEST_SUITE_P(LongSearched, TapedRooms, testing::ValuesIn(kLongSearchedTapedRooms),
                         [](const testing::TestParamInfo<TapedRoom>& test) { return std::string(test.param.what); });

// A corner placed from two lengths moves, as each length ranges over a
// tape's error (0.5 cm + 0.1 %), no farther than the looseness the search
// allows its room checks, and not much less far: from fat triangles to
// flat ones, the corner's circles crossing, touching inside and outside.
TEST(TapedThinTriangles, ACornerMovesWithinTheTapeAsFarAsItsLooseness) {
  std::mt19937 rng(5404);
  std::uniform_real_distribution<double> u(0, 1);
  const auto tape = [](double length) { return 0.5 + 0.001 * length; };
  double worstOver = 0;
  double worstUnder = 1e9;
  for (int trial = 0; trial < 400; ++trial) {
    const double d = 50 + 450 * u(rng);
    // Apex heights from a fat triangle down to a flat one, and on the line.
    const double h = trial % 10 == 0 ? 0 : d * std::pow(10.0, -4 * u(rng));
    const double t = d * (-0.5 + 2 * u(rng));
    const double ra = std::hypot(t, h);
    const double rb = std::hypot(t - d, h);
    const double loose = PlacementLooseness(t, h, 0, 0, ra, d, 0, rb);
    SCOPED_TRACE(testing::Message() << "d " << d << ", corner (" << t << ", " << h << ")");
    ASSERT_GT(loose, 0);
    double farthest = 0;
    constexpr int kSteps = 40;
    for (int p = 0; p <= kSteps; ++p)
      for (int q = 0; q <= kSteps; ++q) {
        const double a = ra + tape(ra) * (2.0 * p / kSteps - 1);
        const double b = rb + tape(rb) * (2.0 * q / kSteps - 1);
        // The circles about (0, 0) and (d, 0) meet at x, +-y.
        const double x = (a * a - b * b + d * d) / (2 * d);
        const double y2 = a * a - x * x;
        if (y2 < 0) continue;
        farthest = std::max(farthest, std::hypot(x - t, std::sqrt(y2) - h));
      }
    worstOver = std::max(worstOver, farthest / loose);
    worstUnder = std::min(worstUnder, farthest / loose);
  }
  RecordProperty("farthest_over_looseness_max", std::to_string(worstOver));
  RecordProperty("farthest_over_looseness_min", std::to_string(worstUnder));
  EXPECT_LE(worstOver, 1.05);
  EXPECT_GE(worstUnder, 0.5);
}

// Rooms whose placing from thin triangles moved corners by centimetres
// within the tape until a measured diagonal crossed a wall, a corner came
// past a diagonal's side or onto a wall: every turn of the search failed
// those checks, and the room was left incomplete.
TEST(TapedThinTriangles, RoomsWhoseCornersTheTapeMovesPastTheChecksAreBuilt) {
  struct Case {
    int corners;
    unsigned seed;
  };
  for (const Case c : {Case{58, 207}, Case{48, 218}, Case{53, 223}, Case{50, 241}, Case{57, 248}})
    ExpectBuiltAsTheLengthsGive(c.corners, c.seed);
}

class TapedRoomsSearchedPastSight : public testing::TestWithParam<TapedRoom> {};

// The lengths fix the room, so it is built; and the search that lets
// diagonals run outside, weighing first the turns the search that keeps
// them inside took as far as it came, keeps among its outlines the true
// room adjusted to the lengths.
TEST_P(TapedRoomsSearchedPastSight, AreReachedAndBuilt) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  // Searched to its bound twice, a room takes minutes instrumented: the
  // plain build runs it.
  GTEST_SKIP() << "searched to the bound: run in the plain build";
#endif
  const TapedRoom& room = GetParam();
  const int n = static_cast<int>(room.corners.size());
  CLineArray lines = TypedIn(room.lines);
  // The builder's wider allowance, settling and doubting; first keeping
  // the diagonals inside, which places no room here.
  TurnSearchOptions inside;
  inside.Slack = 5;
  inside.Settle = true;
  inside.Doubt = true;
  const TurnSearchResult kept = SearchTurns(n, lines, nullptr, inside);
  ASSERT_FALSE(kept.Found);
  ASSERT_EQ(kept.Reached.Count(), n);
  TurnSearchOptions outside = inside;
  outside.Sight = false;
  const TurnSearchResult search = SearchTurns(n, lines, &kept.Reached, outside);
  ASSERT_TRUE(search.Found);
  // The search builds clockwise from A at the origin, B up the Y axis.
  std::vector<XY> truth = AdjustedTruth(room.corners, lines);
  double twice = 0;
  for (std::size_t k = 0; k < truth.size(); ++k)
    twice += truth[k].x * truth[(k + 1) % truth.size()].y - truth[(k + 1) % truth.size()].x * truth[k].y;
  if (twice > 0)
    for (XY& p : truth) p.x = -p.x;
  double nearest = std::numeric_limits<double>::infinity();
  for (const CPointArray& outline : search.Kept) nearest = std::min(nearest, FarthestFrom(outline, truth));
  EXPECT_LT(nearest, 0.5);
  const BaseBuildResult result = BuildBaseOutline(n, lines, {});
  EXPECT_EQ(result.State, BaseBuildResult::Outcome::Complete);
}

INSTANTIATE_TEST_SUITE_P(Table, TapedRoomsSearchedPastSight, testing::ValuesIn(kTapedRoomsSearchedPastSight),
                         [](const testing::TestParamInfo<TapedRoom>& test) { return std::string(test.param.what); });

class TapedRoomsTheLengthsLeaveTwoOf : public testing::TestWithParam<TapedRoom> {};

// Where another room meets the lengths within the tape too, the room shown
// fits them no worse than the true room adjusted to them, and the label
// names a corner and a diagonal, taken in both rooms, whose length tells
// them apart; the same in any order of typing. Typed with its true length,
// that diagonal settles the room as measured.
TEST_P(TapedRoomsTheLengthsLeaveTwoOf, NameADiagonalThatSettlesTheRoom) {
  const TapedRoom& room = GetParam();
  const int n = static_cast<int>(room.corners.size());
  CLineArray lines = TypedIn(room.lines);
  const std::vector<XY> truth = AdjustedTruth(room.corners, lines);
  CPointArray adjusted(n, 0);
  for (int i = 0; i < n; ++i)
    adjusted.SetCoordsAt(i, truth[static_cast<std::size_t>(i)].x, truth[static_cast<std::size_t>(i)].y);
  ASSERT_TRUE(DiagonalsRunInside(adjusted, lines, true));
  const BaseBuildResult result = BuildBaseOutline(n, lines, {});
  ASSERT_EQ(result.State, BaseBuildResult::Outcome::Complete);
  EXPECT_FALSE(result.NotARoom);
  EXPECT_LE(WeightedMisfit(result.Points, lines), WeightedMisfit(adjusted, lines) * (1 + 1e-3) + 1e-4);
  ASSERT_FALSE(result.Ambiguous.empty()) << "another room fits within the tape, and no corner is named";
  const AmbiguousCorner& asked = result.Ambiguous.front();
  ASSERT_GE(asked.Partner, 0);
  const int a = std::min(asked.Corner, asked.Partner);
  const int b = std::max(asked.Corner, asked.Partner);
  ASSERT_LT(lines.IndexOfName(CornerLabel(a + 1) + CornerLabel(b + 1)), 0) << "the diagonal named is measured";
  const std::vector<XY> shown = Corners(result.Points);
  EXPECT_TRUE(InSight(shown, a, b, 0) && InSight(room.corners, a, b, 0));
  const double inShown = Length(shown, a, b);
  const double inTruth = Length(truth, a, b);
  EXPECT_GT(std::fabs(inShown - inTruth), 2 * TapesError(inTruth)) << "the diagonal named does not tell them apart";
  // The set of lengths decides the room and the label, not their order.
  std::vector<Measured> order = room.lines;
  std::mt19937 rng(70);
  for (int k = 0; k < 3; ++k) {
    if (k == 0) std::reverse(order.begin(), order.end());
    else std::shuffle(order.begin(), order.end(), rng);
    CLineArray again = TypedIn(order);
    const BaseBuildResult other = BuildBaseOutline(n, again, {});
    ASSERT_EQ(other.State, BaseBuildResult::Outcome::Complete);
    EXPECT_LT(FarthestFrom(other.Points, shown), 0.05) << "order " << k;
    ASSERT_FALSE(other.Ambiguous.empty()) << "order " << k;
    EXPECT_EQ(other.Ambiguous.front().Corner, asked.Corner) << "order " << k;
    EXPECT_EQ(other.Ambiguous.front().Partner, asked.Partner) << "order " << k;
  }
  ExpectTheNamedDiagonalSettles(room, a, b);
}

INSTANTIATE_TEST_SUITE_P(Table, TapedRoomsTheLengthsLeaveTwoOf, testing::ValuesIn(kTapedRoomsTheLengthsLeaveTwoOf),
                         [](const testing::TestParamInfo<TapedRoom>& test) { return std::string(test.param.what); });

namespace {

// The test's own listing of the thin triangles: every pair of lengths at
// every corner weighed, a triangle thin where one typed length would have
// to change by less than a tape's error on the longer to lay it flat; the
// thinnest first, then by corner and by the order of the lengths at it.
std::vector<ThinTriangle> EveryPairWeighed(const CPointArray& outline, const CLineArray& lines) {
  const int n = outline.Count();
  std::vector<std::vector<std::pair<int, double>>> ends(static_cast<std::size_t>(n));
  for (const CLine* line : lines) {
    const int a = outline.IndexOfName(line->Point1);
    const int b = outline.IndexOfName(line->Point2);
    if (a < 0 || b < 0 || a == b || !(line->Length > 0)) continue;
    ends[static_cast<std::size_t>(a)].emplace_back(b, line->Length);
    ends[static_cast<std::size_t>(b)].emplace_back(a, line->Length);
  }
  std::vector<std::pair<double, ThinTriangle>> thin;
  for (int v = 0; v < n; ++v) {
    const auto& at = ends[static_cast<std::size_t>(v)];
    for (std::size_t j = 0; j < at.size(); ++j)
      for (std::size_t k = j + 1; k < at.size(); ++k) {
        const CPoint& a = *outline.GetPoint(at[j].first);
        const CPoint& b = *outline.GetPoint(at[k].first);
        const double base = std::hypot(b.X - a.X, b.Y - a.Y);
        const double x = at[j].second, y = at[k].second;
        const double slack = std::min({x + y - base, x + base - y, y + base - x});
        if (base > 0 && slack < TapesError(std::max(x, y))) thin.push_back({slack, {v, at[j].first, at[k].first}});
      }
  }
  std::stable_sort(thin.begin(), thin.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  std::vector<ThinTriangle> listed;
  for (const auto& [slack, t] : thin) listed.push_back(t);
  return listed;
}

// Corners at random, some of them placed on the line through two others,
// between them or beyond, within `off` of it: thin triangles of both kinds.
std::vector<XY> CornersNearLines(std::mt19937& rng, int n, double off) {
  std::uniform_real_distribution<double> at(-500, 500), along(-1.5, 2.5), across(-off, off);
  std::vector<XY> corners;
  for (int k = 0; k < n; ++k) {
    if (k < 2 || rng() % 3 != 0) {
      corners.push_back({at(rng), at(rng)});
      continue;
    }
    const XY& a = corners[rng() % corners.size()];
    const XY& b = corners[rng() % corners.size()];
    const double t = along(rng), d = std::hypot(b.x - a.x, b.y - a.y);
    const double s = d > 0 ? across(rng) / d : 0;
    corners.push_back({a.x + t * (b.x - a.x) - s * (b.y - a.y), a.y + t * (b.y - a.y) + s * (b.x - a.x)});
  }
  return corners;
}

}  // namespace

// Listing the thin triangles looks at each corner only at the pairs of
// lengths whose directions are nearly one line: the same triangles, in the
// same order, as weighing every pair. Over fans of convex rooms typed to
// the hundredth, rooms taped with two-ahead diagonals, stations that hold
// a length to every corner, and corners placed near the lines through
// others; drawn where the lengths put them and drawn some centimetres off.
TEST(TapedThinTriangles, AreListedAsEveryPairWeighedListsThem) {
  std::mt19937 rng(7301);
  const int count = PropertyCount(6);
  int listed = 0;
  for (int index = 0; index < count; ++index) {
    const int n = 20 + static_cast<int>(rng() % 380);
    std::vector<XY> corners;
    CLineArray lines;
    switch (index % 4) {
      case 0:
        corners = RandomRoom(rng, n, 500.0, 0.0);
        lines = MeasureRoom(corners, false, 0.01);
        break;
      case 1:
        corners = RandomRoom(rng, n, 150.0, 0.0);
        lines = MeasureRoom(corners, true, 0.5);
        break;
      default: {
        corners = CornersNearLines(rng, std::min(n, 120), index % 4 == 2 ? 0.3 : 3.0);
        const int m = static_cast<int>(corners.size());
        lines = MeasureRoom(corners, false, 0.5);
        for (int station = 0; station < 3; ++station) {
          const int from = static_cast<int>(rng() % static_cast<unsigned>(m));
          for (int k = 0; k < m; ++k)
            if (k != from) AddMeasured(lines, corners, from, k, 0.5);
        }
      }
    }
    for (const double drift : {0.0, 0.3, 4.0}) {
      SCOPED_TRACE(testing::Message() << "set " << index << ", " << corners.size() << " corners, drawn " << drift
                                      << " cm off");
      std::vector<XY> drawn = corners;
      std::normal_distribution<double> by(0.0, drift);
      if (drift > 0)
        for (XY& p : drawn) p = {p.x + by(rng), p.y + by(rng)};
      const CPointArray outline = Outline(drawn);
      const std::vector<ThinTriangle> fast = ThinTriangles(outline, lines);
      const std::vector<ThinTriangle> every = EveryPairWeighed(outline, lines);
      ASSERT_EQ(fast.size(), every.size());
      for (std::size_t i = 0; i < every.size(); ++i) {
        EXPECT_EQ(fast[i].Corner, every[i].Corner) << i;
        EXPECT_EQ(fast[i].From, every[i].From) << i;
        EXPECT_EQ(fast[i].To, every[i].To) << i;
      }
      listed += static_cast<int>(every.size());
    }
  }
  RecordProperty("thin_triangles", listed);
  EXPECT_GT(listed, count * 10);
}

namespace {

// A taped room with a strip built out from the wall after corner `wall`:
// `teeth` corners up each side, 20 cm apart and 3 cm in and out by turns,
// each placed by its wall and a rung or a brace across the strip, lengths
// to the millimetre; the wall it stands on is a diagonal now. The strip is
// fixed wherever the room's two corners stand: where the room leaves two
// rooms, the larger room is left two as well.
TapedRoom WithAStrip(const TapedRoom& room, int wall, int teeth) {
  const int n = static_cast<int>(room.corners.size());
  const XY p = room.corners[static_cast<std::size_t>(wall)];
  const XY q = room.corners[static_cast<std::size_t>((wall + 1) % n)];
  const double width = std::hypot(q.x - p.x, q.y - p.y);
  const XY along{(q.x - p.x) / width, (q.y - p.y) / width};
  // Out of a clockwise room: left of its walls.
  const XY out{-along.y, along.x};
  const auto at = [&](const XY& from, int tooth, double in) {
    const double zig = tooth % 2 == 1 ? 3.0 : 0.0;
    return XY{from.x + 20.0 * tooth * out.x + in * zig * along.x, from.y + 20.0 * tooth * out.y + in * zig * along.y};
  };
  std::vector<XY> corners(room.corners.begin(), room.corners.begin() + wall + 1);
  for (int t = 1; t <= teeth; ++t) corners.push_back(at(p, t, 1));
  for (int t = teeth; t >= 1; --t) corners.push_back(at(q, t, -1));
  corners.insert(corners.end(), room.corners.begin() + wall + 1, room.corners.end());
  // Where the room's corners and the strip's stand now.
  const auto moved = [&](int k) { return k <= wall ? k : k + 2 * teeth; };
  const auto left = [&](int t) { return t == 0 ? wall : wall + t; };
  // After the last wall the strip stands on the wall back to the first corner.
  const auto right = [&](int t) { return t == 0 ? (wall + 2 * teeth + 1) % (n + 2 * teeth) : wall + 2 * teeth + 1 - t; };
  TapedRoom strip{room.what, corners, {}};
  // The lines name their corners for as long as the tests run.
  static std::deque<std::string> names;
  const auto add = [&](int i, int k, double length) {
    names.push_back(CornerLabel(std::min(i, k) + 1) + CornerLabel(std::max(i, k) + 1));
    strip.lines.push_back({names.back().c_str(), length});
  };
  for (const Measured& m : room.lines) {
    const CLineArray one = TypedIn({m});
    add(moved(CornerIndex(one.GetLine(0)->Point1) - 1), moved(CornerIndex(one.GetLine(0)->Point2) - 1), m.length);
  }
  const auto taped = [&](int i, int k) { add(i, k, std::round(Length(corners, i, k) * 10) / 10); };
  for (int t = 1; t <= teeth; ++t) {
    taped(left(t - 1), left(t));
    taped(right(t - 1), right(t));
    taped(t == 1 ? right(0) : right(t - 1), left(t));
    if (t < teeth) taped(left(t), right(t));
  }
  taped(left(teeth), right(teeth));
  return strip;
}

}  // namespace

// A taped room of 178 corners whose lengths leave two rooms over a ridge of
// their misfit, the other reached only by pushing a thin triangle's corner
// off its line: the true room, adjusted to the lengths by the test, meets
// every one of them within the tape, and so does the room shown, which the
// diagonal named tells apart from it; typed with its true length, that
// diagonal settles the room as measured.
TEST(TapedThinTriangles, ALargeRoomTheLengthsLeaveTwoOfNamesADiagonalThatSettlesIt) {
  const auto fifty = std::find_if(kTapedRoomsTheLengthsLeaveTwoOf.begin(), kTapedRoomsTheLengthsLeaveTwoOf.end(),
                                  [](const TapedRoom& r) { return std::string(r.what) == "fifty_eight_corners_crossing_and_checks"; });
  ASSERT_NE(fifty, kTapedRoomsTheLengthsLeaveTwoOf.end());
  const TapedRoom room = WithAStrip(*fifty, 28, 60);
  const int n = static_cast<int>(room.corners.size());
  ASSERT_EQ(n, 178);
  CLineArray lines = TypedIn(room.lines);
  const std::vector<XY> truth = AdjustedTruth(room.corners, lines);
  const BaseBuildResult result = BuildBaseOutline(n, lines, {});
  ASSERT_EQ(result.State, BaseBuildResult::Outcome::Complete);
  EXPECT_FALSE(result.NotARoom);
  ASSERT_FALSE(result.Ambiguous.empty()) << "another room fits within the tape, and no corner is named";
  const AmbiguousCorner& asked = result.Ambiguous.front();
  ASSERT_GE(asked.Partner, 0);
  EXPECT_TRUE(LabelBorneOut(truth, Corners(result.Points), lines, asked.Corner, asked.Partner));
  const std::vector<XY> shown = Corners(result.Points);
  for (const CLine* line : lines)
    EXPECT_LE(std::fabs(Length(shown, CornerIndex(line->Point1) - 1, CornerIndex(line->Point2) - 1) - line->Length),
              2 * TapesError(line->Length))
        << line->Name;
  ExpectTheNamedDiagonalSettles(room, std::min(asked.Corner, asked.Partner), std::max(asked.Corner, asked.Partner));
}

// The same strip built out from another wall of the room: wherever it
// stands the lengths fix the room, so it is built, fitting them no worse
// than the true room adjusted to them, and the diagonal the label names,
// typed, settles it. Walls drawn in a fixed order, two by default.
TEST(TapedThinTriangles, AStripOutFromAnyWallIsBuiltAndTheNamedDiagonalSettlesIt) {
  const auto fifty = std::find_if(kTapedRoomsTheLengthsLeaveTwoOf.begin(), kTapedRoomsTheLengthsLeaveTwoOf.end(),
                                  [](const TapedRoom& r) { return std::string(r.what) == "fifty_eight_corners_crossing_and_checks"; });
  ASSERT_NE(fifty, kTapedRoomsTheLengthsLeaveTwoOf.end());
  std::vector<int> walls(fifty->corners.size());
  for (std::size_t k = 0; k < walls.size(); ++k) walls[k] = static_cast<int>(k);
  std::mt19937 rng(7406);
  std::shuffle(walls.begin(), walls.end(), rng);
  walls.resize(std::min(walls.size(), static_cast<std::size_t>(PropertyCount(2))));
  for (const int wall : walls) {
    SCOPED_TRACE(testing::Message() << "strip after corner " << wall);
    const TapedRoom room = WithAStrip(*fifty, wall, 60);
    const int n = static_cast<int>(room.corners.size());
    CLineArray lines = TypedIn(room.lines);
    const BaseBuildResult result = BuildBaseOutline(n, lines, {});
    ASSERT_EQ(result.State, BaseBuildResult::Outcome::Complete) << UnplacedCornerNames(result.Points);
    EXPECT_FALSE(result.NotARoom);
    const std::vector<XY> truth = AdjustedTruth(room.corners, lines);
    CPointArray adjusted(n, 0);
    for (int i = 0; i < n; ++i)
      adjusted.SetCoordsAt(i, truth[static_cast<std::size_t>(i)].x, truth[static_cast<std::size_t>(i)].y);
    EXPECT_LE(WeightedMisfit(result.Points, lines), WeightedMisfit(adjusted, lines) * (1 + 1e-3) + 1e-4);
    if (result.Ambiguous.empty()) {
      EXPECT_LT(FarthestFrom(result.Points, truth), 0.5);
      continue;
    }
    const AmbiguousCorner& asked = result.Ambiguous.front();
    ASSERT_GE(asked.Partner, 0);
    ExpectTheNamedDiagonalSettles(room, std::min(asked.Corner, asked.Partner), std::max(asked.Corner, asked.Partner));
  }
}
