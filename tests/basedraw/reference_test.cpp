// The fast construction against the plain one: the same drawings, to the
// last bit, for random rooms with any mix of diagonals, exact or noisy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "basedraw/adjustment.h"
#include "basedraw/basebuild.h"
#include "basedraw/turnsearch.h"
#include "basedraw/reference_build.h"
#include "basedraw/rooms.h"

namespace {

using reference::Kind;

// The sides, some diagonals in a random order, and lengths exact, taped to
// the half centimetre, or off by up to 3 cm (circles that miss); now and
// then a line without a length.
CLineArray SomeLines(const std::vector<XY>& room, std::mt19937& rng, int variant) {
  const int n = static_cast<int>(room.size());
  std::vector<std::pair<int, int>> diagonals;
  for (int i = 0; i < n; ++i)
    for (int j = i + 2; j < n; ++j)
      if (!(i == 0 && j == n - 1) && rng() % 2) diagonals.emplace_back(i, j);
  std::shuffle(diagonals.begin(), diagonals.end(), rng);
  std::uniform_real_distribution<double> off(-3, 3);
  CLineArray lines;
  auto add = [&](int i, int j) {
    double length = Length(room, i, j);
    if (variant == 1) length = std::round(length * 2) / 2;
    if (variant == 2) length += off(rng);
    if (rng() % 40 == 0) length = vx::kNoValue;
    lines.AddLine(CornerLabel(i + 1) + CornerLabel(j + 1), length);
  };
  for (int i = 0; i < n; ++i) add(std::min(i, (i + 1) % n), std::max(i, (i + 1) % n));
  for (const auto& [i, j] : diagonals) add(i, j);
  return lines;
}

void ExpectSame(const CPointArray& fast, const CPointArray& plain) {
  ASSERT_EQ(fast.Count(), plain.Count());
  bool complete = true;
  for (int i = 0; i < plain.Count(); ++i) {
    const CPoint& f = *fast.GetPoint(i);
    const CPoint& p = *plain.GetPoint(i);
    SCOPED_TRACE(p.Name);
    complete = complete && !p.IsNotCalculated();
    EXPECT_EQ(f.X, p.X);
    EXPECT_EQ(f.Y, p.Y);
    EXPECT_EQ(f.HasAlternative, p.HasAlternative);
    if (p.HasAlternative) {
      EXPECT_EQ(f.X2, p.X2);
      EXPECT_EQ(f.Y2, p.Y2);
    }
  }
  EXPECT_EQ(fast.Complete, complete);
}

TEST(ConstructionAgainstThePlainRules, SameDrawingsForRandomRooms) {
  std::mt19937 rng(4242);
  std::uniform_int_distribution<int> corners(3, 9);
  int built = 0;
  for (int room = 0; room < 150; ++room) {
    const int n = corners(rng);
    const std::vector<XY> shape = RandomRoom(rng, n, room % 2 ? 150.0 : 500.0, 0.0);
    for (int variant = 0; variant < 3; ++variant) {
      const CLineArray lines = SomeLines(shape, rng, variant);
      for (int start = 0; start < 2; ++start) {
        const double length = lines.GetLine(start)->Length;
        if (length == vx::kNoValue) continue;
        SCOPED_TRACE(testing::Message() << "room " << room << ", " << n << " corners, variant " << variant
                                        << ", start " << start);
        CPointArray fast;
        fast.BuildFromLines(start, 0, 0, 0, length, n, lines);
        ExpectSame(fast, reference::Build(Kind::Lines, start, length, n, lines));
        fast.BuildFromLinesNoCrossing(start, 0, 0, 0, length, n, lines);
        ExpectSame(fast, reference::Build(Kind::NoCrossing, start, length, n, lines));
        if (start == 0) {
          fast.BuildFromLinesByArea(0, 0, 0, length, n, lines);
          ExpectSame(fast, reference::Build(Kind::ByArea, 0, length, n, lines));
        }
        ++built;
      }
    }
  }
  EXPECT_GT(built, 700);
}

TEST(ConstructionAgainstThePlainRules, SameChoiceBetweenTheStrategies) {
  std::mt19937 rng(777);
  std::uniform_int_distribution<int> corners(4, 9);
  int byStrategy[4] = {0, 0, 0, 0};
  for (int room = 0; room < 200; ++room) {
    const int n = corners(rng);
    const std::vector<XY> shape = RandomRoom(rng, n, room % 2 ? 150.0 : 500.0, 0.0);
    for (int variant = 0; variant < 3; ++variant) {
      CLineArray lines = SomeLines(shape, rng, variant);
      const int errorType = static_cast<int>(rng() % 3);
      SCOPED_TRACE(testing::Message() << "room " << room << ", " << n << " corners, variant " << variant
                                      << ", error type " << errorType);
      BaseBuildOptions options;
      options.ErrorType = errorType;
      // The plain rules leave the choice to the lengths alone.
      options.DiagonalsInside = false;
      const BaseBuildResult fast = BuildBaseOutline(n, lines, options);
      if (fast.State == BaseBuildResult::Outcome::Refused) continue;
      const reference::BaseOutline plain = reference::BuildBase(n, lines, errorType);
      EXPECT_EQ(fast.Strategy, plain.Strategy);
      EXPECT_EQ(fast.State == BaseBuildResult::Outcome::Complete, plain.Complete);
      ExpectSame(fast.Points, plain.Points);
      ++byStrategy[fast.Strategy];
    }
  }
  // Every strategy's drawing is taken now and then; strategy 3's only when
  // it fits the lengths as well as the crossing drawing it replaces.
  EXPECT_GT(byStrategy[1], 50);
  EXPECT_GT(byStrategy[2], 10);
  EXPECT_GT(byStrategy[3], 2);
}

struct RuleTally {
  int same = 0;
  int wrongBefore = 0;
  int leftFree = 0;
  int equalDrawing = 0;
  int fitsBetter = 0;
  int fitsTape = 0;
};

double WorstDeviation(const CPointArray& a, const CPointArray& b) {
  double worst = 0;
  for (int i = 0; i < a.Count(); ++i)
    worst = std::max(worst, std::hypot(a.GetPoint(i)->X - b.GetPoint(i)->X, a.GetPoint(i)->Y - b.GetPoint(i)->Y));
  return worst;
}

bool SameBits(const CPointArray& a, const CPointArray& b) {
  if (a.Count() != b.Count()) return false;
  for (int i = 0; i < a.Count(); ++i)
    if (a.GetPoint(i)->X != b.GetPoint(i)->X || a.GetPoint(i)->Y != b.GetPoint(i)->Y) return false;
  return true;
}

// Sorts a drawing the rule changed by why it did; false for no good reason.
bool Tally(int n, CLineArray& lines, int errorType, RuleTally& tally) {
  BaseBuildOptions ruled;
  ruled.ErrorType = errorType;
  BaseBuildOptions plain = ruled;
  plain.DiagonalsInside = false;
  const BaseBuildResult before = BuildBaseOutline(n, lines, plain);
  const BaseBuildResult now = BuildBaseOutline(n, lines, ruled);
  if (SameBits(before.Points, now.Points)) {
    ++tally.same;
    return true;
  }
  if (now.State != BaseBuildResult::Outcome::Complete) return before.State != BaseBuildResult::Outcome::Complete;
  if (before.State != BaseBuildResult::Outcome::Complete) {
    ++tally.wrongBefore;
    return true;
  }
  // A drawing that is no room is shown only with a word.
  if (!DiagonalsRunInside(before.Points, lines) || reference::Crosses(before.Points)) {
    ++tally.wrongBefore;
    return now.NotARoom || DiagonalsRunInside(now.Points, lines, true);
  }
  if (!now.Ambiguous.empty()) {
    ++tally.leftFree;
    return true;
  }
  if (WorstDeviation(before.Points, now.Points) < 1e-9) {
    ++tally.equalDrawing;
    return true;
  }
  if (!WithinTape(before.Points, lines) && WithinTape(now.Points, lines)) {
    ++tally.fitsTape;
    return true;
  }
  // Every length weighed by its tape: the drawing shown is the best fitting
  // room the builder found, so it fits no worse than the plain one.
  ++tally.fitsBetter;
  return WeightedMisfit(now.Points, lines) <= WeightedMisfit(before.Points, lines) * (1 + 1e-9) + 1e-12;
}

TEST(TheDiagonalsInsideRule, ChangesOnlyDrawingsThatWereWrongOrThatTheLengthsLeaveFree) {
  // The rooms of the test above. Of 600 builds, 222 come out as the plain
  // builders drew them, bit for bit (lengths that fix the room exactly). 145
  // plain drawings were no room (incomplete, crossing, or a measured
  // diagonal through a wall): the room now shown keeps its diagonals inside,
  // or says it is none. 18 have another room that fits within a tape, and
  // name the diagonal that tells them apart. The rest are the plain drawing
  // moved by the adjustment to every length: 35 by less than 1e-9 cm, 45
  // from missing a length by more than a tape to meeting every one, 131
  // fitting the lengths better, weighed by the tape.
  std::mt19937 rng(777);
  std::uniform_int_distribution<int> corners(4, 9);
  RuleTally tally;
  for (int room = 0; room < 200; ++room) {
    const int n = corners(rng);
    const std::vector<XY> shape = RandomRoom(rng, n, room % 2 ? 150.0 : 500.0, 0.0);
    for (int variant = 0; variant < 3; ++variant) {
      CLineArray lines = SomeLines(shape, rng, variant);
      const int errorType = static_cast<int>(rng() % 3);
      SCOPED_TRACE(testing::Message() << "room " << room << ", variant " << variant);
      EXPECT_TRUE(Tally(n, lines, errorType, tally));
    }
  }
  EXPECT_EQ(tally.same, 222);
  EXPECT_EQ(tally.wrongBefore, 145);
  EXPECT_EQ(tally.leftFree, 18);
  EXPECT_EQ(tally.equalDrawing, 35);
  EXPECT_EQ(tally.fitsBetter, 131);
  EXPECT_EQ(tally.fitsTape, 45);
}

}  // namespace
