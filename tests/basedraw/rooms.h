// Rooms with known corners and the lengths a measurer would note for them.
#pragma once

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "model/helpers.h"
#include "model/line.h"

struct XY {
  double x;
  double y;
};

// A simple room of n corners, clockwise: corners at increasing angles
// round a centre, with radii drawn from [minRadius, 500] cm (500 gives a
// convex room). Rooms with a corner that turns by less than `minTurn`
// radians (8 degrees by default) are drawn again: a corner of nearly 180
// degrees is no corner, and no tape fixes it.
inline std::vector<XY> RandomRoom(std::mt19937& rng, int n, double minRadius, double minTurn = 0.14) {
  const double kTwoPi = 6.283185307179586;
  std::uniform_real_distribution<double> jitter(0.25, 0.75);
  std::uniform_real_distribution<double> radius(minRadius, 500.0);
  std::vector<XY> room;
  auto turnAt = [&](int i) {
    const XY& a = room[static_cast<std::size_t>((i + n - 1) % n)];
    const XY& b = room[static_cast<std::size_t>(i)];
    const XY& c = room[static_cast<std::size_t>((i + 1) % n)];
    const double cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
    const double dot = (b.x - a.x) * (c.x - b.x) + (b.y - a.y) * (c.y - b.y);
    return std::fabs(std::atan2(cross, dot));
  };
  for (;;) {
    room.clear();
    for (int i = 0; i < n; ++i) {
      // Clockwise with y up; each corner keeps to its own slice of the
      // turn, so no two corners crowd each other.
      const double angle = -kTwoPi * (i + jitter(rng)) / n;
      const double r = radius(rng);
      room.push_back({r * std::cos(angle), r * std::sin(angle)});
    }
    bool sharp = true;
    for (int i = 0; i < n && sharp; ++i) sharp = turnAt(i) >= minTurn;
    if (sharp) return room;
  }
}

inline double Length(const std::vector<XY>& room, int i, int j) {
  return std::hypot(room[static_cast<std::size_t>(j)].x - room[static_cast<std::size_t>(i)].x,
                    room[static_cast<std::size_t>(j)].y - room[static_cast<std::size_t>(i)].y);
}

// The sides (AB, BC, ..., closing side last), the fan of diagonals from A and,
// with `twoAhead`, the diagonal from every corner to the corner two ahead.
// A positive `step` rounds every length to it, as a tape does.
inline CLineArray MeasureRoom(const std::vector<XY>& room, bool twoAhead, double step = 0) {
  const int n = static_cast<int>(room.size());
  CLineArray lines;
  auto add = [&](int i, int j) {
    if (i > j) std::swap(i, j);
    const std::string name = CornerLabel(i + 1) + CornerLabel(j + 1);
    if (lines.IndexOfName(name) >= 0) return;
    const double length = Length(room, i, j);
    lines.AddLine(name, step > 0 ? std::round(length / step) * step : length);
  };
  for (int i = 0; i < n; ++i) add(i, (i + 1) % n);
  for (int j = 2; j + 1 < n; ++j) add(0, j);
  if (twoAhead)
    for (int i = 0; i < n; ++i) add(i, (i + 2) % n);
  return lines;
}

struct Measured {
  const char* name;
  double length;
};

// Lines typed in by hand, in the order given.
inline CLineArray Lines(std::initializer_list<Measured> measured) {
  CLineArray lines;
  for (const Measured& m : measured) lines.AddLine(m.name, m.length);
  return lines;
}
