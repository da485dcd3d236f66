// The retries from other start sides run on worker threads; the drawing must
// be the one a single thread builds, to the last bit, and the wait box must
// be told the same steps.
#include <gtest/gtest.h>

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

}  // namespace
