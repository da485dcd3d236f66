#include "forms/outlineedit.h"

#include <algorithm>
#include <cmath>

namespace forms {

namespace {

CornerPlace Place(CPointArray& polygon, int index, bool inHole) {
  return {&polygon, index, inHole, ToFloatPoint(*polygon.GetPoint(index)), ToFloatPoint(*polygon.PrevByIndex(index)),
          ToFloatPoint(*polygon.NextByIndex(index))};
}

}  // namespace

CornerPlace FindCorner(CPointArray& outline, std::string_view name) {
  const int index = outline.IndexOfName(name);
  if (index >= 0) return Place(outline, index, false);
  if (outline.Holes) {
    for (CPointArray* hole : *outline.Holes) {
      const int at = hole->IndexOfName(name);
      if (at >= 0) return Place(*hole, at, true);
    }
  }
  return {};
}

void RenameHoles(CPointArray& outline) { outline.RenameFrom(outline.Count() - 1); }

CFloatPoint Along(const CFloatPoint& p, const CFloatPoint& q, double t) {
  return CFloatPoint(p.X + (q.X - p.X) * t, p.Y + (q.Y - p.Y) * t);
}

bool MeetCircles(const CFloatPoint& c1, double r1, const CFloatPoint& c2, double r2, bool right, CFloatPoint& out) {
  double x = 0;
  double y = 0;
  double x2 = 0;
  double y2 = 0;
  const int found = CPointArray::IntersectCircles(c1.X, c1.Y, r1, c2.X, c2.Y, r2, x, y, x2, y2);
  if (found == 0) return false;
  if (found == 2 && right) {
    x = x2;
    y = y2;
  }
  // Lengths read from a damaged file must not turn into vertices nowhere.
  if (!std::isfinite(x) || !std::isfinite(y)) return false;
  out = CFloatPoint(x, y);
  return true;
}

// Enough for any curve the 0.1 spacing of vertices can hold; a count read
// from a damaged file must not keep the rebuild busy for hours.
constexpr int kMaxCurvePoints = 10000;

int CurvePoints(int count) { return std::clamp(count, 2, kMaxCurvePoints); }

}  // namespace forms
