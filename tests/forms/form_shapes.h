// Outlines and comparisons the forms tests share.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "model/outline_shapes.h"
#include "model/pointarray.h"
#include "platform/numbers.h"

// A (0, 0), B (0, 100), C (100, 100), D (100, 0): clockwise, as the builder
// leaves a room, so inward is on the right of every side.
inline CPointArray MakeClockwiseSquare() {
  return MakeOutline({{"A", 0, 0}, {"B", 0, 100}, {"C", 100, 100}, {"D", 100, 0}});
}

// "A(0,0) B(0,100) ...", coordinates at 0.0001, holes after " | ".
inline std::string Describe(const CPointArray& polygon) {
  std::string text;
  for (const CPoint* v : polygon) {
    if (!text.empty()) text += " ";
    text += v->Name + "(" + vx::FormatFloat(vx::RoundTo(v->X, -4)) + "," + vx::FormatFloat(vx::RoundTo(v->Y, -4)) + ")";
  }
  if (polygon.Holes)
    for (const CPointArray* hole : *polygon.Holes) text += " | " + Describe(*hole);
  return text;
}
