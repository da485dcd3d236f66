#include <gtest/gtest.h>

#include <memory>

#include "forms/lamp.h"
#include "platform/chart.h"

namespace {

// Two groups; the chart maps one unit onto one pixel (y upwards from 100).
class LampLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    chart.Margin = 0;
    chart.Resize(101, 101);
    chart.BottomAxis.SetMinMax(0, 100);
    chart.LeftAxis.SetMinMax(0, 100);
    AddGroup({{1, 20, 20}, {2, 24, 20}});
    AddGroup({{3, 60.004, 40}, {4, 24, 20}});
  }
  void AddGroup(std::initializer_list<CLamp> lamps) {
    auto group = std::make_unique<CLampArray>();
    for (const CLamp& lamp : lamps) group->Add(std::make_unique<CLamp>(lamp));
    groups.Add(std::move(group));
  }
  vx::Chart chart{"Chart2"};
  CLampArrayArray groups;
};

TEST_F(LampLookup, HitTestTakesHalfTheSizeAndTheFirstLampInOrder) {
  struct Case {
    int x, y, size, number;  // number 0: no lamp
  } cases[] = {
      {20, 80, 6, 1},   // on lamp 1
      {17, 83, 6, 1},   // 3 pixels off on both axes: the bound counts
      {16, 80, 6, 0},   // 4 pixels off
      {16, 80, 7, 0},   // 7 / 2 is still 3
      {16, 80, 8, 1},
      {22, 80, 6, 1},   // lamps 1 and 2 both within reach: the first wins
      {27, 80, 6, 2},
      {60, 60, 6, 3},   // the second group is searched after the first
      {90, 10, 6, 0},
  };
  for (const Case& c : cases) {
    const CLamp* lamp = groups.HitTest(c.x, c.y, chart, c.size);
    EXPECT_EQ(lamp ? lamp->Number : 0, c.number) << c.x << "," << c.y << " size " << c.size;
  }
}

TEST_F(LampLookup, FindsByCoordinatesAtHundredthsAndByNumber) {
  EXPECT_EQ(groups.FindByCoords(60, 40)->Number, 3);
  EXPECT_EQ(groups.FindByCoords(24, 20)->Number, 2);  // the first group first
  EXPECT_EQ(groups.FindByCoords(60.02, 40), nullptr);
  EXPECT_EQ(groups.FindByNumber("4")->X, 24);
  EXPECT_EQ(groups.FindByNumber(" 3 ")->Number, 3);
  for (const char* text : {"", "x", "2.0", "5"}) EXPECT_EQ(groups.FindByNumber(text), nullptr) << text;
}

TEST_F(LampLookup, PlaceOfALampLeadsBackToIt) {
  CLamp* lamp = groups.FindByNumber("4");
  const auto place = groups.PlaceOf(lamp);
  ASSERT_TRUE(place);
  EXPECT_EQ(place->Group, 1);
  EXPECT_EQ(place->Lamp, 1);
  EXPECT_EQ(groups.LampAt(*place), lamp);
  CLamp stranger(4, 24, 20);
  EXPECT_FALSE(groups.PlaceOf(&stranger));
  EXPECT_EQ(groups.LampAt({2, 0}), nullptr);
  EXPECT_EQ(groups.LampAt({1, 2}), nullptr);
}

}  // namespace
