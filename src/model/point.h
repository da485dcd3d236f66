// A corner of an outline. A corner placed from two measured distances may
// carry the other intersection point as a second candidate.
#pragma once

#include <string>
#include <utility>

#include "platform/numbers.h"

struct CPoint {
  double X = vx::kNoValue;
  double Y = vx::kNoValue;
  // The second candidate; meaningful only with HasAlternative.
  double X2 = 0;
  double Y2 = 0;
  std::string Name;
  // Carried along with the vertex; the cutting layout keeps the name of the
  // point the vertex came from here.
  std::string Tag;
  bool HasAlternative = false;
  // Toggled by every exchange of the two candidates.
  bool Swapped = false;

  CPoint() = default;
  explicit CPoint(std::string name) : Name(std::move(name)) {}
  CPoint(std::string name, double x, double y) : X(x), Y(y), Name(std::move(name)) {}

  // An unnamed vertex counts as missing in every measure and look-up.
  bool IsNotCalculated() const { return Name.empty() || X == vx::kNoValue || Y == vx::kNoValue; }

  void SwapCandidates();

  // About the origin, as CFloatPoint::Rotate; the second candidate turns too.
  CPoint& Rotate(double angle, bool radians);
  // To a multiple of 10^digit (-1 gives 0.1).
  void RoundCoords(int digit);
  // Moves the origin to (dx, dy); the second candidate stays.
  void Shift(double dx, double dy);
};
