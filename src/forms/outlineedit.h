// Shared steps of the forms' apply operations.
#pragma once

#include <string_view>

#include "model/floatpoint.h"
#include "model/pointarray.h"

namespace forms {

// Where a named corner lives: the outline itself, or the first hole that has
// it when the outline does not; with the corner's place and its neighbours'.
struct CornerPlace {
  CPointArray* Polygon = nullptr;
  int Index = -1;
  bool InHole = false;
  CFloatPoint P;
  CFloatPoint Prev;
  CFloatPoint Next;
};

CornerPlace FindCorner(CPointArray& outline, std::string_view name);

// After a hole changed, its vertices and those of the later holes take the
// names that follow the outline's last one.
void RenameHoles(CPointArray& outline);

// The model's distance, which every measure of a polygon uses.
inline double Length(const CFloatPoint& a, const CFloatPoint& b) { return CPointArray::Distance(a.X, a.Y, b.X, b.Y); }

// p + (q - p) * t
CFloatPoint Along(const CFloatPoint& p, const CFloatPoint& q, double t);

// One point where the circles about c1 and c2 meet: the one on the left of
// the direction from c1 to c2, or with `right` the one on its right; the
// single point when they touch. False when they do not meet or the inputs
// give no finite point.
bool MeetCircles(const CFloatPoint& c1, double r1, const CFloatPoint& c2, double r2, bool right, CFloatPoint& out);

// The points a curve is drawn with: a stored count below 2 still gives the
// two ends, and a huge one is capped.
int CurvePoints(int count);

}  // namespace forms
