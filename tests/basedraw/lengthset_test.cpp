// Rooms as measurers typed them: the set of lengths decides the room, in
// whatever order they were typed, and the drawing shown is the room that
// fits them best.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "basedraw/adjusted_truth.h"
#include "basedraw/adjustment.h"
#include "basedraw/basebuild.h"
#include "basedraw/mainfixture.h"
#include "basedraw/rooms.h"
#include "basedraw/tapedrooms.h"
#include "model/line.h"
#include "platform/numbers.h"

namespace {

using Outcome = BaseBuildResult::Outcome;

struct LengthSet {
  const char* what;
  int corners;
  std::vector<Measured> lines;
  // What the lengths give: the area, and whether that drawing is a room.
  double squareMetres;
  bool room;
  // Taped to the millimetre: each line is met within twice a tape's error,
  // the orders agree within 0.05 cm, and the area is the measured room's to
  // the few hundred square centimetres a tape's error round it makes.
  bool taped = false;
};

const std::vector<LengthSet> kRooms = {
    // A 593 x 509 room with an angled bay, crossing diagonals; BH, which the
    // bay's corner H needs, is taken round the corner A.
    {"bay_settled_by_BH",
     8,
     {{"AB", 136.44}, {"BC", 593.43}, {"CD", 508.74}, {"DE", 593.43}, {"EF", 257.36}, {"FG", 44.50}, {"GH", 52.00},
      {"HA", 44.50}, {"AC", 608.91}, {"BD", 781.65}, {"CE", 781.65}, {"CF", 644.48}, {"GD", 688.42}, {"BH", 170.83}},
     30.45,
     false},
    // A chimney breast measured from two stations, exact to 0.01 cm.
    {"chimney_two_stations",
     12,
     {{"AB", 334.24}, {"BC", 191.49}, {"CD", 64.57},  {"ED", 203.55}, {"EF", 64.57},  {"FG", 37.17},  {"GH", 334.24},
      {"HI", 162.72}, {"IJ", 49.65},  {"JK", 103.87}, {"KL", 49.65},  {"AL", 165.61}, {"JB", 391.94}, {"CJ", 295.09},
      {"DJ", 357.77}, {"EJ", 371.05}, {"FJ", 311.06}, {"GJ", 327.83}, {"HJ", 170.13}, {"AF", 517.46}, {"CF", 203.55},
      {"DF", 213.55}, {"FH", 336.30}, {"FI", 357.04}, {"FK", 365.55}, {"HB", 546.37}, {"KB", 329.27}, {"BL", 373.02}},
     15.24,
     true},
    // 24 corners, taped, a fan from K with the check AL typed first: the
    // fan's diagonal KU runs by the corner V.
    {"fan_with_check_typed_first",
     24,
     {{"AL", 542.6}, {"AB", 55.4},  {"BC", 247.7}, {"CD", 48.3},  {"DE", 74.1},  {"EF", 50.8},  {"FG", 180.7},
      {"GH", 34.4},  {"HI", 166.0}, {"IJ", 154.5}, {"JK", 36.4},  {"LK", 58.8},  {"ML", 103.1}, {"MN", 109.5},
      {"ON", 47.6},  {"OP", 34.6},  {"QP", 97.4},  {"QR", 82.4},  {"SR", 246.6}, {"ST", 68.9},  {"TU", 90.0},
      {"UV", 61.0},  {"VW", 91.1},  {"WX", 56.3},  {"AX", 82.5},  {"KM", 114.9}, {"KN", 219.2}, {"KO", 241.9},
      {"KP", 222.1}, {"RK", 277.1}, {"KS", 510.8}, {"KT", 489.5}, {"UK", 565.7}, {"KV", 504.4}, {"KX", 460.9},
      {"AK", 492.0}, {"BK", 531.9}, {"CK", 504.3}, {"DK", 469.0}, {"EK", 395.7}, {"FK", 411.1}, {"GK", 291.2},
      {"HK", 257.3}, {"IK", 175.2}, {"PR", 80.1},  {"VX", 84.6}},
     23.77,
     true,
     true},
    // 14 corners, taped: the diagonal KM runs by the corner N, and the best
    // fit to the lengths alone takes it through the wall NA.
    {"fourteen_corners_taped",
     14,
     {{"AB", 31.8},  {"CB", 181.6}, {"CD", 41.1},  {"DE", 55.1},  {"EF", 116.9}, {"FG", 54.8},  {"GH", 37.6},
      {"HI", 175.4}, {"JI", 374.4}, {"JK", 261.8}, {"LK", 648.3}, {"LM", 211.0}, {"MN", 31.5},  {"AN", 44.4},
      {"AC", 183.9}, {"BD", 185.8}, {"AE", 225.2}, {"BF", 295.7}, {"BG", 297.6}, {"AH", 302.7}, {"IG", 178.9},
      {"AJ", 616.0}, {"KI", 456.4}, {"HL", 515.6}, {"KM", 681.2}},
     22.24,
     true,
     true},
    // 20 corners, taped, one crossing diagonal per corner: the first fit
    // takes CE past D and AC past B; folded back across both, the room fits.
    // The area is the true room's (77.11 m2) adjusted to these lengths.
    {"twenty_corners_folded_back",
     20,
     {{"AB", 132.90}, {"BC", 211.90}, {"CD", 161.40}, {"DE", 114.10}, {"EF", 138.70}, {"FG", 180.00}, {"GH", 170.60},
      {"HI", 147.00}, {"IJ", 123.80}, {"JK", 218.00}, {"KL", 139.30}, {"LM", 125.30}, {"MN", 132.40}, {"NO", 176.40},
      {"OP", 197.80}, {"PQ", 145.00}, {"QR", 160.50}, {"RS", 176.50}, {"ST", 121.70}, {"AT", 151.30}, {"AC", 340.50},
      {"AD", 487.60}, {"CE", 272.60}, {"BF", 588.50}, {"EG", 315.10}, {"EH", 473.10}, {"GI", 313.10}, {"GJ", 429.00},
      {"GK", 614.70}, {"JL", 352.20}, {"HM", 686.60}, {"GN", 873.40}, {"MO", 305.90}, {"LP", 594.80}, {"JQ", 909.20},
      {"NR", 632.10}, {"AS", 270.20}, {"PT", 569.00}},
     76.91,
     true,
     true},
};

CLineArray Typed(const std::vector<Measured>& measured) {
  CLineArray lines;
  for (const Measured& m : measured) lines.AddLine(m.name, m.length);
  return lines;
}

double FarthestApart(const CPointArray& a, const CPointArray& b) {
  double farthest = 0;
  for (int i = 0; i < a.Count(); ++i)
    farthest = std::max(farthest, std::hypot(a.GetPoint(i)->X - b.GetPoint(i)->X, a.GetPoint(i)->Y - b.GetPoint(i)->Y));
  return farthest;
}

}  // namespace

class LengthSets : public testing::TestWithParam<LengthSet> {};

TEST_P(LengthSets, GiveTheRoomOfTheirLengthsInAnyOrder) {
  const LengthSet& room = GetParam();
  std::vector<Measured> order = room.lines;
  CLineArray lines = Typed(order);
  const BaseBuildResult result = BuildBaseOutline(room.corners, lines, {});
  ASSERT_EQ(result.State, Outcome::Complete);
  EXPECT_NEAR(result.Area * 1e-4, room.squareMetres, room.taped ? 0.03 : 0.005);
  EXPECT_EQ(result.NotARoom, !room.room);
  EXPECT_TRUE(result.Ambiguous.empty());
  // Every typed length met, exact lengths to their rounding.
  for (const CLine* line : lines)
    EXPECT_NEAR(line->CalcLength, line->Length, room.taped ? 2 * TapeError(line->Length) : 0.02) << line->Name;
  std::mt19937 rng(54);
  for (int k = 0; k < 4; ++k) {
    if (k == 0) std::reverse(order.begin(), order.end());
    else std::shuffle(order.begin(), order.end(), rng);
    CLineArray again = Typed(order);
    const BaseBuildResult other = BuildBaseOutline(room.corners, again, {});
    ASSERT_EQ(other.State, Outcome::Complete);
    EXPECT_LT(FarthestApart(other.Points, result.Points), room.taped ? 0.05 : 0.01) << "order " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, LengthSets, testing::ValuesIn(kRooms),
                         [](const testing::TestParamInfo<LengthSet>& test) { return std::string(test.param.what); });

namespace {

// The walls of a room of n corners, as the pairs of corners they join.
std::vector<std::pair<int, int>> Walls(int n) {
  std::vector<std::pair<int, int>> walls;
  for (int i = 0; i < n; ++i) walls.emplace_back(std::min(i, (i + 1) % n), std::max(i, (i + 1) % n));
  return walls;
}

// One set of lengths typed as measured, reversed and shuffled: the drawings
// the three orders give.
std::vector<BaseBuildResult> BuiltInThreeOrders(int n, const CLineArray& lines, std::mt19937& rng) {
  std::vector<int> order(static_cast<std::size_t>(lines.Count()));
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = static_cast<int>(k);
  std::vector<BaseBuildResult> shown;
  for (int o = 0; o < 3; ++o) {
    if (o == 1) std::reverse(order.begin(), order.end());
    if (o == 2) std::shuffle(order.begin(), order.end(), rng);
    CLineArray typed;
    for (const int k : order) typed.AddLine(lines.GetLine(k)->Name, lines.GetLine(k)->Length);
    shown.push_back(BuildBaseOutline(n, typed, {}));
  }
  return shown;
}

// How far the drawings of the orders lie from the first one's at their
// farthest corner; unbounded where an order leaves the room incomplete.
double OrdersApart(const std::vector<BaseBuildResult>& shown) {
  double apart = 0;
  for (const BaseBuildResult& other : shown) {
    if (other.State != Outcome::Complete) return std::numeric_limits<double>::infinity();
    apart = std::max(apart, FarthestApart(other.Points, shown.front().Points));
  }
  return apart;
}

// A near-round room of 20-60 corners: an ellipse with its corners jittered.
std::vector<XY> NearRound(std::mt19937& rng) {
  std::uniform_real_distribution<double> u(0, 1);
  const int n = 20 + static_cast<int>(rng() % 41);
  const double a = 200 + 200 * u(rng);
  const double b = 150 + 150 * u(rng);
  std::vector<XY> room;
  for (int k = 0; k < n; ++k) {
    const double t = -6.283185307179586 * (k + 0.3 * (u(rng) - 0.5)) / n;
    room.push_back({a * std::cos(t), b * std::sin(t)});
  }
  return room;
}

// A wall bent by 1-3 degrees: a corner in the middle of a side, pushed out.
void BendWall(std::vector<XY>& room, std::mt19937& rng) {
  std::uniform_real_distribution<double> u(0, 1);
  const std::size_t side = rng() % room.size();
  const XY& p = room[side];
  const XY& q = room[(side + 1) % room.size()];
  const double length = std::hypot(q.x - p.x, q.y - p.y);
  const double turn = (1 + 2 * u(rng)) * 3.141592653589793 / 180;
  const double out = std::tan(turn / 2) * length / 2;
  // Outward is to the left of a clockwise outline's wall.
  const XY mid{(p.x + q.x) / 2 - out * (q.y - p.y) / length, (p.y + q.y) / 2 + out * (q.x - p.x) / length};
  room.insert(room.begin() + static_cast<std::ptrdiff_t>(side) + 1, mid);
}

std::vector<XY> GeneratedRoom(std::mt19937& rng, int index) {
  std::vector<XY> room;
  switch (index % 4) {
    case 0: room = RealisticRoom(rng, static_cast<RoomShape>(rng() % kRoomShapes)); break;
    case 1: room = RandomRoom(rng, 5 + static_cast<int>(rng() % 26), index % 8 == 1 ? 500.0 : 200.0); break;
    case 2: room = NearRound(rng); break;
    default: room = RealisticRoom(rng, static_cast<RoomShape>(rng() % kRoomShapes)); BendWall(room, rng); break;
  }
  return room;
}

enum class Way { Fans, Crossing, FansAndChecks, Stations, CrossingAndChecks };

std::vector<std::pair<int, int>> Diagonals(const std::vector<XY>& room, Way way, std::mt19937& rng) {
  const int n = static_cast<int>(room.size());
  std::vector<std::pair<int, int>> taken;
  const auto add = [&](int i, int j) {
    if (i > j) std::swap(i, j);
    if (j - i < 2 || (i == 0 && j == n - 1) || !InSight(room, i, j)) return;
    if (std::find(taken.begin(), taken.end(), std::make_pair(i, j)) == taken.end()) taken.emplace_back(i, j);
  };
  switch (way) {
    case Way::Fans: taken = MeasurersDiagonals(room); break;
    case Way::Crossing: taken = OneDiagonalPerCorner(room, rng); break;
    case Way::CrossingAndChecks:
      taken = OneDiagonalPerCorner(room, rng);
      if (!taken.empty()) AddChecks(room, taken, rng, 3);
      break;
    case Way::FansAndChecks: {
      taken = MeasurersDiagonals(room);
      const int wanted = static_cast<int>(taken.size()) + 1 + static_cast<int>(rng() % 3);
      for (int tries = 0; tries < 300 && static_cast<int>(taken.size()) < wanted; ++tries)
        add(static_cast<int>(rng() % n), static_cast<int>(rng() % n));
      break;
    }
    case Way::Stations: {
      const int stations = 1 + static_cast<int>(rng() % 4);
      for (int s = 0; s < stations; ++s) {
        const int from = static_cast<int>(rng() % n);
        for (int j = 0; j < n; ++j) add(from, j);
      }
      break;
    }
  }
  return taken;
}

// Exact to 0.01 cm, or taped: off by up to 0.5 cm, read to the millimetre.
CLineArray Measure(const std::vector<XY>& room, const std::vector<std::pair<int, int>>& order, bool taped,
                   std::mt19937& rng) {
  std::uniform_real_distribution<double> off(-0.5, 0.5);
  CLineArray lines;
  for (const auto& [i, j] : order) {
    const double length = Length(room, i, j);
    lines.AddLine(CornerLabel(i + 1) + CornerLabel(j + 1),
                  taped ? std::round((length + off(rng)) * 10) / 10 : std::round(length * 100) / 100);
  }
  return lines;
}

// The lengths' weighted Jacobian in the true room: a row per line, a column
// per coordinate not fixed by putting A at the origin and B on the Y axis.
Eigen::MatrixXd TrueJacobian(const std::vector<XY>& room, const CLineArray& lines) {
  const std::vector<XY> p = StandardPosition(room);
  const int n = static_cast<int>(p.size());
  const int m = lines.Count();
  // Unknowns: y of B, then x and y of C onwards.
  Eigen::MatrixXd j = Eigen::MatrixXd::Zero(m, 1 + 2 * (n - 2));
  const auto column = [](int corner, int axis) { return corner == 1 ? (axis == 1 ? 0 : -1) : 1 + 2 * (corner - 2) + axis; };
  for (int r = 0; r < m; ++r) {
    const CLine& line = *lines.GetLine(r);
    const int a = CornerIndex(line.Point1) - 1;
    const int b = CornerIndex(line.Point2) - 1;
    const XY& pa = p[static_cast<std::size_t>(a)];
    const XY& pb = p[static_cast<std::size_t>(b)];
    const double d = std::hypot(pb.x - pa.x, pb.y - pa.y);
    const double w = 1 / (0.5 + 0.001 * line.Length);
    for (int axis = 0; axis < 2; ++axis) {
      const double g = axis == 0 ? (pb.x - pa.x) / d : (pb.y - pa.y) / d;
      if (a != 0 && column(a, axis) >= 0) j(r, column(a, axis)) -= g * w;
      if (b != 0 && column(b, axis) >= 0) j(r, column(b, axis)) += g * w;
    }
  }
  return j;
}

// Whether the lengths hold every corner of the true room in place: no
// motion but a shift and a turn keeps them all.
bool Rigid(const std::vector<XY>& room, const CLineArray& lines) {
  const Eigen::MatrixXd j = TrueJacobian(room, lines);
  Eigen::ColPivHouseholderQR<Eigen::MatrixXd> qr(j);
  qr.setThreshold(1e-9);
  return qr.rank() == j.cols();
}

// The hat matrix of the weighted lengths in the true room: how each line's
// adjusted reading follows every reading.
Eigen::MatrixXd TrueHat(const std::vector<XY>& room, const CLineArray& lines) {
  const Eigen::MatrixXd j = TrueJacobian(room, lines);
  return j * (j.transpose() * j).ldlt().solve(j.transpose());
}

// The share of each line's reading that the other lines check, in the true
// room (one minus the diagonal of the hat matrix of the weighted lengths).
std::vector<double> CheckedShares(const std::vector<XY>& room, const CLineArray& lines) {
  const Eigen::MatrixXd hat = TrueHat(room, lines);
  std::vector<double> shares(static_cast<std::size_t>(lines.Count()));
  for (int r = 0; r < lines.Count(); ++r) shares[static_cast<std::size_t>(r)] = 1 - hat(r, r);
  return shares;
}

// Whether segment p-q crosses segment r-t, each end of one farther than
// `hair` from the other's line: a corner held on a diagonal is no crossing.
bool CrossesBeyond(const XY& p, const XY& q, const XY& r, const XY& t, double hair) {
  const auto off = [](const XY& a, const XY& b, const XY& c) {
    return ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / std::hypot(b.x - a.x, b.y - a.y);
  };
  const auto apart = [hair](double u, double v) { return (u > hair && v < -hair) || (u < -hair && v > hair); };
  return apart(off(p, q, r), off(p, q, t)) && apart(off(r, t, p), off(r, t, q));
}

// A corner this near a line (cm) is on it, as a tape reads.
constexpr double kOnTheLine = 0.5;

double NearestWall(const std::vector<XY>& c, const XY& p) {
  double nearest = std::numeric_limits<double>::infinity();
  for (std::size_t k = 0; k < c.size(); ++k) {
    const XY& a = c[k];
    const XY& b = c[(k + 1) % c.size()];
    const double wx = b.x - a.x, wy = b.y - a.y;
    const double w2 = wx * wx + wy * wy;
    const double t = w2 > 0 ? std::clamp(((p.x - a.x) * wx + (p.y - a.y) * wy) / w2, 0.0, 1.0) : 0;
    nearest = std::min(nearest, std::hypot(p.x - a.x - t * wx, p.y - a.y - t * wy));
  }
  return nearest;
}

// Whether the drawing is a room for its lengths: no wall crosses another,
// and every measured diagonal runs inside, crossing no wall; a diagonal
// along walls is on them.
bool IsRoom(const CPointArray& outline, const CLineArray& lines) {
  const int n = outline.Count();
  std::vector<XY> c;
  for (const CPoint* v : outline) c.push_back({v->X, v->Y});
  const auto at = [&](int k) { return c[static_cast<std::size_t>((k + n) % n)]; };
  for (int i = 0; i < n; ++i)
    for (int k = i + 2; k < n; ++k)
      if ((k + 1) % n != i && CrossesBeyond(at(i), at(i + 1), at(k), at(k + 1), kOnTheLine)) return false;
  for (const CLine* line : lines) {
    const int a = CornerIndex(line->Point1) - 1;
    const int b = CornerIndex(line->Point2) - 1;
    if ((a + 1) % n == b || (b + 1) % n == a) continue;
    for (int k = 0; k < n; ++k)
      if (k != a && k != b && (k + 1) % n != a && (k + 1) % n != b &&
          CrossesBeyond(at(a), at(b), at(k), at(k + 1), kOnTheLine))
        return false;
    const XY mid{(at(a).x + at(b).x) / 2, (at(a).y + at(b).y) / 2};
    bool inside = false;
    for (int k = 0; k < n; ++k) {
      const XY p = at(k);
      const XY q = at(k + 1);
      if ((p.y > mid.y) != (q.y > mid.y) && mid.x < p.x + (mid.y - p.y) * (q.x - p.x) / (q.y - p.y)) inside = !inside;
    }
    if (!inside && NearestWall(c, mid) > kOnTheLine) return false;
  }
  return true;
}


// Whether a drawing meets every measured length within twice a tape's error.
bool WithinTheTape(const CPointArray& outline, const CLineArray& lines) {
  for (const CLine* line : lines) {
    const CPoint& a = *outline.GetPoint(CornerIndex(line->Point1) - 1);
    const CPoint& b = *outline.GetPoint(CornerIndex(line->Point2) - 1);
    if (std::fabs(std::hypot(b.X - a.X, b.Y - a.Y) - line->Length) > 2 * TapesError(line->Length)) return false;
  }
  return true;
}

// Where the true room adjusted to the lengths takes a diagonal past a
// corner, the rooms of its valley: held on the true room's side where the
// fit takes a corner past, and with every corner near a diagonal held there
// from the true room on.
std::vector<CPointArray> HeldFits(const std::vector<XY>& room, const CLineArray& lines) {
  return {Outline(AdjustedTruth(room, lines, true)),
          Outline(AdjustedHolding(room, lines, TruthHolds(StandardPosition(room), lines)))};
}

// Whether a ridge of the misfit lies between two drawings: halfway, the
// misfit rises above both, by more than the adjustment's last step or a
// rounding's worth. Without one they lie in one valley.
bool RidgeBetween(const CPointArray& one, const CPointArray& other, const CLineArray& lines) {
  CPointArray between(one);
  for (int k = 0; k < between.Count(); ++k) {
    between.GetPoint(k)->X = (one.GetPoint(k)->X + other.GetPoint(k)->X) / 2;
    between.GetPoint(k)->Y = (one.GetPoint(k)->Y + other.GetPoint(k)->Y) / 2;
  }
  const double higher = std::max(WeightedMisfit(one, lines), WeightedMisfit(other, lines));
  return WeightedMisfit(between, lines) > higher * (1 + 1e-3) + 1e-4;
}

// How far a drawing lies from the best fit the lengths allow, by the test's
// own adjustment: the true room adjusted to them, or, where that takes a
// diagonal past a corner, the nearest of the rooms held in its valley.
double OffTheBestFit(const CPointArray& shown, const std::vector<XY>& room, const CLineArray& lines) {
  const CPointArray adjusted = Outline(AdjustedTruth(room, lines));
  double off = FarthestApart(shown, adjusted);
  if (IsRoom(adjusted, lines)) return off;
  for (const CPointArray& held : HeldFits(room, lines)) off = std::min(off, FarthestApart(shown, held));
  return off;
}

// Whether the lengths fix the room: the adjustment started from the true
// room is itself a room. Where it is not, the lengths' best fit is no room,
// and the rooms near it lie wherever a hold of a hair more or less puts
// them, centimetres apart at alike misfits: the room shown is then one that
// fits no worse than the best of the rooms held in the true room's valley.
bool LengthsFixTheRoom(const std::vector<XY>& room, const CLineArray& lines) {
  return IsRoom(Outline(AdjustedTruth(room, lines)), lines);
}

// Where the lengths fix no room: whether the drawing fits them no worse
// than every room held in the true room's valley, alike within the
// adjustment's last step or a rounding's worth.
bool FitsNoWorseThanTheHeldRooms(const CPointArray& shown, const std::vector<XY>& room, const CLineArray& lines) {
  const double misfit = WeightedMisfit(shown, lines);
  for (const CPointArray& held : HeldFits(room, lines))
    if (IsRoom(held, lines) && misfit > WeightedMisfit(held, lines) * (1 + 1e-3) + 1e-4) return false;
  return true;
}

// How far the drawing of lengths that take the diagonal a label named lies
// from their best room fit. Where they fix no room, a room that fits them
// no worse than the rooms held in the true room's valley is as settled as
// they allow: 0.
double OffSettled(int n, const std::vector<XY>& room, CLineArray& settledLines) {
  const BaseBuildResult settled = BuildBaseOutline(n, settledLines, {});
  if (settled.State != Outcome::Complete) return std::numeric_limits<double>::infinity();
  if (!settled.NotARoom && IsRoom(settled.Points, settledLines) && !LengthsFixTheRoom(room, settledLines) &&
      FitsNoWorseThanTheHeldRooms(settled.Points, room, settledLines))
    return 0;
  return OffTheBestFit(settled.Points, room, settledLines);
}

// The diagonals a label names, each typed with its true length (taped as
// the others were) as the label names it: where the lengths leave more
// than one corner free, the label names them one at a time. How far the
// drawing then lies from the best room fit; unbounded where the label
// names a diagonal already typed.
double OffOnceTyped(int n, const std::vector<XY>& room, std::vector<std::pair<int, int>> generated,
                    AmbiguousCorner asked, bool tape, unsigned seed) {
  for (;;) {
    const std::pair<int, int> named{std::min(asked.Corner, asked.Partner), std::max(asked.Corner, asked.Partner)};
    if (std::find(generated.begin(), generated.end(), named) != generated.end())
      return std::numeric_limits<double>::infinity();
    generated.push_back(named);
    std::mt19937 again(seed);
    CLineArray settledLines = Measure(room, generated, tape, again);
    const BaseBuildResult settled = BuildBaseOutline(n, settledLines, {});
    if (settled.State != Outcome::Complete || settled.Ambiguous.empty()) return OffSettled(n, room, settledLines);
    asked = settled.Ambiguous.front();
  }
}

// Whether every diagonal a label names runs inside the room shown and the
// room measured: whichever is the room, a measurer takes it with a tape.
bool NamedInSight(const BaseBuildResult& result, const std::vector<XY>& room) {
  const std::vector<XY> shown = Corners(result.Points);
  return std::all_of(result.Ambiguous.begin(), result.Ambiguous.end(), [&](const AmbiguousCorner& a) {
    return InSight(shown, a.Corner, a.Partner, 0) && InSight(room, a.Corner, a.Partner, 0);
  });
}

// Whether a diagonal not measured, which a tape takes in both drawings,
// tells them apart: its lengths in them differ by more than twice a tape's
// error.
bool DiagonalTellsApart(const CPointArray& one, const CPointArray& other, const CLineArray& lines) {
  const int n = one.Count();
  const std::vector<XY> first = Corners(one);
  const std::vector<XY> second = Corners(other);
  for (int i = 0; i < n; ++i)
    for (int k = i + 2; k < n; ++k) {
      if (i == 0 && k == n - 1) continue;
      if (lines.IndexOfName(CornerLabel(i + 1) + CornerLabel(k + 1)) >= 0) continue;
      const double d = Length(first, i, k);
      if (std::fabs(Length(second, i, k) - d) > 2 * TapesError(d) && InSight(first, i, k, 0) &&
          InSight(second, i, k, 0))
        return true;
    }
  return false;
}

// A drawing shown with no label, against the true room adjusted to the
// lengths: right within `tolerance` at every corner; else either the true
// room's valley holds no room within the tape (the drawing shown is the
// only room), or two rooms meet the lengths within the tape and the label
// should have named a diagonal that tells them apart (where one does), or
// both lie on the flat floor of one valley, or the drawing shown is none
// while a room fits (the builder missed it).
struct Verdict {
  bool right = false;
  bool twoRooms = false;
  bool floor = false;
  bool fitsBetter = false;
  bool unnamed = false;
  bool missedRoom = false;
};

Verdict Weigh(const CPointArray& shown, bool whole, const CPointArray& truth, const CLineArray& lines,
              double tolerance) {
  Verdict verdict;
  verdict.right = FarthestApart(shown, truth) < tolerance;
  if (verdict.right) return verdict;
  const bool truthRoom = IsRoom(truth, lines) && WithinTheTape(truth, lines);
  if (!whole) {
    verdict.missedRoom = truthRoom;
    return verdict;
  }
  const bool bothFit = truthRoom && WithinTheTape(shown, lines);
  // Two rooms, or one valley whose floor the lengths leave flat (a triangle
  // they close flat): between two rooms the misfit rises. Alike within the
  // adjustment's last step, or a rounding's worth.
  const double shownMisfit = WeightedMisfit(shown, lines);
  const double truthMisfit = WeightedMisfit(truth, lines);
  const bool ridge = RidgeBetween(shown, truth, lines);
  verdict.floor = bothFit && !ridge;
  verdict.twoRooms = bothFit && ridge;
  verdict.fitsBetter = verdict.twoRooms && shownMisfit < truthMisfit * (1 - 1e-3) - 1e-4;
  verdict.unnamed = verdict.twoRooms && DiagonalTellsApart(shown, truth, lines);
  return verdict;
}

struct Tally {
  int built = 0;
  int incomplete = 0;
  int fixedRight = 0;
  int betterThanTruth = 0;
  int named = 0;
  int settled = 0;
  int namedOutOfSight = 0;
  int saidNotARoom = 0;
  int ordersApart = 0;
  int silentNonRoom = 0;
  int alike = 0;
  int twoRoomsUnnamed = 0;
  int valleyFloor = 0;
  int missedRoom = 0;
  // Apart from the true room's valley, which holds no room within the tape.
  int onlyRoom = 0;
  // Said to be no room while the true room adjusted fits within the tape.
  int deniedRoom = 0;
  // Shown with no label more than a tape's reading from the best fit.
  int silentOff = 0;
};

void PrintTally(const std::string& name, const Tally& t) {
  std::printf("%s: built %d, rigid sets not built %d, within reach of the adjusted truth %d, another room fits "
              "better %d, alike %d, named %d (settled %d, out of sight %d), said not a room %d, orders apart %d, silent non-rooms %d, off the best fit unnamed %d\n",
              name.c_str(), t.built, t.incomplete, t.fixedRight, t.betterThanTruth, t.alike, t.named, t.settled, t.namedOutOfSight,
              t.saidNotARoom, t.ordersApart, t.silentNonRoom, t.silentOff);
}

}  // namespace

class TapedRoomsWhoseBestFitIsNoRoom : public testing::TestWithParam<TapedRoom> {};

// The lengths' best fit, by the test's own adjustment of the true room,
// takes a diagonal past a corner: the room shown is a room, and fits them no
// worse than the rooms held in the true room's valley; reversed, the
// lengths give the same.
TEST_P(TapedRoomsWhoseBestFitIsNoRoom, AreShownNoWorseThanTheRoomsHeldInTheirValley) {
  const TapedRoom& room = GetParam();
  const int n = static_cast<int>(room.corners.size());
  CLineArray lines = Typed(room.lines);
  ASSERT_FALSE(LengthsFixTheRoom(room.corners, lines));
  const BaseBuildResult result = BuildBaseOutline(n, lines, {});
  ASSERT_EQ(result.State, Outcome::Complete);
  EXPECT_FALSE(result.NotARoom);
  EXPECT_TRUE(IsRoom(result.Points, lines));
  EXPECT_TRUE(FitsNoWorseThanTheHeldRooms(result.Points, room.corners, lines))
      << "misfit " << WeightedMisfit(result.Points, lines);
  const std::vector<Measured> reversed(room.lines.rbegin(), room.lines.rend());
  CLineArray again = Typed(reversed);
  const BaseBuildResult other = BuildBaseOutline(n, again, {});
  ASSERT_EQ(other.State, Outcome::Complete);
  EXPECT_LT(FarthestApart(other.Points, result.Points), 0.05);
}

INSTANTIATE_TEST_SUITE_P(Table, TapedRoomsWhoseBestFitIsNoRoom, testing::ValuesIn(kTapedRoomsWhoseBestFitIsNoRoom),
                         [](const testing::TestParamInfo<TapedRoom>& test) { return std::string(test.param.what); });

TEST(GeneratedRooms, TheSetOfLengthsDecidesTheRoom) {
  std::mt19937 rng(5401);
  const int count = PropertyCount(8);
  Tally exact;
  Tally taped;
  for (int index = 0; index < count; ++index) {
    const std::vector<XY> room = GeneratedRoom(rng, index);
    const int n = static_cast<int>(room.size());
    for (const Way way : {Way::Fans, Way::Crossing, Way::FansAndChecks, Way::Stations}) {
      std::vector<std::pair<int, int>> diagonals = Diagonals(room, way, rng);
      if (diagonals.empty()) continue;
      std::vector<std::pair<int, int>> generated = Walls(n);
      generated.insert(generated.end(), diagonals.begin(), diagonals.end());
      for (const bool tape : {false, true}) {
        SCOPED_TRACE(testing::Message() << "room " << index << ", " << n << " corners, way " << static_cast<int>(way)
                                        << (tape ? ", taped" : ", exact"));
        Tally& tally = tape ? taped : exact;
        // One set of lengths, typed as generated, reversed and shuffled.
        std::mt19937 noise(static_cast<unsigned>(index * 7 + static_cast<int>(way)));
        CLineArray lines = Measure(room, generated, tape, noise);
        const std::vector<BaseBuildResult> shown = BuiltInThreeOrders(n, lines, rng);
        const BaseBuildResult& result = shown.front();
        if (result.State != Outcome::Complete) {
          // Lengths that leave the room loose cannot place every corner.
          const bool rigid = Rigid(room, lines);
          EXPECT_FALSE(rigid) << "incomplete";
          tally.incomplete += rigid ? 1 : 0;
          continue;
        }
        ++tally.built;
        const double apart = OrdersApart(shown);
        EXPECT_LT(apart, tape ? 0.05 : 0.01);
        tally.ordersApart += apart < (tape ? 0.05 : 0.01) ? 0 : 1;
        // A drawing that is no room says so.
        const bool whole = !result.NotARoom;
        if (!whole) ++tally.saidNotARoom;
        // A drawing that crosses itself or takes a diagonal outside says so.
        const bool silent = whole && !IsRoom(result.Points, lines);
        EXPECT_FALSE(silent);
        tally.silentNonRoom += silent ? 1 : 0;
        // The best estimate the lengths allow: the true room adjusted to
        // them (exact lengths are still rounded, and a chain of thin
        // triangles carries the rounding millimetres far).
        const CPointArray truth = Outline(AdjustedTruth(room, lines));
        const double shownMisfit = WeightedMisfit(result.Points, lines);
        const double truthMisfit = WeightedMisfit(truth, lines);
        // No room is said only where none fits the lengths within the tape.
        const bool deniedRoom = !whole && IsRoom(truth, lines) && WithinTheTape(truth, lines);
        EXPECT_FALSE(deniedRoom) << "shown as no room while a room fits the lengths within the tape";
        tally.deniedRoom += deniedRoom ? 1 : 0;
        if (!result.Ambiguous.empty()) {
          // The diagonal the label names, typed with its true length,
          // settles the room as measured.
          ++tally.named;
          const AmbiguousCorner& asked = result.Ambiguous.front();
          ASSERT_GE(asked.Partner, 0);
          const bool inSight = NamedInSight(result, room);
          EXPECT_TRUE(inSight) << "a diagonal named runs through a wall";
          tally.namedOutOfSight += inSight ? 0 : 1;
          const double off =
              OffOnceTyped(n, room, generated, asked, tape, static_cast<unsigned>(index * 7 + static_cast<int>(way)));
          const bool right = off < (tape ? 0.5 : 0.05);
          EXPECT_TRUE(right) << "typed, the diagonal named leaves the room " << off << " cm from the adjusted truth";
          tally.settled += right ? 1 : 0;
          continue;
        }
        // The room shown fits the lengths no worse than the true room does,
        // adjusted to them, where that is a room (where it is not, every
        // room fits worse); where the lengths fix the room, it is that room.
        // Alike within the adjustment's last step, or a rounding's worth.
        if (whole && IsRoom(truth, lines)) {
          EXPECT_LE(shownMisfit, truthMisfit * (1 + 1e-3) + 1e-4);
        }
        const Verdict verdict = Weigh(result.Points, whole, truth, lines, tape ? 0.5 : 0.05);
        tally.fixedRight += verdict.right ? 1 : 0;
        tally.betterThanTruth += verdict.fitsBetter ? 1 : 0;
        tally.alike += verdict.twoRooms && !verdict.fitsBetter ? 1 : 0;
        tally.valleyFloor += verdict.floor ? 1 : 0;
        EXPECT_FALSE(verdict.unnamed) << "two rooms meet the lengths within the tape, and no label names a diagonal "
                                         "that tells them apart";
        tally.twoRoomsUnnamed += verdict.unnamed ? 1 : 0;
        EXPECT_FALSE(verdict.missedRoom) << "a room meets the lengths within the tape; the drawing shown is none";
        tally.missedRoom += verdict.missedRoom ? 1 : 0;
        tally.onlyRoom += whole && !verdict.right && !verdict.twoRooms && !verdict.floor ? 1 : 0;
      }
    }
  }
  for (const auto& [name, tally] : {std::pair<std::string, const Tally&>{"exact", exact}, {"taped", taped}}) {
    PrintTally(name, tally);
    RecordProperty(name + "_built", tally.built);
    RecordProperty(name + "_incomplete", tally.incomplete);
    RecordProperty(name + "_fixed_right", tally.fixedRight);
    RecordProperty(name + "_other_room_fits_better", tally.betterThanTruth);
    RecordProperty(name + "_named", tally.named);
    RecordProperty(name + "_settled", tally.settled);
    RecordProperty(name + "_named_out_of_sight", tally.namedOutOfSight);
    RecordProperty(name + "_said_not_a_room", tally.saidNotARoom);
    RecordProperty(name + "_orders_apart", tally.ordersApart);
    RecordProperty(name + "_silent_non_room", tally.silentNonRoom);
    RecordProperty(name + "_alike", tally.alike);
    RecordProperty(name + "_two_rooms_unnamed", tally.twoRoomsUnnamed);
    RecordProperty(name + "_valley_floor", tally.valleyFloor);
    RecordProperty(name + "_missed_room", tally.missedRoom);
    RecordProperty(name + "_only_room", tally.onlyRoom);
    RecordProperty(name + "_no_room_while_a_room_fits", tally.deniedRoom);
    EXPECT_EQ(tally.incomplete, 0) << name << ": a set of lengths that fixes the room is built whole";
  }
  EXPECT_GT(exact.built, count * 2);
  EXPECT_GT(exact.fixedRight, exact.built / 2);
  EXPECT_GT(taped.fixedRight, taped.built / 2);
}

// Taped rooms of thin triangles, where corners placed one by one from two
// lengths carry the tape's errors until two circles just miss: near-round
// rooms of 20-60 corners, and rooms of 40-60 corners round a centre,
// measured with one crossing diagonal per corner and three checks (and the
// near-round ones by fans and by crossing diagonals alone). A set of lengths
// that fixes the room is built, in any order, as the room that fits them.
TEST(GeneratedRooms, TapedThinTriangleRoomsAreBuilt) {
  std::mt19937 rng(5403);
  const int count = PropertyCount(4);
  Tally tally;
  // What the builds cost, in the builder's own units: a change to the
  // candidates weighed shows here before it shows on a clock.
  int runs = 0;
  int weighed = 0;
  for (int index = 0; index < count; ++index) {
    const bool round = index % 2 == 0;
    std::vector<XY> room;
    std::vector<std::pair<int, int>> crossing;
    // A room round a centre whose every corner sees an earlier one.
    for (const int corners = 40 + static_cast<int>(rng() % 21); !round && crossing.empty();) {
      room = RandomRoom(rng, corners, 450.0, 0.0);
      crossing = Diagonals(room, Way::CrossingAndChecks, rng);
    }
    if (round) room = NearRound(rng);
    const int n = static_cast<int>(room.size());
    // A near-round room's short diagonals pass too near the corner between:
    // a measurer takes them where they clear it.
    const std::vector<Way> ways = round ? std::vector<Way>{Way::Crossing, Way::CrossingAndChecks, Way::Stations}
                                        : std::vector<Way>{Way::CrossingAndChecks};
    for (const Way way : ways) {
      std::vector<std::pair<int, int>> generated = Walls(n);
      const std::vector<std::pair<int, int>> diagonals = round ? Diagonals(room, way, rng) : crossing;
      if (diagonals.empty()) continue;
      generated.insert(generated.end(), diagonals.begin(), diagonals.end());
      SCOPED_TRACE(testing::Message() << "room " << index << ", " << n << " corners, way " << static_cast<int>(way));
      std::mt19937 noise(static_cast<unsigned>(index * 7 + static_cast<int>(way)));
      CLineArray lines = Measure(room, generated, true, noise);
      const std::vector<BaseBuildResult> shown = BuiltInThreeOrders(n, lines, rng);
      const BaseBuildResult& result = shown.front();
      runs += result.Stats.Runs;
      weighed += result.Stats.Candidates;
      if (result.State != Outcome::Complete) {
        // Lengths that leave the room loose cannot place every corner.
        const bool rigid = Rigid(room, lines);
        EXPECT_FALSE(rigid) << "incomplete";
        tally.incomplete += rigid ? 1 : 0;
        continue;
      }
      ++tally.built;
      const double apart = OrdersApart(shown);
      EXPECT_LT(apart, 0.05);
      tally.ordersApart += apart < 0.05 ? 0 : 1;
      const bool whole = !result.NotARoom;
      tally.saidNotARoom += whole ? 0 : 1;
      const bool silent = whole && !IsRoom(result.Points, lines);
      EXPECT_FALSE(silent);
      tally.silentNonRoom += silent ? 1 : 0;
      if (!result.Ambiguous.empty()) {
        ++tally.named;
        const bool inSight = NamedInSight(result, room);
        EXPECT_TRUE(inSight) << "a diagonal named runs through a wall";
        tally.namedOutOfSight += inSight ? 0 : 1;
        const double off = OffOnceTyped(n, room, generated, result.Ambiguous.front(), true,
                                        static_cast<unsigned>(index * 7 + static_cast<int>(way)));
        EXPECT_LT(off, 0.5) << "typed, the diagonal named leaves the room off the lengths' best fit";
        tally.settled += off < 0.5 ? 1 : 0;
        continue;
      }
      // With no label, a room its lengths fix is their best fit; where they
      // fix none, the room shown fits them no worse than the rooms nearest
      // their best fit.
      const double offBest = OffTheBestFit(result.Points, room, lines);
      const bool fixes = LengthsFixTheRoom(room, lines);
      const bool silentOff =
          whole && offBest >= 0.5 && (fixes || !FitsNoWorseThanTheHeldRooms(result.Points, room, lines));
      EXPECT_FALSE(silentOff) << "shown " << offBest << " cm from the lengths' best fit, with no label";
      tally.silentOff += silentOff ? 1 : 0;
      const CPointArray truth = Outline(AdjustedTruth(room, lines));
      const double shownMisfit = WeightedMisfit(result.Points, lines);
      const double truthMisfit = WeightedMisfit(truth, lines);
      if (whole && IsRoom(truth, lines)) {
        EXPECT_LE(shownMisfit, truthMisfit * (1 + 1e-3) + 1e-4);
      }
      if (shownMisfit < truthMisfit * (1 - 1e-6) - 1e-6) {
        ++tally.betterThanTruth;
        continue;
      }
      // Where the true room adjusted takes a diagonal past a corner, the
      // lengths' best fit in its valley is no room: the room shown is the
      // nearest room, checked above as a room, not that fit.
      const double off = FarthestApart(result.Points, truth);
      if (whole && IsRoom(truth, lines)) {
        EXPECT_LT(off, 0.5);
      }
      tally.fixedRight += off < 0.5 ? 1 : 0;
      tally.onlyRoom += whole && off >= 0.5 && !IsRoom(truth, lines) ? 1 : 0;
    }
  }
  PrintTally("taped thin triangles", tally);
  RecordProperty("built", tally.built);
  RecordProperty("rigid_not_built", tally.incomplete);
  RecordProperty("fixed_right", tally.fixedRight);
  RecordProperty("other_room_fits_better", tally.betterThanTruth);
  RecordProperty("orders_apart", tally.ordersApart);
  RecordProperty("silent_non_room", tally.silentNonRoom);
  RecordProperty("truth_adjusted_no_room", tally.onlyRoom);
  RecordProperty("named", tally.named);
  RecordProperty("settled", tally.settled);
  RecordProperty("named_out_of_sight", tally.namedOutOfSight);
  RecordProperty("off_best_fit_unnamed", tally.silentOff);
  RecordProperty("strategy_runs", runs);
  RecordProperty("candidates_weighed", weighed);
  EXPECT_EQ(tally.incomplete, 0) << "a set of lengths that fixes the room is built whole";
  EXPECT_GT(tally.built, 0);
}

// Taped rooms measured by crossing diagonals and checks (generated, with
// their tape's seed) whose best room is the turn of one corner across its
// neighbours' line from the drawing the first turns give, a turn the
// lengths rank low before any adjustment: the corner B1 of 58 lands 7.8 cm
// past a diagonal, where the lengths let it stray 20 cm across it; the
// corner A of 30 lands in a room that fits within the tape beside the one
// shown. The room shown is the lengths' best room fit, or names a diagonal
// that, typed as taped, leaves the room there: the test's own adjustment of
// the true room is the measure.
struct TurnedRoom {
  const char* what;
  unsigned seed;
  std::vector<XY> corners;
  std::vector<std::pair<int, int>> diagonals;
};

const std::vector<TurnedRoom> kTurnedRooms = {
    {"fifty_eight_corners_past_a_diagonal",
     599,
     {
         {465.22082162126225, -37.474374748133037}, {482.16121421157629, -91.132524959745197},
         {475.6775798277647, -123.82459592516831}, {451.23249813067815, -190.22544822502613},
         {421.62674991928753, -217.79092335447885}, {400.66129120116102, -260.74710386951978},
         {359.88940428415663, -304.24139129206276}, {335.9767457848024, -340.11144438699034},
         {300.40617445734523, -385.42652896979848}, {238.03204782284155, -407.07017360438124},
         {207.59937061227183, -432.83021278327141}, {151.827118493635, -429.69458035379751},
         {95.903338709302147, -448.17258113668737}, {40.002491702046598, -490.78626613039154},
         {-5.7887847018646559, -465.62260768239008}, {-63.622528107653082, -479.94496997796136},
         {-91.749661597927826, -441.12898063873246}, {-145.59753900602595, -426.5088844453004},
         {-209.84985545995724, -448.87996412693235}, {-243.91724218010486, -383.69549548362386},
         {-302.9919975171739, -390.6128897278038}, {-325.00676421110256, -352.0587586213349},
         {-361.38932323444624, -300.48586849433178}, {-405.14359437017953, -288.80476754611851},
         {-402.62607320106042, -209.91881282614378}, {-433.47710902427315, -171.99200252118638},
         {-451.33570389603108, -116.84428899467737}, {-472.52890140079768, -74.33749244286065},
         {-473.55168399212596, -34.514509920257041}, {-449.26582550703051, 33.887409076622362},
         {-452.56297930003279, 72.16263850596583}, {-471.79391664652047, 132.3498678697506},
         {-445.00883703284859, 179.4026694471259}, {-413.62918621983755, 220.08738131676381},
         {-393.2767060253945, 261.72081885946199}, {-359.73811576703451, 295.39571459020158},
         {-343.2210077475923, 349.59474472568996}, {-296.73655346341155, 392.09583668164856},
         {-254.69526835801841, 415.92870608700639}, {-206.26380118971471, 439.79845250621929},
         {-146.01598686076386, 440.42662075358743}, {-89.082721216649276, 449.51711995140374},
         {-39.715673441458868, 463.91541634719425}, {-7.5876274852094738, 450.47416092636831},
         {54.447012579270215, 449.96748374132056}, {90.277698707661941, 445.53155550615372},
         {153.43242083162363, 447.21095447066909}, {194.57679721756747, 426.703550948535},
         {226.12128832081842, 392.62652430389102}, {296.49280985829404, 381.6094866886728},
         {316.03420704284889, 350.56787381380951}, {347.01790755691354, 297.92128837773015},
         {400.46032658573176, 275.64147785054524}, {432.85852220081813, 237.34982441193202},
         {451.17270910765416, 184.58413979596713}, {438.05159543211562, 129.02541206590229},
         {473.84401909081572, 83.490998070986365}, {464.7824847394981, 17.632836440058099}},
     {
         {0, 2}, {0, 3}, {1, 4}, {0, 5}, {0, 6}, {0, 7}, {0, 8}, {4, 9}, {2, 10}, {1, 11}, {4, 12}, {0, 13}, {2, 14},
         {0, 15}, {4, 16}, {1, 17}, {2, 18}, {2, 19}, {3, 20}, {4, 21}, {0, 22}, {2, 23}, {0, 24}, {4, 25}, {4, 26},
         {8, 27}, {12, 28}, {19, 29}, {21, 30}, {6, 31}, {30, 32}, {20, 33}, {3, 34}, {18, 35}, {23, 36}, {22, 37},
         {33, 38}, {29, 39}, {26, 40}, {4, 41}, {23, 42}, {34, 43}, {8, 44}, {34, 45}, {11, 46}, {27, 47}, {11, 48},
         {29, 49}, {44, 50}, {40, 51}, {20, 52}, {21, 53}, {15, 54}, {39, 55}, {36, 56}, {4, 57}, {3, 24}, {22, 49},
         {25, 41}}},
    {"thirty_corners_two_rooms",
     746,
     {
         {354.50868470337468, -0.70359841926128208}, {346.03981041254934, -51.055023910671444},
         {325.15142913731569, -93.62270333196129}, {282.21449991820577, -142.1993543400458},
         {237.14783128578125, -174.64866628783128}, {182.71183173563594, -201.35009662504905},
         {119.84071872905992, -221.12791759965302}, {26.635894908624259, -234.29596752957141},
         {-38.716598907313184, -233.55469527242255}, {-106.1793509908121, -224.17382975940922},
         {-183.70393667588939, -200.95317131352516}, {-232.77119344644129, -177.21621271770582},
         {-287.01006522017457, -137.91867227995891}, {-323.01627440365206, -96.81493601212037},
         {-347.95562246532575, -44.973089916443016}, {-354.45127991276399, 4.2862908559646149},
         {-348.25723027826422, 43.9356311411997}, {-323.86800892284265, 95.556821641904492},
         {-284.55162895971966, 140.13849636465173}, {-236.02838985865705, 175.31353169675637},
         {-167.89177102729974, 206.94030217983621}, {-106.59857589771089, 224.08641716472238},
         {-47.344592289533594, 232.85536902175164}, {29.485325238423762, 234.14601288338653},
         {102.95360773973508, 224.83380727299837}, {181.69016094890054, 201.75579489964622},
         {232.95516288998624, 177.10999332246749}, {292.71182194925223, 132.55031396551016},
         {327.88116729122953, 89.342968890812813}, {345.26246733662418, 53.31669004224765}},
     {
         {0, 2}, {0, 3}, {2, 4}, {0, 5}, {1, 6}, {0, 7}, {5, 8}, {3, 9}, {1, 10}, {1, 11}, {10, 12}, {10, 13},
         {12, 14}, {7, 15}, {10, 16}, {9, 17}, {8, 18}, {6, 19}, {16, 20}, {13, 21}, {12, 22}, {20, 23}, {20, 24},
         {15, 25}, {19, 26}, {0, 27}, {13, 28}, {24, 29}, {17, 21}, {7, 10}, {7, 12}}},
};

TEST(GeneratedRooms, ARoomOneCornersTurnAwayIsFoundOrNamed) {
  for (const TurnedRoom& turned : kTurnedRooms) {
    SCOPED_TRACE(turned.what);
    const int n = static_cast<int>(turned.corners.size());
    std::vector<std::pair<int, int>> generated = Walls(n);
    generated.insert(generated.end(), turned.diagonals.begin(), turned.diagonals.end());
    std::mt19937 noise(turned.seed);
    CLineArray lines = Measure(turned.corners, generated, true, noise);
    const BaseBuildResult result = BuildBaseOutline(n, lines, {});
    ASSERT_EQ(result.State, Outcome::Complete);
    EXPECT_FALSE(result.NotARoom);
    if (!result.Ambiguous.empty()) {
      EXPECT_LT(OffOnceTyped(n, turned.corners, generated, result.Ambiguous.front(), true, turned.seed), 0.5);
      continue;
    }
    const double off = OffTheBestFit(result.Points, turned.corners, lines);
    EXPECT_TRUE(off < 0.5 || (!LengthsFixTheRoom(turned.corners, lines) &&
                              FitsNoWorseThanTheHeldRooms(result.Points, turned.corners, lines)))
        << off << " cm off the best fit, with no label";
  }
}

// A 51-corner taped room measured by crossing diagonals and checks whose
// best fit takes the diagonal H1Q1 (507.7 cm) 0.6 cm past the corner P1,
// within that diagonal's tape: the room is shown held to its side.
TEST(GeneratedRooms, ACornerTheFitTakesPastADiagonalIsHeldToItsSide) {
  CLineArray lines = Typed({
      {"AB", 83.70}, {"BC", 62.10}, {"CD", 40.00}, {"DE", 62.80}, {"EF", 53.70}, {"FG", 67.00}, {"GH", 70.00},
      {"HI", 38.10}, {"IJ", 75.90}, {"JK", 77.90}, {"KL", 40.90}, {"LM", 60.70}, {"MN", 65.20}, {"NO", 61.50},
      {"OP", 67.50}, {"PQ", 56.00}, {"QR", 57.60}, {"RS", 70.00}, {"ST", 79.60}, {"TU", 64.70}, {"UV", 45.40},
      {"VW", 77.40}, {"WX", 44.40}, {"XY", 52.50}, {"YZ", 58.50}, {"ZA1", 83.00}, {"A1B1", 35.50}, {"B1C1", 76.50},
      {"C1D1", 50.60}, {"D1E1", 58.40}, {"E1F1", 48.60}, {"F1G1", 73.90}, {"G1H1", 49.80}, {"H1I1", 67.50},
      {"I1J1", 74.00}, {"J1K1", 62.90}, {"K1L1", 55.90}, {"L1M1", 50.30}, {"M1N1", 54.30}, {"N1O1", 64.20},
      {"O1P1", 77.60}, {"P1Q1", 49.60}, {"Q1R1", 62.80}, {"R1S1", 53.50}, {"S1T1", 83.60}, {"T1U1", 51.70},
      {"U1V1", 44.60}, {"V1W1", 59.30}, {"W1X1", 77.50}, {"X1Y1", 75.40}, {"AY1", 40.30}, {"AC", 144.00},
      {"AD", 176.90}, {"BE", 156.30}, {"AF", 276.00}, {"AG", 342.50}, {"FH", 135.20}, {"EI", 220.10}, {"AJ", 509.60},
      {"FK", 305.10}, {"IL", 179.80}, {"CM", 550.50}, {"CN", 584.20}, {"AO", 723.20}, {"KP", 265.60}, {"BQ", 751.10},
      {"GR", 579.10}, {"IS", 554.80}, {"AT", 846.30}, {"DU", 843.00}, {"AV", 912.20}, {"RW", 307.80}, {"GX", 820.20},
      {"MY", 650.80}, {"HZ", 847.30}, {"MA1", 729.30}, {"SB1", 492.50}, {"XC1", 298.00}, {"BD1", 931.20},
      {"PE1", 759.10}, {"JF1", 959.10}, {"LG1", 934.90}, {"VH1", 637.20}, {"B1I1", 398.80}, {"TJ1", 771.20},
      {"XK1", 679.90}, {"KL1", 937.50}, {"B1M1", 592.80}, {"SN1", 928.60}, {"QO1", 942.70}, {"BP1", 597.10},
      {"H1Q1", 507.70}, {"J1R1", 442.40}, {"TS1", 937.40}, {"GT1", 619.90}, {"C1U1", 828.90}, {"J1V1", 620.20},
      {"E1W1", 857.80}, {"O1X1", 520.40}, {"KY1", 590.50}, {"KY", 718.40}, {"DY", 928.40}, {"HT1", 673.10}});
  const BaseBuildResult result = BuildBaseOutline(51, lines, {});
  ASSERT_EQ(result.State, Outcome::Complete);
  EXPECT_FALSE(result.NotARoom);
  EXPECT_TRUE(IsRoom(result.Points, lines));
}

// A 60-corner taped room measured by crossing diagonals and checks. Turned
// the other way, corner Y lands where the fit takes a diagonal past a
// corner; held to the room's side of it, that is a second room within the
// tape, and the label names a corner that tells the two apart. Typed with
// its true length, the diagonal named settles the room as measured.
TEST(GeneratedRooms, ARoomHeldFromATurnPastADiagonalIsTold) {
  // The room whose search the sight checks' drift leads astray, with one
  // check more: X1B2.
  const TapedRoom& taped = kTapedRoomsSearchedPastSight.front();
  const std::vector<XY>& room = taped.corners;
  const int n = static_cast<int>(room.size());
  std::vector<Measured> measured = taped.lines;
  measured.push_back({"X1B2", 186.60});
  CLineArray lines = Typed(measured);
  const BaseBuildResult result = BuildBaseOutline(n, lines, {});
  ASSERT_EQ(result.State, Outcome::Complete);
  ASSERT_FALSE(result.Ambiguous.empty());
  const AmbiguousCorner& asked = result.Ambiguous.front();
  lines.AddLine(CornerLabel(asked.Corner + 1) + CornerLabel(asked.Partner + 1),
                std::round(Length(room, asked.Corner, asked.Partner) * 10) / 10);
  EXPECT_LT(OffSettled(n, room, lines), 0.5);
}

// A 15-corner room measured exactly from two stations, A and E: the lengths
// leave corner F on a nearly flat triangle and the turn of the walls from B
// to E free, two rooms with every length met. The label names one corner at
// a time; a diagonal it named, once typed, is not named again, and with
// every one typed the room is drawn as measured.
TEST(GeneratedRooms, CornersTheLengthsLeaveFreeAreNamedInTurn) {
  const std::vector<XY> room{{373.8424, -71.4671}, {185.0798, -114.3749}, {144.8556, -271.3535}, {68.4088, -402.2623},
                             {-138.9075, -417.0681}, {-249.0324, -227.4564}, {-318.0330, -157.2854}, {-235.2142, 4.5931},
                             {-376.5601, 198.8994}, {-195.2710, 224.8342}, {-99.4616, 393.2297}, {40.8230, 243.9723},
                             {108.5617, 194.2861}, {334.5917, 236.8936}, {467.3891, 150.9470}};
  CLineArray lines = Typed({{"AB", 193.58}, {"BC", 162.05}, {"CD", 151.60}, {"DE", 207.84}, {"EF", 219.27},
                            {"FG", 98.41},  {"GH", 181.83}, {"HI", 240.28}, {"IJ", 183.13}, {"JK", 193.74},
                            {"KL", 204.84}, {"LM", 84.01},  {"MN", 230.01}, {"NO", 158.18}, {"AO", 241.29},
                            {"AG", 697.18}, {"AH", 613.79}, {"AI", 797.62}, {"AJ", 641.63}, {"AL", 458.70},
                            {"AM", 375.50}, {"AN", 310.85}, {"BE", 443.39}, {"CE", 318.99}, {"EH", 432.52},
                            {"EJ", 644.37}, {"EK", 811.26}, {"EL", 685.04}, {"EM", 659.54}, {"EN", 807.38}});
  const int n = static_cast<int>(room.size());
  BaseBuildResult result = BuildBaseOutline(n, lines, {});
  ASSERT_EQ(result.State, Outcome::Complete);
  EXPECT_GE(result.Ambiguous.size(), 2u);
  std::vector<std::pair<int, int>> typed;
  while (!result.Ambiguous.empty()) {
    const AmbiguousCorner& asked = result.Ambiguous.front();
    const std::pair<int, int> named{std::min(asked.Corner, asked.Partner), std::max(asked.Corner, asked.Partner)};
    ASSERT_EQ(std::count(typed.begin(), typed.end(), named), 0) << "named again once typed";
    typed.push_back(named);
    lines.AddLine(CornerLabel(named.first + 1) + CornerLabel(named.second + 1),
                  std::round(Length(room, named.first, named.second) * 100) / 100);
    result = BuildBaseOutline(n, lines, {});
    ASSERT_EQ(result.State, Outcome::Complete);
  }
  EXPECT_EQ(typed.size(), 2u);
  EXPECT_LT(FarthestApart(result.Points, Outline(AdjustedTruth(room, lines))), 0.05);
}

namespace {

class TypedWrong : public MainWindowFixture {
 protected:
  // Rooms typed with one length 20 cm wrong, and what the label made of it.
  struct Tally {
    int typed = 0;
    int red = 0;
    int named = 0;
    int inseparable = 0;
  };

  // How a room is typed with one length wrong.
  struct Typing {
    // Only a line the lengths tell from every other is typed wrong.
    bool toldApart = false;
    // Building switched off while typing, on for the last length: one build.
    bool buildOnce = false;
  };

  // Types the lengths taped on `room` into a fresh document, one line the
  // others check typed 20 cm long or short, and checks the red label names
  // it or a line the lengths cannot tell from it. False when no line is
  // checked.
  bool TypeOneWrong(const std::vector<XY>& room, CLineArray lines, std::mt19937& rng, const std::string& what,
                    Typing typing, Tally& tally);

  void Record(const Tally& t, int count) {
    RecordProperty("typed_wrong", t.typed);
    RecordProperty("red", t.red);
    RecordProperty("named", t.named);
    RecordProperty("named_a_line_checked_alike", t.inseparable);
    EXPECT_EQ(t.typed, count);
    EXPECT_GE(t.named * 100, t.typed * 95);
  }
};

// In a redundant set the other lines check at least this share of every
// line's reading: a line they hardly check can take up another's error.
constexpr double kChecked = 0.1;

// The line a red label names: after "проверьте длину", or before the
// miss it gives.
std::string NamedLine(const std::string& caption) {
  const std::string check = "проверьте длину ";
  const std::size_t at = caption.find(check);
  if (at != std::string::npos) return caption.substr(at + check.size());
  const std::size_t comma = caption.find(", ");
  const std::size_t colon = caption.find(": ", comma == std::string::npos ? 0 : comma);
  if (comma == std::string::npos || colon == std::string::npos) return {};
  return caption.substr(comma + 2, colon - comma - 2);
}

// Whether the other lengths check two lines of the true room only together:
// their residuals, weighted by the tape, move as one (a correlation of one,
// to rounding), whatever either is off by.
bool CheckedAlike(const Eigen::MatrixXd& hat, int a, int b) {
  const double raa = 1 - hat(a, a);
  const double rbb = 1 - hat(b, b);
  return std::fabs(-hat(a, b)) >= (1 - 1e-6) * std::sqrt(raa * rbb);
}

// Whether the true room, adjusted to every length but line `k` and held on
// its side of the diagonals, meets them within the tape: a room the others
// give without that line.
bool RoomFitsWithout(const std::vector<XY>& room, const CLineArray& lines, int k) {
  CLineArray others;
  for (int j = 0; j < lines.Count(); ++j)
    if (j != k) others.AddLine(lines.GetLine(j)->Name, lines.GetLine(j)->Length);
  return WithinTheTape(Outline(AdjustedTruth(room, others, true)), others);
}

bool TypedWrong::TypeOneWrong(const std::vector<XY>& room, CLineArray lines, std::mt19937& rng,
                              const std::string& what, Typing typing, Tally& tally) {
  const int n = static_cast<int>(room.size());
  const Eigen::MatrixXd hat = TrueHat(room, lines);
  std::vector<int> checked;
  for (int k = 0; k < lines.Count(); ++k) {
    bool apart = 1 - hat(k, k) >= kChecked;
    for (int m = 0; typing.toldApart && apart && m < lines.Count(); ++m)
      apart = m == k || !CheckedAlike(hat, k, m);
    if (apart) checked.push_back(k);
  }
  if (checked.empty()) return false;
  const int wrong = checked[rng() % checked.size()];
  CLine& blunder = *lines.GetLine(wrong);
  blunder.Length += rng() % 2 ? 20 : -20;
  ++tally.typed;
  SCOPED_TRACE(testing::Message() << what << ", " << n << " corners, " << blunder.Name << " typed " << blunder.Length);
  fm->ResetDocument();
  Corners(n);
  if (typing.buildOnce) fm->CBAutoBuild.SetChecked(false);
  for (const CLine* line : lines) Enter(line->Name, vx::FormatFloat(line->Length));
  if (typing.buildOnce) fm->CBAutoBuild.SetChecked(true);
  if (!fm->BaseBuilt || !fm->LCalcError.Visible() || fm->LCalcError.FontColor() != vx::kRed) return true;
  ++tally.red;
  const std::string caption = fm->LCalcError.Caption();
  const bool right = caption.find(", " + blunder.Name + ": ") != std::string::npos ||
                     caption.find(": проверьте длину " + blunder.Name) != std::string::npos;
  tally.named += right ? 1 : 0;
  // Else a line the others check only as they check the one typed wrong:
  // no set of those lengths tells the two apart. Or one without which the
  // others fit the room measured within the tape as well: what the true
  // room tells apart, the lengths may not.
  const int other = right ? wrong : lines.IndexOfName(NamedLine(caption));
  const bool alike = !right && other >= 0 && (CheckedAlike(hat, wrong, other) || RoomFitsWithout(room, lines, other));
  tally.inseparable += alike ? 1 : 0;
  EXPECT_TRUE(right || alike) << caption;
  return true;
}

}  // namespace

// One length typed 20 cm wrong among lengths that check it: the red label
// names that line, or one the lengths cannot tell from it.
TEST_F(TypedWrong, TheRedLabelNamesTheLengthTypedWrong) {
  std::mt19937 rng(5402);
  const int count = PropertyCount(12);
  fm->MaxError = 3.0;
  Tally tally;
  for (int index = 0; tally.typed < count && index < count * 60; ++index) {
    const std::vector<XY> room = index % 2 ? RealisticRoom(rng, static_cast<RoomShape>(rng() % kRoomShapes))
                                           : RandomRoom(rng, 5 + static_cast<int>(rng() % 8), 200.0);
    const int n = static_cast<int>(room.size());
    if (n > 16) continue;
    const std::vector<std::pair<int, int>> diagonals = Diagonals(room, Way::Stations, rng);
    std::vector<std::pair<int, int>> generated = Walls(n);
    generated.insert(generated.end(), diagonals.begin(), diagonals.end());
    if (static_cast<int>(generated.size()) < 2 * n) continue;
    CLineArray lines = Measure(room, generated, true, rng);
    // A set in which the others check every line.
    const std::vector<double> shares = CheckedShares(room, lines);
    if (*std::min_element(shares.begin(), shares.end()) < kChecked) continue;
    TypeOneWrong(room, std::move(lines), rng, "room " + std::to_string(index), {}, tally);
  }
  Record(tally, count);
}

// The same in rooms of 17 to 60 corners: irregular ones and near-round
// ones, measured by fans or crossing diagonals with checks, or from
// stations; the line typed wrong is one the others check and tell from
// every other line (a few checks leave whole loops of lines alike).
TEST_F(TypedWrong, TheRedLabelNamesTheLengthTypedWrongInLargeRooms) {
  std::mt19937 rng(5417);
  const int count = PropertyCount(3);
  fm->MaxError = 3.0;
  Tally tally;
  constexpr Way kWays[] = {Way::FansAndChecks, Way::CrossingAndChecks, Way::Stations};
  for (int index = 0; tally.typed < count && index < count * 60; ++index) {
    const std::vector<XY> room = index % 2 ? NearRound(rng) : RandomRoom(rng, 17 + static_cast<int>(rng() % 14), 200.0);
    const int n = static_cast<int>(room.size());
    const Way way = kWays[index % 3];
    const std::vector<std::pair<int, int>> diagonals = Diagonals(room, way, rng);
    std::vector<std::pair<int, int>> generated = Walls(n);
    generated.insert(generated.end(), diagonals.begin(), diagonals.end());
    if (static_cast<int>(generated.size()) < 2 * n - 2) continue;
    CLineArray lines = Measure(room, generated, true, rng);
    if (!Rigid(room, lines)) continue;
    TypeOneWrong(room, std::move(lines), rng, "room " + std::to_string(index) + ", way " +
                 std::to_string(static_cast<int>(way)), {.toldApart = true, .buildOnce = true}, tally);
  }
  Record(tally, count);
}

// A diagonal of a large room typed ten times too long or half as long:
// two circles never meet. Placed where they come nearest, the corners give
// a room, or else the room stays incomplete, its corners listed unplaced;
// either way the red label names that diagonal, with how far it is drawn
// from its length where the corners fit the lengths best.
TEST_F(TypedWrong, ALengthNoTriangleTakesIsNamed) {
  std::mt19937 rng(5403);
  constexpr int kCorners = 400;
  for (int index = 0; index < PropertyCount(2); ++index) {
    // Convex, or with corners drawn in so that the fan runs through walls.
    const std::vector<XY> room = RandomRoom(rng, kCorners, index % 2 ? 350.0 : 500.0, 0.0);
    const CLineArray measured = MeasureRoom(room, false, 0.01);
    // Half as long, the corner is placed between the circles that miss; in a
    // convex room the circles of the next corner then lie one inside the
    // other. Where walls turn in, that corner may close, and the room with
    // it, folded.
    for (const double factor : index % 2 ? std::vector<double>{10.0} : std::vector<double>{10.0, 0.5}) {
      // A diagonal A-k whose length, so typed, closes a triangle with
      // neither wall at k.
      const auto closes = [&](int k) {
        const double typed = Length(room, 0, k) * factor;
        for (const int j : {k - 1, k + 1}) {
          const double d = Length(room, 0, j);
          const double wall = Length(room, j, k);
          if (std::fabs(typed - wall) <= d && d <= typed + wall) return true;
        }
        return false;
      };
      int wrong = -1;
      while (wrong < 0 || closes(CornerIndex(measured.GetLine(wrong)->Point2) - 1))
        wrong = kCorners + static_cast<int>(rng() % static_cast<unsigned>(measured.Count() - kCorners));
      const CLine& typedWrong = *measured.GetLine(wrong);
      SCOPED_TRACE(testing::Message() << "room " << index << ", " << typedWrong.Name << " times " << factor);
      fm->ResetDocument();
      Corners(kCorners);
      fm->CBAutoBuild.SetChecked(false);
      for (const CLine* line : measured)
        if (line != &typedWrong) Enter(line->Name, vx::FormatFloat(line->Length));
      fm->CBAutoBuild.SetChecked(true);
      Enter(typedWrong.Name, vx::FormatFloat(vx::RoundTo(typedWrong.Length * factor, -2)));
      if (fm->BaseBuilt) EXPECT_FALSE(fm->BaseNotARoom);
      else EXPECT_TRUE(fm->LUnKnowPoints.Visible());
      EXPECT_TRUE(fm->LCalcError.Visible());
      EXPECT_EQ(fm->LCalcError.FontColor(), vx::kRed);
      const std::string caption = fm->LCalcError.Caption();
      // Ten times too long, no other line comes near; half as long, the
      // lengths that fix k and its neighbours leave only the two triangles
      // at k unclosed, and a change to any of their lines alone would close
      // them as well.
      std::vector<std::string> alike = {typedWrong.Name};
      const int k = CornerIndex(typedWrong.Point2) - 1;
      for (const int j : {k - 1, k + 1})
        if (factor < 1) alike.insert(alike.end(), {"A" + CornerLabel(j + 1), measured.GetLine(std::min(j, k))->Name});
      EXPECT_TRUE(std::count(alike.begin(), alike.end(), NamedLine(caption))) << caption;
      // At most what the length was typed off by: the placed corners take
      // up the rest.
      const std::size_t colon = caption.rfind(": ");
      ASSERT_NE(colon, std::string::npos) << caption;
      const double miss = std::atof(caption.c_str() + colon + 2);
      EXPECT_GT(miss, 0);
      EXPECT_LE(miss, std::fabs(typedWrong.Length * (factor - 1)) + 0.1) << caption;
    }
  }
}

namespace {

struct TypedWrongRoom {
  const char* what;
  int corners;
  std::vector<std::pair<std::string, std::string>> lines;
  // The length typed 20 cm wrong.
  const char* wrong;
};

void PrintTo(const TypedWrongRoom& room, std::ostream* out) { *out << room.what; }

class TypedWrongRooms : public MainWindowFixture, public testing::WithParamInterface<TypedWrongRoom> {};

}  // namespace

// Rooms where a line the blunder bends the room through leads the
// standardized residuals by a hair, to first order: the line named is the
// one the others, left to themselves, contradict most.
TEST_P(TypedWrongRooms, TheRedLabelNamesIt) {
  const TypedWrongRoom& room = GetParam();
  fm->MaxError = 3.0;
  // Built once, from the whole set: the order typed does not matter.
  fm->CBAutoBuild.SetChecked(false);
  Room(room.corners, room.lines);
  fm->CBAutoBuild.SetChecked(true);
  ASSERT_TRUE(fm->BaseBuilt);
  EXPECT_EQ(fm->LCalcError.FontColor(), vx::kRed);
  EXPECT_EQ(NamedLine(fm->LCalcError.Caption()), room.wrong) << fm->LCalcError.Caption();
}

INSTANTIATE_TEST_SUITE_P(
    Table, TypedWrongRooms,
    testing::Values(
        // Nine corners taped from three stations, the closing wall AI typed
        // 210.3 for 230.6: the first-order test leads with the diagonal AE.
        TypedWrongRoom{"closing_wall_short",
                       9,
                       {{"AB", "304.2"}, {"BC", "277.6"}, {"CD", "282.9"}, {"DE", "270.3"}, {"EF", "219.8"},
                        {"FG", "263.4"}, {"GH", "189"},   {"HI", "287.4"}, {"AI", "210.3"}, {"AE", "559"},
                        {"BE", "701.3"}, {"CE", "425"},   {"EG", "439.5"}, {"EI", "678.1"}, {"BF", "756"},
                        {"BG", "679.7"}, {"CI", "492"},   {"DI", "717.7"}, {"FI", "572.3"}, {"GI", "339.9"},
                        {"AH", "444.4"}, {"CH", "635.7"}, {"DH", "771.1"}},
                       "AI"},
        // 28 corners taped from the stations E, I and A1, the wall IJ typed
        // 102.9 for 82.9: the best fit bends the room to take it up and runs
        // a diagonal outside. JA1 leads IJ by a hair; without IJ the others
        // are drawn as a room, without JA1 they are not.
        TypedWrongRoom{"wall_bends_the_room_out",
                       28,
                       {{"AB", "52.3"}, {"BC", "43.7"}, {"CD", "64.9"}, {"DE", "64.3"}, {"EF", "72.5"},
                        {"FG", "86.7"}, {"GH", "91.7"}, {"HI", "67"}, {"IJ", "102.9"}, {"JK", "84.4"},
                        {"KL", "73.4"}, {"LM", "61.4"}, {"MN", "38.8"}, {"NO", "48.3"}, {"OP", "36.2"},
                        {"PQ", "47.6"}, {"QR", "55.4"}, {"RS", "72.4"}, {"ST", "85.8"}, {"TU", "74.3"},
                        {"UV", "91.2"}, {"VW", "93.5"}, {"WX", "72.7"}, {"XY", "80.7"}, {"YZ", "56.6"},
                        {"ZA1", "63.3"}, {"A1B1", "50.6"}, {"AB1", "39.7"}, {"AE", "213.6"}, {"BE", "171"},
                        {"CE", "128.7"}, {"EG", "159.6"}, {"EH", "249.8"}, {"EI", "315.1"}, {"EJ", "395.7"},
                        {"EK", "475.4"}, {"EL", "541.7"}, {"EM", "592.4"}, {"EN", "618.8"}, {"EO", "639.4"},
                        {"EP", "641.1"}, {"EQ", "628.8"}, {"ER", "604.5"}, {"ES", "563.8"}, {"ET", "511.4"},
                        {"EU", "465.4"}, {"EV", "411.1"}, {"EW", "360.7"}, {"EX", "326.6"}, {"EY", "295.3"},
                        {"EZ", "276.7"}, {"EA1", "256.9"}, {"EB1", "236.8"}, {"AI", "499.7"}, {"BI", "470.3"},
                        {"CI", "436.4"}, {"DI", "377.4"}, {"FI", "244.4"}, {"IK", "166"}, {"IL", "237.8"},
                        {"IM", "295.9"}, {"IN", "328.3"}, {"IO", "360.2"}, {"IP", "373.3"}, {"IQ", "379.5"},
                        {"IR", "376.8"}, {"IS", "370.4"}, {"IT", "365.6"}, {"IU", "368.5"}, {"IV", "381.7"},
                        {"IW", "405.4"}, {"IX", "430"}, {"IY", "460.6"}, {"IZ", "481.2"}, {"IA1", "500.6"},
                        {"IB1", "505.9"}, {"AA1", "88.7"}, {"BA1", "133.7"}, {"CA1", "166"}, {"DA1", "211.2"},
                        {"FA1", "310.2"}, {"GA1", "376.2"}, {"HA1", "447.6"}, {"JA1", "565.2"}, {"KA1", "628.3"},
                        {"LA1", "679.3"}, {"MA1", "715.3"}, {"NA1", "730.8"}, {"OA1", "734.3"}, {"PA1", "723.3"},
                        {"QA1", "696.3"}, {"RA1", "654"}, {"SA1", "593.1"}, {"TA1", "514.6"}, {"UA1", "445"},
                        {"VA1", "359.2"}, {"WA1", "268.6"}, {"XA1", "198.9"}, {"YA1", "119.5"}},
                       "IJ"},
        // 29 corners taped from the stations D, S, W and C1, the diagonal GW
        // typed 20 cm wrong: the best fit bends the room till its walls
        // cross, bent so that the checks of its lines cannot be told, and
        // adjusted without any one line it stays bent; built afresh without
        // GW, the others give the room.
        TypedWrongRoom{"diagonal_bends_the_room_past_any_refit",
                       29,
                       {{"AB", "230.6"}, {"BC", "60.4"}, {"CD", "93.1"}, {"DE", "106.2"}, {"EF", "111.1"},
                        {"FG", "96.1"}, {"GH", "81.4"}, {"HI", "104.4"}, {"IJ", "152.6"}, {"JK", "103.8"},
                        {"KL", "118.3"}, {"LM", "97.8"}, {"MN", "54"}, {"NO", "104.3"}, {"OP", "90.6"},
                        {"PQ", "112.5"}, {"QR", "128.8"}, {"RS", "91.1"}, {"ST", "66.6"}, {"TU", "98.2"},
                        {"UV", "97.7"}, {"VW", "94.4"}, {"WX", "82.1"}, {"XY", "128.4"}, {"YZ", "160.6"},
                        {"ZA1", "189.2"}, {"A1B1", "51.4"}, {"B1C1", "215.1"}, {"AC1", "99.4"}, {"BC1", "245.1"},
                        {"EC1", "401.5"}, {"JC1", "689.3"}, {"KC1", "750.2"}, {"LC1", "664.1"}, {"MC1", "748.7"},
                        {"NC1", "782.3"}, {"OC1", "710.6"}, {"PC1", "773.5"}, {"QC1", "661.9"}, {"AS", "734"},
                        {"BS", "558.4"}, {"CS", "540.5"}, {"DS", "613.7"}, {"ES", "517.5"}, {"FS", "606.4"},
                        {"GS", "633.2"}, {"HS", "655.6"}, {"IS", "668"}, {"JS", "516.9"}, {"LS", "359.4"},
                        {"QS", "137.6"}, {"SW", "294.8"}, {"SX", "372.2"}, {"SY", "346.5"}, {"SA1", "419.5"},
                        {"SB1", "465.3"}, {"DP", "616.7"}, {"DQ", "527.1"}, {"DR", "652.1"}, {"DT", "607.4"},
                        {"DU", "674.6"}, {"DV", "648.7"}, {"DW", "599"}, {"BW", "491.4"}, {"CW", "506.9"},
                        {"EW", "537.6"}, {"FW", "648"}, {"GW", "692"}, {"HW", "763.7"}, {"IW", "813.6"},
                        {"JW", "679.2"}, {"LW", "549.4"}, {"MW", "576"}, {"NW", "574.1"}, {"OW", "469.8"},
                        {"QW", "380.7"}, {"TW", "229"}, {"UW", "187.3"}, {"WY", "147.1"}, {"WA1", "277.9"}},
                       "GW"},
        // 22 corners taped by crossing diagonals and checks, the check RT
        // typed 20 cm wrong: the drawing shown is a room. Without ST the
        // others fit better than without RT, but only bent out of a room;
        // without RT they give one.
        TypedWrongRoom{"diagonal_whose_rival_leaves_no_room",
                       22,
                       {{"AB", "52.9"}, {"BC", "56.7"}, {"CD", "74"}, {"DE", "80.9"}, {"EF", "101.2"}, {"FG", "95.3"},
                        {"GH", "104.2"}, {"HI", "81.3"}, {"IJ", "74.2"}, {"JK", "58.6"}, {"KL", "51.7"},
                        {"LM", "46.9"}, {"MN", "59.5"}, {"NO", "90.4"}, {"OP", "79.2"}, {"PQ", "79.7"},
                        {"QR", "114.6"}, {"RS", "92.6"}, {"ST", "99.1"}, {"TU", "56.8"}, {"UV", "70.1"},
                        {"AV", "51.1"}, {"AC", "107.6"}, {"BD", "130.1"}, {"AE", "250.6"}, {"BF", "304.9"},
                        {"AG", "427.8"}, {"FH", "198.5"}, {"CI", "518.2"}, {"FJ", "348.8"}, {"BK", "662.1"},
                        {"BL", "679.9"}, {"IM", "205"}, {"KN", "144"}, {"AO", "582"}, {"CP", "500.1"},
                        {"AQ", "446.3"}, {"ER", "338.5"}, {"MS", "492.1"}, {"ET", "294.3"}, {"JU", "609.9"},
                        {"IV", "589.2"}, {"JR", "432.3"}, {"HV", "524.6"}, {"RT", "210.9"}},
                       "RT"},
        // 17 corners taped by a fan from A and checks, the fan's AO typed
        // 20 cm wrong: the best fit bends the room till AF runs outside,
        // every length met within the tape.
        TypedWrongRoom{"fan_line_bends_a_diagonal_outside",
                       17,
                       {{"AB", "165.7"}, {"BC", "161.4"}, {"CD", "99.4"}, {"DE", "196.3"}, {"EF", "72.5"},
                         {"FG", "241.7"}, {"GH", "255.3"}, {"HI", "255.8"}, {"IJ", "146.5"}, {"JK", "134.9"},
                         {"KL", "262"}, {"LM", "186.6"}, {"MN", "168.1"}, {"NO", "224.9"}, {"OP", "68.8"},
                         {"PQ", "121.4"}, {"AQ", "122.6"}, {"AC", "262.3"}, {"AD", "353.5"}, {"AE", "362.5"},
                         {"AF", "417.4"}, {"AG", "656.9"}, {"AH", "495.5"}, {"AI", "729.3"}, {"AJ", "621.8"},
                         {"AK", "521.8"}, {"AL", "701"}, {"AM", "654.3"}, {"AO", "309.2"}, {"AP", "237.3"},
                         {"MO", "369.8"}, {"GQ", "712.4"}, {"DO", "582.9"}},
                       "AO"},
        // 30 corners taped by crossing diagonals and checks, the wall JK
        // typed 20 cm wrong: the best fit takes it up by running GJ outside,
        // every length met within the tape.
        TypedWrongRoom{"wall_bends_a_crossing_diagonal_outside",
                       30,
                       {{"AB", "36.7"}, {"BC", "42.1"}, {"CD", "37.2"}, {"DE", "47.1"}, {"EF", "70.7"},
                         {"FG", "49"}, {"GH", "78.4"}, {"HI", "72"}, {"IJ", "63"}, {"JK", "75.3"}, {"KL", "64.5"},
                         {"LM", "51.4"}, {"MN", "41"}, {"NO", "45.2"}, {"OP", "32.5"}, {"PQ", "26.2"},
                         {"QR", "41.5"}, {"RS", "45.6"}, {"ST", "41.5"}, {"TU", "64.8"}, {"UV", "64.5"},
                         {"VW", "74.4"}, {"WX", "60.5"}, {"XY", "60.1"}, {"YZ", "76.7"}, {"ZA1", "55.6"},
                         {"A1B1", "50.8"}, {"B1C1", "46.3"}, {"C1D1", "32.4"}, {"AD1", "29.5"}, {"AC", "77"},
                         {"BD", "78.2"}, {"AE", "154.2"}, {"CF", "154"}, {"AG", "264.2"}, {"AH", "335.5"},
                         {"CI", "347"}, {"GJ", "213.1"}, {"EK", "383.7"}, {"IL", "182.2"}, {"AM", "600"},
                         {"EN", "524.2"}, {"IO", "307.8"}, {"KP", "219.9"}, {"OQ", "57.4"}, {"FR", "497.3"},
                         {"PS", "109.5"}, {"QT", "126.7"}, {"GU", "388.5"}, {"AV", "451.5"}, {"AW", "384.5"},
                         {"OX", "399.7"}, {"VY", "195.2"}, {"RZ", "473.2"}, {"QA1", "550.3"}, {"EB1", "204.4"},
                         {"KC1", "499.1"}, {"KD1", "506.6"}, {"BX", "341.1"}, {"CJ", "407.5"}, {"HZ", "313.8"}},
                       "JK"},
        TypedWrongRoom{"wall_AB_short_crossing_29",
                       29,
                       {{"AB", "30.1"}, {"BC", "60.8"}, {"CD", "64.8"}, {"DE", "48.4"}, {"EF", "52.5"},
                        {"FG", "62.1"}, {"GH", "56.4"}, {"HI", "58.7"}, {"IJ", "50.6"}, {"JK", "67"}, {"KL", "43.5"},
                        {"LM", "60.6"}, {"MN", "52.1"}, {"NO", "61.9"}, {"OP", "54.7"}, {"PQ", "59.6"},
                        {"QR", "56.9"}, {"RS", "49.8"}, {"ST", "63.6"}, {"TU", "59.2"}, {"UV", "55.6"},
                        {"VW", "43.9"}, {"WX", "59.3"}, {"XY", "66.1"}, {"YZ", "47.8"}, {"ZA1", "69.3"},
                        {"A1B1", "51.1"}, {"B1C1", "46.8"}, {"AC1", "61.7"}, {"AC", "110"}, {"AD", "172.7"},
                        {"BE", "171.1"}, {"CF", "164.5"}, {"DG", "161.5"}, {"DH", "213.8"}, {"AI", "400.1"},
                        {"AJ", "431.9"}, {"GK", "225.7"}, {"EL", "357.7"}, {"AM", "507.3"}, {"EN", "432.6"},
                        {"HO", "358.9"}, {"FP", "463.9"}, {"IQ", "396.1"}, {"AR", "506.4"}, {"GS", "499.6"},
                        {"NT", "321.1"}, {"EU", "511.6"}, {"TV", "114.9"}, {"BW", "398.4"}, {"DX", "435.6"},
                        {"VY", "166.4"}, {"IZ", "501.4"}, {"RA1", "439.1"}, {"FB1", "350.4"}, {"RC1", "486.4"},
                        {"GY", "478.6"}, {"RV", "221.7"}, {"KM", "103.1"}},
                       "AB"},
        TypedWrongRoom{"wall_FG_short_crossing_40",
                       40,
                       {{"AB", "27.7"}, {"BC", "30"}, {"CD", "37"}, {"DE", "38.2"}, {"EF", "39.7"}, {"FG", "30"},
                        {"GH", "51.7"}, {"HI", "52.8"}, {"IJ", "70.9"}, {"JK", "66.2"}, {"KL", "57.4"},
                        {"LM", "49.7"}, {"MN", "61.5"}, {"NO", "59.3"}, {"OP", "47"}, {"PQ", "48.5"}, {"QR", "40.2"},
                        {"RS", "34.6"}, {"ST", "21.9"}, {"TU", "26.6"}, {"UV", "29"}, {"VW", "28.4"}, {"WX", "37.5"},
                        {"XY", "29.7"}, {"YZ", "47.2"}, {"ZA1", "51.3"}, {"A1B1", "62.2"}, {"B1C1", "50.3"},
                        {"C1D1", "52"}, {"D1E1", "74.2"}, {"E1F1", "65.4"}, {"F1G1", "56.9"}, {"G1H1", "53.8"},
                        {"H1I1", "48.7"}, {"I1J1", "53.8"}, {"J1K1", "50.3"}, {"K1L1", "30"}, {"L1M1", "40.5"},
                        {"M1N1", "27.4"}, {"AN1", "22.7"}, {"AC", "56.4"}, {"AD", "91.9"}, {"BE", "104.1"},
                        {"BF", "143"}, {"CG", "164.2"}, {"BH", "240"}, {"BI", "291.3"}, {"EJ", "264.3"},
                        {"BK", "421.6"}, {"EL", "386.4"}, {"IM", "244.2"}, {"BN", "578.5"}, {"KO", "227.5"},
                        {"BP", "673.2"}, {"JQ", "384.9"}, {"MR", "253.1"}, {"GS", "615.6"}, {"OT", "186.6"},
                        {"FU", "684"}, {"IV", "549.1"}, {"HW", "589.6"}, {"OX", "237.3"}, {"RY", "167.7"},
                        {"CZ", "677"}, {"DA1", "616.7"}, {"CB1", "581.1"}, {"TC1", "323.3"}, {"GD1", "419"},
                        {"XE1", "362.5"}, {"VF1", "478.2"}, {"AG1", "308.7"}, {"DH1", "278.7"}, {"GI1", "263.8"},
                        {"WJ1", "655.8"}, {"BK1", "135.8"}, {"A1L1", "583.8"}, {"H1M1", "220"}, {"B1N1", "575.1"},
                        {"C1N1", "528.4"}, {"F1M1", "327.2"}, {"C1H1", "301.4"}},
                       "FG"},
        TypedWrongRoom{"wall_BC_short_crossing_22",
                       22,
                       {{"AB", "81.6"}, {"BC", "27.9"}, {"CD", "77.7"}, {"DE", "85.3"}, {"EF", "77.5"},
                        {"FG", "81.2"}, {"GH", "67.8"}, {"HI", "81.6"}, {"IJ", "57.6"}, {"JK", "79.7"},
                        {"KL", "56.2"}, {"LM", "66.8"}, {"MN", "56.1"}, {"NO", "71"}, {"OP", "73.2"}, {"PQ", "97.3"},
                        {"QR", "75.4"}, {"RS", "60.9"}, {"ST", "91.8"}, {"TU", "68.7"}, {"UV", "62.2"}, {"AV", "55"},
                        {"AC", "127.7"}, {"AD", "199.4"}, {"AE", "273.6"}, {"CF", "233.5"}, {"DG", "237.9"},
                        {"FH", "147.6"}, {"BI", "457.4"}, {"BJ", "492.9"}, {"EK", "403.6"}, {"AL", "553.1"},
                        {"JM", "195.3"}, {"HN", "341.3"}, {"IO", "330.8"}, {"CP", "480.1"}, {"IQ", "419.8"},
                        {"AR", "313.9"}, {"FS", "437.4"}, {"HT", "476.8"}, {"FU", "396.9"}, {"OV", "464.7"},
                        {"FQ", "450.4"}, {"MO", "126"}, {"CI", "428"}},
                       "BC"}),
    [](const testing::TestParamInfo<TypedWrongRoom>& test) { return std::string(test.param.what); });

TEST(LengthSets, ACornerTheLengthsHoldOnlyByAFlatTriangleIsNamedOnlyByADiagonalInSight) {
  // 9 corners, taped, 15 = 2n - 3 lengths. The chain A to G fixes AG near
  // 219.1, yet AH - GH is 222.8: the best fit lays H flat on the line AG,
  // while a room with H folded 12 cm off that line (below, the test's own
  // drawing) meets every length within 0.4 cm too.
  const std::vector<Measured> typed = {{"BA", 31.6},  {"BC", 256.8}, {"CD", 183.8}, {"DE", 216.9}, {"EF", 147.6},
                                       {"FG", 124.1}, {"GH", 28.9},  {"HI", 131.7}, {"AI", 143.3}, {"AC", 228.6},
                                       {"AD", 335.2}, {"CE", 346.9}, {"DF", 333.1}, {"EG", 220.4}, {"AH", 251.7}};
  const std::vector<XY> truth = {{0, 0},           {0, 31.60},       {106.93, -201.88}, {-19.63, -334.83},
                                 {-230.28, -284.78}, {-300.50, -155.18}, {-215.57, -64.81}, {-244.21, -60.57},
                                 {-141.60, 21.99}};
  const auto at = [&](const std::string& name) { return truth[static_cast<std::size_t>(name[0] - 'A')]; };
  double area = 0;
  for (std::size_t k = 0; k < truth.size(); ++k) {
    const XY& p = truth[k];
    const XY& q = truth[(k + 1) % truth.size()];
    area += p.x * q.y - q.x * p.y;
  }
  ASSERT_NEAR(std::fabs(area) / 2e4, 9.76, 0.005);
  for (const Measured& m : typed) {
    const XY p = at(std::string(1, m.name[0]));
    const XY q = at(std::string(1, m.name[1]));
    ASSERT_NEAR(std::hypot(p.x - q.x, p.y - q.y), m.length, 0.4) << m.name;
  }
  CLineArray lines = Typed(typed);
  const BaseBuildResult result = BuildBaseOutline(9, lines, {});
  ASSERT_EQ(result.State, Outcome::Complete);
  // H sees no corner but its neighbours and A, whose diagonal is measured:
  // each other diagonal from it crosses a wall of the room measured, so no
  // tape settles H, and a label names none of them.
  for (int k = 1; k < 6; ++k) EXPECT_FALSE(InSight(truth, 7, k, 0)) << k;
  for (const AmbiguousCorner& asked : result.Ambiguous) {
    EXPECT_NE(asked.Corner, 7);
    EXPECT_TRUE(InSight(truth, asked.Corner, asked.Partner, 0));
  }
}

namespace {

// The test's own errors of every corner: the minimum-norm inverse of the
// full normal matrix over every x and y (dense, small rooms), each corner's
// 2 x 2 block's larger eigenvalue, rooted.
std::vector<double> DenseCornerErrors(const CPointArray& outline, const CLineArray& lines) {
  const int n = outline.Count();
  Eigen::MatrixXd normal = Eigen::MatrixXd::Zero(2 * n, 2 * n);
  for (const CLine* line : lines) {
    const int a = CornerIndex(line->Point1) - 1;
    const int b = CornerIndex(line->Point2) - 1;
    const CPoint& p = *outline.GetPoint(a);
    const CPoint& q = *outline.GetPoint(b);
    const double d = std::hypot(q.X - p.X, q.Y - p.Y);
    const double w = 1 / (0.5 + 0.001 * line->Length);
    const double g[4] = {-(q.X - p.X) / d * w, -(q.Y - p.Y) / d * w, (q.X - p.X) / d * w, (q.Y - p.Y) / d * w};
    const int cols[4] = {2 * a, 2 * a + 1, 2 * b, 2 * b + 1};
    for (int u = 0; u < 4; ++u)
      for (int v = 0; v < 4; ++v) normal(cols[u], cols[v]) += g[u] * g[v];
  }
  const Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> eigen(normal);
  // A rigid room: the three smallest are the shift and the turn.
  Eigen::MatrixXd inverse = Eigen::MatrixXd::Zero(2 * n, 2 * n);
  for (int k = 3; k < 2 * n; ++k)
    inverse += eigen.eigenvectors().col(k) * eigen.eigenvectors().col(k).transpose() / eigen.eigenvalues()[k];
  std::vector<double> errors;
  for (int k = 0; k < n; ++k) {
    const Eigen::SelfAdjointEigenSolver<Eigen::Matrix2d> corner(inverse.block<2, 2>(2 * k, 2 * k));
    errors.push_back(std::sqrt(corner.eigenvalues()[1]));
  }
  return errors;
}

}  // namespace

// The corner the lengths fix least, and its error, are those of the dense
// minimum-norm inverse, whatever corner the drawing is held by.
TEST(LooseCorners, TheLeastFixedCornerIsTheDenseInversesOne) {
  std::mt19937 rng(5403);
  int compared = 0;
  for (int index = 0; index < 60; ++index) {
    const std::vector<XY> room = index % 2 ? RealisticRoom(rng, static_cast<RoomShape>(rng() % kRoomShapes))
                                           : RandomRoom(rng, 5 + static_cast<int>(rng() % 20), 150.0);
    const int n = static_cast<int>(room.size());
    if (n > 30) continue;
    const Way way = static_cast<Way>(index % 4);
    std::vector<std::pair<int, int>> generated = Walls(n);
    const std::vector<std::pair<int, int>> diagonals = Diagonals(room, way, rng);
    generated.insert(generated.end(), diagonals.begin(), diagonals.end());
    const CLineArray lines = Measure(room, generated, true, rng);
    if (!Rigid(room, lines)) continue;
    SCOPED_TRACE(testing::Message() << "room " << index << ", " << n << " corners");
    const CPointArray outline = Outline(room);
    const std::vector<double> errors = DenseCornerErrors(outline, lines);
    const auto most = std::max_element(errors.begin(), errors.end());
    const WeakCorner weak = LeastFixedCorner(outline, lines);
    ++compared;
    EXPECT_NEAR(weak.Error, *most, 1e-4 * *most);
    EXPECT_NEAR(errors[static_cast<std::size_t>(weak.Corner)], *most, 1e-4 * *most);
  }
  EXPECT_GT(compared, 30);
}

namespace {

// The nine-corner taped room whose corner H the lengths hold only by a flat
// triangle, its wall CD opened into an apse of `extra` corners beyond it,
// on an arc about A, each measured by its side and a diagonal from A, to the
// hundredth, CD a diagonal now: the loose corner stays H however many
// corners the room has.
std::vector<XY> WithApse(int extra, CLineArray& lines) {
  const std::vector<XY> nine = {{0, 0},           {0, 31.60},       {106.93, -201.88}, {-19.63, -334.83},
                                {-230.28, -284.78}, {-300.50, -155.18}, {-215.57, -64.81}, {-244.21, -60.57},
                                {-141.60, 21.99}};
  const std::vector<Measured> typed = {{"BA", 31.6},  {"BC", 256.8}, {"CD", 183.8}, {"DE", 216.9}, {"EF", 147.6},
                                       {"FG", 124.1}, {"GH", 28.9},  {"HI", 131.7}, {"AI", 143.3}, {"AC", 228.6},
                                       {"AD", 335.2}, {"CE", 346.9}, {"DF", 333.1}, {"EG", 220.4}, {"AH", 251.7}};
  // Clockwise from C to D round A, well inside the angle CAD, six metres
  // from A or farther, for corners at least 2 cm apart.
  const double from = std::atan2(nine[2].y, nine[2].x) - 0.15;
  const double to = std::atan2(nine[3].y, nine[3].x) + 0.15;
  const double radius = std::max(600.0, 2 * extra / (from - to));
  std::vector<XY> room = {nine[0], nine[1], nine[2]};
  for (int k = 0; k < extra; ++k) {
    const double angle = from + (to - from) * k / (extra - 1);
    room.push_back({radius * std::cos(angle), radius * std::sin(angle)});
  }
  room.insert(room.end(), nine.begin() + 3, nine.end());
  // The nine corners' own lengths, renamed past the apse.
  const auto renamed = [extra](char corner) { return corner < 'D' ? corner - 'A' : corner - 'A' + extra; };
  for (const Measured& m : typed) {
    const int a = renamed(m.name[0]);
    const int b = renamed(m.name[1]);
    lines.AddLine(CornerLabel(std::min(a, b) + 1) + CornerLabel(std::max(a, b) + 1), m.length);
  }
  for (int k = 2; k < 3 + extra; ++k) {
    AddMeasured(lines, room, k, k + 1, 0.01);
    if (k > 2) AddMeasured(lines, room, 0, k, 0.01);
  }
  return room;
}

// A convex room of n corners: A, n - 2 corners on an arc about A of 120-160
// degrees (each fan triangle from A stands up, whatever n), and one more
// corner on a long wall chosen at random, at 30-70 % of it: the first wall
// from A, or a chord across a gap of 40-60 degrees in the arc. The room is
// turned so that this wall lies along the X axis from the origin and the
// three corners on it sit on whole hundredths: the corner's two walls and
// the diagonal across it, typed to the hundredth, close the triangle flat.
// Measured by its walls and the fan from A, the corner on the wall left out
// of the fan; `loose` gets that corner and `measured` the lines.
std::vector<XY> WithFlatCorner(std::mt19937& rng, int n, int& loose, std::vector<std::pair<int, int>>& measured) {
  std::uniform_real_distribution<double> unit(0, 1);
  const int base = n - 1;
  const double radius = 500;
  const double kDegree = 3.141592653589793 / 180;
  // Any wall but the closing one; the new corner comes after its first end.
  const int wall = static_cast<int>(rng() % static_cast<unsigned>(base - 1));
  const double span = (120 + 40 * unit(rng)) * kDegree;
  const double gap = wall > 0 ? (40 + 20 * unit(rng)) * kDegree : 0;
  const double step = (span - gap) / (base - 2 - (wall > 0 ? 1 : 0));
  std::vector<XY> circle = {{0, 0}};
  // Clockwise round A.
  double angle = 0;
  for (int k = 1; k < base; ++k) {
    circle.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    angle -= k == wall ? gap : step * (0.75 + 0.5 * unit(rng));
  }
  const XY from = circle[static_cast<std::size_t>(wall)];
  const XY to = circle[static_cast<std::size_t>(wall + 1)];
  const double turn = std::atan2(to.y - from.y, to.x - from.x);
  std::vector<XY> room;
  for (const XY& p : circle)
    room.push_back({(p.x - from.x) * std::cos(turn) + (p.y - from.y) * std::sin(turn),
                    -(p.x - from.x) * std::sin(turn) + (p.y - from.y) * std::cos(turn)});
  XY& end = room[static_cast<std::size_t>(wall + 1)];
  end = {std::round(end.x * 100) / 100, 0};
  room[static_cast<std::size_t>(wall)] = {0, 0};
  loose = wall + 1;
  const double share = 0.3 + 0.4 * unit(rng);
  room.insert(room.begin() + loose, XY{std::round(end.x * share * 100) / 100, 0});
  measured = Walls(n);
  for (int k = 2; k < n - 1; ++k)
    if (k != loose) measured.emplace_back(0, k);
  if (wall > 0) measured.emplace_back(wall, wall + 2);
  return room;
}

// The diagonal named, typed to the hundredth, settles the room as measured:
// the true room adjusted to the lengths typed.
void ExpectSettledByTheNamed(const std::vector<XY>& room, std::vector<std::pair<int, int>> measured,
                             const AmbiguousCorner& asked, std::mt19937& rng) {
  measured.emplace_back(std::min(asked.Corner, asked.Partner), std::max(asked.Corner, asked.Partner));
  CLineArray lines = Measure(room, measured, false, rng);
  const BaseBuildResult settled = BuildBaseOutline(static_cast<int>(room.size()), lines, {});
  ASSERT_EQ(settled.State, Outcome::Complete);
  EXPECT_TRUE(settled.Ambiguous.empty());
  EXPECT_LT(FarthestApart(settled.Points, Outline(AdjustedTruth(room, lines))), 0.05);
}

}  // namespace

// However large the room, a corner the lengths hold only by a flat triangle
// is named where a tape reaches it; the diagonal named, typed with its true
// length, settles the room as measured. Where no tape reaches it, nothing
// is named.
TEST(LooseCorners, AreNamedInRoomsOfAnySize) {
  std::mt19937 rng(5405);
  for (const int n : {40, 60, 200}) {
    for (int index = 0; index < PropertyCount(1); ++index) {
      SCOPED_TRACE(testing::Message() << n << " corners, a flat corner on a wall, room " << index);
      int loose = -1;
      std::vector<std::pair<int, int>> measured;
      const std::vector<XY> room = WithFlatCorner(rng, n, loose, measured);
      CLineArray lines = Measure(room, measured, false, rng);
      ASSERT_NEAR(Length(room, loose - 1, loose) + Length(room, loose, loose + 1), Length(room, loose - 1, loose + 1),
                  1e-9);
      const BaseBuildResult result = BuildBaseOutline(n, lines, {});
      ASSERT_EQ(result.State, Outcome::Complete);
      ASSERT_EQ(result.Ambiguous.size(), 1u);
      const AmbiguousCorner& asked = result.Ambiguous.front();
      EXPECT_EQ(asked.Corner, loose);
      ASSERT_GE(asked.Partner, 0);
      EXPECT_TRUE(InSight(room, asked.Corner, asked.Partner, 0));
      ExpectSettledByTheNamed(room, measured, asked, rng);
    }
    SCOPED_TRACE(testing::Message() << n << " corners, the apse room");
    CLineArray lines;
    const std::vector<XY> room = WithApse(n - 9, lines);
    for (const CLine* line : lines) {
      const int a = CornerIndex(line->Point1) - 1;
      const int b = CornerIndex(line->Point2) - 1;
      if (std::abs(a - b) > 1 && std::abs(a - b) < n - 1) {
        ASSERT_TRUE(InSight(room, a, b, 0)) << line->Name;
      }
    }
    const int loose = 7 + n - 9;  // H
    const BaseBuildResult result = BuildBaseOutline(n, lines, {});
    ASSERT_EQ(result.State, Outcome::Complete);
    // A tape reaches H only along a diagonal inside the room, A's measured:
    // where none runs there, no label can settle H, and none is named.
    bool seen = false;
    for (int k = 1; k < n; ++k) seen = seen || InSight(room, loose, k, 0);
    for (const AmbiguousCorner& asked : result.Ambiguous)
      EXPECT_TRUE(InSight(room, asked.Corner, asked.Partner, 0));
    if (!seen) {
      EXPECT_TRUE(result.Ambiguous.empty());
      continue;
    }
    ASSERT_EQ(result.Ambiguous.size(), 1u);
    EXPECT_EQ(result.Ambiguous.front().Corner, loose);
    const int partner = result.Ambiguous.front().Partner;
    ASSERT_GE(partner, 0);
    CLineArray more;
    WithApse(n - 9, more);
    AddMeasured(more, room, loose, partner, 0.1);
    const BaseBuildResult settled = BuildBaseOutline(n, more, {});
    ASSERT_EQ(settled.State, Outcome::Complete);
    EXPECT_NEAR(settled.Area, TrueArea(room), 300);
    EXPECT_TRUE(settled.Ambiguous.empty());
    // The room as measured, not only its area: each corner within the
    // rounding the nine corners' taped lengths leave.
    EXPECT_LT(FarthestApart(settled.Points, Outline(room)), 1.0);
  }
}

namespace {

// A convex room of 4-8 corners with its first wall along the X axis, and a
// corner put on that wall at `share` of it, every one of the three lengths
// a whole number of hundredths: typed, they close the triangle flat.
std::vector<XY> WithStraightCorner(std::mt19937& rng, double share) {
  std::vector<XY> convex = RandomRoom(rng, 4 + static_cast<int>(rng() % 5), 500.0);
  const double turn = std::atan2(convex[1].y - convex[0].y, convex[1].x - convex[0].x);
  const XY origin = convex[0];
  for (XY& p : convex)
    p = {(p.x - origin.x) * std::cos(turn) + (p.y - origin.y) * std::sin(turn),
         -(p.x - origin.x) * std::sin(turn) + (p.y - origin.y) * std::cos(turn)};
  convex[1] = {std::round(convex[1].x * 100) / 100, 0};
  convex.insert(convex.begin() + 1, XY{std::round(convex[1].x * share * 100) / 100, 0});
  return convex;
}

}  // namespace

// A corner on a straight wall measured only by its two walls and the
// diagonal across it, which close flat: a tape's error moves it off the
// wall by centimetres (a second room, the test's own), so it is named, and
// the diagonal named settles it. A diagonal from it to another corner holds
// it: not named.
TEST(LooseCorners, AFlatTriangleTheLengthsCloseIsNamedUnlessADiagonalHoldsItsCorner) {
  std::mt19937 rng(5404);
  std::uniform_real_distribution<double> share(0.3, 0.7);
  for (int index = 0; index < 24; ++index) {
    const std::vector<XY> room = WithStraightCorner(rng, share(rng));
    const int n = static_cast<int>(room.size());
    SCOPED_TRACE(testing::Message() << "room " << index << ", " << n << " corners");
    std::vector<std::pair<int, int>> measured = Walls(n);
    for (int k = 2; k < n - 1; ++k) measured.emplace_back(0, k);
    CLineArray lines = Measure(room, measured, false, rng);
    ASSERT_NEAR(lines.FindByName("AB")->Length + lines.FindByName("BC")->Length, lines.FindByName("AC")->Length, 1e-9);
    const BaseBuildResult result = BuildBaseOutline(n, lines, {});
    ASSERT_EQ(result.State, Outcome::Complete);
    ASSERT_EQ(result.Ambiguous.size(), 1u);
    const AmbiguousCorner& asked = result.Ambiguous.front();
    EXPECT_EQ(asked.Corner, 1);
    // The second room: B off the wall, into the room, by as much as its
    // walls take within a tape's error each.
    double off = std::numeric_limits<double>::infinity();
    for (const double wall : {Length(room, 0, 1), Length(room, 1, 2)})
      off = std::min(off, std::sqrt(std::pow(wall + TapesError(wall), 2) - wall * wall));
    std::vector<XY> second = room;
    second[1].y = -off;
    EXPECT_TRUE(LabelBorneOut(second, Corners(result.Points), lines, asked.Corner, asked.Partner));
    // Typed, the diagonal named settles the room: the true room adjusted to
    // the lengths (rounded to the hundredth, a diagonal nearly along the
    // wall carries the rounding millimetres).
    ExpectSettledByTheNamed(room, measured, asked, rng);
    // Held from the start by a diagonal to any other corner.
    for (int k = 3; k < n; ++k) {
      std::vector<std::pair<int, int>> held = measured;
      held.emplace_back(1, k);
      CLineArray heldLines = Measure(room, held, false, rng);
      const BaseBuildResult fixed = BuildBaseOutline(n, heldLines, {});
      ASSERT_EQ(fixed.State, Outcome::Complete);
      EXPECT_TRUE(fixed.Ambiguous.empty()) << "B" << CornerLabel(k + 1);
      EXPECT_LT(FarthestApart(fixed.Points, Outline(AdjustedTruth(room, heldLines))), 0.05) << "B" << CornerLabel(k + 1);
    }
  }
}



namespace {

// The user of the step-by-step construction, answering every triangle as
// the drawing shown has it: the corner on the same side of the line through
// the other two. The triangles answered Yes are kept.
class AnsweringAsShown : public vx::ScriptedServices {
 public:
  struct Triangle {
    std::string c1, c2, v;
  };
  const TfmMain* Form = nullptr;
  CPointArray Shown;
  std::vector<Triangle> Accepted;

  int MessageBox(const std::string& text, const std::string& caption, int flags) override {
    const std::string head = "Треугольник  ";
    if (text.rfind(head, 0) != 0) return ScriptedServices::MessageBox(text, caption, flags);
    const std::size_t end = text.find('\n');
    Triangle t;
    std::istringstream names(text.substr(head.size(), end - head.size()));
    names >> t.c1 >> t.c2 >> t.v;
    const CPoint& v = *Form->BasePoints->FindByName(t.v);
    const bool asShown = !v.HasAlternative || Side(*Form->BasePoints, t) * Side(Shown, t) >= 0;
    if (asShown) Accepted.push_back(t);
    MessageAnswers.push_back(asShown ? vx::kIdYes : vx::kIdNo);
    return ScriptedServices::MessageBox(text, caption, flags);
  }

  // +1 or -1 by the side of the line c1-c2 the corner v lies on; 0 too near
  // it to tell.
  static int Side(const CPointArray& outline, const Triangle& t) {
    const CPoint& a = *outline.FindByName(t.c1);
    const CPoint& b = *outline.FindByName(t.c2);
    const CPoint& c = *outline.FindByName(t.v);
    const double cross = (b.X - a.X) * (c.Y - a.Y) - (b.Y - a.Y) * (c.X - a.X);
    const double off = cross / std::hypot(b.X - a.X, b.Y - a.Y);
    return std::fabs(off) < 0.01 ? 0 : off > 0 ? 1 : -1;
  }
};

class StepReplay : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    fm.reset();
    fm = CreateApplicationForms(answering, StartFolders(Root()), {}, Editions());
    answering.Form = fm.get();
  }

  AnsweringAsShown answering;
};

// The places the test gives a corner from corners p and q by its lengths rp
// and rq to them: where the circles meet, the points they meet in; where
// they miss, the middle of the shortest gap between them.
std::vector<XY> OwnPlaces(const XY& p, double rp, const XY& q, double rq) {
  const double d = std::hypot(q.x - p.x, q.y - p.y);
  const XY u{(q.x - p.x) / d, (q.y - p.y) / d};
  if (std::fabs(rp - rq) <= d && d <= rp + rq) {
    const double along = (rp * rp - rq * rq + d * d) / (2 * d);
    const double h = std::sqrt(std::max(0.0, rp * rp - along * along));
    const XY foot{p.x + along * u.x, p.y + along * u.y};
    return {{foot.x - h * u.y, foot.y + h * u.x}, {foot.x + h * u.y, foot.y - h * u.x}};
  }
  XY best{};
  double gap = std::numeric_limits<double>::infinity();
  for (const double sp : {rp, -rp})
    for (const double sq : {rq, -rq}) {
      const XY a{p.x + sp * u.x, p.y + sp * u.y};
      const XY b{q.x + sq * u.x, q.y + sq * u.y};
      const double apart = std::hypot(b.x - a.x, b.y - a.y);
      if (apart < gap) {
        gap = apart;
        best = {(a.x + b.x) / 2, (a.y + b.y) / 2};
      }
    }
  return {best};
}

double LengthBetween(const CLineArray& lines, const std::string& a, const std::string& b) {
  for (const CLine* line : lines)
    if ((line->Point1 == a && line->Point2 == b) || (line->Point1 == b && line->Point2 == a)) return line->Length;
  return std::numeric_limits<double>::quiet_NaN();
}

}  // namespace

// Every drawing the base drawing completes, from exact, taped and one
// length typed 20 cm wrong, is built again step by step to a whole outline,
// each question answered as the drawing shown has it; each corner stands
// where the test places it from the two lengths its triangle names, on the
// side the drawing shown has it, or where circles that miss come nearest.
TEST_F(StepReplay, EveryDrawingShownIsBuiltAgainStepByStep) {
  std::mt19937 rng(5472);
  const int count = PropertyCount(4);
  int shown = 0;
  int replayed = 0;
  int missed = 0;
  for (int index = 0; index < count; ++index) {
    const std::vector<XY> room = GeneratedRoom(rng, index);
    const int n = static_cast<int>(room.size());
    for (const Way way : {Way::Fans, Way::Crossing, Way::FansAndChecks, Way::Stations}) {
      std::vector<std::pair<int, int>> generated = Walls(n);
      const std::vector<std::pair<int, int>> diagonals = Diagonals(room, way, rng);
      if (diagonals.empty()) continue;
      generated.insert(generated.end(), diagonals.begin(), diagonals.end());
      for (const char* kind : {"exact", "taped", "one typed 20 cm wrong"}) {
        CLineArray lines = Measure(room, generated, kind[0] != 'e', rng);
        if (kind[0] == 'o') lines.GetLine(static_cast<int>(rng() % lines.Count()))->Length += rng() % 2 ? 20 : -20;
        SCOPED_TRACE(testing::Message() << "room " << index << ", " << n << " corners, way " << static_cast<int>(way)
                                        << ", " << kind);
        fm->ResetDocument();
        Corners(n);
        fm->CBAutoBuild.SetChecked(false);
        for (const CLine* line : lines) Enter(line->Name, vx::FormatFloat(line->Length));
        fm->CBAutoBuild.SetChecked(true);
        if (!fm->BaseBuilt) continue;
        ++shown;
        answering.Shown = CPointArray(*fm->BasePoints);
        answering.Accepted.clear();
        fm->dxBBShagsClick();
        ASSERT_FALSE(fm->StepBuildMode);
        EXPECT_TRUE(fm->BaseBuilt) << "stopped at " << UnplacedCornerNames(*fm->BasePoints);
        if (!fm->BaseBuilt) continue;
        ++replayed;
        const CPointArray& step = *fm->BasePoints;
        EXPECT_EQ(static_cast<int>(answering.Accepted.size()), n - 2);
        for (const AnsweringAsShown::Triangle& t : answering.Accepted) {
          const CPoint& p = *step.FindByName(t.c1);
          const CPoint& q = *step.FindByName(t.c2);
          const CPoint& v = *step.FindByName(t.v);
          const double rp = LengthBetween(lines, t.c1, t.v);
          const double rq = LengthBetween(lines, t.c2, t.v);
          const std::vector<XY> places = OwnPlaces({p.X, p.Y}, rp, {q.X, q.Y}, rq);
          missed += places.size() == 1 ? 1 : 0;
          // Circles that all but touch meet in one point to the program.
          const double hair = places.size() == 2 ? std::hypot(places[0].x - places[1].x, places[0].y - places[1].y) / 2
                                                 : 0;
          const double tolerance = 1e-6 * (rp + rq) + (hair < 1e-4 * std::max(rp, rq) ? hair : 0);
          const int side = AnsweringAsShown::Side(answering.Shown, t);
          bool agrees = false;
          for (const XY& at : places) {
            const XY& other = places.size() == 2 && &at == &places[0] ? places[1] : places[0];
            // On the side of the drawing shown, when it has one.
            const bool sided = places.size() == 1 || side == 0 ||
                               ((q.X - p.X) * (at.y - p.Y) - (q.Y - p.Y) * (at.x - p.X) > 0) == (side > 0) ||
                               std::hypot(at.x - other.x, at.y - other.y) <= 2 * tolerance;
            agrees = agrees || (sided && std::hypot(v.X - at.x, v.Y - at.y) <= tolerance);
          }
          EXPECT_TRUE(agrees) << "triangle " << t.c1 << " " << t.c2 << " " << t.v << ": " << t.v << " at " << v.X
                              << ", " << v.Y;
        }
      }
    }
  }
  std::printf("step by step: %d drawings shown, %d built again, %d corners placed where circles miss\n", shown,
              replayed, missed);
  RecordProperty("shown", shown);
  RecordProperty("replayed", replayed);
  RecordProperty("placed_where_circles_miss", missed);
  EXPECT_EQ(replayed, shown);
  EXPECT_GT(shown, count * 6);
}
