// Random rooms with known corners: measured exactly, the build must give the
// room back; measured to the half centimetre, it must still close.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <set>
#include <vector>

#include "basedraw/basebuild.h"
#include "basedraw/rooms.h"
#include "model/line.h"
#include "model/pointarray.h"

namespace {

using Outcome = BaseBuildResult::Outcome;

constexpr int kRooms = 300;

double Deviation(const CPointArray& built, const std::vector<XY>& room) {
  double worst = 0;
  for (std::size_t i = 0; i < room.size(); ++i) {
    const CPoint& v = *built.GetPoint(static_cast<int>(i));
    worst = std::max(worst, std::hypot(v.X - room[i].x, v.Y - room[i].y));
  }
  return worst;
}

// Signed shoelace: negative for a clockwise outline (y up).
double SignedArea(const CPointArray& outline) {
  double s = 0;
  for (int i = 0; i < outline.Count(); ++i) {
    const CPoint& a = *outline.GetPoint(i);
    const CPoint& b = *outline.NextByIndex(i);
    s += a.X * b.Y - b.X * a.Y;
  }
  return s / 2;
}

double WorstMiss(CLineArray& lines, const CPointArray& outline) {
  lines.ComputeErrors(outline, 0);
  double worst = 0;
  for (const CLine* line : lines) worst = std::max(worst, std::fabs(line->CalcLength - line->Length));
  return worst;
}

// Whether two sides that are not neighbours meet, decided apart from the
// builder's own test.
bool SidesCross(const CPointArray& outline) {
  const int n = outline.Count();
  auto side = [](const CPoint& a, const CPoint& b, const CPoint& c) {
    const double cross = (b.X - a.X) * (c.Y - a.Y) - (b.Y - a.Y) * (c.X - a.X);
    return (cross > 1e-9) - (cross < -1e-9);
  };
  for (int i = 0; i < n; ++i)
    for (int j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;
      const CPoint& a = *outline.GetPoint(i);
      const CPoint& b = *outline.NextByIndex(i);
      const CPoint& c = *outline.GetPoint(j);
      const CPoint& d = *outline.NextByIndex(j);
      if (side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0) return true;
    }
  return false;
}

bool AllPlaced(const CPointArray& outline) {
  for (const CPoint* v : outline)
    if (v->IsNotCalculated()) return false;
  return true;
}

struct RoomCase {
  int corners;
  double minRadius;
};

std::vector<RoomCase> RoomCases() {
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<int> corners(3, 40);
  std::vector<RoomCase> cases;
  for (int i = 0; i < kRooms; ++i) cases.push_back({corners(rng), i % 2 == 0 ? 500.0 : 200.0});
  return cases;
}

}  // namespace

TEST(GroundTruth, ExactLengthsGiveTheRoomBack) {
  std::mt19937 rng(7);
  int index = 0;
  for (const RoomCase& rc : RoomCases()) {
    const std::vector<XY> room = RandomRoom(rng, rc.corners, rc.minRadius);
    CLineArray lines = MeasureRoom(room, true);
    const BaseBuildResult result = BuildBaseOutline(rc.corners, lines, {});
    SCOPED_TRACE(testing::Message() << "room " << index++ << ", " << rc.corners << " corners");
    ASSERT_EQ(result.State, Outcome::Complete);
    // The room lies to the right of AB, running clockwise.
    EXPECT_LT(SignedArea(result.Points), 0);
    const double deviation = std::min(Deviation(result.Points, StandardPosition(room, false)),
                                      Deviation(result.Points, StandardPosition(room, true)));
    EXPECT_LT(deviation, 0.01);
  }
}

TEST(GroundTruth, TapeLengthsStillCloseWithASmallError) {
  // Each corner sits exactly on two circles and the third line takes the
  // tape's error. Up to 20 corners every line stays within 2 cm. Beyond, the
  // random rooms include stars with long thin spikes, where half a
  // centimetre can fold a spike's tip to the other side (the construction
  // rules do that; the plain-rules test shows it is theirs), so there only
  // completeness is checked.
  std::mt19937 rng(7);
  int index = 0;
  for (const RoomCase& rc : RoomCases()) {
    const std::vector<XY> room = RandomRoom(rng, rc.corners, rc.minRadius);
    CLineArray lines = MeasureRoom(room, true, 0.5);
    const BaseBuildResult result = BuildBaseOutline(rc.corners, lines, {});
    SCOPED_TRACE(testing::Message() << "room " << index++ << ", " << rc.corners << " corners");
    ASSERT_EQ(result.State, Outcome::Complete);
    if (rc.corners > 20) continue;
    lines.ComputeErrors(result.Points, 0);
    for (const CLine* line : lines) EXPECT_LE(std::fabs(line->CalcLength - line->Length), 2.0) << line->Name;
  }
}

TEST(GroundTruth, RealisticRoomsNeverBuildADrawingThatContradictsItsLengths) {
  // Every room measured with both sets of diagonals, by tape and by laser.
  std::mt19937 rng(16);
  int builds = 0;
  for (int index = 0; index < kRooms; ++index) {
    const auto shape = static_cast<RoomShape>(index % kRoomShapes);
    const std::vector<XY> room = RealisticRoom(rng, shape);
    const int n = static_cast<int>(room.size());
    for (const bool twoAhead : {false, true})
      for (const double step : {0.5, 0.1}) {
        SCOPED_TRACE(testing::Message() << "room " << index << ", shape " << static_cast<int>(shape) << ", " << n
                                        << " corners, two ahead " << twoAhead << ", step " << step);
        CLineArray lines = MeasureRoom(room, twoAhead, step);
        const BaseBuildResult result = BuildBaseOutline(n, lines, {});
        ASSERT_EQ(result.State, Outcome::Complete);
        ++builds;
        // Rounded lengths: the true room fits every line within half a step.
        CPointArray truth(n, 0);
        for (int i = 0; i < n; ++i) truth.SetCoordsAt(i, room[static_cast<std::size_t>(i)].x, room[static_cast<std::size_t>(i)].y);
        ASSERT_LE(WorstMiss(lines, truth), 1.0);
        EXPECT_LE(WorstMiss(lines, result.Points), 5.0);
        if (!SidesCross(result.Points)) continue;
        // A crossing drawing only when no strategy, from any start side,
        // found a complete one that neither crosses nor misses a line.
        for (int s = 0; s < n; ++s) {
          CPointArray found[3];
          found[0].BuildFromLines(s, 0, 0, 0, lines.GetLine(s)->Length, n, lines);
          found[1].BuildFromLinesNoCrossing(s, 0, 0, 0, lines.GetLine(s)->Length, n, lines);
          if (s == 0) found[2].BuildFromLinesByArea(0, 0, 0, lines.GetLine(0)->Length, n, lines);
          for (const CPointArray& f : found)
            EXPECT_FALSE(f.Count() == n && AllPlaced(f) && !SidesCross(f) && WorstMiss(lines, f) <= 5.0) << "start " << s;
        }
      }
  }
  EXPECT_EQ(builds, 4 * kRooms);
}

namespace {

// A convex room of n corners on an ellipse, at angles jittered by `jitter`
// of a slice (0: a regular polygon when the radii are equal), clockwise.
std::vector<XY> ConvexRoom(int n, double rx, double ry, double jitter, std::mt19937& rng) {
  const double kTwoPi = 6.283185307179586;
  std::uniform_real_distribution<double> shift(-jitter / 2, jitter / 2);
  std::vector<XY> room;
  for (int i = 0; i < n; ++i) {
    const double angle = -kTwoPi * (i + shift(rng)) / n;
    room.push_back({rx * std::cos(angle), ry * std::sin(angle)});
  }
  return room;
}

// Every corner turns the way the room does.
bool Convex(const CPointArray& outline) {
  const int n = outline.Count();
  for (int i = 0; i < n; ++i) {
    const CPoint& a = *outline.PrevByIndex(i);
    const CPoint& b = *outline.GetPoint(i);
    const CPoint& c = *outline.NextByIndex(i);
    if ((b.X - a.X) * (c.Y - b.Y) - (b.Y - a.Y) * (c.X - b.X) > 1e-9) return false;
  }
  return true;
}

struct ConvexCase {
  const char* what;
  int corners;
  double rx;
  double ry;
  double jitter;
};

// No corner named; but where half-centimetre readings close a thin
// triangle flat that the room bends, the room measured and the flat drawing
// both meet them within the tape, and a label may name that corner, with a
// diagonal the room measured bears out.
void ExpectNoLabelButTheRoomsOwn(const std::vector<XY>& room, const BaseBuildResult& result, const CLineArray& lines,
                                 bool halfCentimetres) {
  if (!halfCentimetres) {
    EXPECT_TRUE(result.Ambiguous.empty());
    return;
  }
  for (const AmbiguousCorner& asked : result.Ambiguous)
    EXPECT_TRUE(LabelBorneOut(room, Corners(result.Points), lines, asked.Corner, asked.Partner))
        << CornerLabel(asked.Corner + 1) << CornerLabel(asked.Partner + 1);
}

}  // namespace

class ConvexRooms : public testing::TestWithParam<ConvexCase> {};

TEST_P(ConvexRooms, ComeBackConvexWithTheirArea) {
  // Sides and the fan from A, typed to 0.01 cm or taped to 0.5 cm: two
  // places fit each corner alike, and the fan's diagonals decide which.
  const ConvexCase& c = GetParam();
  std::mt19937 rng(static_cast<unsigned>(c.corners * 7919 + c.rx));
  const std::vector<XY> room = ConvexRoom(c.corners, c.rx, c.ry, c.jitter, rng);
  for (const double step : {0.01, 0.5}) {
    SCOPED_TRACE(testing::Message() << "step " << step);
    CLineArray lines = MeasureRoom(room, false, step);
    const BaseBuildResult result = BuildBaseOutline(c.corners, lines, {});
    ASSERT_EQ(result.State, Outcome::Complete);
    EXPECT_TRUE(Convex(result.Points));
    // Half centimetres move the thin triangles of a fan by more than the
    // room's own error allows; a fold costs several percent.
    EXPECT_NEAR(result.Area, TrueArea(room), TrueArea(room) * (step < 0.1 ? 0.0005 : 0.01));
    ExpectNoLabelButTheRoomsOwn(room, result, lines, step > 0.1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ConvexRooms,
    testing::Values(ConvexCase{"pentagon", 5, 300, 300, 0}, ConvexCase{"hexagon_oval", 6, 400, 250, 0.5},
                    ConvexCase{"octagon", 8, 350, 350, 0}, ConvexCase{"twelve", 12, 500, 300, 0.6},
                    ConvexCase{"sixteen", 16, 450, 450, 0.4}, ConvexCase{"twenty", 20, 600, 400, 0},
                    ConvexCase{"thirty", 30, 500, 500, 0.5}, ConvexCase{"near_circle_40", 40, 346.6, 346.6, 0},
                    ConvexCase{"forty_irregular", 40, 420, 300, 0.5}, ConvexCase{"fifty", 50, 700, 500, 0.3},
                    ConvexCase{"sixty", 60, 800, 800, 0}, ConvexCase{"sixty_oval", 60, 900, 400, 0.4}),
    [](const testing::TestParamInfo<ConvexCase>& test) { return std::string(test.param.what); });

TEST(GroundTruth, TheFortyCornerRoundRoomWithCheckDiagonals) {
  // The round room of 40 corners (171 degrees each, 37.59 m2) with two and
  // then seven exact check diagonals besides the fan: still the room.
  std::mt19937 rng(1);
  const std::vector<XY> room = ConvexRoom(40, 346.6, 346.6, 0, rng);
  for (const int checks : {0, 2, 7}) {
    CLineArray lines = MeasureRoom(room, false, 0.01);
    for (int k = 0; k < checks; ++k) {
      const int i = 2 + 5 * k;
      lines.AddLine(CornerLabel(i + 1) + CornerLabel(i + 3), std::round(Length(room, i, i + 2) * 100) / 100);
    }
    const BaseBuildResult result = BuildBaseOutline(40, lines, {});
    SCOPED_TRACE(testing::Message() << checks << " check diagonals");
    ASSERT_EQ(result.State, Outcome::Complete);
    EXPECT_TRUE(Convex(result.Points));
    EXPECT_NEAR(result.Area * 1e-4, 37.59, 0.01);
  }
}

namespace {

// The turn at every corner: +1 left, -1 right.
std::vector<int> Turns(const std::vector<XY>& room) {
  const std::size_t n = room.size();
  std::vector<int> turns;
  for (std::size_t i = 0; i < n; ++i) {
    const XY& a = room[(i + n - 1) % n];
    const XY& b = room[i];
    const XY& c = room[(i + 1) % n];
    const double cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
    turns.push_back((cross > 0) - (cross < 0));
  }
  return turns;
}

// Sides and diagonals that split a room into triangles: its triangles, as
// corner triples.
std::vector<std::array<int, 3>> Triangles(int n, const std::vector<std::pair<int, int>>& diagonals) {
  std::set<std::pair<int, int>> joined(diagonals.begin(), diagonals.end());
  for (int i = 0; i < n; ++i) joined.insert({std::min(i, (i + 1) % n), std::max(i, (i + 1) % n)});
  std::vector<std::array<int, 3>> triangles;
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j)
      for (int k = j + 1; k < n; ++k)
        if (joined.count({i, j}) && joined.count({j, k}) && joined.count({i, k})) triangles.push_back({i, j, k});
  return triangles;
}

// The area of a triangle from its three sides.
double Heron(double a, double b, double c) {
  const double s = (a + b + c) / 2;
  return std::sqrt(std::max(s * (s - a) * (s - b) * (s - c), 0.0));
}

// Builds the room from its sides and the given diagonals, measured exactly
// or rounded to `step`.
void ExpectTheRoomMeasured(const std::vector<XY>& room, const std::vector<std::pair<int, int>>& diagonals, double step) {
  const int n = static_cast<int>(room.size());
  CLineArray lines = MeasureRoom(room, diagonals, step);
  const BaseBuildResult result = BuildBaseOutline(n, lines, {});
  ASSERT_EQ(result.State, Outcome::Complete);
  ExpectNoLabelButTheRoomsOwn(room, result, lines, step > 0.1);
  if (step == 0) {
    EXPECT_LT(Deviation(result.Points, StandardPosition(room, false)), 0.01);
    return;
  }
  // Taped, no corner turns the other way, and the room is its measured
  // triangles, none folded over another: its area is theirs. That
  // differs from the true area by what half a step on each line makes
  // of its triangles: (a / 2) |cot alpha| per unit of a side a opposite
  // the angle alpha, to first order (a tenth more for the rest). Thin
  // triangles of deep U rooms make that up to 2 %.
  EXPECT_EQ(Turns(Corners(result.Points)), Turns(room));
  const auto triangles = Triangles(n, diagonals);
  ASSERT_EQ(static_cast<int>(triangles.size()), n - 2);
  const auto measured = [&](int a, int b) {
    return lines.FindByName(CornerLabel(a + 1) + CornerLabel(b + 1))->Length;
  };
  const auto at = [&](int corner) { return room[static_cast<std::size_t>(corner)]; };
  double area = 0;
  double slack = 0;
  for (const auto& t : triangles) {
    area += Heron(measured(t[0], t[1]), measured(t[1], t[2]), measured(t[0], t[2]));
    for (std::size_t side = 0; side < 3; ++side) {
      const XY a = at(t[side]);
      const XY b = at(t[(side + 1) % 3]);
      const XY c = at(t[(side + 2) % 3]);
      const double cot = ((a.x - c.x) * (b.x - c.x) + (a.y - c.y) * (b.y - c.y)) /
                         std::fabs((a.x - c.x) * (b.y - c.y) - (a.y - c.y) * (b.x - c.x));
      slack += std::hypot(b.x - a.x, b.y - a.y) / 2 * std::fabs(cot) * step / 2;
    }
  }
  EXPECT_NEAR(result.Area, area, area * 1e-9);
  EXPECT_NEAR(result.Area, TrueArea(room), slack * 1.1);
}

}  // namespace

TEST(GroundTruth, RoomsWhoseDiagonalsRunInsideComeBack) {
  // Rooms as measurers meet them (asymmetric, of any proportions), measured
  // as a measurer does: the fan from the corner that sees most of the room,
  // then diagonals from the corner that sees most of the rest, and so on,
  // every one inside the room. L rooms and bays take the fan alone; T, U and
  // chimney-breast rooms need diagonals from a second corner. The corners
  // are named from each corner in turn, as the measurer may start anywhere.
  std::mt19937 rng(33);
  std::set<int> twoCorners;
  for (const RoomShape shape : {RoomShape::L, RoomShape::T, RoomShape::U, RoomShape::BayWindow,
                                RoomShape::ChimneyBreast, RoomShape::Pilaster, RoomShape::OpenPlan}) {
    for (int k = 0; k < 20; ++k) {
      std::vector<XY> room = RealisticRoom(rng, shape);
      const int n = static_cast<int>(room.size());
      std::rotate(room.begin(), room.begin() + WidestView(room), room.end());
      const auto taken = MeasurersDiagonals(room);
      SCOPED_TRACE(testing::Message() << "shape " << static_cast<int>(shape) << ", room " << k << ", " << n << " corners");
      ASSERT_EQ(static_cast<int>(taken.size()), n - 3);
      if (taken.back().first != 0) twoCorners.insert(static_cast<int>(shape));
      for (int first = 0; first < n; ++first) {
        std::vector<XY> named = room;
        std::rotate(named.begin(), named.begin() + first, named.end());
        std::vector<std::pair<int, int>> diagonals;
        for (const auto& [a, b] : taken) {
          const int x = (a - first + n) % n;
          const int y = (b - first + n) % n;
          diagonals.push_back({std::min(x, y), std::max(x, y)});
        }
        for (const double step : {0.0, 0.5}) {
          SCOPED_TRACE(testing::Message() << "named from corner " << first << ", step " << step);
          ExpectTheRoomMeasured(named, diagonals, step);
        }
      }
    }
  }
  EXPECT_EQ(twoCorners, (std::set<int>{static_cast<int>(RoomShape::T), static_cast<int>(RoomShape::U),
                                       static_cast<int>(RoomShape::ChimneyBreast), static_cast<int>(RoomShape::Pilaster),
                                       static_cast<int>(RoomShape::OpenPlan)}));
}
