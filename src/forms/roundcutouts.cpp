// Round and elliptic cut-outs: holes of points on a circle or an ellipse,
// placed by distances from one or two corners of the outline.
#include <cmath>
#include <memory>

#include "forms/outlineedit.h"
#include "model/line.h"
#include "model/pointarray.h"
#include "platform/numbers.h"

using forms::Length;
using forms::MeetCircles;

namespace {

// The hole points are spread with this value of pi; stored drawings and
// printed coordinates were made with it.
constexpr double kHolePi = 3.14;
// Fewer points make no hole.
constexpr int kLeastHolePoints = 3;

}  // namespace


namespace {

void MoveHole(CPointArray& hole, double cx, double cy, bool mirror) {
  for (CPoint* v : hole) {
    v->X = (mirror ? -v->X : v->X) + cx;
    v->Y += cy;
  }
}

double ClosedLength(const CPointArray& polygon) {
  double length = 0;
  const int n = polygon.Count();
  for (int i = 0; i < n; ++i) length += polygon.DistanceBetween(i, (i + 1) % n);
  return length;
}

void SpreadPoints(CPointArray& hole, double rx, double ry, int count) {
  for (int t = 0; t < count; ++t) {
    const double alpha = 2 * t * kHolePi / count;
    hole.AddXY(rx * std::cos(alpha), ry * std::sin(alpha), false);
  }
}

// The hole measured as a base drawing: its sides, then the diagonals from
// its first corner and from its second, each rounded to 0.01.
CLineArray MeasureHole(const CPointArray& hole) {
  CLineArray lines;
  const int n = hole.Count();
  auto name = [&](int i) { return hole.GetPoint(i)->Name; };
  auto length = [&](int i, int j) { return vx::RoundTo(hole.DistanceBetween(i, j), -2); };
  for (int i = 0; i + 1 < n; ++i) lines.AddLine(name(i) + name(i + 1), length(i, i + 1));
  if (n > 0) lines.AddLine(name(n - 1) + name(0), length(n - 1, 0));
  for (int k = 2; k <= n - 2; ++k) lines.AddLine(name(0) + name(k), length(0, k));
  // Two lengths leave every corner a mirror choice, which the builder can
  // get wrong and fold the curve; a third from B fixes each corner.
  for (int k = 3; k <= n - 1; ++k) lines.AddLine(name(1) + name(k), length(1, k));
  return lines;
}

}  // namespace

FormResult CPointArray::ApplyCircleCutOut(std::string_view p1Name, std::string_view p2Name, double l1, double l2,
                                          double r, int count, double& curveLength, int offsetVariant, bool trial) {
  curveLength = 0;
  CFloatPoint p1;
  CFloatPoint p2;
  if (!forms::FindAnchors(*this, p1Name, p2Name, p1, p2)) return {-1, 0};
  if (count < kLeastHolePoints) return {-2, 0};
  auto hole = std::make_unique<CPointArray>(Empty() ? std::string() : GetPoint(Count() - 1)->Name);
  SpreadPoints(*hole, r, r, forms::CurvePoints(count));

  CFloatPoint centre;
  const bool placed = offsetVariant == 0 ? forms::PlaceFromSide(p1, p2, l1, r + l2, centre)
                                         : MeetCircles(p1, l1, p2, l2, true, centre);
  if (!placed) return {-2, 0};
  if (trial) return {0, 0};
  // Mirrored across, so that the points run clockwise from the left.
  MoveHole(*hole, centre.X, centre.Y, true);
  curveLength = ClosedLength(*hole);
  if (!Holes) Holes = std::make_unique<COptionPointArray>();
  Holes->Add(std::move(hole));
  forms::RenameHoles(*this);
  return {0, 0};
}

FormResult CPointArray::ApplyEllipseCutOut(std::string_view p1Name, std::string_view p2Name, double l1, double l2,
                                           double l3, double r1, double r2, int count, double& curveLength,
                                           int offsetVariant, bool trial) {
  curveLength = 0;
  CFloatPoint p1;
  CFloatPoint p2;
  if (!forms::FindAnchors(*this, p1Name, p2Name, p1, p2)) return {-1, 0};
  const int points = forms::CurvePoints(count);
  if (count < kLeastHolePoints) return {-2, 0};
  auto hole = std::make_unique<CPointArray>();
  SpreadPoints(*hole, r1, r2, points);

  CFloatPoint centre;
  bool mirror = false;
  if (offsetVariant == 0) {
    // R1 across the side from P1, R2 along it.
    double theta = CPointArray::GetAngleBetween(p1, p2, CFloatPoint(p2.X, p1.Y), false) - 90;
    const double dx = p2.X - p1.X;
    const double dy = p2.Y - p1.Y;
    if (dx != 0 && dy != 0 && (dx > 0) != (dy > 0)) theta = -theta;
    if (!forms::PlaceFromSide(p1, p2, l1, r1 + l2, centre)) return {-2, 0};
    if (trial) return {0, 0};
    hole->Rotate(theta, false);
    mirror = true;
  } else {
    if (hole->Count() < 2) return {-5, 0};
    const double c = hole->DistanceBetween(0, 1);
    CFloatPoint s0;
    CFloatPoint s1;
    if (!MeetCircles(p1, l1, p2, l2, true, s0)) return {-3, 0};
    if (!MeetCircles(s0, c, p2, l3, true, s1)) return {-4, 0};
    // Rebuilt from its own measures, as the workshop would draw it.
    const CLineArray lines = MeasureHole(*hole);
    auto built = std::make_unique<CPointArray>();
    if (!forms::BuildShapeFromLines(points, lines, *built)) return {-5, 0};
    if (trial) return {0, 0};
    hole = std::move(built);
    hole->Rotate(forms::Bearing(s0, s1), false);
    centre = s0;
  }
  MoveHole(*hole, centre.X, centre.Y, mirror);
  curveLength = ClosedLength(*hole);
  if (!Holes) Holes = std::make_unique<COptionPointArray>();
  Holes->Add(std::move(hole));
  RenameFrom(0);
  return {0, 0};
}
