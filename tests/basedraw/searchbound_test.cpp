// The builder's work stays bounded by the room, whatever the lengths: a fan
// taken through the walls of a star-shaped room leaves no outline that keeps
// every diagonal inside, so every search the builder has runs to its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "basedraw/basebuild.h"
#include "basedraw/rooms.h"
#include "basedraw/turnsearch.h"
#include "model/line.h"

TEST(BuilderBound, CandidatesWeighedOnAFanThroughTheWalls) {
  struct Case {
    int corners;
    unsigned seed;
  };
  for (const Case c : {Case{40, 4312}, Case{160, 4311}}) {
    SCOPED_TRACE(c.corners);
    std::mt19937 rng(c.seed);
    const std::vector<XY> room = RandomRoom(rng, c.corners, 150.0, 0.0);
    CLineArray lines = MeasureRoom(room, false, 0.5);
    // The room really is seen through its walls: the true outline does not
    // keep the fan inside.
    CPointArray truth(c.corners, 0);
    for (int i = 0; i < c.corners; ++i)
      truth.SetCoordsAt(i, room[static_cast<std::size_t>(i)].x, room[static_cast<std::size_t>(i)].y);
    ASSERT_FALSE(DiagonalsRunInside(truth, lines, true));

    const BaseBuildResult built = BuildBaseOutline(c.corners, lines, {});
    EXPECT_EQ(built.State, BaseBuildResult::Outcome::Complete);
    // Each source is bounded by the room: the strategies' drawing with each
    // corner it left free mirrored, a few outlines from each search with
    // their folds, and the best one's turns, one per corner at most.
    EXPECT_GT(built.Stats.Candidates, 0);
    EXPECT_LE(built.Stats.Candidates, 3 * c.corners);
    EXPECT_GE(built.Stats.Searches, 1);
    EXPECT_LE(built.Stats.Searches, 3);
    EXPECT_LE(built.Weighed, built.Stats.Searches * TurnSearchOptions().MaxWeighed);
    const std::string of = "_" + std::to_string(c.corners);
    RecordProperty("candidates" + of, built.Stats.Candidates);
    RecordProperty("searches" + of, built.Stats.Searches);
    RecordProperty("weighed" + of, built.Weighed);
  }
}

// Settling every placed corner is for a loop of taped lengths that closes
// over the drift of a chain of thin triangles: a room of a thousand corners
// typed to the hundredth is built without it. Where a turn that folds the
// room does try it, each settling of every corner is weighed by its cost,
// and the search stays within its bound.
TEST(BuilderBound, SettlingEveryCornerIsRareAndWeighed) {
  {
    std::mt19937 rng(1234);
    CLineArray lines = MeasureRoom(RandomRoom(rng, 1000, 500.0, 0.0), false, 0.01);
    const BaseBuildResult built = BuildBaseOutline(1000, lines, {});
    EXPECT_EQ(built.State, BaseBuildResult::Outcome::Complete);
    EXPECT_EQ(built.Stats.SettledWhole, 0);
  }
  std::mt19937 rng(4310);
  std::vector<XY> room;
  std::vector<std::pair<int, int>> diagonals;
  while (diagonals.empty()) {
    room = RandomRoom(rng, 80, 450.0, 0.0);
    diagonals = OneDiagonalPerCorner(room, rng);
  }
  AddChecks(room, diagonals, rng, 3);
  CLineArray lines = MeasureRoom(room, diagonals, 0.01);
  const BaseBuildResult built = BuildBaseOutline(80, lines, {});
  EXPECT_EQ(built.State, BaseBuildResult::Outcome::Complete);
  EXPECT_LE(built.Weighed, built.Stats.Searches * TurnSearchOptions().MaxWeighed);
  EXPECT_LE(built.Stats.SettledWhole, built.Weighed / 10);
  RecordProperty("settled_whole_80", built.Stats.SettledWhole);
  RecordProperty("weighed_80", built.Weighed);
}

// One length short of fixing the room (2N - 4 lengths where N corners need
// 2N - 3), no run from any start side can place every corner: the build
// leaves the room incomplete after a few runs, whichever length is missing,
// however large the room, instead of a run from every side.
TEST(BuilderBound, ARoomLackingOneLengthIsLeftIncompleteAfterFewRuns) {
  std::mt19937 rng(1234);
  constexpr int kCorners = 1000;
  const CLineArray all = MeasureRoom(RandomRoom(rng, kCorners, 500.0, 0.0), false, 0.01);
  // The first sides, one in the middle, the first and last diagonal, and
  // lines at random. Without a side, the line at its place in the list is
  // another one: a start side must not take its length.
  std::vector<int> missing = {0, 1, kCorners / 2, kCorners, all.Count() - 1};
  for (int k = 0; k < 3; ++k) missing.push_back(static_cast<int>(rng() % static_cast<unsigned>(all.Count())));
  for (const int gone : missing) {
    SCOPED_TRACE(all.GetLine(gone)->Name);
    CLineArray lines;
    for (int i = 0; i < all.Count(); ++i)
      if (i != gone) lines.AddLine(all.GetLine(i)->Name, all.GetLine(i)->Length);
    ASSERT_EQ(lines.Count(), 2 * kCorners - 4);
    const BaseBuildResult built = BuildBaseOutline(kCorners, lines, {});
    EXPECT_EQ(built.State, BaseBuildResult::Outcome::Incomplete);
    // Strategy 1 from the first and the last start side and strategy 2,
    // under the rule and without it.
    EXPECT_LE(built.Stats.Runs, 6);
    EXPECT_LE(built.Stats.Searches, 3);
    EXPECT_EQ(built.Stats.Candidates, 0);
    EXPECT_LE(built.Weighed, built.Stats.Searches * TurnSearchOptions().MaxWeighed);
    RecordProperty("runs_without_" + all.GetLine(gone)->Name, built.Stats.Runs);
  }
}

// A diagonal typed ten times too long or half as long leaves circles that do
// not meet, from every start side: a large room still runs the strategies a
// few times only, and the turn search within its bound.
TEST(BuilderBound, ALengthTypedWrongInALargeRoomRunsFewBuilds) {
  std::mt19937 rng(1234);
  constexpr int kCorners = 1000;
  const CLineArray all = MeasureRoom(RandomRoom(rng, kCorners, 500.0, 0.0), false, 0.01);
  for (const double factor : {10.0, 0.5}) {
    const int wrong = kCorners + static_cast<int>(rng() % static_cast<unsigned>(kCorners - 3));
    SCOPED_TRACE(testing::Message() << all.GetLine(wrong)->Name << " times " << factor);
    CLineArray lines;
    for (int i = 0; i < all.Count(); ++i)
      lines.AddLine(all.GetLine(i)->Name, all.GetLine(i)->Length * (i == wrong ? factor : 1));
    const BaseBuildResult built = BuildBaseOutline(kCorners, lines, {});
    EXPECT_LE(built.Stats.Runs, 6);
    EXPECT_LE(built.Stats.Searches, 3);
    EXPECT_LE(built.Stats.Candidates, 3 * kCorners);
    EXPECT_LE(built.Weighed, built.Stats.Searches * TurnSearchOptions().MaxWeighed);
  }
}

// Convex rooms measured by their sides and the fan from A, to the
// hundredth: the rounding lays the fan's first triangles flat, and the room
// shown may bow where the room measured does not, by millimetres. Where no
// length between two corners differs between them by twice a tape's error,
// no diagonal a measurer could type settles anything: the label names none.
TEST(BuilderBound, AConvexRoomTypedToTheHundredthNamesNoDiagonal) {
  for (const int corners : {40, 160, 1000}) {
    SCOPED_TRACE(corners);
    std::mt19937 rng(1234);
    const std::vector<XY> room = RandomRoom(rng, corners, 500.0, 0.0);
    CLineArray lines = MeasureRoom(room, false, 0.01);
    const BaseBuildResult built = BuildBaseOutline(corners, lines, {});
    ASSERT_EQ(built.State, BaseBuildResult::Outcome::Complete);
    const std::vector<XY> shown = Corners(built.Points);
    double worst = 0;
    for (int i = 0; i < corners; ++i)
      for (int k = i + 1; k < corners; ++k) {
        const double measured = Length(room, i, k);
        worst = std::max(worst, std::fabs(Length(shown, i, k) - measured) / (2 * TapesError(measured)));
      }
    ASSERT_LE(worst, 1) << "the room shown is not the room measured";
    EXPECT_TRUE(built.Ambiguous.empty()) << "a diagonal named from " << built.Ambiguous.front().Corner;
  }
}
