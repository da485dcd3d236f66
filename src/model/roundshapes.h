// Curves drawn as many corners: a cut-out whose corners lie on a circle or
// an ellipse, and the arcs of an outline. A drawing labels each once (its
// size, or its chord and height) instead of the names and lengths of its
// corners and sides; the printed sheets and the screen's charts both go by
// these rules.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/floatpoint.h"
#include "model/pointarray.h"
#include "platform/canvas.h"

// A polygon of a dozen corners or more spaced evenly once round a circle or
// an ellipse, as the program builds round rooms and cut-outs: turned,
// mirrored or listed from any corner, and with corners left out (a tidied
// copy merges near ones) so long as each lay on the side across it.
struct RoundShape {
  bool Round = false;
  bool Circle = false;
  CFloatPoint Centre;
  double R1 = 0, R2 = 0;  // the long and the short radius
};
RoundShape FindRoundShape(const CPointArray& polygon);

// The corner a circle or ellipse form placed its cut-out from, and its
// distances as the form has them.
struct RoundShapePlace {
  std::string Corner;
  double L1 = 0, L2 = 0, L3 = 0;
  bool Ellipse = false;
};
// "Ø80" or "R1=50; R2=30", followed by " A(l1=100; l2=60)" (and "; l3=…"
// for an ellipse) when the place is known.
std::string RoundShapeLabel(const RoundShape& shape, const RoundShapePlace* place = nullptr);

// The top left corner of a round cut-out's label of `size`, beside the hole
// and `gap` pixels off it: below, above or across its middle, centred or
// from either edge, the first place that crosses neither the outline nor
// another hole (all through `map` into pixels); across the middle when
// every place does. The outline may be null.
vx::PixelPoint PlaceRoundLabel(const CPointArray* outline, const CPointArray& hole,
                               const std::function<vx::PixelPoint(double, double)>& map, vx::PixelSize size, int gap);

// Arcs of a polygon: runs of two or more corners between equal sides that
// turn alike by less than 60 degrees. Their inner corners carry no names
// and their sides no lengths; each arc is labelled once with its chord and
// height. A polygon that is all one such run is no arc, and neither is one
// whose corners all lie on a circle or an ellipse. An arc bends by at most a
// half turn and its height does not exceed its chord. An arc a seam cut
// keeps a shorter side at its cut end, turning as the arc does: that side
// and the corner before it belong to the arc too.
struct PolygonArcs {
  std::vector<bool> Inner;      // by corner
  std::vector<bool> InnerSide;  // by side, from its corner to the next
  struct Arc {
    int Apex = 0;  // the inner corner the label stands at
    std::string Text;
    int Start = 0, End = 0;  // the corners its chord joins
  };
  std::vector<Arc> Arcs;
  // The whole polygon on one circle or ellipse: no arcs, every side left
  // to the one label of its radii, every corner named.
  RoundShape Round;
};
PolygonArcs FindArcs(const CPointArray& polygon);

// What a drawing that measures a contour by other pieces (its panels, the
// layout's marks) leaves unlabelled there: every side and corner of a round
// hole, the inner sides and corners of the arcs of the outline and of the
// other holes.
class CurvedParts {
 public:
  explicit CurvedParts(const CPointArray& contour);
  // Whether the point lies on one of those sides, or is one of those
  // corners, within `tolerance`.
  bool OnSide(double x, double y, double tolerance) const;
  bool AtCorner(double x, double y, double tolerance) const;

 private:
  std::vector<std::pair<CFloatPoint, CFloatPoint>> sides_;
  std::vector<CFloatPoint> corners_;
};
