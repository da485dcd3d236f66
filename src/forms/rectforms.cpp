// Rectangles and triangles: recesses and protrusions on a side, and
// cut-outs placed by measurements from one or two corners.
#include <cmath>

#include "forms/outlineedit.h"
#include "model/pointarray.h"
#include "platform/numbers.h"

using forms::Along;
using forms::CornerPlace;
using forms::FindCorner;
using forms::Length;
using forms::MeetCircles;

namespace {

// The base of a shape on the side after a corner: the corner's index, Q1 at
// l1 along the side and Q2 a further `a` along it. The far end may lie
// beyond the next corner; only l1 is held against the side.
struct SideBase {
  CornerPlace At;
  CFloatPoint Q1;
  CFloatPoint Q2;
};

int PlaceOnSide(CPointArray& outline, std::string_view corner, double l1, double a, SideBase& base) {
  base.At = FindCorner(outline, corner);
  if (!base.At.Polygon) return -1;
  const CFloatPoint &p = base.At.P, &s = base.At.Next;
  const double d = Length(p, s);
  if (vx::RoundTo(d, -2) < l1) return -2;
  // A side of no length gives no direction to build along.
  if (d == 0) return -3;
  base.Q1 = Along(p, s, l1 / d);
  base.Q2 = Along(p, s, (l1 + a) / d);
  return 0;
}

// Puts the shape's vertices after the corner, in order, and renames on.
void InsertAfterCorner(CPointArray& outline, const SideBase& base, std::initializer_list<CFloatPoint> points) {
  CPointArray& polygon = *base.At.Polygon;
  int next = base.At.Index + 1;
  for (const CFloatPoint& q : points) next = polygon.InsertPointAt(next, q.X, q.Y);
  polygon.RenameFrom(base.At.Index);
  if (base.At.InHole) forms::RenameHoles(outline);
}

void AddHole(CPointArray& outline, std::initializer_list<CFloatPoint> corners) {
  auto hole = std::make_unique<CPointArray>();
  for (const CFloatPoint& k : corners) hole->AddXY(k.X, k.Y, false);
  if (!outline.Holes) outline.Holes = std::make_unique<COptionPointArray>();
  outline.Holes->Add(std::move(hole));
  forms::RenameHoles(outline);
}

}  // namespace

FormResult CPointArray::ApplyRectangle(std::string_view corner, double l1, double a, double b, bool outward,
                                       bool trial) {
  SideBase base;
  if (const int code = PlaceOnSide(*this, corner, l1, a, base)) return {code, 0};
  // Outward the far corners lie on the left of the side, inward on its right.
  const double diag = std::sqrt(a * a + b * b);
  CFloatPoint r1;
  CFloatPoint r2;
  if (!MeetCircles(base.Q1, b, base.Q2, diag, !outward, r1) || !MeetCircles(base.Q1, diag, base.Q2, b, !outward, r2))
    return {-3, 0};
  if (trial) return {0, 0};
  InsertAfterCorner(*this, base, {base.Q1, r1, r2, base.Q2});
  return {0, outward ? a * b : -a * b};
}

FormResult CPointArray::ApplyTriangle(std::string_view corner, double l1, double a, double b, double c, bool outward,
                                      bool trial) {
  // Lengths that form no triangle leave the outline as it is.
  const double area = TriangleAreaHeron(a, b, c);
  if (area == 0) return {0, 0};
  SideBase base;
  if (const int code = PlaceOnSide(*this, corner, l1, a, base)) return {code, 0};
  CFloatPoint apex;
  if (!MeetCircles(base.Q1, c, base.Q2, b, !outward, apex)) return {-3, 0};
  if (trial) return {0, 0};
  InsertAfterCorner(*this, base, {base.Q1, apex, base.Q2});
  return {0, outward ? area : -area};
}

FormResult CPointArray::ApplyRectangleCutOut(std::string_view p1Name, std::string_view p2Name, double l1, double l2,
                                             double l3, double a, double b, int offsetVariant, bool trial) {
  CFloatPoint k1;
  CFloatPoint k2;
  if (const int code = forms::PlaceCutOutSide(*this, p1Name, p2Name, l1, l2, l3, a, offsetVariant, k1, k2)) return {code, 0};
  const double diag = std::sqrt(a * a + b * b);
  CFloatPoint k3;
  CFloatPoint k4;
  if (!MeetCircles(k1, diag, k2, b, true, k3)) return {-2, 0};
  const bool placed = offsetVariant != 0 ? MeetCircles(k3, a, k1, b, false, k4) : MeetCircles(k1, b, k2, diag, true, k4);
  if (!placed) return {-2, 0};
  if (trial) return {0, 0};
  AddHole(*this, {k1, k2, k3, k4});
  return {0, -a * b};
}

FormResult CPointArray::ApplyTriangleCutOut(std::string_view p1Name, std::string_view p2Name, double l1, double l2,
                                            double l3, double a, double b, double c, int offsetVariant, bool trial) {
  const double area = TriangleAreaHeron(a, b, c);
  if (area == 0) return {0, 0};
  CFloatPoint k1;
  CFloatPoint k2;
  if (const int code = forms::PlaceCutOutSide(*this, p1Name, p2Name, l1, l2, l3, a, offsetVariant, k1, k2)) return {code, 0};
  // The apex, on the right of the side from K1 to K2.
  CFloatPoint k3;
  if (!MeetCircles(k1, c, k2, b, true, k3)) return {-2, 0};
  if (trial) return {0, 0};
  AddHole(*this, {k1, k2, k3});
  return {0, -area};
}
