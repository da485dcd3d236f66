// Taped rooms of thin triangles: corners placed one by one from two lengths
// carry the tape's errors until two circles just miss; the room is still
// built, and the adjustment over every length settles it.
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
#include "basedraw/rooms.h"
#include "basedraw/turnsearch.h"
#include "model/line.h"

namespace {

// The window benchmark's room: 60 corners, one crossing diagonal per corner
// to an earlier corner in sight, three checks, taped to the half centimetre.
CLineArray CrossingAndChecks(std::vector<XY>& room, int n, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<std::pair<int, int>> diagonals;
  while (diagonals.empty()) {
    room = RandomRoom(rng, n, 450.0, 0.0);
    diagonals = OneDiagonalPerCorner(room, rng);
  }
  AddChecks(room, diagonals, rng, 3);
  return MeasureRoom(room, diagonals, 0.5);
}

double FarthestFrom(const CPointArray& shown, const std::vector<XY>& truth) {
  double farthest = 0;
  for (int i = 0; i < shown.Count(); ++i)
    farthest = std::max(farthest, std::hypot(shown.GetPoint(i)->X - truth[static_cast<std::size_t>(i)].x,
                                             shown.GetPoint(i)->Y - truth[static_cast<std::size_t>(i)].y));
  return farthest;
}


double Area(const std::vector<XY>& c) {
  double twice = 0;
  for (std::size_t k = 0; k < c.size(); ++k) twice += c[k].x * c[(k + 1) % c.size()].y - c[(k + 1) % c.size()].x * c[k].y;
  return std::fabs(twice) / 2;
}

// Rooms measured with one crossing diagonal per corner and three checks,
// taped: 2n lengths, each corner placed from two of them. The room is
// built, and it is the room the lengths give: the true room adjusted to
// them.
void ExpectBuiltAsTheLengthsGive(int corners, unsigned seed) {
  SCOPED_TRACE(testing::Message() << corners << " corners, seed " << seed);
  std::vector<XY> room;
  CLineArray lines = CrossingAndChecks(room, corners, seed);
  const BaseBuildResult result = BuildBaseOutline(corners, lines, {});
  ASSERT_EQ(result.State, BaseBuildResult::Outcome::Complete);
  EXPECT_FALSE(result.NotARoom);
  // The true room adjusted to the lengths, or a room that fits them
  // better still: a thin triangle folded the other way within the tape.
  const std::vector<XY> truth = AdjustedTruth(room, lines);
  CPointArray adjusted(corners, 0);
  for (int i = 0; i < corners; ++i)
    adjusted.SetCoordsAt(i, truth[static_cast<std::size_t>(i)].x, truth[static_cast<std::size_t>(i)].y);
  const double shownMisfit = WeightedMisfit(result.Points, lines);
  const double truthMisfit = WeightedMisfit(adjusted, lines);
  EXPECT_LE(shownMisfit, truthMisfit * (1 + 1e-3) + 1e-4);
  if (shownMisfit < truthMisfit * (1 - 1e-3)) return;
  EXPECT_LT(FarthestFrom(result.Points, truth), 0.5);
  EXPECT_NEAR(result.Area, Area(truth), 10.0);
}

}  // namespace

// Rooms measured with one crossing diagonal per corner and three checks,
// taped: 2n lengths, each corner placed from two of them. The room is
// built, and it is the room the lengths give: the true room adjusted to
// them.
TEST(TapedThinTriangles, CrossingRoomsWithChecksAreBuilt) {
  struct Case {
    int corners;
    unsigned seed;
  };
  for (const Case c : {Case{60, 4310}, Case{40, 1}, Case{50, 2}, Case{60, 3}, Case{45, 5}})
    ExpectBuiltAsTheLengthsGive(c.corners, c.seed);
}

// The same, where the chain of thin triangles drifts so far between two
// loops that a check closing the second misses by more than the tape
// allows until every placed corner settles.
TEST(TapedThinTriangles, RoomsWhoseChecksCloseOverADriftAreBuilt) {
  struct Case {
    int corners;
    unsigned seed;
  };
  for (const Case c : {Case{50, 100}, Case{60, 115}, Case{50, 116}, Case{50, 121}})
    ExpectBuiltAsTheLengthsGive(c.corners, c.seed);
}

// Rooms where a better fitting room lay in another misfit valley than the
// one the candidates reached: a corner between two walls that a measured
// diagonal closes a triangle with, drawn on the wrong side of it far past
// the tape (shown as no room), and thin triangles whose other turn fits
// the lengths better. The room shown fits them no worse than the true room
// adjusted to them.
TEST(TapedThinTriangles, TheBestFittingRoomIsShown) {
  struct Case {
    int corners;
    unsigned seed;
  };
  for (const Case c : {Case{50, 114}, Case{60, 123}, Case{39, 114}, Case{42, 114}, Case{42, 123}}) {
    SCOPED_TRACE(testing::Message() << c.corners << " corners, seed " << c.seed);
    std::vector<XY> room;
    CLineArray lines = CrossingAndChecks(room, c.corners, c.seed);
    const BaseBuildResult result = BuildBaseOutline(c.corners, lines, {});
    ASSERT_EQ(result.State, BaseBuildResult::Outcome::Complete);
    const std::vector<XY> truth = AdjustedTruth(room, lines);
    CPointArray adjusted(c.corners, 0);
    for (int i = 0; i < c.corners; ++i)
      adjusted.SetCoordsAt(i, truth[static_cast<std::size_t>(i)].x, truth[static_cast<std::size_t>(i)].y);
    ASSERT_TRUE(DiagonalsRunInside(adjusted, lines, true));
    EXPECT_FALSE(result.NotARoom);
    EXPECT_LE(WeightedMisfit(result.Points, lines), WeightedMisfit(adjusted, lines) * (1 + 1e-3) + 1e-4);
    if (result.Ambiguous.empty()) {
      EXPECT_LT(FarthestFrom(result.Points, truth), 0.5);
    }
  }
}

namespace {

// Taped rooms written out with their true corners: rooms once shown off
// the true room adjusted to their lengths.
struct TapedRoom {
  const char* what;
  std::vector<XY> corners;
  std::vector<Measured> lines;
};

const std::vector<TapedRoom> kTapedRooms = {
    // 23 corners, near-round, one crossing diagonal per corner and one check:
    // the first room found has a whole chain of triangles bent the other way
    // (misfit 0.49 against 0.105); no one corner's turn reaches it.
    {"crossing_chain_bent_the_other_way",
     {
      {287.4121, 2.5124}, {277.5942, -69.2230}, {249.3798, -132.7350}, {199.8817, -191.8406}, {133.9190, -236.2159},
      {52.8427, -262.4135}, {-30.0820, -265.4978}, {-87.1226, -254.4044}, {-169.4075, -215.6650},
      {-225.0819, -166.0244}, {-267.1543, -98.4788}, {-284.8526, -35.6359}, {-285.2600, 32.7037},
      {-265.6172, 102.0027}, {-228.3225, 162.1620}, {-161.1132, 221.0801}, {-91.1157, 253.1948}, {-28.1891, 265.6770},
      {56.6046, 261.7358}, {136.2459, 235.0652}, {195.9518, 195.3070}, {248.9236, 133.4717}, {277.2869, 70.2775}},
     {
      {"AB", 72.90}, {"BC", 69.50}, {"CD", 76.70}, {"DE", 79.30}, {"EF", 85.00}, {"FG", 82.60}, {"GH", 57.70},
      {"HI", 91.20}, {"IJ", 75.10}, {"JK", 79.30}, {"KL", 65.00}, {"LM", 68.10}, {"MN", 72.00}, {"NO", 70.90},
      {"OP", 89.80}, {"PQ", 77.50}, {"QR", 64.00}, {"RS", 84.70}, {"ST", 84.50}, {"TU", 71.80}, {"UV", 81.40},
      {"VW", 69.40}, {"AW", 69.00}, {"AC", 140.20}, {"BD", 145.40}, {"AE", 284.00}, {"BF", 296.70}, {"AG", 415.30},
      {"BH", 409.20}, {"BI", 470.10}, {"BJ", 512.20}, {"GK", 289.60}, {"BL", 563.60}, {"GM", 392.80}, {"AN", 561.50},
      {"MO", 140.90}, {"CP", 542.10}, {"MQ", 294.30}, {"BR", 453.50}, {"AS", 347.00}, {"PT", 297.20}, {"QU", 292.60},
      {"MV", 543.80}, {"BW", 140.00}}},
    // 26 corners, near-round, crossing diagonals: the best fit takes a diagonal
    // past a corner; folded back across it, the lengths give a room that fits
    // a little worse than that fit, and better than the fit held to sight.
    {"fold_that_is_a_room",
     {
      {282.9506, 2.5991}, {274.3797, -49.3440}, {251.0238, -93.1255}, {207.0540, -137.5150}, {164.3411, -164.2369},
      {102.4807, -188.0523}, {34.3274, -200.2574}, {-41.5990, -199.5555}, {-94.5866, -190.1431},
      {-168.2142, -162.2315}, {-208.8698, -136.1121}, {-250.8052, -93.4243}, {-275.8936, -44.8483},
      {-282.8037, 6.9993}, {-272.4036, 54.6264}, {-254.7305, 87.8604}, {-205.5754, 138.6380}, {-153.2313, 169.6088},
      {-104.7721, 187.4094}, {-37.8667, 199.9329}, {39.3830, 199.7839}, {108.5220, 186.3215}, {165.0474, 163.8765},
      {205.2739, 138.8649}, {249.8312, 94.7417}, {275.1130, 47.2230}},
     {
      {"AB", 52.30}, {"BC", 49.70}, {"CD", 62.10}, {"DE", 50.10}, {"EF", 65.90}, {"FG", 69.60}, {"GH", 75.50},
      {"HI", 53.80}, {"IJ", 78.60}, {"JK", 47.90}, {"KL", 59.70}, {"LM", 54.60}, {"MN", 52.40}, {"NO", 48.60},
      {"OP", 38.10}, {"PQ", 70.80}, {"QR", 61.30}, {"RS", 52.10}, {"ST", 67.90}, {"TU", 76.80}, {"UV", 70.10},
      {"VW", 61.00}, {"WX", 47.30}, {"XY", 62.30}, {"YZ", 53.50}, {"AZ", 45.10}, {"AC", 100.60}, {"AD", 159.30},
      {"AE", 205.00}, {"AF", 262.80}, {"BG", 283.20}, {"FH", 144.30}, {"FI", 197.20}, {"HJ", 132.40}, {"EK", 374.10},
      {"FL", 365.70}, {"JM", 158.90}, {"DN", 510.60}, {"AO", 558.20}, {"LP", 181.80}, {"OQ", 107.50}, {"LR", 280.90},
      {"LS", 316.60}, {"QT", 179.00}, {"EU", 384.40}, {"OV", 403.10}, {"IW", 438.70}, {"DX", 276.30}, {"AY", 97.90},
      {"LZ", 544.50}}},
    // 31 corners, near-round, crossing diagonals: a long, nearly flat misfit
    // valley, along which one adjustment stopped 2 cm short of its floor.
    {"flat_valley",
     {
      {397.3248, 1.8931}, {388.3426, -36.3392}, {367.7664, -64.9914}, {324.3955, -99.1263}, {265.4250, -127.7376},
      {204.4370, -147.1888}, {138.3523, -160.9099}, {57.9232, -169.8174}, {-26.1701, -171.2783},
      {-105.1125, -165.5361}, {-172.2290, -154.6884}, {-251.5938, -132.8585}, {-300.1873, -112.4618},
      {-345.0842, -85.0957}, {-381.4852, -48.0176}, {-395.2232, -17.7320}, {-394.0187, 22.1772}, {-381.8614, 47.4563},
      {-351.9244, 79.6966}, {-302.2094, 111.4466}, {-243.7617, 135.5559}, {-164.6262, 156.2256}, {-98.7432, 166.2664},
      {-31.0524, 171.1260}, {72.0379, 168.8065}, {131.1293, 162.0346}, {201.6117, 147.9143}, {270.8838, 125.5809},
      {323.8078, 99.4843}, {364.3640, 68.4744}, {389.7177, 33.4794}},
     {
      {"AB", 38.90}, {"BC", 35.10}, {"CD", 55.60}, {"DE", 65.90}, {"EF", 64.20}, {"FG", 67.50}, {"GH", 81.30},
      {"HI", 84.10}, {"IJ", 78.80}, {"JK", 67.80}, {"KL", 82.00}, {"LM", 52.60}, {"MN", 52.30}, {"NO", 52.40},
      {"OP", 33.60}, {"PQ", 39.60}, {"QR", 27.90}, {"RS", 44.00}, {"ST", 59.20}, {"TU", 63.20}, {"UV", 81.50},
      {"VW", 66.40}, {"WX", 68.00}, {"XY", 103.10}, {"YZ", 59.70}, {"ZA1", 71.40}, {"A1B1", 72.50}, {"B1C1", 59.30},
      {"C1D1", 50.90}, {"D1E1", 43.50}, {"AE1", 32.10}, {"AC", 73.30}, {"AD", 124.20}, {"CE", 120.50}, {"AF", 243.30},
      {"AG", 306.10}, {"BH", 356.80}, {"FI", 232.20}, {"GJ", 243.90}, {"HK", 230.50}, {"BL", 647.00}, {"GM", 441.30},
      {"KN", 185.90}, {"MO", 103.50}, {"FP", 613.80}, {"AQ", 791.80}, {"PR", 67.00}, {"IS", 411.60}, {"OT", 178.00},
      {"LU", 268.90}, {"QV", 265.30}, {"RW", 307.20}, {"BX", 468.20}, {"KY", 405.70}, {"FZ", 317.90}, {"BA1", 262.00},
      {"MB1", 618.60}, {"WC1", 428.00}, {"KD1", 581.00}, {"KE1", 592.80}}},
};

CLineArray TypedIn(const std::vector<Measured>& measured) {
  CLineArray lines;
  for (const Measured& m : measured) lines.AddLine(m.name, m.length);
  return lines;
}

}  // namespace

class TapedRooms : public testing::TestWithParam<TapedRoom> {};

// The room shown is a room that fits the lengths no worse than the true room
// adjusted to them, within 0.5 cm of it at every corner; where another room
// fits within the tape too, the label names a diagonal, and that diagonal,
// taped, settles the room as measured. Reversed, the lengths give the same.
TEST_P(TapedRooms, AreShownAsTheirLengthsGiveThem) {
  const TapedRoom& room = GetParam();
  const int n = static_cast<int>(room.corners.size());
  CLineArray lines = TypedIn(room.lines);
  const BaseBuildResult result = BuildBaseOutline(n, lines, {});
  ASSERT_EQ(result.State, BaseBuildResult::Outcome::Complete);
  EXPECT_FALSE(result.NotARoom);
  const std::vector<XY> truth = AdjustedTruth(room.corners, lines);
  CPointArray adjusted(n, 0);
  for (int i = 0; i < n; ++i)
    adjusted.SetCoordsAt(i, truth[static_cast<std::size_t>(i)].x, truth[static_cast<std::size_t>(i)].y);
  ASSERT_TRUE(DiagonalsRunInside(adjusted, lines, true));
  EXPECT_LE(WeightedMisfit(result.Points, lines), WeightedMisfit(adjusted, lines) * (1 + 1e-3) + 1e-4);
  EXPECT_LT(FarthestFrom(result.Points, truth), 0.5);
  std::vector<Measured> reversed(room.lines.rbegin(), room.lines.rend());
  CLineArray again = TypedIn(reversed);
  const BaseBuildResult other = BuildBaseOutline(n, again, {});
  ASSERT_EQ(other.State, BaseBuildResult::Outcome::Complete);
  std::vector<XY> shown;
  for (const CPoint* v : result.Points) shown.push_back({v->X, v->Y});
  EXPECT_LT(FarthestFrom(other.Points, shown), 0.05);
  if (result.Ambiguous.empty()) return;
  const AmbiguousCorner& asked = result.Ambiguous.front();
  ASSERT_GE(asked.Partner, 0);
  const int a = std::min(asked.Corner, asked.Partner);
  const int b = std::max(asked.Corner, asked.Partner);
  CLineArray settledLines = TypedIn(room.lines);
  settledLines.AddLine(CornerLabel(a + 1) + CornerLabel(b + 1), std::round(Length(room.corners, a, b) * 10) / 10);
  const BaseBuildResult settled = BuildBaseOutline(n, settledLines, {});
  ASSERT_EQ(settled.State, BaseBuildResult::Outcome::Complete);
  EXPECT_FALSE(settled.NotARoom);
  EXPECT_LT(FarthestFrom(settled.Points, AdjustedTruth(room.corners, settledLines)), 0.5);
}

INSTANTIATE_TEST_SUITE_P(Table, TapedRooms, testing::ValuesIn(kTapedRooms),
                         [](const testing::TestParamInfo<TapedRoom>& test) { return std::string(test.param.what); });

// A corner placed from two lengths moves, as each length ranges over a
// tape's error (0.5 cm + 0.1 %), no farther than the looseness the search
// allows its room checks, and not much less far: from fat triangles to
// flat ones, the corner's circles crossing, touching inside and outside.
TEST(TapedThinTriangles, ACornerMovesWithinTheTapeAsFarAsItsLooseness) {
  std::mt19937 rng(5404);
  std::uniform_real_distribution<double> u(0, 1);
  const auto tape = [](double length) { return 0.5 + 0.001 * length; };
  double worstOver = 0;
  double worstUnder = 1e9;
  for (int trial = 0; trial < 400; ++trial) {
    const double d = 50 + 450 * u(rng);
    // Apex heights from a fat triangle down to a flat one, and on the line.
    const double h = trial % 10 == 0 ? 0 : d * std::pow(10.0, -4 * u(rng));
    const double t = d * (-0.5 + 2 * u(rng));
    const double ra = std::hypot(t, h);
    const double rb = std::hypot(t - d, h);
    const double loose = PlacementLooseness(t, h, 0, 0, ra, d, 0, rb);
    SCOPED_TRACE(testing::Message() << "d " << d << ", corner (" << t << ", " << h << ")");
    ASSERT_GT(loose, 0);
    double farthest = 0;
    constexpr int kSteps = 40;
    for (int p = 0; p <= kSteps; ++p)
      for (int q = 0; q <= kSteps; ++q) {
        const double a = ra + tape(ra) * (2.0 * p / kSteps - 1);
        const double b = rb + tape(rb) * (2.0 * q / kSteps - 1);
        // The circles about (0, 0) and (d, 0) meet at x, +-y.
        const double x = (a * a - b * b + d * d) / (2 * d);
        const double y2 = a * a - x * x;
        if (y2 < 0) continue;
        farthest = std::max(farthest, std::hypot(x - t, std::sqrt(y2) - h));
      }
    worstOver = std::max(worstOver, farthest / loose);
    worstUnder = std::min(worstUnder, farthest / loose);
  }
  RecordProperty("farthest_over_looseness_max", std::to_string(worstOver));
  RecordProperty("farthest_over_looseness_min", std::to_string(worstUnder));
  EXPECT_LE(worstOver, 1.05);
  EXPECT_GE(worstUnder, 0.5);
}

// Rooms whose placing from thin triangles moved corners by centimetres
// within the tape until a measured diagonal crossed a wall, a corner came
// past a diagonal's side or onto a wall: every turn of the search failed
// those checks, and the room was left incomplete.
TEST(TapedThinTriangles, RoomsWhoseCornersTheTapeMovesPastTheChecksAreBuilt) {
  struct Case {
    int corners;
    unsigned seed;
  };
  for (const Case c : {Case{58, 207}, Case{48, 218}, Case{53, 223}, Case{50, 241}, Case{57, 248}})
    ExpectBuiltAsTheLengthsGive(c.corners, c.seed);
}
