/*
 * Tests the lookups and numbering of lamp groups kept as an array of arrays. The fixture draws
 * lamps on a chart so that pixel hits can be checked, and `HitTest`, `FindByCoords` and
 * `FindByNumber` each search the groups in order, so the earlier of two matching lamps is the one
 * returned. `PlaceOf` and `LampAt` translate between a lamp's pointer and its group and index.
 * `AddGroup` spreads new lamps across a box and numbers them on from the highest number still in
 * use.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "forms/lamp.h"
#include "platform/chart.h"

namespace {

// Two groups; the chart maps one unit onto one pixel (y upwards from 100).
class LampLookup : public ::testing::Test {
 protected:
  // With no margin and 101 pixels for 0..100 on each axis, a lamp at (X, Y) lands on pixel (X, 100
  // − Y); lamp 1 at (20,20), for example, is hit at (20,80).
  void SetUp() override {
    chart.Margin = 0;
    chart.Resize(101, 101);
    chart.BottomAxis.SetMinMax(0, 100);
    chart.LeftAxis.SetMinMax(0, 100);
    AddGroup({{1, 20, 20}, {2, 24, 20}});
    // Lamp 4 repeats lamp 2's coordinates in the later group, so the coordinate and hit lookups
    // are seen to return the earlier one.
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

// Reach is size / 2 in integer pixels on each axis, bound included: size 7 reaches 3 pixels and
// size 8 reaches 4.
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
  // Coordinates match to the hundredth: 60 finds lamp 3 at 60.004, but 60.02 finds nothing.
  EXPECT_EQ(groups.FindByCoords(60, 40)->Number, 3);
  EXPECT_EQ(groups.FindByCoords(24, 20)->Number, 2);  // the first group first
  EXPECT_EQ(groups.FindByCoords(60.02, 40), nullptr);
  EXPECT_EQ(groups.FindByNumber("4")->X, 24);
  // Surrounding spaces are ignored, while text that is empty, not a number, a decimal, or the
  // number of no lamp gives null.
  EXPECT_EQ(groups.FindByNumber(" 3 ")->Number, 3);
  for (const char* text : {"", "x", "2.0", "5"}) EXPECT_EQ(groups.FindByNumber(text), nullptr) << text;
}

TEST_F(LampLookup, PlaceOfALampLeadsBackToIt) {
  CLamp* lamp = groups.FindByNumber("4");
  // The place is group 1, lamp 1, counted from zero.
  const auto place = groups.PlaceOf(lamp);
  ASSERT_TRUE(place);
  EXPECT_EQ(place->Group, 1);
  EXPECT_EQ(place->Lamp, 1);
  EXPECT_EQ(groups.LampAt(*place), lamp);
  CLamp stranger(4, 24, 20);
  // A copy with equal values is not found, so lamps are matched by address rather than by value.
  EXPECT_FALSE(groups.PlaceOf(&stranger));
  // A group index or a lamp index past its end gives null instead of failing.
  EXPECT_EQ(groups.LampAt({2, 0}), nullptr);
  EXPECT_EQ(groups.LampAt({1, 2}), nullptr);
}

// "n(x,y) ..." for every lamp of a group.
std::string Lamps(const CLampArray& group) {
  std::string text;
  for (const CLamp* lamp : group) {
    if (!text.empty()) text += " ";
    text += std::to_string(lamp->Number) + "(" + std::to_string(static_cast<int>(lamp->X)) + "," +
            std::to_string(static_cast<int>(lamp->Y)) + ")";
  }
  return text;
}

struct GroupCase {
  const char* what;
  int count;
  CFloatPoint low;
  CFloatPoint high;
  const char* lamps;
};

// n lamps sit at x = low.X + (high.X − low.X)·i / (n + 1) for i from 1 to n, with y halfway up the
// box: three lamps across 0..400 land at 100, 200 and 300, with y at 150.
const GroupCase kGroups[] = {
    {"three across the box, none on its edges", 3, {0, 0}, {400, 300}, "1(100,150) 2(200,150) 3(300,150)"},
    {"below the origin", 3, {-200, -500}, {200, -100}, "1(-100,-300) 2(0,-300) 3(100,-300)"},
    {"one lamp in the middle", 1, {0, 0}, {400, 300}, "1(200,150)"},
    {"no lamps", 0, {0, 0}, {400, 300}, ""},
    {"a negative count from a damaged file", -5, {0, 0}, {400, 300}, ""},
};

TEST(LampGroups, SpreadEvenlyOnTheMiddleLine) {
  for (const GroupCase& c : kGroups) {
    SCOPED_TRACE(c.what);
    CLampArrayArray groups;
    // The last argument becomes the group's id, and the group's first number is expected to stay
    // 0.
    groups.AddGroup(c.count, c.low, c.high, 7);
    ASSERT_EQ(groups.Count(), 1);
    EXPECT_EQ(groups.GetGroup(0)->GroupId, 7);
    EXPECT_EQ(groups.GetGroup(0)->FirstNumber, 0);
    EXPECT_EQ(Lamps(*groups.GetGroup(0)), c.lamps);
  }
}

TEST(LampGroups, NumbersGoOnFromTheHighestInUse) {
  CLampArrayArray groups;
  groups.AddGroup(3, {0, 0}, {400, 300}, 0);
  // This box is 300 wide, so its two lamps land at 100 and 200 and take numbers 4 and 5.
  groups.AddGroup(2, {0, 0}, {300, 300}, 1);
  EXPECT_EQ(Lamps(*groups.GetGroup(1)), "4(100,150) 5(200,150)");
  EXPECT_EQ(groups.GetLampCount(), 5);

  // Lamp 1 deleted: four lamps are left, but the next group starts at 6,
  // not at a second 5.
  groups.GetGroup(0)->RemoveAt(0);
  // The count shows four lamps left plus the one just added.
  groups.AddGroup(1, {0, 0}, {400, 300}, 2);
  EXPECT_EQ(Lamps(*groups.GetGroup(2)), "6(200,150)");
  EXPECT_EQ(groups.GetLampCount(), 5);
}

TEST(LampGroups, AHugeCountIsCapped) {
  CLampArrayArray groups;
  // Only `kMaxGroupLamps` lamps are made, whatever count is asked for.
  groups.AddGroup(2000000000, {0, 0}, {400, 300}, 0);
  EXPECT_EQ(groups.GetLampCount(), kMaxGroupLamps);
}

}  // namespace
