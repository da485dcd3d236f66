// The pictures of the drawing charts. Each paint draws the current document
// from scratch in pixels, through the chart's own axes, so a mirrored
// drawing comes out mirrored; nothing here changes the document.
#include <algorithm>
#include <optional>
#include <vector>

#include "app/mainform.h"
#include "model/helpers.h"
#include "model/roundshapes.h"
#include "platform/numbers.h"

namespace {

constexpr vx::Color kOutline = vx::ColorFromBgr(0x6363FB);
constexpr vx::Color kLayoutBlue = vx::ColorFromBgr(0xF94A52);

// Every drawn shape reaches pixels through this, so the chart's zoom, scroll and any mirrored axis
// apply to it alike.
vx::PixelPoint At(const vx::Chart& chart, double x, double y) { return {chart.XPos(x), chart.YPos(y)}; }

template <class Points>
std::vector<vx::PixelPoint> Pixels(const vx::Chart& chart, const Points& points) {
  std::vector<vx::PixelPoint> out;
  for (const auto* p : points) out.push_back(At(chart, p->X, p->Y));
  return out;
}

// A 6 by 6 pixel square centred on the point, the same size at every zoom, drawn with whatever pen
// and brush are current.
void Mark(vx::Canvas& canvas, vx::PixelPoint p) { canvas.Rectangle({p.X - 3, p.Y - 3, p.X + 3, p.Y + 3}); }

// A corner's name beside its mark, from the text alignment in effect.
void Name(vx::Canvas& canvas, vx::PixelPoint p, const std::string& name) { canvas.TextOut(p.X + 3, p.Y + 3, name); }

// Centred on the middle of the segment, half a line above it.
void LengthLabel(vx::Canvas& canvas, vx::PixelPoint a, vx::PixelPoint b, const std::string& text) {
  // Integer halving truncates: from a.X 10 to b.X 15 the midpoint is 12.
  const int mx = a.X + (b.X - a.X) / 2;
  const int my = a.Y + (b.Y - a.Y) / 2;
  // With the centre-top alignment that CentredText sets, a 14-pixel line starts at my - 7 and ends
  // at my + 7, so the label straddles the segment's midpoint.
  canvas.TextOut(mx, my - canvas.GetTextMetrics().Height / 2, text);
}

// The alignment and opacity set here stay on the canvas for every later TextOut until a caller
// changes them.
void CentredText(vx::Canvas& canvas, bool opaque) {
  canvas.TextAlign = vx::kAlignCenter | vx::kAlignTop;
  canvas.TextOpaque = opaque;
}

// An arc's inner corners are left unnamed: the curve gets one label with
// the lengths.
void MarksAndNames(const vx::Chart& chart, vx::Canvas& canvas, const CPointArray& polygon) {
  // Inner is read by vertex index, so FindArcs must give one flag for each point of the polygon.
  const PolygonArcs arcs = FindArcs(polygon);
  for (int i = 0; i < polygon.Count(); ++i) {
    // A vertex inside an arc gets neither mark nor name.
    if (arcs.Inner[static_cast<std::size_t>(i)]) continue;
    const CPoint* v = polygon.GetPoint(i);
    const vx::PixelPoint p = At(chart, v->X, v->Y);
    Mark(canvas, p);
    Name(canvas, p, v->Name);
  }
}

// Centred on the point, half a line above it.
void CurveLabel(vx::Canvas& canvas, vx::PixelPoint p, const std::string& text) {
  // As in LengthLabel, with centre-top alignment the text straddles the point rather than sitting
  // above it.
  canvas.TextOut(p.X, p.Y - canvas.GetTextMetrics().Height / 2, text);
}

// The lengths of a polygon's sides, an arc's chord and height in place of
// its sides' lengths.
void SideLengths(const vx::Chart& chart, vx::Canvas& canvas, const CPointArray& polygon) {
  const PolygonArcs arcs = FindArcs(polygon);
  for (int i = 0; i < polygon.Count(); ++i) {
    // Side i runs from vertex i to the one NextByIndex gives; sides lying along an arc are skipped
    // here and covered by the arc's own label below.
    if (arcs.InnerSide[static_cast<std::size_t>(i)]) continue;
    const CPoint* a = polygon.GetPoint(i);
    const CPoint* b = polygon.NextByIndex(i);
    LengthLabel(canvas, At(chart, a->X, a->Y), At(chart, b->X, b->Y),
                vx::FormatFloat(vx::RoundTo(TfmMain::GetDistance(ToFloatPoint(*a), ToFloatPoint(*b)), -2)));
  }
  // One label for each arc, placed at its apex vertex, with the text FindArcs prepared.
  for (const PolygonArcs::Arc& arc : arcs.Arcs) {
    const CPoint* p = polygon.GetPoint(arc.Apex);
    CurveLabel(canvas, At(chart, p->X, p->Y), arc.Text);
  }
}

// An outline in the outline colour, its corners marked and named beside
// them; then the caller's text settings; then its holes hatched, their
// names centred. A round cut-out's corners are named only on request (a
// film cut starts from one of them): else its label says all. A film cut's
// two ends are no corners anyone measures from and carry no names.
void DrawContour(const vx::Chart& chart, vx::Canvas& canvas, const CPointArray& contour, bool names, bool opaque,
                 bool roundNames = false) {
  // The white fill paints over the chart's background inside the outline, so holes drawn
  // afterwards show against white.
  canvas.Pen = {kOutline, 2};
  canvas.Brush = {vx::kWhite, vx::BrushStyle::Solid};
  canvas.Polygon(Pixels(chart, contour));
  if (names) {
    // The pen drops from the outline pen to thin black so the corner squares are not drawn thick.
    canvas.Pen = {vx::kBlack, 1};
    canvas.TextAlign = vx::kAlignLeft | vx::kAlignTop;
    MarksAndNames(chart, canvas, contour);
  }
  // Applied before the early return too, so the caller's text settings hold on every return path.
  CentredText(canvas, opaque);
  if (!contour.Holes) return;
  for (const CPointArray* hole : *contour.Holes) {
    canvas.Pen = {kOutline, 2};
    canvas.Brush = {vx::kSilver, vx::BrushStyle::DiagCross};
    canvas.Polygon(Pixels(chart, *hole));
    // Holes of two points or fewer are drawn but never marked or named.
    if (hole->Count() <= 2) continue;
    // Round holes follow roundNames, all others follow names: Chart2 passes the cut button's
    // state, Chart3 leaves it false, so its round holes stay unnamed.
    if (FindRoundShape(*hole).Round ? roundNames : names) {
      canvas.Pen = {vx::kBlack, 1};
      canvas.Brush = {vx::kWhite, vx::BrushStyle::Solid};
      MarksAndNames(chart, canvas, *hole);
    }
  }
}

// True for an empty polygon; callers check emptiness on their own.
bool AllPlaced(const CPointArray& polygon) {
  for (const CPoint* v : polygon)
    if (v->IsNotCalculated()) return false;
  return true;
}

}  // namespace

// Called from free helpers as TfmMain::GetDistance, so it needs no window object; DistanceXY does
// the measuring.
double TfmMain::GetDistance(CFloatPoint a, CFloatPoint b) { return DistanceXY(a.X, a.Y, b.X, b.Y); }

void TfmMain::Chart1AfterDraw(vx::Canvas& canvas) {
  // Nothing is drawn, not even the outline, until the base is built and has points.
  if (!BaseBuilt || BasePoints->Empty()) return;
  const vx::Chart& chart = Chart1;
  canvas.Pen = {kOutline, 2};
  canvas.Brush = {vx::kWhite, vx::BrushStyle::Solid};

  // Only the points placed so far make up the polygon, in their stored order, skipping the rest.
  if (StepBuildMode) {
    std::vector<vx::PixelPoint> placed;
    for (const CPoint* v : *BasePoints)
      if (!v->IsNotCalculated()) placed.push_back(At(chart, v->X, v->Y));
    canvas.Polygon(placed);
    canvas.Pen = {vx::kGray, 1};
    const int first = Lines->Count() - ExtraDiagonalCount - (BasePoints->Count() - 3);
    for (int i = std::max(first, 0); i < Lines->Count(); ++i) {
      const CLine* line = Lines->GetLine(i);
      const CPoint* a = BasePoints->FindByName(line->Point1);
      // A line is drawn only once both of its ends exist and are placed.
      if (!a || a->IsNotCalculated()) continue;
      const CPoint* b = BasePoints->FindByName(line->Point2);
      if (!b || b->IsNotCalculated()) continue;
      canvas.Line(At(chart, a->X, a->Y), At(chart, b->X, b->Y));
    }
    // In this mode names sit on the point itself, without the square marks of the finished
    // drawing.
    if (cxBETextNamePoint.Down()) {
      canvas.TextAlign = vx::kAlignLeft | vx::kAlignTop;
      for (const CPoint* v : *BasePoints)
        if (!v->IsNotCalculated()) {
          const vx::PixelPoint p = At(chart, v->X, v->Y);
          canvas.TextOut(p.X, p.Y, v->Name);
        }
    }
    // No side or diagonal lengths are shown while building step by step.
    return;
  }

  canvas.Polygon(Pixels(chart, *BasePoints));
  if (cxBETextNamePoint.Down()) {
    canvas.Pen = {vx::kBlack, 1};
    canvas.TextAlign = vx::kAlignLeft | vx::kAlignTop;
    MarksAndNames(chart, canvas, *BasePoints);
  }
  CentredText(canvas, true);
  // Opaque labels get a white box behind them so lines under them do not cut through the text.
  canvas.BackColor = vx::kWhite;
  if (cxBETextLineLen.Down()) SideLengths(chart, canvas, *BasePoints);
  canvas.Pen = {vx::kGray, 1};
  // Lines before index CornerCount are not drawn here; every later one is drawn in gray.
  for (int i = CornerCount; i < Lines->Count(); ++i) {
    const CLine* line = Lines->GetLine(i);
    const CPoint* a = BasePoints->FindByName(line->Point1);
    if (!a) continue;
    const CPoint* b = BasePoints->FindByName(line->Point2);
    if (!b) continue;
    const vx::PixelPoint pa = At(chart, a->X, a->Y);
    const vx::PixelPoint pb = At(chart, b->X, b->Y);
    canvas.Line(pa, pb);
    // Diagonals show their stored CalcLength, while sides are measured from the points and
    // rounded.
    if (cxBETextLenDiagonal.Down()) LengthLabel(canvas, pa, pb, vx::FormatFloat(line->CalcLength));
  }
}

void TfmMain::Chart2AfterDraw(vx::Canvas& canvas) {
  // Nothing is drawn until the base is built and the contour has points.
  if (!BaseBuilt || Contour->Empty()) return;
  const vx::Chart& chart = Chart2;
  const bool names = cxBETextNamePoint.Down();
  // Labels in the holes are drawn transparent here, over the hatching.
  DrawContour(chart, canvas, *Contour, names, false, dxBRazrez.Down());
  // The shape of a polygon form being edited, until it is part of the outline.
  if (!PolygonCutOutSelected && FormPolygon && !FormPolygon->Empty() && AllPlaced(*FormPolygon) &&
      !SelectedFileFormInEditors()) {
    canvas.Pen = {vx::kSilver, 2};
    canvas.Brush = {vx::kSilver, vx::BrushStyle::DiagCross};
    canvas.Polygon(Pixels(chart, *FormPolygon));
    if (names) MarksAndNames(chart, canvas, *FormPolygon);
  }
  // From here on, length labels get opaque boxes.
  canvas.TextOpaque = true;
  if (cxBETextLineLen.Down()) DrawSideLengthLabels(chart, canvas, *Contour);
  canvas.Pen = {kLayoutBlue, 1, vx::PenStyle::Dot};
  // Level lines are open polylines, not closed polygons.
  for (const CPointArray* line : *LevelLines) canvas.Polyline(Pixels(chart, *line));
  // Lamps come last so they lie above the outline, forms and level lines.
  DrawLamps(*Lamps, chart, canvas, SelectedLampItem());
}

void TfmMain::DrawLamps(const CLampArrayArray& groups, const vx::Chart& chart, vx::Canvas& canvas,
                        const CLamp* selected) const {
  // Returns before touching the canvas, so an empty set leaves the caller's settings as they were.
  if (groups.Empty()) return;
  canvas.TextAlign = vx::kAlignLeft | vx::kAlignTop;
  canvas.TextOpaque = false;
  // The smaller font and opaque text stay set on the canvas after this returns.
  canvas.Font.Size = 8;
  canvas.Brush = {vx::kWhite, vx::BrushStyle::Solid};
  const bool numbers = cxBETextNamePoint.Down();
  // Circles in drawing units, so the marks grow with the zoom.
  auto circle = [&](const CLamp& lamp, double r) {
    const vx::PixelPoint a = At(chart, lamp.X - r, lamp.Y - r);
    const vx::PixelPoint b = At(chart, lamp.X + r, lamp.Y + r);
    // The corners are sorted because a mirrored axis can put b left of or above a.
    canvas.Ellipse({std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)});
  };
  auto mark = [&](const CLamp& lamp) {
    // Outer ring of radius 4.25 drawing units, the number offset by that radius on both axes, then
    // an inner ring of radius 1.25.
    circle(lamp, 4.25);
    if (numbers) {
      const vx::PixelPoint p = At(chart, lamp.X + 4.25, lamp.Y - 4.25);
      canvas.TextOut(p.X, p.Y, std::to_string(lamp.Number));
    }
    circle(lamp, 1.25);
  };
  // All lamps are drawn red first; the selected one is then drawn again in green over its red
  // mark.
  canvas.Pen = {vx::Color{255, 0, 0}, 2};
  for (const CLampArray* group : groups)
    for (const CLamp* lamp : *group) mark(*lamp);
  if (selected) {
    canvas.Pen = {vx::Color{0, 128, 0}, 2};
    mark(*selected);
  }
  canvas.TextOpaque = true;
}

void TfmMain::Chart3AfterDraw(vx::Canvas& canvas) {
  // CutContour may be null before a cutting layout exists.
  if (!BaseBuilt || !CutContour || CutContour->Empty()) return;
  const vx::Chart& chart = Chart3;
  const bool pointNames = dxBNamePointRasskroy.Down();
  // Either toggle is enough to name the corners.
  const bool names = cxBETextNamePoint.Down() || pointNames;
  DrawContour(chart, canvas, *CutContour, names, true);
  if (cxBETextLineLen.Down()) DrawSideLengthLabels(chart, canvas, *CutContour);
  // The selection belongs to the forms chart's lamps, not to this copy.
  if (CuttingDone && PrintLamps) DrawLamps(*PrintLamps, chart, canvas, nullptr);

  // The automatic layout draws its rows and returns, so the user layout below is never drawn with
  // it.
  if (CuttingDone && !dxBBUserMF.Down()) {
    if (!CutPointRows) return;
    canvas.Pen = {kLayoutBlue, 1, vx::PenStyle::Dot};
    for (const CFloatPointArray* row : *CutPointRows) {
      // The solid brush is set again for each row, because the polygon at the end of the row
      // clears it.
      canvas.Brush = {kLayoutBlue, vx::BrushStyle::Solid};
      for (const CFloatPoint* q : *row) {
        const vx::PixelPoint p = At(chart, q->X, q->Y);
        if (pointNames) {
          // Names go on transparent so they do not blank the marks, then opacity is restored for
          // what follows.
          canvas.TextOpaque = false;
          canvas.TextOut(p.X, p.Y, q->Name);
          canvas.TextOpaque = true;
        }
        Mark(canvas, p);
      }
      canvas.Brush.Style = vx::BrushStyle::Clear;
      canvas.Polygon(Pixels(chart, *row));
    }
    return;
  }
  // The user layout is drawn only while both the multi-material and the user buttons are down.
  if (!dxBLBMultiFactura.Down() || !dxBBUserMF.Down()) return;
  if (UserSeamPoints) {
    canvas.Pen = {vx::kSilver, 2};
    canvas.Brush = {vx::kSilver, vx::BrushStyle::BDiagonal};
    for (const CPoint* v : *UserSeamPoints) {
      // Marks appear only with names on; the seam polygon is drawn either way.
      if (!names) continue;
      canvas.Brush.Color = kLayoutBlue;
      Mark(canvas, At(chart, v->X, v->Y));
    }
    canvas.Polygon(Pixels(chart, *UserSeamPoints));
  }
  if (UserPanels) {
    canvas.Pen = {kLayoutBlue, 1, vx::PenStyle::Dot};
    canvas.Brush = {kLayoutBlue, vx::BrushStyle::Clear};
    for (int k = 0; k < UserPanels->Count(); ++k) {
      for (const CFloatPointArray* contour : UserPanels->GetPiece(k)->Contours) {
        for (const CFloatPoint* q : *contour) {
          // A corner of the contour or of an earlier piece is named there.
          if (!names || IsOutlineVertex(k, q->X, q->Y)) continue;
          const vx::PixelPoint p = At(chart, q->X, q->Y);
          Mark(canvas, p);
          canvas.TextOut(p.X + 3, p.Y + 3, q->Name);
        }
        canvas.Polygon(Pixels(chart, *contour));
      }
    }
  }
  if (UserSeamLines && !UserSeamLines->Empty()) {
    canvas.Pen = {kLayoutBlue, 1, vx::PenStyle::Dot};
    canvas.TextAlign = vx::kAlignLeft | vx::kAlignTop;
    for (const CFloatPointArray* line : *UserSeamLines) {
      canvas.Polyline(Pixels(chart, *line));
      for (const CFloatPoint* q : *line) {
        const vx::PixelPoint p = At(chart, q->X, q->Y);
        if (pointNames) {
          canvas.TextOpaque = false;
          canvas.TextOut(p.X, p.Y, q->Name);
          canvas.TextOpaque = true;
        }
        // The brush colour is saved and restored around the mark.
        const vx::Color kept = canvas.Brush.Color;
        canvas.Brush.Color = kLayoutBlue;
        Mark(canvas, p);
        canvas.Brush.Color = kept;
      }
    }
  }
}

void TfmMain::Chart4AfterDraw(vx::Canvas& canvas) {
  // Chart4 shows the bare outline only, without names or lengths.
  if (!BaseBuilt || BasePoints->Empty()) return;
  canvas.Pen = {kOutline, 2};
  canvas.Brush = {vx::kWhite, vx::BrushStyle::Solid};
  canvas.Polygon(Pixels(Chart4, *BasePoints));
}

void TfmMain::DrawSideLengthLabels(const vx::Chart& chart, vx::Canvas& canvas, const CPointArray& outline) {
  // Sets centred, opaque text on white, which every side-length label of the outline and its holes
  // uses.
  CentredText(canvas, true);
  canvas.BackColor = vx::kWhite;
  SideLengths(chart, canvas, outline);
  if (!outline.Holes) return;
  for (const CPointArray* hole : *outline.Holes) {
    const RoundShape round = FindRoundShape(*hole);
    if (!round.Round) {
      SideLengths(chart, canvas, *hole);
      continue;
    }
    // Labelled with the place of the form that made it, if one did.
    const bool known = hole->SourceForm >= 0 && hole->SourceForm < Figures->Count();
    const std::optional<RoundShapePlace> place =
        known ? Figures->GetFigure(hole->SourceForm)->RoundPlace() : std::nullopt;
    // Beside the circle, as the printed sheets have it: across it, the label
    // hides the circle and the walls near it.
    const std::string text = RoundShapeLabel(round, place ? &*place : nullptr);
    const vx::PixelPoint at = PlaceRoundLabel(
        &outline, *hole, [&chart](double x, double y) { return At(chart, x, y); }, canvas.TextExtent(text), 4);
    // The alignment is restored so the next hole's side lengths stay centred.
    const int align = canvas.TextAlign;
    canvas.TextAlign = vx::kAlignLeft | vx::kAlignTop;
    canvas.TextOut(at.X, at.Y, text);
    canvas.TextAlign = align;
  }
}

// With n below 0 every piece is checked; otherwise only pieces 0 to n - 1, e.g. n 2 with 5 pieces
// checks pieces 0 and 1.
bool TfmMain::IsOutlineVertex(int n, double x, double y) const {
  if (!CutContour) return false;
  // The outline's own corners and its holes' corners are checked before any piece.
  if (CutContour->FindByCoords(x, y)) return true;
  if (CutContour->Holes && CutContour->Holes->FindPointByCoords(x, y)) return true;
  if (!UserPanels) return false;
  const int pieces = n < 0 ? UserPanels->Count() : std::min(n, UserPanels->Count());
  for (int k = 0; k < pieces; ++k)
    for (const CFloatPointArray* contour : UserPanels->GetPiece(k)->Contours)
      for (const CFloatPoint* q : *contour)
        if (vx::SameAt(q->X, x, -1) && vx::SameAt(q->Y, y, -1)) return true;
  return false;
}
