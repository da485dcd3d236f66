// The single-layout sheet: the whole ceiling at film size with its panels
// or seams, then the corner and diagonal listings page after page.
#include <algorithm>
#include <climits>
#include <cmath>

#include "firm/firmsheets.h"
#include "print/drawings.h"
#include "print/labelcanvas.h"
#include "print/layoutdrawing.h"
#include "print/sheetrows.h"
#include "print/sheets.h"

namespace print {

LayoutMap MapContour(const CPointArray& contour, vx::PixelRect frame, int width, int height, bool mirrored) {
  LayoutMap map;
  map.Left = frame.Left;
  map.Top = frame.Top;
  contour.GetBounds(map.Min, map.Max);
  const double bw = map.Max.X - map.Min.X;
  const double bh = map.Max.Y - map.Min.Y;
  // A contour flat in one direction is scaled by the other; a point by none.
  const double sx = bw > 0 ? width / bw : 0;
  const double sy = bh > 0 ? height / bh : 0;
  map.Scale = sx > 0 && sy > 0 ? std::min(sx, sy) : std::max(sx, sy);
  if (!(map.Scale > 0) || !std::isfinite(map.Scale)) map.Scale = 1;
  map.Shift = (frame.Right - frame.Left) / 2 - bw * map.Scale * 0.5;
  map.Mirrored = mirrored;
  return map;
}

bool LayoutMirrored(const SheetDocument& doc) {
  const int type = doc.Settings.TypeRaskroy;
  const bool inverted = doc.Options.Mirrored;
  return (type == 0 && !inverted) || (type == 1 && inverted);
}

Marks MakeMarks(const vx::Canvas& canvas, bool printing) {
  return {CmToPixels(0.1, canvas), printing ? std::max(1, CmToPixels(0.05, canvas)) : 2,
          CmToPixels(printing ? 0.07 : 0.1, canvas), CmToPixels(printing ? 0.07 : 0.1, canvas)};
}

std::string RoundedTenth(double v) { return vx::FormatFloat(vx::RoundTo(v, -1)); }

void LengthLabel(vx::Canvas& c, const Marks& k, vx::PixelPoint a, vx::PixelPoint b, double length, int prefer) {
  const vx::PixelPoint mid{a.X + (b.X - a.X) / 2, a.Y + (b.Y - a.Y) / 2};
  c.Pen = {vx::kBlack, 1};
  c.Brush = {vx::kWhite, vx::BrushStyle::Solid};
  c.Ellipse({mid.X - k.R, mid.Y - k.R, mid.X + k.R, mid.Y + k.R});
  SideText(c, mid.X + k.T, mid.Y - k.T, RoundedTenth(length), a, b, prefer);
}

namespace {

// The place of the circle or ellipse form that made the hole, as the hole
// itself knows it.
const RoundShapePlace* RoundPlace(const SheetDocument& doc, const CPointArray& hole) {
  if (hole.SourceForm < 0 || static_cast<std::size_t>(hole.SourceForm) >= doc.Forms.size()) return nullptr;
  const std::optional<RoundShapePlace>& place = doc.Forms[static_cast<std::size_t>(hole.SourceForm)].RoundPlace;
  return place ? &*place : nullptr;
}

}  // namespace

RoundCutOut FindRoundCutOut(const CPointArray& hole, const SheetDocument* doc) {
  RoundCutOut out;
  const RoundShape shape = FindRoundShape(hole);
  if (!shape.Round) return out;
  out.Round = true;
  out.Centre = shape.Centre;
  out.Text = RoundShapeLabel(shape, doc ? RoundPlace(*doc, hole) : nullptr);
  return out;
}

RunCurves FindRunCurves(const CFloatPointArray& panel, int from, int to) {
  CPointArray run;
  for (int i = from; i < to; ++i) run.AddPoint(std::to_string(i), panel.GetPoint(i)->X, panel.GetPoint(i)->Y);
  return {FindRoundShape(run), FindArcs(run)};
}

PanelCurves FindPanelCurves(const SheetDocument& doc, const CFloatPointArray& panel) {
  PanelCurves out;
  const std::size_t n = static_cast<std::size_t>(panel.Count());
  out.Named.assign(n, true);
  out.CurvedSide.assign(n, false);
  out.Curve.assign(n, -1);
  // A piece of a round room: its sides along the room's outline are left
  // to the room's radii, as a whole round room's are.
  const CPointArray& contour = *doc.CutContour;
  const bool roundRoom = FindArcs(contour).Round.Round;
  for (int from = 0, to = 0; from < panel.Count(); from = to) {
    to = from + 1;
    while (to < panel.Count() && !panel.GetPoint(to)->HoleStart) ++to;
    const RunCurves curves = FindRunCurves(panel, from, to);
    const RoundShape& round = curves.Round;
    if (round.Round) {
      // A round cut-out is one label with its centre; a round room keeps
      // its corners' names, its sides left to its radii.
      const bool hole = from > 0;
      const CFloatPoint under(round.Centre.X, round.Centre.Y - round.R1);
      out.Labels.push_back({hole ? RoundShapeLabel(round) : RoundOutlineText(doc, round), round.Centre,
                            hole ? under : round.Centre, true});
      for (int i = from; i < to; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        out.CurvedSide[k] = true;
        if (!hole) continue;
        out.Named[k] = false;
        out.Curve[k] = static_cast<int>(out.Labels.size()) - 1;
      }
      continue;
    }
    for (const PolygonArcs::Arc& arc : curves.Arcs.Arcs) {
      const CFloatPoint* apex = panel.GetPoint(from + arc.Apex);
      out.Labels.push_back({arc.Text, *apex, *apex, false, from + arc.Apex, from + arc.Start, from + arc.End});
    }
    for (int i = from; i < to; ++i) {
      const std::size_t k = static_cast<std::size_t>(i), r = static_cast<std::size_t>(i - from);
      out.CurvedSide[k] = curves.Arcs.InnerSide[r];
      if (roundRoom && from == 0) {
        const CFloatPoint* p = panel.GetPoint(i);
        const CFloatPoint* q = panel.GetPoint(i + 1 < to ? i + 1 : from);
        // The panels are at film size: their corners are the room's by name.
        const CPoint* a = p->Name.empty() ? nullptr : contour.FindByName(p->Name);
        const CPoint* b = q->Name.empty() ? nullptr : contour.FindByName(q->Name);
        if (a && b && (contour.NextOf(a) == b || contour.PrevOf(a) == b)) out.CurvedSide[k] = true;
      }
      if (!curves.Arcs.Inner[r]) continue;
      out.Named[k] = false;
      const PolygonArcs::Arc* arc = ArcOf(curves.Arcs, i - from, to - from);
      if (arc) out.Curve[k] = static_cast<int>(out.Labels.size() - curves.Arcs.Arcs.size() + (arc - curves.Arcs.Arcs.data()));
    }
  }
  return out;
}

bool RoundCutOutLabel(vx::Canvas& c, const SheetDocument& doc, const CPointArray& hole, const PixelMap& map, int gap) {
  const RoundCutOut round = FindRoundCutOut(hole, &doc);
  if (!round.Round) return false;
  SetSheetFont(c, 8);
  const vx::PixelSize size = c.TextExtent(round.Text);
  const vx::PixelPoint at = PlaceRoundLabel(doc.CutContour.get(), hole, map, size, gap);
  c.TextAlign = vx::kAlignLeft | vx::kAlignTop;
  // Placed beside its circle before the lengths around, which move off it
  // rather than push it away where room is short. Where seams or walls
  // leave no room for one line, its size stands over its place.
  const std::string measure = RoundShapeLabel(FindRoundShape(hole));
  std::vector<std::string> lines;
  if (round.Text.size() > measure.size() + 1 && round.Text.compare(0, measure.size(), measure) == 0)
    lines = {measure, round.Text.substr(measure.size() + 1)};
  StackableText(c, at.X, at.Y, round.Text, std::move(lines));
  SetSheetFont(c);
  return true;
}

namespace {

const std::string& RoundOutlineName(const SheetDocument& doc, const RoundShape& shape) {
  return shape.Circle ? doc.Labels.BlankCircle : doc.Labels.BlankEllipse;
}

std::string RoundOutlineRadii(const RoundShape& shape) {
  if (shape.Circle) return "(R=" + RoundedTenth(shape.R1) + ")";
  return "(R1=" + RoundedTenth(shape.R1) + "; R2=" + RoundedTenth(shape.R2) + ")";
}

}  // namespace

std::string RoundOutlineText(const SheetDocument& doc, const RoundShape& shape) {
  return RoundOutlineName(doc, shape) + " " + RoundOutlineRadii(shape);
}

void RoundOutlineLabel(vx::Canvas& c, const SheetDocument& doc, const RoundShape& shape, const PixelMap& map) {
  SetSheetFont(c, 8);
  const std::string text = RoundOutlineText(doc, shape);
  const vx::PixelPoint at = map(shape.Centre.X, shape.Centre.Y);
  c.TextAlign = vx::kAlignLeft | vx::kAlignTop;
  const vx::PixelSize size = c.TextExtent(text);
  // In a room drawn narrower than the one line its name stands over its
  // radii.
  StackableText(c, at.X - size.Width / 2, at.Y - size.Height / 2, text,
                {RoundOutlineName(doc, shape), RoundOutlineRadii(shape)}, false);
  SetSheetFont(c);
}

void CurveLabels(vx::Canvas& c, const SheetDocument& doc, const CPointArray& contour, const PixelMap& map,
                 int offset) {
  const PolygonArcs outline = FindArcs(contour);
  if (outline.Round.Round) RoundOutlineLabel(c, doc, outline.Round, map);
  SetSheetFont(c, 8);
  const auto arcs = [&](const CPointArray& polygon) {
    c.TextAlign = vx::kAlignLeft | vx::kAlignBottom;
    for (const PolygonArcs::Arc& arc : FindArcs(polygon).Arcs) {
      const CPoint* p = polygon.GetPoint(arc.Apex);
      const vx::PixelPoint at = map(p->X, p->Y);
      c.TextOut(at.X + offset, at.Y - offset, arc.Text);
    }
  };
  arcs(contour);
  if (contour.Holes)
    for (const CPointArray* hole : *contour.Holes)
      if (!RoundCutOutLabel(c, doc, *hole, map, offset)) arcs(*hole);
  SetSheetFont(c);
}


void PolygonLengths(vx::Canvas& c, const Marks& k, const std::vector<vx::PixelPoint>& px, const CPointArray& polygon,
                    bool hole) {
  const int prefer = hole ? InsideTurn(px) : 0;
  SetSheetFont(c, 8);
  c.TextAlign = vx::kAlignLeft | vx::kAlignBottom;
  const int n = polygon.Count();
  const PolygonArcs arcs = FindArcs(polygon);
  for (int i = 0; i < n; ++i) {
    if (arcs.InnerSide[static_cast<std::size_t>(i)]) continue;
    const int j = i + 1 < n ? i + 1 : 0;
    LengthLabel(c, k, px[static_cast<std::size_t>(i)], px[static_cast<std::size_t>(j)], polygon.DistanceBetween(i, j),
                prefer);
  }
  for (const PolygonArcs::Arc& arc : arcs.Arcs) {
    const vx::PixelPoint p = px[static_cast<std::size_t>(arc.Apex)];
    c.TextOut(p.X + k.T, p.Y - k.T, arc.Text);
  }
  SetSheetFont(c);
}

void OutlineLengths(vx::Canvas& c, const Marks& k, const std::vector<vx::PixelPoint>& px, const SheetDocument& doc,
                    const PixelMap& map) {
  PolygonLengths(c, k, px, *doc.CutContour);
  const RoundShape round = FindArcs(*doc.CutContour).Round;
  if (round.Round) RoundOutlineLabel(c, doc, round, map);
}

std::vector<bool> NamedCorners(const CPointArray& polygon, bool hole, const std::string& keep) {
  const int n = polygon.Count();
  std::vector<bool> named(static_cast<std::size_t>(n), !(hole && FindRoundCutOut(polygon).Round));
  const PolygonArcs arcs = FindArcs(polygon);
  for (int i = 0; i < n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (arcs.Inner[k]) named[k] = false;
    if (!keep.empty() && polygon.GetPoint(i)->Name == keep) named[k] = true;
  }
  return named;
}

namespace {

// How far the outline turns at each corner, in radians.
std::vector<double> Turns(const CPointArray& polygon) {
  const int n = polygon.Count();
  std::vector<double> turns(static_cast<std::size_t>(n), 0);
  for (int i = 0; i < n; ++i) {
    const CPoint* a = polygon.GetPoint((i + n - 1) % n);
    const CPoint* b = polygon.GetPoint(i);
    const CPoint* c = polygon.GetPoint((i + 1) % n);
    const double in = std::atan2(b->Y - a->Y, b->X - a->X), out = std::atan2(c->Y - b->Y, c->X - b->X);
    turns[static_cast<std::size_t>(i)] = std::abs(std::remainder(out - in, 2 * M_PI));
  }
  return turns;
}

}  // namespace

bool RoundCornerNames(vx::Canvas& c, const std::vector<vx::PixelPoint>& px, const CPointArray& polygon, int gap,
                      bool listed, const std::string& keep) {
  auto* labels = dynamic_cast<LabelCanvas*>(&c);
  if (!labels || polygon.Count() == 0 || !FindArcs(polygon).Round.Round) return false;
  const std::size_t n = static_cast<std::size_t>(polygon.Count());
  const std::vector<bool> named = NamedCorners(polygon, false, keep);
  const std::vector<double> turns = Turns(polygon);
  std::vector<std::string> names(n);
  std::vector<bool> kept(n, false);
  vx::PixelRect box{px[0].X, px[0].Y, px[0].X, px[0].Y};
  for (std::size_t i = 0; i < n; ++i) {
    const CPoint* p = polygon.GetPoint(static_cast<int>(i));
    if (named[i]) names[i] = p->Name;
    // A corner the curve breaks at turns much more than both its neighbours.
    const double around = std::max(turns[(i + n - 1) % n], turns[(i + 1) % n]);
    kept[i] = i == 0 || (!keep.empty() && p->Name == keep) || turns[i] > 1.5 * around + 1e-6;
    box = {std::min(box.Left, px[i].X), std::min(box.Top, px[i].Y), std::max(box.Right, px[i].X),
           std::max(box.Bottom, px[i].Y)};
  }
  labels->RoundOutlineNames(px, names, kept, {box.Left + box.Width() / 2, box.Top + box.Height() / 2}, gap, listed);
  return true;
}

const PolygonArcs::Arc* ArcOf(const PolygonArcs& arcs, int i, int n) {
  for (const PolygonArcs::Arc& arc : arcs.Arcs) {
    // Inner corners run from after the start to before the end, round the run.
    const int from = (arc.Start + 1) % n;
    const int span = (arc.End - from + n) % n;
    if ((i - from + n) % n < span) return &arc;
  }
  return nullptr;
}

void CornerNameMarks(vx::Canvas& c, const Marks& k, const std::vector<vx::PixelPoint>& px, const CPointArray& polygon,
                     bool hole) {
  c.TextAlign = vx::kAlignLeft | vx::kAlignTop;
  const std::vector<bool> named = NamedCorners(polygon, hole);
  for (int i = 0; i < polygon.Count(); ++i) {
    if (!named[static_cast<std::size_t>(i)]) continue;
    const vx::PixelPoint p = px[static_cast<std::size_t>(i)];
    c.Pen = {vx::kBlack, 1};
    c.Brush = {vx::kWhite, vx::BrushStyle::Solid};
    c.Rectangle({p.X - k.M, p.Y - k.M, p.X + k.M, p.Y + k.M});
    PointMark(c, p);
  }
  // These drawings stand beside a listing of every corner.
  if (!hole && RoundCornerNames(c, px, polygon, k.T, true)) return;
  for (int i = 0; i < polygon.Count(); ++i) {
    if (!named[static_cast<std::size_t>(i)]) continue;
    const vx::PixelPoint p = px[static_cast<std::size_t>(i)];
    CornerText(c, p.X + k.T, p.Y + k.T, polygon.GetPoint(i)->Name, k.T);
  }
}

std::unique_ptr<CFloatPointArrayArray> FilmPanels(const SheetDocument& doc) {
  auto panels = CopyContours(*doc.Panels);
  panels->ApplyStretch(doc.CutStretchX, doc.CutStretchY, doc.Settings.TypeCalcUsadca, false);
  if (doc.Settings.TypeLineVector == 1) panels->Rotate(-90, false);
  return panels;
}

namespace {

void DrawPanels(vx::Canvas& c, const SheetDocument& doc, const LayoutMap& map, const Marks& k) {
  const SheetOptions& o = doc.Options;
  if (o.LenLineType == 1) {
    if (doc.CutPointRows)
      for (const CFloatPointArray* row : *doc.CutPointRows) DrawDashedPolyline(c, k.P, map.Map(*row), false);
    return;
  }
  const auto panels = FilmPanels(doc);
  // The panels stand on the contour: a piece cut off a curve by a seam is
  // still the curve's.
  const CurvedParts curved(*doc.CutContour);
  for (const CFloatPointArray* panel : *panels) {
    if (panel->Empty()) continue;
    CFloatPoint lo, hi;
    panel->GetBounds(lo, hi);
    const vx::PixelPoint a = map(lo.X, hi.Y);
    const vx::PixelPoint b = map(hi.X, lo.Y);
    c.Pen = {vx::kBlack, 1};
    c.Brush = {vx::kWhite, vx::BrushStyle::Clear};
    // The box stands for film: a name's leader crosses it to a round room's
    // corners, which its edges hem in.
    PanelBox(c, {std::min(a.X, b.X), a.Y, std::max(a.X, b.X), b.Y});
    if (!o.DrawLengthLine) continue;
    // Each run of the panel closes on itself; no side joins two runs. The
    // sides of a round run and an arc's inner sides are left to the curve's
    // label, as are the sides on the contour's curves.
    SetSheetFont(c, 8);
    c.TextAlign = vx::kAlignLeft | vx::kAlignBottom;
    for (int start = 0, end = 0; start < panel->Count(); start = end) {
      end = start + 1;
      while (end < panel->Count() && !panel->GetPoint(end)->HoleStart) ++end;
      const RunCurves curves = FindRunCurves(*panel, start, end);
      if (end - start < 2 || curves.Round.Round) continue;
      for (int i = start; i < end; ++i) {
        if (curves.Arcs.InnerSide[static_cast<std::size_t>(i - start)]) continue;
        const CFloatPoint& p = *panel->GetPoint(i);
        const CFloatPoint& q = *panel->GetPoint(i + 1 < end ? i + 1 : start);
        if (curved.OnSide((p.X + q.X) / 2, (p.Y + q.Y) / 2, kOnCurve)) continue;
        LengthLabel(c, k, map(p.X, p.Y), map(q.X, q.Y), std::hypot(q.X - p.X, q.Y - p.Y));
      }
    }
    SetSheetFont(c);
  }
}

}  // namespace

void ForEachLayoutDiagonal(const SheetDocument& doc, const std::function<void(const CPoint&, const CPoint&)>& fn) {
  const CPointArray& contour = *doc.CutContour;
  if (doc.Options.BaseDiagonals) {
    for (int i = doc.CornerCount; i < doc.Lines->Count(); ++i) {
      const CLine* line = doc.Lines->GetLine(i);
      const CPoint* p = ContourCornerOf(doc, line->Point1);
      const CPoint* q = ContourCornerOf(doc, line->Point2);
      // A diagonal to a corner the contour no longer has is left out.
      if (p && q) fn(*p, *q);
    }
    return;
  }
  for (const std::string& name : doc.Options.DiagonalCorners) {
    const CPoint* p = contour.FindByName(name);
    if (!p) continue;
    // The sides are those of the contour drawn, not of the base drawing.
    for (const CPoint* q : contour)
      if (q != p && contour.NextOf(p) != q && contour.NextOf(q) != p) fn(*p, *q);
    if (contour.Holes)
      for (const CPointArray* hole : *contour.Holes)
        for (const CPoint* q : *hole) fn(*p, *q);
  }
}

void DrawLayoutDiagonals(vx::Canvas& c, const SheetDocument& doc, const LayoutMap& map, const Marks& k) {
  SetSheetFont(c, 8);
  c.TextAlign = vx::kAlignLeft | vx::kAlignBottom;
  ForEachLayoutDiagonal(doc, [&](const CPoint& p, const CPoint& q) {
    c.Pen = {vx::kBlack, 1};
    c.Line(map(p.X, p.Y), map(q.X, q.Y));
    LengthLabel(c, k, map(p.X, p.Y), map(q.X, q.Y), CPointArray::Distance(p.X, p.Y, q.X, q.Y));
  });
  SetSheetFont(c);
}

int DrawSingleLayoutDrawing(const SheetDocument& doc, vx::Canvas& outer, int x, int y, int width, int height,
                            bool printing, bool draw, int namesMargin, int above) {
  if (doc.Lines->Empty() || doc.BasePoints->Empty() || !doc.CutContour || doc.CutContour->Empty()) return 0;
  const int inset = CmToPixels(0.4, outer);
  const vx::PixelRect frame{x + inset, y + inset, x + width - inset, y + height - inset};
  const CPointArray& contour = *doc.CutContour;
  const int ring = namesMargin >= 0 ? namesMargin : RoundNamesField(contour, frame, outer).Left - frame.Left;
  const vx::PixelRect field{frame.Left + ring, frame.Top + ring, frame.Right - ring, frame.Bottom - ring};
  const LayoutMap map = MapContour(contour, field, width - 2 * ring, height - 2 * ring, LayoutMirrored(doc));

  std::vector<vx::PixelPoint> outline;
  int bottom = 0;
  for (const CPoint* v : contour) {
    outline.push_back(map(v->X, v->Y));
    bottom = std::max(bottom, outline.back().Y);
  }
  if (!draw) return bottom;
  // The row the sheet gives the drawing: a room taller than wide runs
  // past its square, its lowest sides' lengths with it.
  const int foot = bottom + SingleLayoutNameRoom(doc, outer, width, height, printing, ring);

  LabelCanvas labels(outer);
  // The drawing hangs from its square's top: the lengths over its top side
  // rise into the free line above.
  labels.KeepWithin({x, y - std::max(above, 0), x + width, foot});
  vx::Canvas& canvas = labels;
  const Marks k = MakeMarks(canvas, printing);
  const SheetOptions& o = doc.Options;
  canvas.Pen = {vx::kWhite, 1};
  canvas.Brush = {vx::kWhite, vx::BrushStyle::Solid};
  canvas.Rectangle(frame);
  canvas.TextOpaque = true;
  canvas.BackColor = vx::kWhite;
  canvas.Pen = {vx::kBlack, k.P};
  canvas.Polygon(outline);
  if (contour.Holes)
    for (const CPointArray* hole : *contour.Holes) {
      std::vector<vx::PixelPoint> px;
      for (const CPoint* v : *hole) px.push_back(map(v->X, v->Y));
      canvas.Pen = {vx::kBlack, k.P, vx::PenStyle::Dash};
      canvas.Brush = {vx::kSilver, vx::BrushStyle::DiagCross};
      canvas.Polygon(px);
      if (o.DrawLengthLine && o.LenLineType == 1 && !RoundCutOutLabel(canvas, doc, *hole, map, k.T))
        PolygonLengths(canvas, k, px, *hole, true);
      if (o.WritePoint) CornerNameMarks(canvas, k, px, *hole, true);
    }
  DrawPanels(canvas, doc, map, k);
  if (o.DrawLengthLine && o.LenLineType == 0) CurveLabels(canvas, doc, contour, map, k.T);
  canvas.Brush = {vx::kWhite, vx::BrushStyle::Solid};
  if (o.DrawLengthLine && o.LenLineType != 0) OutlineLengths(canvas, k, outline, doc, map);
  if (o.WritePoint) CornerNameMarks(canvas, k, outline, contour);
  if (o.ViewDiagon) DrawLayoutDiagonals(canvas, doc, map, k);
  canvas.Pen = {vx::kBlack, 1};
  canvas.TextOpaque = true;
  return bottom;
}

int SingleLayoutNameRoom(const SheetDocument& doc, vx::Canvas& canvas, int width, int height, bool printing,
                         int namesMargin) {
  const int inset = CmToPixels(0.4, canvas);
  const vx::PixelRect frame{inset, inset, width - inset, height - inset};
  const int ring =
      namesMargin >= 0 ? namesMargin : RoundNamesField(*doc.CutContour, frame, canvas).Top - frame.Top;
  const vx::CanvasFont font = canvas.Font;
  const int line = SheetMetrics(canvas).H;
  canvas.Font = font;
  return std::max(MakeMarks(canvas, printing).T + line, ring);
}

namespace {

// The ring a round room's names take round the drawing: the least, or
// where a trial of its names at it leaves some inside the outline, wider by
// half again, up to a quarter of the square, the drawing smaller for it:
// the ring that leaves fewest inside. 0 for another room.
int SingleLayoutNamesMargin(const SheetDocument& doc, vx::Canvas& canvas, int width, int height, bool printing) {
  const int inset = CmToPixels(0.4, canvas);
  const vx::PixelRect frame{inset, inset, width - inset, height - inset};
  const int least = RoundNamesField(*doc.CutContour, frame, canvas).Left - frame.Left;
  if (least <= 1) return std::max(least, 0);
  const auto within = [&](int ring) {
    return TrialNamesWithin(canvas, {0, 0, width, height}, [&](vx::Canvas& c) {
      DrawSingleLayoutDrawing(doc, c, 0, 0, width, height, printing, true, ring);
    });
  };
  int best = least, fewest = within(least);
  const int most = std::min(frame.Width(), frame.Height()) / 4;
  for (int ring = least + least / 2; fewest > 0 && ring <= most; ring += ring / 2)
    if (const int n = within(ring); n < fewest) best = ring, fewest = n;
  return best;
}

void AddOrderRows(const SheetDocument& doc, vx::Canvas& canvas, const SheetFrame& f, const LineMetrics& m,
                  PageFlow& flow) {
  AddWorkshopOrderRows(doc, canvas, f, m, flow, false, MaterialText(doc) + StretchText(doc), doc.Order.Harpoon);
  flow.Add(BigBoldRow(m.H, f.L, CuttingSideText(doc)));
  flow.AddSpace(m.H);
}

// What the blank line under the cutting side leaves free over the rows
// after it: the side's larger letters reach down into it, and a device's
// font a pixel further.
int FreeUnderCuttingSide(vx::Canvas& canvas, const LineMetrics& m) {
  SetSheetFont(canvas, 12, true);
  const int big = canvas.GetTextMetrics().Height;
  SetSheetFont(canvas);
  return std::max(2 * m.H - big - std::max(1, canvas.PixelsPerInch() / 100), 0);
}

}  // namespace

int DrawSingleLayoutSheet(const SheetDocument& doc, vx::Canvas& canvas, const PageGeometry& page, int pageIndex) {
  if (doc.Firm.Edition) return DrawFirmSingleLayoutSheet(doc, canvas, page, pageIndex);
  if (!doc.CutContour) return 0;
  const std::string title = "Единый раскрой";
  const SheetFrame f = MakeFrame(page, canvas);
  const LineMetrics m = SheetMetrics(canvas);
  const int top = DrawProducerHeader(doc, canvas, page, f, title, false);
  const int bottom = WorkshopBottom(doc, f, m, true);
  PageFlow head(top, top, bottom);
  AddOrderRows(doc, canvas, f, m, head);
  // Every page repeats the order rows; the listings continue under them.
  const int start = head.EndY();
  PageFlow flow(start, start, bottom);
  const int side = f.R - 2 * f.L;
  // A round room's names take the margin a trial of them asks for.
  // A round room's ring holds its names and lengths on every side.
  const int above = FindArcs(*doc.CutContour).Round.Round ? 0 : FreeUnderCuttingSide(canvas, m);
  const int ring = SingleLayoutNamesMargin(doc, canvas, side, side, page.Printer);
  const int foot = DrawSingleLayoutDrawing(doc, canvas, f.L, start, side, side, page.Printer, false, ring);
  PageFlow::Row drawing;
  // Down to the lowest corner and the names under it.
  drawing.Height = std::max(foot + SingleLayoutNameRoom(doc, canvas, side, side, page.Printer, ring) - start, 0);
  drawing.Draw = [&doc, side, ring, above, left = f.L, printing = page.Printer](vx::Canvas& c, int y, int) {
    DrawSingleLayoutDrawing(doc, c, left, y, side, side, printing, true, ring, above);
  };
  flow.Add(std::move(drawing));
  AddCoordinateListings(flow, doc, canvas, f.L, f.R, false);
  const int count = DrawWorkshopPage(doc, canvas, page, f, flow, pageIndex, title, true);
  if (pageIndex >= 0 && pageIndex < count) head.DrawPage(canvas, 0);
  return count;
}

}  // namespace print
