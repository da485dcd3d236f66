// Rooms with known corners and the lengths a measurer would note for them.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "model/helpers.h"
#include "model/line.h"
#include "model/pointarray.h"

// How many generated rooms a property test builds: few in CI, more when
// VELARIX_PROPERTY_COUNT asks.
inline int PropertyCount(int ci) {
  const char* asked = std::getenv("VELARIX_PROPERTY_COUNT");
  const int n = asked ? std::atoi(asked) : 0;
  return n > 0 ? n : ci;
}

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

// The area a room's corners enclose (cm^2).
inline double TrueArea(const std::vector<XY>& room) {
  double s = 0;
  for (std::size_t i = 0; i < room.size(); ++i) {
    const XY& a = room[i];
    const XY& b = room[(i + 1) % room.size()];
    s += a.x * b.y - b.x * a.y;
  }
  return std::fabs(s) / 2;
}

inline double Length(const std::vector<XY>& room, int i, int j) {
  return std::hypot(room[static_cast<std::size_t>(j)].x - room[static_cast<std::size_t>(i)].x,
                    room[static_cast<std::size_t>(j)].y - room[static_cast<std::size_t>(i)].y);
}

// The line between corners i and j, unless already there; a positive `step`
// rounds its length to it, as a tape does.
inline void AddMeasured(CLineArray& lines, const std::vector<XY>& room, int i, int j, double step) {
  if (i > j) std::swap(i, j);
  const std::string name = CornerLabel(i + 1) + CornerLabel(j + 1);
  if (lines.IndexOfName(name) >= 0) return;
  const double length = Length(room, i, j);
  lines.AddLine(name, step > 0 ? std::round(length / step) * step : length);
}

// The corners of a drawing.
inline std::vector<XY> Corners(const CPointArray& outline) {
  std::vector<XY> corners;
  for (const CPoint* v : outline) corners.push_back({v->X, v->Y});
  return corners;
}

// A complete drawing of the corners.
inline CPointArray Outline(const std::vector<XY>& corners) {
  CPointArray outline(static_cast<int>(corners.size()), 0);
  for (std::size_t i = 0; i < corners.size(); ++i) outline.SetCoordsAt(static_cast<int>(i), corners[i].x, corners[i].y);
  outline.Complete = true;
  return outline;
}

// A tape's error on a length, as the tests read it: half a centimetre and
// a tenth of a percent.
inline double TapesError(double length) { return 0.5 + 0.001 * length; }

// Whether a label naming the diagonal from `corner` to `partner` of the
// drawing shown is borne out by the room measured: the room meets every
// typed length within twice a tape's error too, and the diagonal is longer
// or shorter in it than in the drawing by more than that.
inline bool LabelBorneOut(const std::vector<XY>& room, const std::vector<XY>& shown, const CLineArray& lines, int corner,
                          int partner) {
  for (const CLine* line : lines) {
    const double drawn = Length(room, CornerIndex(line->Point1) - 1, CornerIndex(line->Point2) - 1);
    if (std::fabs(drawn - line->Length) > 2 * TapesError(line->Length)) return false;
  }
  const double there = Length(room, corner, partner);
  return std::fabs(there - Length(shown, corner, partner)) > 2 * TapesError(there);
}

// The sides (AB, BC, ..., closing side last), the fan of diagonals from A and,
// with `twoAhead`, the diagonal from every corner to the corner two ahead.
inline CLineArray MeasureRoom(const std::vector<XY>& room, bool twoAhead, double step = 0) {
  const int n = static_cast<int>(room.size());
  CLineArray lines;
  for (int i = 0; i < n; ++i) AddMeasured(lines, room, i, (i + 1) % n, step);
  for (int j = 2; j + 1 < n; ++j) AddMeasured(lines, room, 0, j, step);
  if (twoAhead)
    for (int i = 0; i < n; ++i) AddMeasured(lines, room, i, (i + 2) % n, step);
  return lines;
}

// The sides, then the given diagonals in their order.
inline CLineArray MeasureRoom(const std::vector<XY>& room, const std::vector<std::pair<int, int>>& diagonals,
                              double step = 0) {
  const int n = static_cast<int>(room.size());
  CLineArray lines;
  for (int i = 0; i < n; ++i) AddMeasured(lines, room, i, (i + 1) % n, step);
  for (const auto& [i, j] : diagonals) AddMeasured(lines, room, i, j, step);
  return lines;
}

// Whether a tape from corner i to corner j runs inside the room, clear of
// every wall and at least `clearance` from every other corner, as a
// measurer takes a diagonal.
inline bool InSight(const std::vector<XY>& room, int i, int j, double clearance = 5) {
  const int n = static_cast<int>(room.size());
  if (i == j || (i + 1) % n == j || (j + 1) % n == i) return false;
  const XY& a = room[static_cast<std::size_t>(i)];
  const XY& b = room[static_cast<std::size_t>(j)];
  const double len = Length(room, i, j);
  auto side = [](const XY& p, const XY& q, const XY& r) { return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x); };
  for (int k = 0; k < n; ++k) {
    const XY& c = room[static_cast<std::size_t>(k)];
    const XY& d = room[static_cast<std::size_t>((k + 1) % n)];
    if (k != i && k != j) {
      const double t = ((c.x - a.x) * (b.x - a.x) + (c.y - a.y) * (b.y - a.y)) / (len * len);
      const double off = std::fabs(side(a, b, c)) / len;
      if (t > 0 && t < 1 && off < clearance) return false;
    }
    const int k2 = (k + 1) % n;
    if (k == i || k == j || k2 == i || k2 == j) continue;
    if (side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0) return false;
  }
  // Clear of the walls, it is wholly inside or wholly outside: its midpoint tells.
  const double mx = (a.x + b.x) / 2;
  const double my = (a.y + b.y) / 2;
  bool inside = false;
  for (int k = 0; k < n; ++k) {
    const XY& c = room[static_cast<std::size_t>(k)];
    const XY& d = room[static_cast<std::size_t>((k + 1) % n)];
    if ((c.y > my) != (d.y > my) && mx < c.x + (my - c.y) * (d.x - c.x) / (d.y - c.y)) inside = !inside;
  }
  return inside;
}

// The diagonals a measurer takes to fix every corner: the fan from the
// first corner, then from the corner that sees most of what is left, and so
// on, each diagonal in sight and crossing none taken before. A full set
// has n - 3 diagonals and splits the room into triangles.
inline std::vector<std::pair<int, int>> MeasurersDiagonals(const std::vector<XY>& room) {
  const int n = static_cast<int>(room.size());
  std::vector<std::pair<int, int>> taken;
  auto crosses = [&](int i, int j, int k, int m) {
    if (i == k || i == m || j == k || j == m) return false;
    auto side = [&](int p, int q, int r) {
      const XY& a = room[static_cast<std::size_t>(p)];
      const XY& b = room[static_cast<std::size_t>(q)];
      const XY& c = room[static_cast<std::size_t>(r)];
      return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    };
    return side(i, j, k) * side(i, j, m) < 0 && side(k, m, i) * side(k, m, j) < 0;
  };
  auto fresh = [&](int from) {
    std::vector<std::pair<int, int>> more;
    for (int j = 0; j < n; ++j) {
      if (!InSight(room, from, j)) continue;
      bool free = std::none_of(taken.begin(), taken.end(), [&](const auto& t) {
        return (t.first == std::min(from, j) && t.second == std::max(from, j)) || crosses(from, j, t.first, t.second);
      });
      for (const auto& [i, k] : more) free = free && !crosses(from, j, i, k);
      if (free) more.push_back({std::min(from, j), std::max(from, j)});
    }
    return more;
  };
  for (int from = 0;;) {
    const auto more = fresh(from);
    taken.insert(taken.end(), more.begin(), more.end());
    int best = -1;
    std::size_t most = 0;
    for (int k = 0; k < n; ++k)
      if (fresh(k).size() > most) {
        most = fresh(k).size();
        best = k;
      }
    if (best < 0) return taken;
    from = best;
  }
}

// Each corner from C on with one diagonal in sight to an earlier corner
// (AC for C); none when some corner has none.
inline std::vector<std::pair<int, int>> OneDiagonalPerCorner(const std::vector<XY>& room, std::mt19937& rng) {
  const int n = static_cast<int>(room.size());
  std::vector<std::pair<int, int>> diagonals;
  for (int i = 2; i < n; ++i) {
    std::vector<int> seen;
    for (int j = 0; j + 1 < i; ++j)
      if (InSight(room, j, i)) seen.push_back(j);
    if (seen.empty()) return {};
    diagonals.push_back({seen[rng() % seen.size()], i});
  }
  return diagonals;
}

// `count` more diagonals in sight, drawn at random, none twice: the checks
// a measurer adds. Fewer where the room has no more in sight.
inline void AddChecks(const std::vector<XY>& room, std::vector<std::pair<int, int>>& diagonals, std::mt19937& rng,
                      int count) {
  const int n = static_cast<int>(room.size());
  for (int added = 0, tries = 0; added < count && tries < 100 * n; ++tries) {
    const int i = static_cast<int>(rng() % static_cast<unsigned>(n));
    const int j = static_cast<int>(rng() % static_cast<unsigned>(n));
    const std::pair<int, int> d{std::min(i, j), std::max(i, j)};
    if (!InSight(room, d.first, d.second) || std::count(diagonals.begin(), diagonals.end(), d)) continue;
    diagonals.push_back(d);
    ++added;
  }
}

// A room of `n` corners measured by crossing diagonals (one per corner in
// sight of an earlier one) and three checks; drawn again until every
// corner has one.
struct CrossingRoom {
  std::vector<XY> room;
  std::vector<std::pair<int, int>> diagonals;
};
inline CrossingRoom CrossingRoomWithChecks(std::mt19937& rng, int n) {
  CrossingRoom r;
  while (r.diagonals.empty()) {
    r.room = RandomRoom(rng, n, 450.0, 0.0);
    r.diagonals = OneDiagonalPerCorner(r.room, rng);
  }
  AddChecks(r.room, r.diagonals, rng, 3);
  return r;
}

// The corner that sees most of the others.
inline int WidestView(const std::vector<XY>& room) {
  const int n = static_cast<int>(room.size());
  int best = 0;
  int most = -1;
  for (int i = 0; i < n; ++i) {
    int seen = 0;
    for (int j = 0; j < n; ++j) seen += InSight(room, i, j) ? 1 : 0;
    if (seen > most) {
      most = seen;
      best = i;
    }
  }
  return best;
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

// Rooms as measurers meet them, clockwise with y up: plain rectangles, L, T
// and U shapes, pilasters and chimney breasts standing into the room, bay
// windows, corridors and open plans that combine them. Sizes in centimetres;
// corner A is any corner.
enum class RoomShape { Rectangle, L, T, U, Pilaster, ChimneyBreast, BayWindow, Corridor, OpenPlan };
constexpr int kRoomShapes = 9;

// Puts a feature into the side from corner `side` to the next: between
// `from` and `to` along the side, `depth` out of the room (negative: into
// it); a bay's short sides slant at 45 degrees.
inline void AddFeature(std::vector<XY>& room, std::size_t side, double from, double to, double depth, bool bay) {
  const XY p = room[side];
  const XY q = room[(side + 1) % room.size()];
  const double length = std::hypot(q.x - p.x, q.y - p.y);
  const XY u{(q.x - p.x) / length, (q.y - p.y) / length};
  // Clockwise, the room lies right of every side; out is to the left.
  const XY out{-u.y, u.x};
  auto at = [&](double along, double off) { return XY{p.x + u.x * along + out.x * off, p.y + u.y * along + out.y * off}; };
  // A bay keeps a front of at least 60: deeper, its slants would cross.
  if (bay) depth = std::copysign(std::min(std::fabs(depth), (to - from) / 2 - 30), depth);
  const double slant = bay ? std::fabs(depth) : 0;
  const XY feature[] = {at(from, 0), at(from + slant, depth), at(to - slant, depth), at(to, 0)};
  room.insert(room.begin() + static_cast<std::ptrdiff_t>(side) + 1, std::begin(feature), std::end(feature));
}

inline std::vector<XY> RealisticRoom(std::mt19937& rng, RoomShape shape) {
  auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  // A feature somewhere in the middle of a side long enough for it.
  auto feature = [&](std::vector<XY>& room, double wLo, double wHi, double dLo, double dHi, double sign, bool bay) {
    for (;;) {
      const std::size_t side = rng() % room.size();
      const XY& p = room[side];
      const XY& q = room[(side + 1) % room.size()];
      const double length = std::hypot(q.x - p.x, q.y - p.y);
      const double width = uniform(wLo, wHi);
      if (length < width + 60) continue;
      const double from = uniform(30, length - width - 30);
      AddFeature(room, side, from, from + width, sign * uniform(dLo, dHi), bay);
      return;
    }
  };
  const double w = uniform(280, 750);
  const double h = uniform(220, 600);
  std::vector<XY> room{{0, 0}, {0, h}, {w, h}, {w, 0}};
  switch (shape) {
    case RoomShape::Rectangle:
      break;
    case RoomShape::L: {
      const double a = w * uniform(0.35, 0.7);
      const double b = h * uniform(0.35, 0.7);
      room = {{0, 0}, {0, h}, {a, h}, {a, b}, {w, b}, {w, 0}};
      break;
    }
    case RoomShape::T: {
      const double stem = w * uniform(0.3, 0.6);
      const double left = uniform(40, w - stem - 40);
      const double down = uniform(150, 450);
      room = {{0, 0}, {0, h}, {w, h}, {w, 0}, {left + stem, 0}, {left + stem, -down}, {left, -down}, {left, 0}};
      break;
    }
    case RoomShape::U: {
      const double gap = w * uniform(0.25, 0.5);
      const double left = uniform(60, w - gap - 60);
      const double deep = h * uniform(0.3, 0.7);
      room = {{0, 0}, {0, h}, {left, h}, {left, h - deep}, {left + gap, h - deep}, {left + gap, h}, {w, h}, {w, 0}};
      break;
    }
    case RoomShape::Pilaster:
      feature(room, 25, 60, 10, 40, -1, false);
      if (rng() % 2) feature(room, 25, 60, 10, 40, -1, false);
      break;
    case RoomShape::ChimneyBreast:
      feature(room, 100, 180, 30, 70, -1, false);
      break;
    case RoomShape::BayWindow:
      feature(room, 180, 320, 50, 110, 1, true);
      break;
    case RoomShape::Corridor: {
      const double width = uniform(100, 180);
      const double length = uniform(400, 1100);
      room = {{0, 0}, {0, length}, {width, length}, {width, 0}};
      if (rng() % 2) feature(room, 25, 50, 10, 30, -1, false);
      break;
    }
    case RoomShape::OpenPlan: {
      const double a = w * uniform(0.4, 0.7);
      const double b = h * uniform(0.4, 0.7);
      room = {{0, 0}, {0, h + 200}, {a + 200, h + 200}, {a + 200, b}, {w + 300, b}, {w + 300, 0}};
      feature(room, 180, 300, 50, 100, 1, true);
      feature(room, 25, 60, 10, 40, -1, false);
      break;
    }
  }
  std::rotate(room.begin(), room.begin() + static_cast<std::ptrdiff_t>(rng() % room.size()), room.end());
  return room;
}

// The room moved and turned as the build places it: A at the origin, B on
// the positive Y axis; `mirror` also flips X.
inline std::vector<XY> StandardPosition(const std::vector<XY>& room, bool mirror = false) {
  const double angle = std::atan2(room[1].x - room[0].x, room[1].y - room[0].y);
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  std::vector<XY> placed;
  for (const XY& p : room) {
    const double x = p.x - room[0].x;
    const double y = p.y - room[0].y;
    const double px = x * c - y * s;
    placed.push_back({mirror ? -px : px, x * s + y * c});
  }
  return placed;
}
