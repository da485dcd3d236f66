// The retries from other start sides run on worker threads; the drawing must
// be the one a single thread builds, to the last bit, and the wait box must
// be told the same steps.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "basedraw/basebuild.h"
#include "basedraw/rooms.h"
#include "platform/progress.h"

namespace {

struct StepCount : BuildProgress {
  int steps = 0;
  void Begin(int) override {}
  void Step() override { ++steps; }
  void End() override {}
};

CLineArray Copy(const CLineArray& lines) {
  CLineArray copy;
  for (const CLine* line : lines) copy.AddLine(line->Name, line->Length);
  return copy;
}

// With `sameWork`, also the same outlines weighed and the same corners named.
void ExpectSameBuild(int n, const CLineArray& measured, bool sameWork = false) {
  CLineArray one = Copy(measured);
  CLineArray many = Copy(measured);
  StepCount oneSteps;
  StepCount manySteps;
  BaseBuildOptions single;
  single.Threads = 1;
  single.Progress = &oneSteps;
  BaseBuildOptions pooled;
  pooled.Threads = 4;
  pooled.Progress = &manySteps;
  const BaseBuildResult a = BuildBaseOutline(n, one, single);
  const BaseBuildResult b = BuildBaseOutline(n, many, pooled);
  EXPECT_EQ(a.State, b.State);
  EXPECT_EQ(a.Strategy, b.Strategy);
  EXPECT_EQ(oneSteps.steps, manySteps.steps);
  ASSERT_EQ(a.Points.Count(), b.Points.Count());
  for (int i = 0; i < a.Points.Count(); ++i) {
    EXPECT_EQ(a.Points.GetPoint(i)->X, b.Points.GetPoint(i)->X) << i;
    EXPECT_EQ(a.Points.GetPoint(i)->Y, b.Points.GetPoint(i)->Y) << i;
  }
  if (!sameWork) return;
  EXPECT_EQ(a.Weighed, b.Weighed);
  EXPECT_EQ(a.Stats.Candidates, b.Stats.Candidates);
  ASSERT_EQ(a.Ambiguous.size(), b.Ambiguous.size());
  for (std::size_t k = 0; k < a.Ambiguous.size(); ++k) {
    EXPECT_EQ(a.Ambiguous[k].Corner, b.Ambiguous[k].Corner) << k;
    EXPECT_EQ(a.Ambiguous[k].Partner, b.Ambiguous[k].Partner) << k;
  }
}

TEST(BuilderThreads, RetriesGiveTheSingleThreadedDrawing) {
  // Rooms measured by the fan from A alone fold at will, so their outlines
  // often cross and every retry runs; stars with spikes, and rooms with one
  // diagonal missing, which no start side completes.
  std::mt19937 rng(19);
  int index = 0;
  for (int n : {11, 14, 20, 26, 32, 40}) {
    for (int k = 0; k < 3; ++k) {
      SCOPED_TRACE(testing::Message() << "room " << index++ << ", " << n << " corners");
      const std::vector<XY> room = RandomRoom(rng, n, k == 0 ? 500.0 : 150.0);
      CLineArray lines = MeasureRoom(room, false, 0.5);
      ExpectSameBuild(n, lines);
      if (k == 2) {
        lines.RemoveAt(n + n / 2);
        ExpectSameBuild(n, lines);
      }
    }
  }
}

TEST(BuilderThreads, RetriesWithNoStartSideLeftStartNoThread) {
  // The drawing crosses itself and strategy 3 completes from no start side,
  // so it has no later start sides to retry from. That batch of none once
  // started threads until the machine had no more, and the program ended.
  CLineArray lines = Lines({{"AB", 225.7367163700205},
                            {"BC", 337.66189658035245},
                            {"CD", 254.3056807263537},
                            {"DE", 214.51778296894497},
                            {"EF", 345.29782116477639},
                            {"AF", 251.5867945696732},
                            {"BF", 476.9922433623957},
                            {"AC", 519.37609784103722},
                            {"BD", 328.75517699231125}});
  BaseBuildOptions options;
  options.Threads = 1;
  const BaseBuildResult built = BuildBaseOutline(6, lines, options);
  EXPECT_EQ(built.State, BaseBuildResult::Outcome::Complete);
  ExpectSameBuild(6, lines);
}

// Taped rooms measured by crossing diagonals and a few checks: the best
// candidate's single and chain turns are adjusted in batches on the
// threads, the chain turns ranked there too, and weighed in order after.
TEST(BuilderThreads, TurnsOfTheBestGiveTheSingleThreadedDrawing) {
  std::mt19937 rng(5455);
  int index = 0;
  for (int n : {20, 40, 60}) {
    SCOPED_TRACE(testing::Message() << "room " << index++ << ", " << n << " corners");
    const CrossingRoom r = CrossingRoomWithChecks(rng, n);
    ExpectSameBuild(n, MeasureRoom(r.room, r.diagonals, 0.5), true);
  }
}

// Where no room is found within a tape, the search looks again settling
// corners as it places them, and adjusts each outline it completes to every
// length; those of one descent are adjusted together on the threads and
// weighed in the order they were reached. Taped crossing rooms of 32 to 60
// corners, the first two whose build ran that search.
TEST(BuilderThreads, SettlingSearchGivesTheSingleThreadedDrawing) {
  std::mt19937 rng(4310);
  int settling = 0;
  for (int index = 0; index < 12 && settling < 2; ++index) {
    const int n = 32 + 4 * (index % 8);
    SCOPED_TRACE(testing::Message() << "room " << index << ", " << n << " corners");
    const CrossingRoom r = CrossingRoomWithChecks(rng, n);
    const CLineArray lines = MeasureRoom(r.room, r.diagonals, 0.5);
    CLineArray probe = Copy(lines);
    BaseBuildOptions single;
    single.Threads = 1;
    // The plain search first, then the settling one.
    if (BuildBaseOutline(n, probe, single).Stats.Searches < 2) continue;
    ++settling;
    ExpectSameBuild(n, lines, true);
  }
  EXPECT_GT(settling, 0);
}

// 300 rooms of 80 to 320 corners, measured by their sides and the fan from
// A at 0.01. Most build from the first start side. In every fourth (rooms
// 2, 6, 10, ...) the first side is left unmeasured and B reaches D, so that
// start side builds nothing and the later ones run in batches on the
// threads. Every tenth room up to 120 corners is a jagged one taped to the
// half centimetre, whose drawings cross, so that every retry of every
// strategy runs.
// Sanitizer builds take every tenth room up to 200 corners.
TEST(BuilderThreads, LargeRoomsGiveTheSingleThreadedDrawing) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  constexpr int kEvery = 10;
  constexpr int kMost = 200;
#else
  constexpr int kEvery = 1;
  constexpr int kMost = 320;
#endif
  std::mt19937 rng(300);
  for (int room = 0; room < 300; ++room) {
    const int n = 80 + room * 240 / 299;
    const bool jagged = room % 10 == 0 && n <= 120;
    const std::vector<XY> shape = RandomRoom(rng, n, jagged ? 350.0 : 500.0, 0.0);
    if (room % kEvery != 0 || n > kMost) continue;
    SCOPED_TRACE(testing::Message() << "room " << room << ", " << n << " corners");
    CLineArray lines = MeasureRoom(shape, false, jagged ? 0.5 : 0.01);
    if (room % 4 == 2) {
      lines.GetLine(0)->Length = vx::kNoValue;
      lines.AddLine("BD", std::round(Length(shape, 1, 3) * 100) / 100);
    }
    ExpectSameBuild(n, lines);
  }
}

}  // namespace
