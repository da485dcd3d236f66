// A room 400 x 300 whose wall at the top is an arc of six sides, 50 high:
// A and B, the arc's inner corners C to G, then H and I.
#pragma once

#include <cmath>
#include <memory>
#include <vector>

#include "basedraw/basebuild.h"
#include "basedraw/rooms.h"
#include "model/pointarray.h"

inline std::unique_ptr<CPointArray> ArcWallRoom() {
  auto room = std::make_unique<CPointArray>();
  room->AddPoint("A", 0, 0);
  room->AddPoint("B", 0, 300);
  // The circle through both ends and the apex: radius (200^2 + 50^2) / 100.
  const double r = 425, cy = 350 - r, half = std::asin(200 / r);
  for (int t = 1; t < 6; ++t) {
    const double a = -half + 2 * half * t / 6;
    room->AddPoint(CPointArray::PointNameByIndex(t + 1), 200 + r * std::sin(a), cy + r * std::cos(a));
  }
  room->AddPoint("H", 400, 300);
  room->AddPoint("I", 400, 0);
  return room;
}

// A bay of `corners` corners: A(0,0), B(0,400), the arc's inner corners,
// then (chord, 400) and (chord, 0); the arc bulges `rise` above its chord.
// Built from the sides and the diagonals from A taped to 0.1 cm, as a
// measurer gives them, so its corners wobble about the circle.
inline std::unique_ptr<CPointArray> TapedBay(int corners, double chord, double rise) {
  const int inner = corners - 4;
  std::vector<XY> room{{0, 0}, {0, 400}};
  const double r = (chord * chord / 4 + rise * rise) / (2 * rise), cy = 400 + rise - r, half = std::asin(chord / 2 / r);
  for (int t = 1; t <= inner; ++t) {
    const double a = -half + 2 * half * t / (inner + 1);
    room.push_back({chord / 2 + r * std::sin(a), cy + r * std::cos(a)});
  }
  room.push_back({chord, 400});
  room.push_back({chord, 0});
  CLineArray lines = MeasureRoom(room, false, 0.1);
  BaseBuildResult built = BuildBaseOutline(corners, lines, BaseBuildOptions{});
  if (built.State != BaseBuildResult::Outcome::Complete) return nullptr;
  return std::make_unique<CPointArray>(built.Points);
}
