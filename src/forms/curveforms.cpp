// Arcs on a side and curved sections of the outline.
#include <cmath>
#include <vector>

#include "forms/outlineedit.h"
#include "model/pointarray.h"
#include "platform/numbers.h"

using forms::Along;
using forms::CornerPlace;
using forms::FindCorner;
using forms::Length;
using forms::MeetCircles;

namespace {

constexpr double kTwoPi = 6.283185307179586;
// First estimate of an arc's height from its length and chord:
// h = sqrt(k (length² - chord²)).
constexpr double kHeightFactor = 0.18750117188232426;
// The height found from an arc length is refined until the rounded lengths
// agree; a length the refinement cannot reach must not keep it going.
constexpr int kMaxRefinements = 100;

struct ArcShape {
  double Radius = 0;
  CFloatPoint Centre;
  double Length = 0;
};

// The circle through the chord's ends whose arc stands h off the chord, on
// the left of the side when outward; false when no such circle is found.
bool ArcThrough(const CFloatPoint& q1, const CFloatPoint& q2, double chord, double h, bool outward, ArcShape& arc) {
  if (!(h > 0)) return false;
  arc.Radius = ((chord / 2) * (chord / 2) + h * h) / (2 * h);
  const double r = arc.Radius;
  // Past a half circle the centre lies on the arc's own side of the chord.
  const bool right = outward ? h < r : h > r;
  if (!MeetCircles(q1, r, q2, r, right, arc.Centre)) return false;
  const double theta = CPointArray::GetAngleBetween(arc.Centre, q1, q2, true);
  arc.Length = h <= r ? r * theta : kTwoPi * r - r * theta;
  return std::isfinite(arc.Length);
}

// Q1, then points at equal angles along the circle, then Q2: the steps are
// chords of equal arcs, so the points lie symmetric about the apex, and an
// odd count puts a point on it (the height the user typed is the drawing's).
bool ArcPoints(const CFloatPoint& q1, const CFloatPoint& q2, const ArcShape& arc, int count, bool outward,
               std::vector<CFloatPoint>& points) {
  const double step = 2 * arc.Radius * std::sin(arc.Length / arc.Radius / (2 * (count - 1)));
  points.assign(1, q1);
  for (int k = 0; k < count - 2; ++k) {
    CFloatPoint next;
    if (!MeetCircles(points.back(), step, arc.Centre, arc.Radius, !outward, next)) return false;
    points.push_back(next);
  }
  points.push_back(q2);
  return true;
}

}  // namespace

FormResult CPointArray::ApplyArc(std::string_view corner, int count, double l1, double l2, double l3, double a,
                                 bool outward, double& curveLength, bool& inHole, bool trial) {
  curveLength = 0;
  const CornerPlace at = FindCorner(*this, corner);
  if (!at.Polygon) return {-1, 0};
  // A stored count below 2 gives no arc to divide into steps.
  if (count < 2) return {-3, 0};
  count = forms::CurvePoints(count);
  const CFloatPoint &p = at.P, &s = at.Next;
  // Only L1 is held against the side: the chord may reach beyond S.
  const double d = vx::RoundTo(Length(p, s), -2);
  if (d < l1) return {-2, 0};
  if (d == 0) return {-3, 0};
  const CFloatPoint q1 = Along(p, s, l1 / d);
  const CFloatPoint q2 = Along(p, s, (l1 + l2) / d);

  ArcShape arc;
  if (l3 != 0) {
    // An arc no longer than its chord has no height.
    if (!(l3 > l2)) return {-3, 0};
    double h = std::sqrt(kHeightFactor * (l3 * l3 - l2 * l2));
    if (!ArcThrough(q1, q2, l2, h, outward, arc)) return {-3, 0};
    for (int round = 0; !trial && round < kMaxRefinements && vx::RoundTo(arc.Length, 0) != vx::RoundTo(l3, 0);
         ++round) {
      h -= h * (arc.Length - l3) / l3;
      if (!ArcThrough(q1, q2, l2, h, outward, arc)) return {-3, 0};
    }
  } else if (!ArcThrough(q1, q2, l2, a, outward, arc)) {
    return {-3, 0};
  }

  std::vector<CFloatPoint> points;
  if (!ArcPoints(q1, q2, arc, count, outward, points)) return {-3, 0};
  if (trial) {
    curveLength = arc.Length;
    return {0, 1};
  }

  CPointArray& polygon = *at.Polygon;
  // Where the ends landed: an end on a vertex already there (at 0.1) is not
  // inserted, and the length then runs from P, or to the vertex after the
  // new points.
  int next = at.Index + 1;
  int first = at.Index;
  int last = -1;
  for (std::size_t k = 0; k < points.size(); ++k) {
    const int after = polygon.InsertPointAt(next, points[k].X, points[k].Y);
    if (after != next) {
      if (k == 0) first = next;
      if (k + 1 == points.size()) last = next;
    }
    next = after;
  }
  if (last < 0) last = next % polygon.Count();
  polygon.RenameFrom(0);
  for (int i = first; i != last; i = (i + 1) % polygon.Count()) {
    curveLength += polygon.DistanceBetween(i, (i + 1) % polygon.Count());
  }
  if (at.InHole) {
    forms::RenameHoles(*this);
    inHole = true;
  }
  return {0, 1};
}

double CPointArray::CurvedSectionLength(std::string_view p1, std::string_view p2, int& pointCount, bool& inHole) const {
  pointCount = 0;
  const int i = IndexOfName(p1);
  const int j = IndexOfName(p2);
  if ((i < 0) != (j < 0)) return 0;
  if (i < 0) {
    for (int h = 0; h < HoleCount(); ++h) {
      int holePoints = 0;
      bool unused = false;
      const double length = HoleAt(h)->CurvedSectionLength(p1, p2, holePoints, unused);
      if (length > 0) {
        pointCount = holePoints;
        inHole = true;
        return length;
      }
    }
    return 0;
  }
  const int n = Count();
  // From a corner to itself: the whole way round.
  const int sides = i == j ? n : (i < j ? j - i : j + n - i);
  double length = 0;
  for (int k = 0; k < sides; ++k) length += DistanceBetween((i + k) % n, (i + k + 1) % n);
  pointCount = sides - 1;
  return length;
}
