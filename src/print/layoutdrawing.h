// The pieces of the single-layout drawing that its firm form shares: the
// mapping of the contour at film size onto the page, the mark sizes, side
// lengths, corner names, diagonals and the panels at film size.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/roundshapes.h"
#include "platform/canvas.h"
#include "print/sheetdocument.h"

namespace print {

// Model points to page pixels: the contour's box scaled from Min, y upwards,
// x from the far side when mirrored, truncated toward zero.
struct LayoutMap {
  int Left = 0, Top = 0;
  double Scale = 1, Shift = 0;
  CFloatPoint Min, Max;
  bool Mirrored = false;
  vx::PixelPoint operator()(double x, double y) const {
    const double dx = Mirrored ? Max.X - x : x - Min.X;
    return {vx::ToPixel(Left + Shift + dx * Scale), vx::ToPixel(Top + (Max.Y - y) * Scale)};
  }
  template <class Points>
  std::vector<vx::PixelPoint> Map(const Points& points) const {
    std::vector<vx::PixelPoint> out;
    for (const auto* p : points) out.push_back((*this)(p->X, p->Y));
    return out;
  }
};

// The contour's box scaled by the smaller of width and height over its
// extent (a flat box by the other), centred across `frame`, hanging from
// its top.
LayoutMap MapContour(const CPointArray& contour, vx::PixelRect frame, int width, int height, bool mirrored);

// The workshop's mirror rule: the film is cut from the other side.
bool LayoutMirrored(const SheetDocument& doc);

// Text offset, outline pen, half size of a corner's square, radius of a dot.
struct Marks {
  int T, P, M, R;
};
Marks MakeMarks(const vx::Canvas& canvas, bool printing);

// The length of the line from `a` to `b`, rounded to 0.1, with a dot at
// its middle under its start, kept by the line (on the side `prefer` first,
// as SideText takes it).
void LengthLabel(vx::Canvas& c, const Marks& k, vx::PixelPoint a, vx::PixelPoint b, double length, int prefer = 0);
// Lengths of a polygon's sides at the middles of their mapped ends; a
// cut-out's (`hole`) within it where it holds them clear.
void PolygonLengths(vx::Canvas& c, const Marks& k, const std::vector<vx::PixelPoint>& px, const CPointArray& polygon,
                    bool hole = false);
// The outline's lengths as above, a round outline's radii instead.
void OutlineLengths(vx::Canvas& c, const Marks& k, const std::vector<vx::PixelPoint>& px, const SheetDocument& doc,
                    const std::function<vx::PixelPoint(double, double)>& map);
// The corners of a contour's run that its drawings name: all but the inner
// corners of an arc (its chord and height stand for them) and the corners of
// a round cut-out (`hole`; its one label stands for them); `keep` is named
// whatever it is.
std::vector<bool> NamedCorners(const CPointArray& polygon, bool hole, const std::string& keep = {});
// Whether a row of the layout is a seam two panels are joined at: not one
// along a wall, nor the edge of a panel that no panel joins (the strip
// beyond was too narrow to cut), whose seam points that panel alone holds.
bool SeamRow(const SheetDocument& doc, const CFloatPointArray& row);
// A round outline's corner names (NamedCorners) placed together out from
// its middle on a label canvas (LabelCanvas::RoundOutlineNames): `listed`
// when a listing beside the drawing names every corner; otherwise the names
// that fit clear, evenly along the outline, always with its first corner,
// its corners that break its curve and `keep`. False, and nothing done, for
// an outline that is not round or a canvas that does not place labels.
bool RoundCornerNames(vx::Canvas& c, const std::vector<vx::PixelPoint>& px, const CPointArray& polygon, int gap,
                      bool listed, const std::string& keep = {});
// A square at each mapped corner and the corner's name beside it.
// A round cut-out's (`hole`) corners are left unmarked.
void CornerNameMarks(vx::Canvas& c, const Marks& k, const std::vector<vx::PixelPoint>& px, const CPointArray& polygon,
                     bool hole = false);
// The arc of `arcs` that corner `i` of a run of `n` corners is an inner corner of, or null.
const PolygonArcs::Arc* ArcOf(const PolygonArcs& arcs, int i, int n);
// The measured diagonals, or those from each chosen corner to every corner
// it shares no side with and to every corner of the cut-outs, in order.
void ForEachLayoutDiagonal(const SheetDocument& doc, const std::function<void(const CPoint&, const CPoint&)>& fn);
// Those diagonals drawn and labelled with their lengths.
void DrawLayoutDiagonals(vx::Canvas& c, const SheetDocument& doc, const LayoutMap& map, const Marks& k);

// The panels at film size, turned a quarter when the layout is shown so.
std::unique_ptr<CFloatPointArrayArray> FilmPanels(const SheetDocument& doc);

std::string RoundedTenth(double v);

// A round cut-out (FindRoundShape): printed with one label at its centre,
// its diameter or its two radii, instead of its corners' names and sides.
struct RoundCutOut {
  bool Round = false;
  CFloatPoint Centre;
  std::string Text;
};
// With the document, the label also gives the centre's distances from the
// corner the circle or ellipse form that made the hole placed it from.
RoundCutOut FindRoundCutOut(const CPointArray& hole, const SheetDocument* doc = nullptr);

// How far from a curved side a panel edge's middle or a layout mark may lie
// and still be left to the curve's label (CurvedParts), in centimetres.
inline constexpr double kOnCurve = 0.5;
// The curves of one run of a panel (its outer run or a hole), as
// FindRoundShape and FindArcs see the run's points: a round run is labelled
// once, an arc's inner corners and sides are left to its label.
struct RunCurves {
  RoundShape Round;
  PolygonArcs Arcs;
};
RunCurves FindRunCurves(const CFloatPointArray& panel, int from, int to);
// How a panel's drawing shows its points: a corner of a round cut-out or an
// arc's inner corner is left to its curve's one label, a round room's
// corners keep their names with its radii as the label.
struct PanelCurves {
  struct Label {
    std::string Text;
    CFloatPoint At;  // an arc's apex, a round run's centre
    CFloatPoint LabelAt;  // a round run's label: under a cut-out, amid a room
    bool Round = false;
    int Apex = -1, Start = -1, End = -1;  // an arc's corners in the panel
  };
  std::vector<bool> Named;       // by point
  std::vector<bool> CurvedSide;  // by point: its side to the next, left unmeasured
  std::vector<int> Curve;        // by point: the label it is left to, or -1
  std::vector<Label> Labels;
};
PanelCurves FindPanelCurves(const SheetDocument& doc, const CFloatPointArray& panel);

// Model points to device pixels, as a drawing maps its contour.
using PixelMap = std::function<vx::PixelPoint(double, double)>;
// A round cut-out of the document's contour labelled once: under it where
// the label crosses no outline (centred, else from either edge), else over
// it, else at its middle, `gap` pixels off it. False, and nothing drawn, for a hole that is not round.
bool RoundCutOutLabel(vx::Canvas& c, const SheetDocument& doc, const CPointArray& hole, const PixelMap& map, int gap);
// A round room's outline as the sheet's rows name the figure:
// "Эллипс (R1=300; R2=200)" or "Окружность (R=250)", radii as drawn.
std::string RoundOutlineText(const SheetDocument& doc, const RoundShape& shape);
// That text centred on the outline's middle, in the drawing's 8 points.
void RoundOutlineLabel(vx::Canvas& c, const SheetDocument& doc, const RoundShape& shape, const PixelMap& map);
// For drawings that measure the contour by other pieces (the panels, the
// layout's marks): each round cut-out's label at its centre and each arc's
// chord and height, once.
void CurveLabels(vx::Canvas& c, const SheetDocument& doc, const CPointArray& contour, const PixelMap& map,
                 int offset);

}  // namespace print
