// The wait box paces its repaints by a clock, not by the steps it is told,
// and by the same clock shows only for work that takes a while.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>

#include "app/smallforms.h"
#include "basedraw/rooms.h"
#include "platform/clock.h"
#include "platform/scriptedservices.h"

namespace {

struct HandClock : vx::MonotonicClock {
  std::int64_t Now = 1000;
  std::int64_t Milliseconds() const override { return Now; }
};

class WaitBoxTest : public ::testing::Test {
 protected:
  void SetUp() override { box.Clock = &clock; }
  long Repaints() const { return Count("RepaintForm|fmProgressBar"); }
  long Count(const std::string& entry) const { return std::count(services.Log.begin(), services.Log.end(), entry); }

  vx::ScriptedServices services;
  TfmProgressBar box{services};
  HandClock clock;
};

TEST_F(WaitBoxTest, RepaintsWhenShownThenAtMostEveryFiftyMilliseconds) {
  box.ShowDelayMs = 0;  // shown at once: the pacing is watched here
  box.Begin(30);
  EXPECT_TRUE(box.Visible());
  EXPECT_EQ(Repaints(), 1);
  for (int i = 0; i < 10; ++i) box.Step();
  clock.Now += 49;
  box.Step();
  EXPECT_EQ(Repaints(), 1);
  EXPECT_EQ(box.cxPB.Position(), 11);
  clock.Now += 1;
  box.Step();
  EXPECT_EQ(Repaints(), 2);
  // The interval counts from the last repaint, not from the start.
  clock.Now += 30;
  box.Step();
  EXPECT_EQ(Repaints(), 2);
  clock.Now += 20;
  box.Step();
  EXPECT_EQ(Repaints(), 3);
  box.End();
  EXPECT_FALSE(box.Visible());
}

TEST_F(WaitBoxTest, StepsAtOnceMoveTheBarByAllAndRepaintAtMostOnce) {
  box.ShowDelayMs = 0;  // shown at once: the pacing is watched here
  box.Begin(30);
  box.Steps(12);
  EXPECT_EQ(box.cxPB.Position(), 12);
  EXPECT_EQ(Repaints(), 1);
  clock.Now += 50;
  box.Steps(5);
  EXPECT_EQ(box.cxPB.Position(), 17);
  EXPECT_EQ(Repaints(), 2);
  box.Steps(0);
  box.Steps(-3);
  EXPECT_EQ(box.cxPB.Position(), 17);
  box.Steps(40);
  EXPECT_EQ(box.cxPB.Position(), 30) << "not past its end";
}

TEST_F(WaitBoxTest, AGrownTotalKeepsTheBarWithinIt) {
  box.Begin(3);
  for (int i = 0; i < 5; ++i) box.Step();
  EXPECT_EQ(box.cxPB.Position(), 3);
  box.SetTotal(10);
  box.Step();
  EXPECT_EQ(box.cxPB.Max(), 10);
  EXPECT_EQ(box.cxPB.Position(), 4);
}

// Work over before the delay never shows the box, nor hides it; work that
// runs past it shows the box at its first report from then on, painted, and
// hides it at its end. Work that follows work which outlasted the delay
// shows it at once. The bar follows every step either way.
TEST_F(WaitBoxTest, ShowsOnlyForWorkThatRunsPastItsDelay) {
  const std::string shown = "ShowForm|fmProgressBar|Подождите";
  const std::string hidden = "HideForm|fmProgressBar";
  std::mt19937 rng(7405);
  const int builds = PropertyCount(400);
  bool lastOutlasted = false;
  for (int b = 0; b < builds; ++b) {
    const std::int64_t delays[] = {0, 1, 50, 250, std::uniform_int_distribution<std::int64_t>(0, 600)(rng)};
    box.ShowDelayMs = delays[std::uniform_int_distribution<int>(0, 4)(rng)];
    box.RepaintIntervalMs = std::uniform_int_distribution<std::int64_t>(0, 80)(rng);
    services.Log.clear();
    const int total = std::uniform_int_distribution<int>(1, 40)(rng);
    const std::int64_t start = clock.Now;
    box.Begin(total);
    bool due = box.ShowDelayMs <= 0 || lastOutlasted;
    ASSERT_EQ(Count(shown), due ? 1 : 0) << "build " << b;
    int placed = 0;
    const int reports = std::uniform_int_distribution<int>(0, 8)(rng);
    for (int r = 0; r < reports; ++r) {
      clock.Now += std::uniform_int_distribution<std::int64_t>(0, 150)(rng);
      // No count: the work between the runs saying it still goes on.
      const int count = std::uniform_int_distribution<int>(0, 4)(rng);
      if (count == 0) box.Alive();
      else if (count == 1) box.Step();
      else box.Steps(count);
      placed += count;
      due = due || clock.Now - start >= box.ShowDelayMs;
      SCOPED_TRACE(testing::Message() << "build " << b << ", report " << r << ", delay " << box.ShowDelayMs
                                      << ", at " << clock.Now - start);
      ASSERT_EQ(Count(shown), due ? 1 : 0);
      ASSERT_TRUE(!due || box.Visible());
      // Shown means painted: no event loop runs to paint it otherwise.
      ASSERT_EQ(Repaints() > 0, due);
      ASSERT_EQ(box.cxPB.Position(), std::min(placed, total));
    }
    clock.Now += std::uniform_int_distribution<std::int64_t>(0, 150)(rng);
    lastOutlasted = box.ShowDelayMs > 0 && clock.Now - start >= box.ShowDelayMs;
    box.End();
    ASSERT_FALSE(due && box.Visible());
    ASSERT_EQ(Count(hidden), due ? 1 : 0) << "build " << b;
  }
}

}  // namespace
