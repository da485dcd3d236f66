// A room 400 x 300 whose wall at the top is an arc of six sides, 50 high:
// A and B, the arc's inner corners C to G, then H and I.
#pragma once

#include <cmath>
#include <memory>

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
