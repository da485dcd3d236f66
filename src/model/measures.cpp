/*
 * Measures an outline polygon (side lengths, perimeter, area, corner angles and bounds) and
 * transforms it in place, each transform running over the outline's vertices and then recursing
 * into every hole. Every length goes through Distance, so all the measures share its rounding.
 * SortByYDescXAsc swaps whole vertex values through SwapPoints, while SortNames swaps only the
 * names.
 */
#include <algorithm>
#include <cmath>
#include <utility>

#include "model/helpers.h"
#include "model/pointarray.h"
#include "platform/numbers.h"

namespace {

constexpr double kPi = 3.141592653589793;

// Exchanges neighbours and starts over after every exchange. Where the test
// is not a strict order (rows equal at 0.0001) that sequence of exchanges
// decides the result, so it is kept; but nothing before the exchanged pair
// changed, so resuming one pair back finds the same next exchange as
// starting over, at quadratic instead of cubic cost.
template <class NeedsSwap, class DoSwap>
void RestartingSort(int count, NeedsSwap swapNeeded, DoSwap doSwap) {
  int i = 0;
  while (i + 1 < count) {
    if (swapNeeded(i)) {
      doSwap(i);
      i = std::max(0, i - 1);
    } else {
      ++i;
    }
  }
}

}  // namespace

// --- vertex

CPoint& CPoint::Rotate(double angle, bool radians) {
  CFloatPoint p(X, Y);
  p.Rotate(angle, radians);
  X = p.X;
  Y = p.Y;
  if (HasAlternative) {
    CFloatPoint q(X2, Y2);
    q.Rotate(angle, radians);
    X2 = q.X;
    Y2 = q.Y;
  }
  return *this;
}

void CPoint::RoundCoords(int digit) {
  X = vx::RoundTo(X, digit);
  Y = vx::RoundTo(Y, digit);
  if (HasAlternative) {
    X2 = vx::RoundTo(X2, digit);
    Y2 = vx::RoundTo(Y2, digit);
  }
}

void CPoint::Shift(double dx, double dy) {
  // Subtracting makes (dx, dy) the new origin: (5, 3) shifted by (2, 1) becomes (3, 2).
  X -= dx;
  Y -= dy;
}

// --- measures

double CPointArray::Distance(double x1, double y1, double x2, double y2) {
  // Each difference is scaled by 0.1 before squaring and the root by 10 after: (0, 0) to (3, 4)
  // gives 0.09 + 0.16 = 0.25, root 0.5, times 10 = 5.
  const double s = ((x2 - x1) * 0.1) * (x2 - x1) * 0.1 + ((y2 - y1) * 0.1) * (y2 - y1) * 0.1;
  return std::sqrt(s) * 10;
}

double CPointArray::DistanceBetween(int i, int j) const {
  const CPoint* a = GetPoint(i);
  const CPoint* b = GetPoint(j);
  if (a->IsNotCalculated() || b->IsNotCalculated()) return 0;
  return Distance(a->X, a->Y, b->X, b->Y);
}

double CPointArray::GetPerimeter() const {
  if (Count() < 2) return 0;
  double sum = 0;
  // Sums every side from raw coordinates, including the closing side from the last vertex back to
  // the first; with two vertices the one side counts twice.
  for (int i = 0; i < Count(); ++i) {
    const CPoint* a = GetPoint(i);
    const CPoint* b = NextByIndex(i);
    sum += Distance(a->X, a->Y, b->X, b->Y);
  }
  return sum;
}

double CPointArray::GetHolesPerimeter() const {
  double sum = 0;
  for (int h = 0; h < HoleCount(); ++h) {
    const CPointArray* hole = HoleAt(h);
    if (hole->Count() < 2) continue;
    // Goes through DistanceBetween, so a side touching a not-calculated vertex adds 0; the modulo
    // closes the hole.
    for (int i = 0; i < hole->Count(); ++i) sum += hole->DistanceBetween(i, (i + 1) % hole->Count());
  }
  return sum;
}

double CPointArray::GetArea() const {
  if (Count() < 2) return 0;
  double s = 0;
  // Shoelace sum in the form X(i) times (Y(prev) - Y(next)), with the sign dropped by fabs: the
  // unit square from (0,0) counter-clockwise gives 0 - 1 - 1 + 0 = -2, so the area is 1.
  for (int i = 0; i < Count(); ++i) s += GetPoint(i)->X * (PrevByIndex(i)->Y - NextByIndex(i)->Y);
  return std::fabs(s * 0.5);
}

double CPointArray::TriangleAreaHeron(double a, double b, double c) { return HeronArea(a, b, c); }

double CPointArray::ThirdSideByCosines(double a, double b, double angle) {
  const double rad = angle * kPi * (1.0 / 180);
  // Law of cosines with the angle in degrees: a = b = 1 at 90 gives 1 + 1 - 0 = 2, so a side of
  // about 1.414.
  const double square = a * a + b * b - std::cos(rad) * (b * (a * 2));
  // A straight angle between equal sides may round just below zero.
  return std::sqrt(std::max(0.0, square));
}

double CPointArray::GetAngleBetween(CFloatPoint v, CFloatPoint a, CFloatPoint b, bool radians) {
  const double g = Distance(v.X, v.Y, a.X, a.Y);
  const double h = Distance(v.X, v.Y, b.X, b.Y);
  double q = 0;
  if (g != 0 && h != 0) q = ((a.X - v.X) * (b.X - v.X) + (a.Y - v.Y) * (b.Y - v.Y)) / (g * h);
  // Rounding can put the cosine of a straight or zero angle just outside
  // [-1, 1]; that is 180 or 0 degrees, not a failure.
  q = std::clamp(q, -1.0, 1.0);
  // The sine is taken as the non-negative root, so atan2 stays in 0 to pi; 0.3183... is 1/pi,
  // which turns radians into degrees.
  const double angle = std::atan2(std::sqrt(std::max(0.0, 1 - q * q)), q);
  return radians ? angle : angle * 180 * 0.31830988618379068;
}

double CPointArray::GetAngleAt(int index, bool radians) const {
  const CPoint* v = GetPoint(index);
  const CPoint* prev = PrevByIndex(index);
  const CPoint* next = NextByIndex(index);
  if (v->IsNotCalculated() || prev->IsNotCalculated() || next->IsNotCalculated()) return 0;
  // The angle is unsigned, so a reflex corner of 270 degrees reads as 90.
  return GetAngleBetween(ToFloatPoint(*v), ToFloatPoint(*prev), ToFloatPoint(*next), radians);
}

void CPointArray::GetBounds(CFloatPoint& minPt, CFloatPoint& maxPt) const {
  CFloatPointArray points;
  // Only the outline's coordinates are copied, so holes never widen the bounds.
  for (const CPoint* v : *this) points.AddXY(v->X, v->Y, {}, false);
  points.GetBounds(minPt, maxPt);
}

double COptionPointArray::GetArea() const {
  double sum = 0;
  for (const CPointArray* hole : *this) sum += hole->GetArea();
  return sum;
}

// --- transforms

bool CPointArray::Rotate(double angle, bool radians) {
  if (angle == 0) return false;
  for (CPoint* v : *this) v->Rotate(angle, radians);
  for (int h = 0; h < HoleCount(); ++h) HoleAt(h)->Rotate(angle, radians);
  return true;
}

void CPointArray::Shift(double dx, double dy) {
  for (CPoint* v : *this) v->Shift(dx, dy);
  for (int h = 0; h < HoleCount(); ++h) HoleAt(h)->Shift(dx, dy);
}

void CPointArray::RoundCoords(int digit) {
  for (CPoint* v : *this) v->RoundCoords(digit);
  for (int h = 0; h < HoleCount(); ++h) HoleAt(h)->RoundCoords(digit);
}

void CPointArray::ApplyStretch(double kx, double ky, int method, bool enlarge) {
  if (method != 0 && method != 1) return;
  for (CPoint* v : *this) {
    v->X = StretchSize(v->X, kx, method, enlarge);
    // The second positions are stretched whether or not the vertex has an alternative.
    v->X2 = StretchSize(v->X2, kx, method, enlarge);
    v->Y = StretchSize(v->Y, ky, method, enlarge);
    v->Y2 = StretchSize(v->Y2, ky, method, enlarge);
  }
  for (int h = 0; h < HoleCount(); ++h) HoleAt(h)->ApplyStretch(kx, ky, method, enlarge);
}

bool CPointArray::SwapPoints(int i, int j) {
  if (i == j || i < 0 || j < 0 || i >= Count() || j >= Count()) return false;
  std::swap(*GetPoint(i), *GetPoint(j));
  return true;
}

void CPointArray::SortByYDescXAsc() {
  auto y = [this](int i) { return GetPoint(i)->Y; };
  auto swapNext = [this](int i) { SwapPoints(i, i + 1); };
  // The first pass orders by Y alone; the second swaps only same-row neighbours whose X is out of
  // order. For (5,1),(2,3),(1,3) the Y pass gives (2,3),(1,3),(5,1), and the row pass gives
  // (1,3),(2,3),(5,1).
  RestartingSort(Count(), [&](int i) { return y(i) < y(i + 1); }, swapNext);
  RestartingSort(
      Count(), [&](int i) { return vx::SameAt(y(i), y(i + 1), -4) && GetPoint(i)->X > GetPoint(i + 1)->X; },
      swapNext);
}

void CPointArray::SortNames() {
  RestartingSort(
      Count(),
      [this](int i) {
        const std::string& a = GetPoint(i)->Name;
        const std::string& b = GetPoint(i + 1)->Name;
        // A pair with an empty name is never exchanged, so the unnamed vertex splits the sort into
        // separate runs: C, B, empty, A becomes B, C, empty, A.
        return !a.empty() && !b.empty() && a > b;
      },
      [this](int i) { std::swap(GetPoint(i)->Name, GetPoint(i + 1)->Name); });
}
