// The retries from other start sides run on worker threads; the drawing must
// be the one a single thread builds, to the last bit, and the wait box must
// be told the same steps.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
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

void ExpectSameBuild(int n, const CLineArray& measured) {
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

// 300 rooms of 80 to 320 corners, measured by their sides and the fan from
// A at 0.01. Most build from the first start side. In every fourth the
// first side is left unmeasured and B reaches D, so that start side builds
// nothing and the later ones run in batches on the threads. Every tenth of
// those up to 120 corners is a jagged room taped to the half centimetre,
// whose drawings cross, so that every retry of every strategy runs.
// Sanitizer builds take every tenth room.
TEST(BuilderThreads, LargeRoomsGiveTheSingleThreadedDrawing) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  constexpr int kEvery = 10;
#else
  constexpr int kEvery = 1;
#endif
  std::mt19937 rng(300);
  for (int room = 0; room < 300; ++room) {
    const int n = 80 + room * 240 / 299;
    const bool jagged = room % 10 == 0 && n <= 120;
    const std::vector<XY> shape = RandomRoom(rng, n, jagged ? 350.0 : 500.0, 0.0);
    if (room % kEvery != 0) continue;
    SCOPED_TRACE(testing::Message() << "room " << room << ", " << n << " corners");
    CLineArray lines = MeasureRoom(shape, false, jagged ? 0.5 : 0.01);
    if (room % 4 == 3) {
      lines.GetLine(0)->Length = vx::kNoValue;
      lines.AddLine("BD", std::round(Length(shape, 1, 3) * 100) / 100);
    }
    ExpectSameBuild(n, lines);
  }
}

}  // namespace
