// The wait box paces its repaints by a clock, not by the steps it is told.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "app/smallforms.h"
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
  long Repaints() const { return std::count(services.Log.begin(), services.Log.end(), "RepaintForm|fmProgressBar"); }

  vx::ScriptedServices services;
  TfmProgressBar box{services};
  HandClock clock;
};

TEST_F(WaitBoxTest, RepaintsWhenShownThenAtMostEveryFiftyMilliseconds) {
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

}  // namespace
