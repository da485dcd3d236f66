// Shared steps of the forms' apply operations.
#pragma once

#include <string_view>
#include <vector>

#include "model/floatpoint.h"
#include "model/pointarray.h"

class CLineArray;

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

// Whether a cut-out's hole lies inside the outline, touching the walls at
// most: a hole partly outside would take off film that is not there.
bool HoleLiesInside(const CPointArray& outline, const CPointArray& hole);

// A hole that does not count, by its place in the holes list: it leaves the
// outline, or it shares film with `Other` (a hole or a film cut, by place),
// which then does not count either; a film cut with neither starts at a
// cut-out that does not count.
struct HoleLeftOut {
  int Hole = -1;
  bool Outside = false;
  int Other = -1;
};

// The one test of the holes the forms made (those with a source form),
// judged on the finished outline: a cut-out counts when it lies inside the
// outline and shares no area with another such cut-out; a film cut when it
// runs inside the outline, through no counted cut-out, along no other film
// cut, and starts at no cut-out left out. Two that overlap both stay out,
// so whether a hole counts does not depend on the order of the forms. In
// the order of the holes list.
std::vector<HoleLeftOut> HolesLeftOut(const CPointArray& outline);

// The polygon is still one room turning the way it did: it encloses some
// area, no wall crosses or touches another, and it did not turn inside out.
bool StillOneRoom(const CPointArray& before, const CPointArray& after);

// Whether the point lies inside the outline or on its walls.
bool PointInsideOutline(const CPointArray& outline, double x, double y);

// The points a curve is drawn with: a stored count below 2 still gives the
// two ends, and a huge one is capped.
int CurvePoints(int count);

}  // namespace forms

namespace forms {

// The bearing of the direction from `a` to `b`: clockwise from straight up
// (growing y), 0 up to 360 degrees; 90 for a direction of no length.
double Bearing(const CFloatPoint& a, const CFloatPoint& b);

// The anchors of a cut-out: P1 and P2 (the vertex after P1 when P2 is not
// named), among the outline's own vertices only.
bool FindAnchors(const CPointArray& outline, std::string_view p1Name, std::string_view p2Name, CFloatPoint& p1,
                 CFloatPoint& p2);

// The point `along` from p1 towards p2 and `across` to the right of that
// line (into a clockwise room); false when the anchors coincide or the
// circles that place it do not meet.
// K1 and K2, the ends of a cut-out's first side of length `a`, or -1 to -5
// when an anchor is missing or a corner cannot be placed. From one corner:
// l1 along the line P1-P2 and l2 into the room gives K1, and K2 lies l3 from
// that line. From two corners: K1 at l1 from P1 and l2 from P2, K2 at `a`
// from K1 and l3 from P2, both on the right.
int PlaceCutOutSide(const CPointArray& outline, std::string_view p1Name, std::string_view p2Name, double l1,
                    double l2, double l3, double a, int offsetVariant, CFloatPoint& k1, CFloatPoint& k2);

// A hole's shape built from its measured lines (line 0 its first side) as a
// room outline is, by the best of the builder's strategies: corner A at the
// origin, B straight up, the shape on the right of AB, corners named A, B,
// .... False, and `shape` as it was, when the lines do not build it whole.
// The latest shapes are kept by their count and lines, so that rebuilding an
// unchanged cut-out does not run the builder again.
bool BuildShapeFromLines(int count, const CLineArray& lines, CPointArray& shape);
// Drops the kept shapes.
void ForgetBuiltShapes();

bool PlaceFromSide(const CFloatPoint& p1, const CFloatPoint& p2, double along, double across, CFloatPoint& out);

}  // namespace forms
