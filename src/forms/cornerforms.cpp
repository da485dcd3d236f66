// Forms that change one corner: deleted, cut and rounded corners and the
// extra point on a side.
#include <cmath>

#include "forms/outlineedit.h"
#include "model/pointarray.h"
#include "platform/numbers.h"

using forms::Along;
using forms::CornerPlace;
using forms::FindCorner;
using forms::Length;

FormResult CPointArray::ApplyDeleteCorner(std::string_view corner) {
  const CornerPlace at = FindCorner(*this, corner);
  if (!at.Polygon) return {-1, 0};
  CPointArray& polygon = *at.Polygon;
  // Two corners enclose nothing: a room or a hole keeps its last three.
  if (polygon.Count() <= 3) return {-1, 0};
  const int i = at.Index;
  const CFloatPoint &p = at.P, &r = at.Prev, &s = at.Next;
  const double a = Length(p, r);
  const double b = Length(p, s);
  const double c = Length(r, s);
  const double half = (a + b + c) / 2;
  // A corner on the straight line between its neighbours may fail this by
  // a rounding error; it then stays.
  if (half - a < 0 || half - b < 0 || half - c < 0) return {-1, 0};
  polygon.RemoveAt(i);
  polygon.RenameFrom(i - 1);
  if (at.InHole) forms::RenameHoles(*this);
  return {0, 0};
}

FormResult CPointArray::ApplyCutCorner(std::string_view corner, double l1, double l2, bool trial) {
  const CornerPlace at = FindCorner(*this, corner);
  if (!at.Polygon) return {-1, 0};
  CPointArray& polygon = *at.Polygon;
  const int i = at.Index;
  const CFloatPoint &p = at.P, &r = at.Prev, &s = at.Next;

  // The side before is compared at 0.01, the side after exactly.
  const double d1 = Length(r, p);
  if (vx::RoundTo(d1, -2) < l1) return {-2, 0};
  const CFloatPoint q1 = Along(r, p, d1 > 0 ? (d1 - l1) / d1 : 1);
  const double d2 = Length(p, s);
  if (d2 < l2) return {-2, 0};
  const CFloatPoint q2 = Along(p, s, d2 > 0 ? l2 / d2 : 0);

  // A straight corner or a zero offset cuts nothing.
  const double area = TriangleAreaHeron(Length(p, q1), Length(p, q2), Length(q1, q2));
  if (area == 0) return {0, 0};
  if (polygon.Count() == 3) {
    // A triangle cut along both whole sides would be left a line: a new
    // point where a vertex already lies (at 0.1) is not inserted.
    auto same = [](const CFloatPoint& a, const CFloatPoint& b) {
      return vx::SameAt(a.X, b.X, -1) && vx::SameAt(a.Y, b.Y, -1);
    };
    const bool q1Old = same(q1, r) || same(q1, s);
    const bool q2Old = same(q2, r) || same(q2, s);
    if (q1Old && q2Old) return {-2, 0};
  }
  if (trial) return {0, 0};

  polygon.RemoveAt(i);
  const int next = polygon.InsertPointAt(i, q1.X, q1.Y);
  polygon.InsertPointAt(next, q2.X, q2.Y);
  polygon.RenameFrom(i - 1);
  if (at.InHole) forms::RenameHoles(*this);
  return {0, -area};
}

FormResult CPointArray::ApplyNewPoint(std::string_view corner, double l1, bool trial) {
  const CornerPlace at = FindCorner(*this, corner);
  if (!at.Polygon) return {-1, 0};
  const CFloatPoint &p = at.P, &s = at.Next;
  const double d = Length(s, p);
  if (vx::RoundTo(d, -2) < l1) return {-2, 0};
  const CFloatPoint n = Along(s, p, d > 0 ? (d - l1) / d : 0);
  if (trial) return {0, 0};
  at.Polygon->InsertPointAt(at.Index + 1, n.X, n.Y);
  at.Polygon->RenameFrom(0);
  if (at.InHole) forms::RenameHoles(*this);
  return {0, 0};
}

FormResult CPointArray::ApplyRoundCorner(std::string_view corner, int count, double l1, double l2, bool outward,
                                         double& curveLength, bool& inHole, bool trial) {
  curveLength = 0;
  const CornerPlace at = FindCorner(*this, corner);
  if (!at.Polygon) return {-1, 0};
  CPointArray& polygon = *at.Polygon;
  const int i = at.Index;
  const CFloatPoint &p = at.P, &r = at.Prev, &s = at.Next;

  // Both sides at 0.01, and the ends of the curve placed with the rounded
  // lengths.
  const double d1 = vx::RoundTo(Length(r, p), -2);
  if (d1 < l1) return {-2, 0};
  const CFloatPoint a = Along(r, p, d1 > 0 ? (d1 - l1) / d1 : 1);
  const double d2 = vx::RoundTo(Length(p, s), -2);
  if (d2 < l2) return {-2, 0};
  const CFloatPoint b = Along(p, s, d2 > 0 ? l2 / d2 : 0);
  if (trial) return {0, 0};

  // Outward the curve bends towards the corner; inward away from it, round
  // the control point on the far side of AB when the corner is on its left.
  CFloatPoint control = p;
  if (!outward && !forms::MeetCircles(a, l2, b, l1, true, control)) return {-2, 0};

  // Gathered as named points, so that a point within 0.1 of one already
  // gathered is left out.
  CPointArray curve;
  const int points = forms::CurvePoints(count);
  const double step = 1.0 / (points - 1);
  double t = 0;
  for (int k = 0; k < points; ++k, t += step) {
    const double u = 1 - t;
    curve.AddXY(u * u * a.X + 2 * t * u * control.X + t * t * b.X, u * u * a.Y + 2 * t * u * control.Y + t * t * b.Y,
                false);
  }

  polygon.RemoveAt(i);
  int next = i;
  for (const CPoint* v : curve) next = polygon.InsertPointAt(next, v->X, v->Y);
  for (int k = 1; k < curve.Count(); ++k)
    curveLength += Length(ToFloatPoint(*curve.GetPoint(k - 1)), ToFloatPoint(*curve.GetPoint(k)));
  polygon.RenameFrom(0);
  if (at.InHole) {
    forms::RenameHoles(*this);
    inHole = true;
  }
  return {0, 1};
}
