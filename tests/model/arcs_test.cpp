// Arcs found on outlines whose curved wall is known: each arc a chord and
// height can describe (at most a half turn, no higher than its chord), its
// corners on the wall, and a whole round outline no arc at all.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>

#include "model/roundshapes.h"

namespace {

constexpr double kPi = 3.141592653589793;

// A room 0..chord wide whose top wall bulges `rise` over its chord on a
// circle through both ends, `inner` corners on it; the centre and radius
// come back for the check.
CPointArray BulgingRoom(double chord, double rise, int inner, double& cx, double& cy, double& r) {
  CPointArray room;
  room.AddPoint("A", 0, 0);
  room.AddPoint("B", 0, 300);
  r = (chord * chord / 4 + rise * rise) / (2 * rise);
  cx = chord / 2;
  cy = 300 + rise - r;
  // The angle from the centre to each end, the wall passing over the top.
  double end = std::atan2(300 - cy, -chord / 2);
  if (end < 0) end += 2 * kPi;
  const double span = 2 * (end - kPi / 2);
  for (int t = 1; t <= inner; ++t) {
    const double a = end - span * t / (inner + 1);
    room.AddPoint("P" + std::to_string(t), cx + r * std::cos(a), cy + r * std::sin(a));
  }
  room.AddPoint("C", chord, 300);
  room.AddPoint("D", chord, 0);
  return room;
}

TEST(Arcs, EveryArcIsAtMostAHalfTurnAndNoHigherThanItsChord) {
  std::mt19937 rng(56);
  const char* env = std::getenv("VELARIX_PROPERTY_COUNT");
  const int count = env && std::atoi(env) > 0 ? std::atoi(env) : 60;
  int split = 0;
  for (int k = 0; k < count; ++k) {
    const double chord = std::uniform_real_distribution<double>(150, 600)(rng);
    // From a shallow bay to most of a circle.
    const double rise = chord * std::uniform_real_distribution<double>(0.1, 1.6)(rng);
    const int inner = std::uniform_int_distribution<int>(8, 60)(rng);
    double cx = 0, cy = 0, r = 0;
    const CPointArray room = BulgingRoom(chord, rise, inner, cx, cy, r);
    SCOPED_TRACE("chord " + std::to_string(chord) + ", rise " + std::to_string(rise) + ", " + std::to_string(inner) +
                 " corners");
    const PolygonArcs arcs = FindArcs(room);
    const int n = room.Count();
    ASSERT_FALSE(arcs.Arcs.empty());
    split += arcs.Arcs.size() > 1;
    for (const PolygonArcs::Arc& arc : arcs.Arcs) {
      const CPoint* a = room.GetPoint(arc.Start);
      const CPoint* b = room.GetPoint(arc.End);
      // Both ends on the wall, the arc's turn about the wall's centre.
      EXPECT_NEAR(std::hypot(a->X - cx, a->Y - cy), r, 1e-6 * r);
      EXPECT_NEAR(std::hypot(b->X - cx, b->Y - cy), r, 1e-6 * r);
      double turn = std::atan2(a->Y - cy, a->X - cx) - std::atan2(b->Y - cy, b->X - cx);
      while (turn < 0) turn += 2 * kPi;
      EXPECT_LE(turn, kPi + 1e-9) << arc.Text;
      double c = 0, h = 0;
      ASSERT_EQ(std::sscanf(arc.Text.c_str(), "Хорда=%lf; Высота=%lf", &c, &h), 2) << arc.Text;
      EXPECT_NEAR(c, std::hypot(b->X - a->X, b->Y - a->Y), 0.051) << arc.Text;
      EXPECT_LE(h, c) << arc.Text;
      // Its height: the farthest wall point off the chord within the turn.
      const double sagitta = r * (1 - std::cos(turn / 2));
      EXPECT_LE(h, sagitta + 0.051) << arc.Text;
      for (int i = (arc.Start + 1) % n; i != arc.End; i = (i + 1) % n) {
        EXPECT_TRUE(arcs.Inner[static_cast<std::size_t>(i)]);
        EXPECT_NE(room.GetPoint(i)->Name.substr(0, 1), "A");
      }
    }
    // The four corners of the room are never an arc's.
    for (int i : {0, 1, n - 2, n - 1}) EXPECT_FALSE(arcs.Inner[static_cast<std::size_t>(i)]) << i;
  }
  // Walls of more than a half turn came in the draw and were cut.
  EXPECT_GT(split, 0);
}

TEST(Arcs, ARoundOutlineIsNoArcButItsCircleOrEllipse) {
  for (const auto& [count, r1, r2] : {std::tuple{24, 250.0, 250.0}, {60, 250.0, 250.0}, {150, 400.0, 300.0},
                                      {40, 300.0, 200.0}, {200, 400.0, 120.0}}) {
    CPointArray room;
    for (int t = 0; t < count; ++t) {
      const double a = -2 * kPi * t / count;
      room.AddPoint(CPointArray::PointNameByIndex(t), r1 * std::cos(a), r2 * std::sin(a));
    }
    const PolygonArcs arcs = FindArcs(room);
    EXPECT_TRUE(arcs.Arcs.empty()) << count << " " << arcs.Arcs.front().Text;
    ASSERT_TRUE(arcs.Round.Round) << count;
    EXPECT_EQ(arcs.Round.Circle, r1 == r2);
    EXPECT_NEAR(arcs.Round.R1, r1, 0.02 * r1);
    EXPECT_NEAR(arcs.Round.R2, r2, 0.02 * r1);
    for (int i = 0; i < count; ++i) EXPECT_FALSE(arcs.Inner[static_cast<std::size_t>(i)]) << "corner " << i << " unnamed";
  }
}

}  // namespace
