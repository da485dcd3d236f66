// Rooms measured with diagonals that cross each other and with check
// diagonals besides a fan: of the outlines that fit the lengths, the room is
// the one that does not cross itself and has every measured diagonal inside.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "basedraw/adjusted_truth.h"
#include "basedraw/basebuild.h"
#include "basedraw/adjustment.h"
#include "basedraw/turnsearch.h"
#include "basedraw/rooms.h"
#include "model/line.h"
#include "model/pointarray.h"

namespace {

using Outcome = BaseBuildResult::Outcome;

struct TypedRoom {
  const char* what;
  int corners;
  std::vector<Measured> lines;
  double squareMetres;
};

CLineArray Typed(const TypedRoom& room) {
  CLineArray lines;
  for (const Measured& m : room.lines) lines.AddLine(m.name, m.length);
  return lines;
}

const TypedRoom kPentagon{"pentagon_crossing",
                          5,
                          {{"AB", 218.93},
                           {"BC", 124.71},
                           {"CD", 247.89},
                           {"DE", 374.25},
                           {"AE", 617.10},
                           {"AC", 333.17},
                           {"BD", 349.40}},
                          13.67};

const TypedRoom kTwelveWithChecks{"twelve_with_checks",
                                  12,
                                  {{"AB", 60.49},  {"BC", 72.53},  {"CD", 223.64}, {"DE", 72.53},  {"EF", 163.41},
                                   {"FG", 388.32}, {"GH", 447.54}, {"HI", 50.35},  {"IJ", 79.90},  {"JK", 283.34},
                                   {"KL", 79.90},  {"AL", 54.63},  {"BD", 235.11}, {"BE", 223.64}, {"BG", 548.27},
                                   {"BH", 393.00}, {"BI", 343.34}, {"BJ", 365.97}, {"BL", 81.51},  {"EG", 421.30},
                                   {"JL", 294.39}, {"FL", 450.86}, {"EI", 441.54}, {"GK", 624.13}},
                                  21.265};

}  // namespace

class TypedRooms : public testing::TestWithParam<TypedRoom> {};

TEST_P(TypedRooms, ComeBackWithTheirArea) {
  const TypedRoom& room = GetParam();
  CLineArray lines = Typed(room);
  const BaseBuildResult result = BuildBaseOutline(room.corners, lines, {});
  ASSERT_EQ(result.State, Outcome::Complete);
  EXPECT_NEAR(result.Area * 1e-4, room.squareMetres, 0.005);
  EXPECT_TRUE(DiagonalsRunInside(result.Points, lines));
  lines.ComputeErrors(result.Points, 0);
  for (const CLine* line : lines) EXPECT_NEAR(line->CalcLength, line->Length, 0.05) << line->Name;
}

INSTANTIATE_TEST_SUITE_P(Table, TypedRooms, testing::Values(kPentagon, kTwelveWithChecks),
                         [](const testing::TestParamInfo<TypedRoom>& test) { return std::string(test.param.what); });

namespace {

// Fewer rooms under the sanitizers, which run the builder many times slower;
// more when VELARIX_PROPERTY_COUNT asks.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
const int kRoomsPerTable = PropertyCount(60);
#else
const int kRoomsPerTable = PropertyCount(300);
#endif

// How far each built corner lies from the true one.
std::vector<double> CornerMisses(const CPointArray& built, const std::vector<XY>& room) {
  const std::vector<XY> truth = StandardPosition(room);
  std::vector<double> misses;
  for (std::size_t i = 0; i < truth.size(); ++i) {
    const CPoint& v = *built.GetPoint(static_cast<int>(i));
    misses.push_back(std::hypot(v.X - truth[i].x, v.Y - truth[i].y));
  }
  return misses;
}

bool SidesCross(const std::vector<XY>& room) {
  const int n = static_cast<int>(room.size());
  const auto side = [](const XY& a, const XY& b, const XY& c) {
    const double cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    return (cross > 1e-6) - (cross < -1e-6);
  };
  for (int i = 0; i < n; ++i)
    for (int j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;
      const XY& a = room[static_cast<std::size_t>(i)];
      const XY& b = room[static_cast<std::size_t>((i + 1) % n)];
      const XY& c = room[static_cast<std::size_t>(j)];
      const XY& d = room[static_cast<std::size_t>((j + 1) % n)];
      if (side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0) return true;
    }
  return false;
}

// The side of the diagonal from corner a to corner b a room has `corner`
// on: 1 left, -1 right. Clockwise, the corners between a and b lie left.
double RoomSide(const std::vector<XY>& outline, int corner, int a, int b) {
  const int n = static_cast<int>(outline.size());
  double twice = 0;
  for (int k = 0; k < n; ++k)
    twice += outline[static_cast<std::size_t>(k)].x * outline[static_cast<std::size_t>((k + 1) % n)].y -
             outline[static_cast<std::size_t>((k + 1) % n)].x * outline[static_cast<std::size_t>(k)].y;
  const bool between = (corner - a + n) % n < (b - a + n) % n;
  return (twice < 0) == between ? 1 : -1;
}

// Whether diagonal i-j is in sight once each corner that lies within
// `reach` of it, on the wrong side, is put on its own side: a tape's error
// puts a corner that far, and a measurer sights past it.
bool InSightWithin(std::vector<XY> outline, int i, int j, double reach) {
  const int n = static_cast<int>(outline.size());
  const XY a = outline[static_cast<std::size_t>(i)];
  const XY b = outline[static_cast<std::size_t>(j)];
  const double len = Length(outline, i, j);
  const double ux = (b.x - a.x) / len, uy = (b.y - a.y) / len;
  for (int k = 0; k < n; ++k) {
    if (k == i || k == j) continue;
    XY& c = outline[static_cast<std::size_t>(k)];
    const double along = (c.x - a.x) * ux + (c.y - a.y) * uy;
    const double left = ux * (c.y - a.y) - uy * (c.x - a.x);
    const double side = RoomSide(outline, k, i, j);
    if (along > 0 && along < len && side * left < 0 && -side * left <= reach) {
      c.x += (side * 0.01 - left) * -uy;
      c.y += (side * 0.01 - left) * ux;
    }
  }
  return InSight(outline, i, j, 0);
}

// Whether an outline the lengths give, held to be a room, meets them within
// a tape: adjusted to every length with each corner near a diagonal kept on
// the side a room has it, it meets each within twice a tape's error, crosses
// nothing and keeps every diagonal in sight.
bool HeldRoomWithinATape(const std::vector<XY>& outline, const std::vector<std::pair<int, int>>& diagonals,
                         const CLineArray& lines) {
  const int n = static_cast<int>(outline.size());
  std::vector<TruthHold> holds;
  for (const TruthHold& near : TruthHolds(outline, lines))
    holds.push_back({near.corner, near.a, near.b, RoomSide(outline, near.corner, near.a, near.b)});
  const std::vector<XY> held = AdjustedHolding(outline, lines, holds);
  for (const CLine* line : lines) {
    const double drawn = Length(held, CornerIndex(line->Point1) - 1, CornerIndex(line->Point2) - 1);
    if (std::fabs(drawn - line->Length) > 2 * TapesError(line->Length)) return false;
  }
  if (SidesCross(held)) return false;
  return std::all_of(diagonals.begin(), diagonals.end(), [&](const std::pair<int, int>& d) {
    return (d.first == 0 && d.second == n - 1) || InSight(held, d.first, d.second, 0);
  });
}

// The outlines the lengths give when each corner from C on is put on
// either side of the line from its earlier corners, the first turn kept (the
// other is its mirror image): those that close, do not cross and keep every
// diagonal in sight; `byTape`, those that, held to be rooms, meet the
// lengths within a tape.
int OutlinesThatFit(const std::vector<XY>& room, const std::vector<std::pair<int, int>>& diagonals,
                    bool byTape = false) {
  const int n = static_cast<int>(room.size());
  const CLineArray lines = MeasureRoom(room, diagonals, 0);
  int fitting = 0;
  for (int turns = 0; turns < (1 << (n - 3)); ++turns) {
    std::vector<XY> built{{0, 0}, {0, Length(room, 0, 1)}};
    for (int i = 2; i < n; ++i) {
      const int j = diagonals[static_cast<std::size_t>(i - 2)].first;
      const XY& p = built[static_cast<std::size_t>(i - 1)];
      const XY& q = built[static_cast<std::size_t>(j)];
      const double r1 = Length(room, i - 1, i);
      const double r2 = Length(room, j, i);
      const double d = std::hypot(q.x - p.x, q.y - p.y);
      const double a = (r1 * r1 - r2 * r2 + d * d) / (2 * d);
      const double h = std::sqrt(std::max(r1 * r1 - a * a, 0.0));
      const double ux = (q.x - p.x) / d;
      const double uy = (q.y - p.y) / d;
      const double sign = i == 2 || (turns >> (i - 3)) & 1 ? 1 : -1;
      built.push_back({p.x + a * ux - sign * h * uy, p.y + a * uy + sign * h * ux});
    }
    const double closing = Length(room, n - 1, 0);
    if (std::fabs(Length(built, n - 1, 0) - closing) > (byTape ? 2 * TapesError(closing) : 0.05)) continue;
    // By a tape: a corner within a tape's error past a diagonal is sighted
    // past; or the outline, held to be a room, still meets the lengths.
    if (byTape) {
      const bool sighted = !SidesCross(built) && std::all_of(diagonals.begin(), diagonals.end(), [&](const auto& d) {
        return (d.first == 0 && d.second == n - 1) ||
               InSightWithin(built, d.first, d.second, TapesError(Length(room, d.first, d.second)));
      });
      fitting += sighted || HeldRoomWithinATape(built, diagonals, lines) ? 1 : 0;
      continue;
    }
    if (SidesCross(built)) continue;
    bool inside = true;
    for (const auto& [j, i] : diagonals) inside = inside && (i == n - 1 && j == 0 ? true : InSight(built, j, i, 0));
    fitting += inside ? 1 : 0;
  }
  return fitting;
}

CLineArray Measure(const std::vector<XY>& room, const std::vector<std::pair<int, int>>& diagonals, double step) {
  return MeasureRoom(room, diagonals, step);
}

// The diagonal the label asks for, measured exactly, settles the room as it is.
void ExpectTheAskedDiagonalSettles(const std::vector<XY>& room, std::vector<std::pair<int, int>> diagonals,
                                   const BaseBuildResult& built) {
  const AmbiguousCorner& asked = built.Ambiguous.front();
  ASSERT_GE(asked.Partner, 0);
  diagonals.emplace_back(std::min(asked.Corner, asked.Partner), std::max(asked.Corner, asked.Partner));
  CLineArray typed = Measure(room, diagonals, 0);
  const BaseBuildResult again = BuildBaseOutline(static_cast<int>(room.size()), typed, {});
  ASSERT_EQ(again.State, Outcome::Complete);
  EXPECT_TRUE(again.Ambiguous.empty());
  for (const double miss : CornerMisses(again.Points, room)) EXPECT_LT(miss, 0.05);
}

}  // namespace

TEST(CrossingDiagonals, EveryRoomTheLengthsFixIsBuiltAsMeasured) {
  // Every side and one diagonal per corner to an earlier corner, in sight;
  // diagonals may cross. Rooms of 5 to 9 corners, convex and not.
  std::mt19937 rng(4301);
  int fixed = 0;
  int free = 0;
  int named = 0;
  int unnamed = 0;
  int settled = 0;
  // Fixed, with another outline within a tape of the lengths, and named.
  int nearlyFree = 0;
  for (int index = 0; index < kRoomsPerTable; ++index) {
    const int n = 5 + index % 5;
    const std::vector<XY> room = RandomRoom(rng, n, index % 3 == 0 ? 500.0 : 150.0);
    auto diagonals = OneDiagonalPerCorner(room, rng);
    if (diagonals.empty()) continue;
    // Every fourth room without the last corner's diagonal: that corner
    // hangs on its two sides, and may be left free.
    if (index % 4 == 3) diagonals.back() = {0, n - 1};
    const int fitting = OutlinesThatFit(room, diagonals);
    SCOPED_TRACE(testing::Message() << "room " << index << ", " << n << " corners, " << fitting << " outlines fit");
    if (fitting == 1) {
      ++fixed;
      // Exact lengths; a chain of thin triangles turns rounding to 0.01 cm
      // into several millimetres, whatever builds it.
      CLineArray exact = Measure(room, diagonals, 0);
      const BaseBuildResult built = BuildBaseOutline(n, exact, {});
      ASSERT_EQ(built.State, Outcome::Complete);
      for (const double miss : CornerMisses(built.Points, room)) EXPECT_LT(miss, 0.05);
      // No label, unless another outline fits within a tape too: a corner
      // of it lies within a tape's error past a diagonal, where a measurer
      // sights past it, or held to be a room it still meets the lengths.
      // The diagonal the label then asks for settles the room.
      if (OutlinesThatFit(room, diagonals, true) == 1) {
        EXPECT_TRUE(built.Ambiguous.empty());
      } else if (!built.Ambiguous.empty()) {
        ++nearlyFree;
        ExpectTheAskedDiagonalSettles(room, diagonals, built);
      }
      CLineArray taped = Measure(room, diagonals, 0.5);
      const BaseBuildResult tape = BuildBaseOutline(n, taped, {});
      ASSERT_EQ(tape.State, Outcome::Complete);
      // Taped, thin triangles carry the tape's error far; the room is still
      // whole, with its diagonals inside.
      EXPECT_TRUE(DiagonalsRunInside(tape.Points, taped, true));
      EXPECT_FALSE(SidesCross(Corners(tape.Points)));
    } else if (fitting == 2) {
      // A corner the lengths leave free: built whole, and named.
      ++free;
      CLineArray exact = Measure(room, diagonals, 0);
      const BaseBuildResult built = BuildBaseOutline(n, exact, {});
      ASSERT_EQ(built.State, Outcome::Complete);
      EXPECT_TRUE(DiagonalsRunInside(built.Points, exact));
      ASSERT_FALSE(built.Ambiguous.empty());
      ++named;
      ++settled;
      ExpectTheAskedDiagonalSettles(room, diagonals, built);
    }
  }
  // The table is worth its name.
  EXPECT_GT(fixed, kRoomsPerTable / 2);
  EXPECT_GT(free, 0);
  EXPECT_EQ(named, free);
  EXPECT_EQ(settled, free);
  RecordProperty("fixed", fixed);
  RecordProperty("free", free);
  RecordProperty("named", named);
  RecordProperty("fixed_named_as_another_fits_within_a_tape", nearlyFree);
  // Another room fits better than the true one, and no label said so.
  RecordProperty("other_room_not_named", unnamed);
}

TEST(CheckDiagonals, TheSetOfLengthsGivesTheBestEstimateInAnyOrder) {
  // The measurer's fans, then one to three more diagonals in sight; built
  // exactly and taped.
  std::mt19937 rng(4302);
  int rooms = 0;
  int worse = 0;
  int disagreeing = 0;
  int named = 0;
  int unnamed = 0;
  // The true room adjusted took a diagonal past a corner; held instead.
  int held = 0;
  for (int index = 0; index < kRoomsPerTable; ++index) {
    const int n = 5 + static_cast<int>(rng() % 20);
    std::vector<XY> room = RandomRoom(rng, n, index % 2 == 0 ? 500.0 : 200.0);
    std::rotate(room.begin(), room.begin() + WidestView(room), room.end());
    auto fans = MeasurersDiagonals(room);
    if (static_cast<int>(fans.size()) != n - 3) continue;
    std::vector<std::pair<int, int>> checks;
    const int wanted = 1 + static_cast<int>(rng() % 3);
    for (int tries = 0; tries < 200 && static_cast<int>(checks.size()) < wanted; ++tries) {
      int i = static_cast<int>(rng() % n);
      int j = static_cast<int>(rng() % n);
      if (i > j) std::swap(i, j);
      const std::pair<int, int> d{i, j};
      if (!InSight(room, i, j) || std::count(fans.begin(), fans.end(), d) || std::count(checks.begin(), checks.end(), d))
        continue;
      checks.push_back(d);
    }
    if (checks.empty()) continue;
    ++rooms;
    // The room measured, then checked: fans in any order, the checks last.
    std::shuffle(fans.begin(), fans.end(), rng);
    std::vector<std::pair<int, int>> checkedLast = fans;
    checkedLast.insert(checkedLast.end(), checks.begin(), checks.end());
    // Every length in any order.
    std::vector<std::pair<int, int>> anyOrder = checkedLast;
    std::shuffle(anyOrder.begin(), anyOrder.end(), rng);
    for (const double step : {0.0, 0.5}) {
      SCOPED_TRACE(testing::Message() << "room " << index << ", " << n << " corners, step " << step);
      std::vector<CPointArray> shown;
      for (const auto* order : {&checkedLast, &anyOrder}) {
        CLineArray checked = Measure(room, *order, step);
        const BaseBuildResult with = BuildBaseOutline(n, checked, {});
        ASSERT_EQ(with.State, Outcome::Complete);
        EXPECT_TRUE(DiagonalsRunInside(with.Points, checked, step > 0));
        EXPECT_FALSE(SidesCross(Corners(with.Points)));
        // Exact, the room as it is; taped, the best estimate the lengths
        // allow: the true room adjusted to them. Where another room fits
        // within the tape as well, the label names a diagonal instead.
        if (!with.Ambiguous.empty()) {
          ++named;
          shown.push_back(CPointArray(with.Points));
          continue;
        }
        std::vector<XY> best = step < 0.1 ? StandardPosition(room) : AdjustedTruth(room, checked);
        // Where that takes a measured diagonal past a corner by more than a
        // tape, it is no room: the best room is the true room adjusted with
        // that corner held on its side.
        if (step > 0 && !DiagonalsRunInside(Outline(best), checked, true)) {
          ++held;
          best = AdjustedTruth(room, checked, true);
        }
        double farthest = 0;
        for (int i = 0; i < n; ++i)
          farthest = std::max(farthest, std::hypot(with.Points.GetPoint(i)->X - best[static_cast<std::size_t>(i)].x,
                                                   with.Points.GetPoint(i)->Y - best[static_cast<std::size_t>(i)].y));
        const CPointArray truth = Outline(best);
        // A room other than the true one that fits the lengths better still
        // means the lengths do not fix the room; it must fit no worse.
        const bool otherFits = step > 0 && WeightedMisfit(with.Points, checked) < WeightedMisfit(truth, checked);
        if (!otherFits) {
          EXPECT_LT(farthest, step < 0.1 ? 0.05 : 0.5);
        }
        // The adjustment stops once a step gains less than a millionth of a
        // tape's error squared.
        EXPECT_LE(WeightedMisfit(with.Points, checked), WeightedMisfit(truth, checked) * (1 + 1e-6) + 1e-5);
        unnamed += otherFits && farthest >= 0.5 ? 1 : 0;
        worse += !otherFits && farthest >= (step < 0.1 ? 0.05 : 0.5) ? 1 : 0;
        shown.push_back(CPointArray(with.Points));
      }
      // The order the lengths were typed in changes nothing.
      double apart = 0;
      for (int i = 0; i < n; ++i)
        apart = std::max(apart, std::hypot(shown[0].GetPoint(i)->X - shown[1].GetPoint(i)->X,
                                           shown[0].GetPoint(i)->Y - shown[1].GetPoint(i)->Y));
      EXPECT_LT(apart, step < 0.1 ? 0.01 : 0.05);
      disagreeing += apart < (step < 0.1 ? 0.01 : 0.05) ? 0 : 1;
    }
  }
  EXPECT_GT(rooms, kRoomsPerTable / 2);
  RecordProperty("rooms", rooms);
  RecordProperty("off_the_best_estimate", worse);
  RecordProperty("orders_disagreeing", disagreeing);
  RecordProperty("named", named);
  RecordProperty("true_room_adjusted_held", held);
  // Another room fits better than the true one, and no label said so.
  RecordProperty("other_room_not_named", unnamed);
}

TEST(TurnSearch, StaysBoundedWhenNoOutlineKeepsTheDiagonalsInside) {
  // A fan taken through the walls of a star-shaped room, taped: no outline
  // keeps every diagonal inside, and the search gives up within its count.
  std::mt19937 rng(4303);
  const int n = 160;
  const std::vector<XY> room = RandomRoom(rng, n, 150.0, 0.0);
  CLineArray lines = MeasureRoom(room, false, 0.5);
  TurnSearchOptions options;
  options.MaxWeighed = 500;
  const TurnSearchResult searched = SearchTurns(n, lines, nullptr, options);
  EXPECT_LE(searched.Weighed, options.MaxWeighed);
  EXPECT_GT(searched.Weighed, 0);
  const TurnSearchResult unbounded = SearchTurns(n, lines, nullptr);
  EXPECT_LE(unbounded.Weighed, TurnSearchOptions().MaxWeighed);
  // The build still ends with a drawing of every corner.
  const BaseBuildResult built = BuildBaseOutline(n, lines, {});
  EXPECT_EQ(built.State, Outcome::Complete);
}

