// Small contours for the layout tests.
#pragma once

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "model/helpers.h"
#include "model/pointarray.h"

namespace cutting_test {

// Corners named A, B, C ... in order.
inline CPointArray Polygon(const std::vector<std::pair<double, double>>& corners) {
  CPointArray outline;
  int n = 0;
  // Pre-incrementing starts the labels at 1, so the first corner gets CornerLabel(1).
  for (auto [x, y] : corners) outline.AddPoint(CornerLabel(++n), x, y);
  return outline;
}

inline CPointArray Polygon(std::initializer_list<std::pair<double, double>> corners) {
  // Turns the braced list into a vector and uses the overload above.
  return Polygon(std::vector<std::pair<double, double>>(corners));
}

inline void AddHole(CPointArray& outline, std::initializer_list<std::pair<double, double>> corners) {
  auto hole = std::make_unique<CPointArray>();
  // Every hole point is named "h"; callers rename them with RenameFrom when they need distinct
  // names.
  for (auto [x, y] : corners) hole->AddPoint("h", x, y);
  outline.Holes->Add(std::move(hole));
}

inline CPointArray Rect(double x0, double y0, double x1, double y1) {
  // The corners run x0,y0 → x1,y0 → x1,y1 → x0,y1, so A is the first corner given.
  return Polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

}  // namespace cutting_test
