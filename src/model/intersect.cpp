/*
 * Finds where circles, segments and lines meet when a room outline is built from measured lengths.
 * PlaceOnCircles tries IntersectCircles first; when the circles miss, it falls back to
 * NearestToCircles or IntersectCirclesNear, as CircleMiss asks. IntersectLine walks each side of
 * the outline and of every hole through IntersectSegmentWithLine. That function rounds the meet
 * and the ends alike before comparing them.
 */
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "model/pointarray.h"
#include "platform/numbers.h"

namespace {

// How close two circles may come to touching and still count as touching.
// The quantities compared grow with the fourth power of the lengths, so an
// absolute tolerance would never catch a straight corner of a real room.
constexpr double kTouchTolerance = 1e-9;

// The test is inclusive and ignores the order of a and b, so it works as a bounding-box test.
bool Between(double value, double a, double b) { return value >= std::min(a, b) && value <= std::max(a, b); }

bool SamePlace(const CFloatPoint& a, const CFloatPoint& b) { return a.X == b.X && a.Y == b.Y; }

// The name is dropped. Meets and ends both pass through here, so equality tests compare values
// rounded the same way.
CFloatPoint Rounded(double x, double y) { return CFloatPoint(vx::RoundTo(x, -4), vx::RoundTo(y, -4)); }

// The line from `from` along d meets the line through `at` along e at the
// parameter num / den along d; den is 0 when the two are parallel.
struct Crossing {
  double den;
  double num;
};

// Solving from + t d = at + s e gives t = num / den, where den is the cross product of e with d
// and num is the cross product of e with w.
Crossing CrossLines(double fromX, double fromY, double dX, double dY, double atX, double atY, double eX, double eY) {
  const double wX = atX - fromX;
  const double wY = atY - fromY;
  return {-eY * dX + eX * dY, -eY * wX + eX * wY};
}

}  // namespace

int CPointArray::IntersectCircles(double x1, double y1, double r1, double x2, double y2, double r2,
                                  double& X, double& Y, double& X2, double& Y2) {
  // Relative to the first centre the points satisfy A x + B y + C = 0 and
  // x^2 + y^2 = r1^2.
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  const double a = -2 * dx;
  const double b = -2 * dy;
  const double c = dx * dx + dy * dy + r1 * r1 - r2 * r2;
  const double d = a * a + b * b;
  // d is four times the squared distance between the centres, so zero means the two circles share
  // a centre.
  if (vx::SameValue(d, 0)) return 0;
  // The foot of that line, seen from the first centre.
  const double x0 = -a * c / d;
  const double y0 = -b * c / d;
  const double cc = c * c;
  const double rd = r1 * r1 * d;
  // c^2 / d is the squared distance from the first centre to the common line; when it equals r1^2
  // the circles touch. Example: centres (0, 0) and (8, 0), both of radius 5, give c = 64 and d =
  // 256, so the foot is (4, 0). Then c^2 = 4096 < 6400, t = 9 and m = 3/16, which gives (4, 3) and
  // (4, -3).
  if (std::fabs(cc - rd) <= kTouchTolerance * std::max(cc, rd)) {
    X = x1 + x0;
    Y = y1 + y0;
    return 1;
  }
  if (cc > rd) return 0;
  const double t = r1 * r1 - cc / d;
  const double m = t > 0 ? std::sqrt(t / d) : 0;
  X = x1 + (x0 + b * m);
  Y = y1 + (y0 - a * m);
  X2 = x1 + (x0 - b * m);
  Y2 = y1 + (y0 + a * m);
  return 2;
}

bool CPointArray::IntersectCirclesNear(double x1, double y1, double r1, double x2, double y2, double r2,
                                       double& X, double& Y) {
  const double d = Distance(x1, y1, x2, y2);
  // Overlapping circles where one lies more than 3 units inside the other are refused rather than
  // bridged.
  if (r1 + r2 > d && std::fabs(r1 - r2) - d > 3.0) return false;
  return NearestToCircles(x1, y1, r1, x2, y2, r2, X, Y);
}

bool CPointArray::NearestToCircles(double x1, double y1, double r1, double x2, double y2, double r2, double& X,
                                   double& Y) {
  const double d = Distance(x1, y1, x2, y2);
  // Concentric circles give no direction to step along.
  if (d == 0) return false;
  if (r1 + r2 <= d) {
    // For separate circles the point is the middle of the gap on the centre line. Centres (0, 0)
    // and (10, 0) with radii 2 and 3 give t = (2 + 2.5) / 10 = 0.45, so the point is (4.5, 0).
    const double t = (r1 + (d - r1 - r2) * 0.5) / d;
    X = x1 + (x2 - x1) * t;
    Y = y1 + (y2 - y1) * t;
    return true;
  }
  // gap is positive when one circle lies inside the other; it is then the distance between their
  // facing edges on the centre line.
  const double gap = std::fabs(r1 - r2) - d;
  if (r1 > d && r1 > r2) {
    // The first circle encloses the second. r1 - gap / 2 is the middle between the second circle's
    // far edge at d + r2 and the first circle at r1.
    const double t = (r1 - gap * 0.5) / d;
    X = x1 + (x2 - x1) * t;
    Y = y1 + (y2 - y1) * t;
    return true;
  }
  if (r2 > d) {
    // Here the point lies on the far side of the first centre, away from the second centre, at
    // distance r1 + gap / 2.
    const double t = (r1 + gap * 0.5) / d;
    X = x1 - (x2 - x1) * t;
    Y = y1 - (y2 - y1) * t;
    return true;
  }
  return false;
}

std::optional<CPointArray::CirclePlace> CPointArray::PlaceOnCircles(double x1, double y1, double r1, double x2,
                                                                   double y2, double r2, bool between,
                                                                   CircleMiss miss) {
  CirclePlace at;
  double x = 0, y = 0, x2b = 0, y2b = 0;
  switch (IntersectCircles(x1, y1, r1, x2, y2, r2, x, y, x2b, y2b)) {
    case 2:
      // Beyond the span of its two corners the second point lies on the
      // room's side; between them the first does.
      at = CirclePlace{x2b, y2b, x, y, true};
      if (between) at.Exchange();
      return at;
    case 1:
      // A single touching point fills only X and Y.
      at.X = x;
      at.Y = y;
      return at;
    default:
      break;
  }
  // Any other CircleMiss value gives no point.
  const bool found = miss == CircleMiss::Nearest ? NearestToCircles(x1, y1, r1, x2, y2, r2, at.X, at.Y)
                     : miss == CircleMiss::Near  ? IntersectCirclesNear(x1, y1, r1, x2, y2, r2, at.X, at.Y)
                                                 : false;
  if (!found) return std::nullopt;
  return at;
}

std::optional<CFloatPoint> CPointArray::IntersectSegmentWithLine(const CPoint& p1, const CPoint& p2, CFloatPoint l1,
                                                                 CFloatPoint l2, bool bounded, bool skipEnds) {
  const double dX = vx::SameValue(p2.X, p1.X) ? 0 : p2.X - p1.X;
  const double dY = vx::SameValue(p2.Y, p1.Y) ? 0 : p2.Y - p1.Y;
  const Crossing cross = CrossLines(p1.X, p1.Y, dX, dY, l1.X, l1.Y, l2.X - l1.X, l2.Y - l1.Y);
  // A denominator that rounds to zero at -4 counts as parallel.
  if (vx::RoundTo(cross.den, -4) == 0 || cross.den == DBL_MAX) return std::nullopt;
  const double t = cross.num / cross.den;
  const CFloatPoint meet = Rounded(p1.X + t * dX, p1.Y + t * dY);
  const CFloatPoint a = Rounded(p1.X, p1.Y);
  const CFloatPoint b = Rounded(p2.X, p2.Y);
  l1 = Rounded(l1.X, l1.Y);
  l2 = Rounded(l2.X, l2.Y);
  // The meet already lies on the segment's line, so lying inside its box means lying on the
  // segment, ends included.
  if (!Between(meet.X, a.X, b.X) || !Between(meet.Y, a.Y, b.Y)) return std::nullopt;
  if (bounded && (!Between(meet.X, l1.X, l2.X) || !Between(meet.Y, l1.Y, l2.Y))) return std::nullopt;
  // The ends are compared after rounding, so a meet within rounding of a corner counts as that
  // corner.
  if (skipEnds && (SamePlace(meet, a) || SamePlace(meet, b) || SamePlace(meet, l1) || SamePlace(meet, l2)))
    return std::nullopt;
  return meet;
}

CFloatPointArray CPointArray::IntersectLine(CFloatPoint l1, CFloatPoint l2, bool bounded, bool skipEnds,
                                            bool skipOwnSide) const {
  CFloatPointArray result;
  auto cutSides = [&](const CPointArray& polygon, bool outline) {
    for (int i = 0; i < polygon.Count(); ++i) {
      const CPoint& from = *polygon.GetPoint(i);
      const CPoint& to = *polygon.NextByIndex(i);
      // Outline sides with an uncalculated corner are skipped; hole sides are all taken.
      if (outline && (from.IsNotCalculated() || to.IsNotCalculated())) continue;
      if (skipOwnSide && from.X == l1.X && from.Y == l1.Y && to.X == l2.X && to.Y == l2.Y) continue;
      std::optional<CFloatPoint> meet = IntersectSegmentWithLine(from, to, l1, l2, bounded, skipEnds);
      if (!meet) continue;
      if (outline && skipOwnSide &&
          (SamePlace(*meet, Rounded(from.X, from.Y)) || SamePlace(*meet, Rounded(to.X, to.Y))))
        continue;
      // The meet is named after the side's two corners, so A and B give AB. AddCopy with unique
      // drops a second meet at the same place, compared at 0.01.
      meet->Name = from.Name + to.Name;
      result.AddCopy(*meet, true);
    }
  };
  cutSides(*this, true);
  for (int h = 0; h < HoleCount(); ++h) cutSides(*HoleAt(h), false);
  return result;
}

std::optional<CFloatPoint> CPointArray::IntersectLines(CFloatPoint a1, CFloatPoint a2, CFloatPoint b1, CFloatPoint b2) {
  const double dX = a2.X - a1.X;
  const double dY = a2.Y - a1.Y;
  const Crossing cross = CrossLines(a1.X, a1.Y, dX, dY, b1.X, b1.Y, b2.X - b1.X, b2.Y - b1.Y);
  // Only an exact zero counts as parallel here, and both lines are unbounded.
  if (cross.den == 0) return std::nullopt;
  const double t = cross.num / cross.den;
  return Rounded(a1.X + t * dX, a1.Y + t * dY);
}

CFloatPointArray CPointArray::SelectInYRange(double y1, double y2) const {
  CFloatPointArray result;
  for (const CPoint* v : *this) {
    // A point within SameValue of either limit is kept, so both ends of the range are included
    // with a tolerance.
    const bool below = v->Y < y1 && !vx::SameValue(v->Y, y1);
    const bool above = v->Y > y2 && !vx::SameValue(v->Y, y2);
    if (!below && !above) result.AddNamedUnique(ToFloatPoint(*v), v->Name);
  }
  return result;
}
