#include "print/drawings.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/numbers.h"
#include "print/labelcanvas.h"
#include "print/layoutdrawing.h"
#include "print/sheet.h"

namespace print {

namespace {


struct Sizes {
  int OutlinePen;
  int HalfSquare;
  int DotRadius;
  int TextOffset;
};

Sizes MakeSizes(const vx::Canvas& canvas, bool thin, bool ceiling) {
  if (!thin) return {2, CmToPixels(0.1, canvas), CmToPixels(0.1, canvas), CmToPixels(0.1, canvas)};
  return {std::max(1, CmToPixels(0.05, canvas)), CmToPixels(0.07, canvas), CmToPixels(0.07, canvas),
          CmToPixels(ceiling ? 0.1 : 0.07, canvas)};
}

bool HasDrawing(const SheetDocument& doc) { return !doc.Lines->Empty() && !doc.BasePoints->Empty(); }

// A corner the builder could not place has no position to draw.
bool AllPlaced(const CPointArray& polygon) {
  for (const CPoint* v : polygon)
    if (v->IsNotCalculated()) return false;
  return true;
}

void Square(vx::Canvas& canvas, vx::PixelPoint p, int half) {
  canvas.Pen = {vx::kBlack, HairWidth(canvas)};
  canvas.Brush = {vx::kWhite, vx::BrushStyle::Solid};
  canvas.Rectangle({p.X - half, p.Y - half, p.X + half, p.Y + half});
  PointMark(canvas, p);
}

void Dot(vx::Canvas& canvas, vx::PixelPoint p, int r) {
  canvas.Pen = {vx::kBlack, HairWidth(canvas)};
  canvas.Brush = {vx::kWhite, vx::BrushStyle::Solid};
  canvas.Ellipse({p.X - r, p.Y - r, p.X + r, p.Y + r});
}

vx::PixelPoint Midpoint(vx::PixelPoint a, vx::PixelPoint b) { return {a.X + (b.X - a.X) / 2, a.Y + (b.Y - a.Y) / 2}; }

int MaxY(const std::vector<vx::PixelPoint>& points) {
  int y = 0;
  for (const vx::PixelPoint& p : points) y = std::max(y, p.Y);
  return y;
}

// The white field of a drawing, inset from its rectangle by 4 mm (15 pixels
// on the screen), so that drawings side by side keep apart on any device.
vx::PixelRect Field(const vx::Canvas& canvas, int left, int top, int width, int height) {
  const int inset = CmToPixels(0.4, canvas);
  return {left + inset, top + inset, left + width - inset, top + height - inset};
}

void PaintField(vx::Canvas& canvas, vx::PixelRect r) {
  canvas.Pen = {vx::kWhite, 1};
  canvas.Brush = {vx::kWhite, vx::BrushStyle::Solid};
  canvas.Rectangle(r);
}

// The ceiling drawing's scale: the contour's outer corners fill the field's
// width or height, centred across, standing at its top.
struct CeilingMap {
  vx::PixelRect Rect;
  CFloatPoint Min, Max;
  double Scale = 1;
  double Ox = 0, Oy = 0;
  bool Mirrored = false;

  vx::PixelPoint operator()(double x, double y) const {
    const double dx = Mirrored ? Max.X - x : x - Min.X;
    return {vx::ToPixel(Rect.Left + Ox + dx * Scale), vx::ToPixel(Rect.Top + Oy + (Max.Y - y) * Scale)};
  }
  template <class Points>
  std::vector<vx::PixelPoint> Map(const Points& points) const {
    std::vector<vx::PixelPoint> out;
    for (const auto* p : points) out.push_back((*this)(p->X, p->Y));
    return out;
  }
};

CeilingMap MakeCeilingMap(const SheetDocument& doc, const vx::Canvas& canvas, int left, int top, int width, int height,
                          bool workshop, bool installers) {
  CeilingMap m;
  m.Rect = Field(canvas, left, top, width, height);
  // A round room's names stand round it: the workshop's sheets list every
  // corner, the client's and the others name every few and the first, out
  // of the outline too. The installers' drawing keeps its size: its names,
  // listed beside it, crowd more in a smaller drawing than a margin frees.
  if (!installers) m.Rect = RoundNamesField(*doc.CutContour, m.Rect, canvas);
  doc.CutContour->GetBounds(m.Min, m.Max);
  const double ex = m.Max.X - m.Min.X;
  const double ey = m.Max.Y - m.Min.Y;
  // The field, not the whole rectangle, limits the scale, so the drawing
  // stays inside what the sheet gave it. A contour flat in one direction
  // is scaled by the other.
  const double sx = ex > 0 ? m.Rect.Width() / ex : 0;
  const double sy = ey > 0 ? m.Rect.Height() / ey : 0;
  m.Scale = sx > 0 && sy > 0 ? std::min(sx, sy) : std::max(sx, sy);
  if (!(m.Scale > 0) || !std::isfinite(m.Scale)) m.Scale = 1;
  m.Ox = m.Rect.Width() / 2 - ex * m.Scale * 0.5;
  // A round room's names fan out round it, most at its sharp ends: a
  // drawing its width scales down keeps the height it leaves free shared
  // above and below it, not all below, where the names above would run out
  // of room against the field's top.
  if (!installers && FindArcs(*doc.CutContour).Round.Round) m.Oy = (m.Rect.Height() - ey * m.Scale) / 2;
  const int type = doc.Settings.TypeRaskroy;
  const bool inverted = doc.Options.Mirrored;
  m.Mirrored = workshop ? (type == 0 && !inverted) || (type == 1 && inverted) : inverted;
  return m;
}

std::string RoundedLength(double d) { return vx::FormatFloat(vx::RoundTo(d, -1)); }

// Lengths of a polygon's sides from its geometry, with a dot at each middle.
// A cut-out's (`hole`) stand within it where it holds them clear.
void SideLengths(vx::Canvas& canvas, const SheetDocument& doc, const CeilingMap& map, const CPointArray& polygon,
                 const Sizes& s, bool hole = false) {
  const std::vector<vx::PixelPoint> pixels = map.Map(polygon);
  const int prefer = hole ? InsideTurn(pixels) : 0;
  const PolygonArcs arcs = FindArcs(polygon);
  if (arcs.Round.Round) RoundOutlineLabel(canvas, doc, arcs.Round, map);
  SetSheetFont(canvas, 8);
  canvas.TextAlign = vx::kAlignLeft | vx::kAlignBottom;
  for (const PolygonArcs::Arc& arc : arcs.Arcs) {
    const CPoint* p = polygon.GetPoint(arc.Apex);
    const vx::PixelPoint at = map(p->X, p->Y);
    canvas.TextOut(at.X + s.TextOffset, at.Y - s.TextOffset, arc.Text);
  }
  for (int i = 0; i < polygon.Count(); ++i) {
    if (arcs.InnerSide[static_cast<std::size_t>(i)]) continue;
    const int j = i + 1 < polygon.Count() ? i + 1 : 0;
    const vx::PixelPoint a = pixels[static_cast<std::size_t>(i)], b = pixels[static_cast<std::size_t>(j)];
    const vx::PixelPoint mid = Midpoint(a, b);
    Dot(canvas, mid, s.DotRadius);
    SideText(canvas, mid.X + s.TextOffset, mid.Y - s.TextOffset, RoundedLength(polygon.DistanceBetween(i, j)), a, b,
             prefer);
  }
  SetSheetFont(canvas);
}

// The names of the points the panels hold, which a drawing beside their
// listing names alone; none when the drawing stands by no panels' listing.
// A corner in no panel (in a strip too narrow to cut) is not cut: naming it
// would give a name the listing lacks, beside the panel's own corner.
std::optional<std::set<std::string>> PanelPointNames(const SheetDocument& doc) {
  if (!doc.CuttingDone || doc.Options.UserSeams || !doc.Panels || doc.Panels->Empty()) return std::nullopt;
  std::set<std::string> names;
  for (const CFloatPointArray* panel : *doc.Panels)
    for (const CFloatPoint* p : *panel)
      if (!p->Name.empty()) names.insert(p->Name);
  return names;
}

// listed: a listing beside the drawing names every corner. only: the names
// it may give, when not all.
void CornerNames(vx::Canvas& canvas, const std::vector<vx::PixelPoint>& pixels, const CPointArray& polygon,
                 const Sizes& s, bool listed, bool hole = false, const std::string& keep = {},
                 const std::optional<std::set<std::string>>& only = std::nullopt) {
  canvas.TextAlign = vx::kAlignLeft | vx::kAlignTop;
  std::vector<bool> named = NamedCorners(polygon, hole, keep);
  if (only)
    for (int i = 0; i < polygon.Count(); ++i)
      if (!only->contains(polygon.GetPoint(i)->Name)) named[static_cast<std::size_t>(i)] = false;
  for (int i = 0; i < polygon.Count(); ++i)
    if (named[static_cast<std::size_t>(i)]) Square(canvas, pixels[static_cast<std::size_t>(i)], s.HalfSquare);
  if (!hole && RoundCornerNames(canvas, pixels, polygon, s.TextOffset, listed, keep)) return;
  for (int i = 0; i < polygon.Count(); ++i) {
    if (!named[static_cast<std::size_t>(i)]) continue;
    const vx::PixelPoint p = pixels[static_cast<std::size_t>(i)];
    CornerText(canvas, p.X + s.TextOffset, p.Y + s.TextOffset, polygon.GetPoint(i)->Name, s.TextOffset);
  }
}

bool IsContourVertex(const SheetDocument& doc, std::size_t pieces, double x, double y) {
  if (doc.CutContour->FindByCoords(x, y)) return true;
  if (doc.CutContour->Holes && doc.CutContour->Holes->FindPointByCoords(x, y)) return true;
  for (std::size_t k = 0; k < pieces && k < doc.UserPanels.size(); ++k)
    for (const CFloatPointArray* contour : *doc.UserPanels[k])
      for (const CFloatPoint* q : *contour)
        if (vx::SameAt(q->X, x, -1) && vx::SameAt(q->Y, y, -1)) return true;
  return false;
}

std::vector<CFloatPoint> Points(const CFloatPointArray& row) {
  std::vector<CFloatPoint> out;
  for (const CFloatPoint* p : row) out.push_back(*p);
  return out;
}

// Whether every point of the row, and the middle of each of its pieces, lies
// on a side of the contour.
bool AlongWall(const CPointArray& contour, const std::vector<CFloatPoint>& row) {
  const auto onSide = [&](double x, double y) {
    for (int i = 0; i < contour.Count(); ++i) {
      const CPoint* a = contour.GetPoint(i);
      const CPoint* b = contour.NextByIndex(i);
      const double dx = b->X - a->X, dy = b->Y - a->Y, length2 = dx * dx + dy * dy;
      const double t = length2 > 0 ? std::clamp(((x - a->X) * dx + (y - a->Y) * dy) / length2, 0.0, 1.0) : 0;
      if (std::hypot(a->X + t * dx - x, a->Y + t * dy - y) <= kOnCurve) return true;
    }
    return false;
  };
  if (row.size() < 2) return false;
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (!onSide(row[i].X, row[i].Y)) return false;
    if (i + 1 < row.size() && !onSide((row[i].X + row[i + 1].X) / 2, (row[i].Y + row[i + 1].Y) / 2)) return false;
  }
  return true;
}

// The edges of the drawn film pieces as seams, dashed, but for those along
// a wall, which join no two pieces. An edge two pieces share is drawn once and from the same end: drawn twice, the dashes of
// one would fill the gaps of the other and the seam would print solid.
template <class Map>
void DrawPieceEdges(vx::Canvas& canvas, int pen, const SheetDocument& doc, const Map& map) {
  std::set<std::pair<std::pair<int, int>, std::pair<int, int>>> drawn;
  for (const auto& pieces : doc.UserPanels)
    for (const CFloatPointArray* piece : *pieces) {
      const std::vector<vx::PixelPoint> pixels = map.Map(*piece);
      for (std::size_t i = 0; i < pixels.size(); ++i) {
        const int n = piece->Count(), k = static_cast<int>(i);
        if (AlongWall(*doc.CutContour, {*piece->GetPoint(k), *piece->GetPoint(k + 1 < n ? k + 1 : 0)})) continue;
        vx::PixelPoint a = pixels[i];
        vx::PixelPoint b = pixels[(i + 1) % pixels.size()];
        if (std::pair{b.X, b.Y} < std::pair{a.X, a.Y}) std::swap(a, b);
        if (drawn.insert({{a.X, a.Y}, {b.X, b.Y}}).second) DrawDashedLine(canvas, pen, a.X, a.Y, b.X, b.Y);
      }
    }
}

}  // namespace

vx::PixelRect RoundNamesField(const CPointArray& contour, const vx::PixelRect& field, const vx::Canvas& canvas) {
  if (!FindArcs(contour).Round.Round) return field;
  const int margin = std::min({CmToPixels(1.2, canvas), field.Width() / 4, field.Height() / 4});
  return {field.Left + margin, field.Top + margin, field.Right - margin, field.Bottom - margin};
}

int DrawBaseDrawingForPrint(const SheetDocument& doc, vx::Canvas& target, int left, int top, int width, int height,
                            bool thin) {
  if (!HasDrawing(doc) || !AllPlaced(*doc.BasePoints)) return 0;
  LabelCanvas labels(target);
  labels.KeepWithin({left, top, left + width, top + height});
  vx::Canvas& canvas = labels;
  const CPointArray& base = *doc.BasePoints;
  const vx::PixelRect field = Field(canvas, left, top, width, height);
  PaintField(canvas, field);
  // A round room's names stand round it, the first's too.
  const vx::PixelRect r = RoundNamesField(base, field, canvas);
  const Sizes s = MakeSizes(canvas, thin, false);

  CFloatPoint lo, hi;
  base.GetBounds(lo, hi);
  double ex = hi.X - lo.X;
  double ey = hi.Y - lo.Y;
  if (ex > ey) {
    lo.Y -= ex - ey;
    ey = ex;
  } else {
    lo.X -= ey - ex;
    ex = ey;
  }
  // A single point has no extent to scale by.
  if (!(ex > 0)) ex = ey = 1;
  const bool mirrored = doc.Options.Mirrored;
  const auto map = [&](double x, double y) {
    const double u = (x - lo.X) / ex;
    const double w = (y - lo.Y) / ey;
    return vx::PixelPoint{vx::ToPixel(r.Left + r.Width() * (mirrored ? 1 - u : u)),
                          vx::ToPixel(r.Bottom - r.Height() * w)};
  };
  std::vector<vx::PixelPoint> pixels;
  for (const CPoint* v : base) pixels.push_back(map(v->X, v->Y));

  canvas.Pen = {vx::kBlack, s.OutlinePen};
  canvas.Brush = {vx::kWhite, vx::BrushStyle::Solid};
  canvas.Polygon(pixels);
  const int bottom = MaxY(pixels);
  canvas.TextOpaque = true;
  canvas.BackColor = vx::kWhite;

  const int n = base.Count();
  if (doc.Options.DrawLengthLine) {
    SetSheetFont(canvas, 8);
    canvas.TextAlign = vx::kAlignRight | vx::kAlignTop;
    // An arc's sides are measured as its chord and height.
    const PolygonArcs arcs = FindArcs(base);
    if (arcs.Round.Round) {
      RoundOutlineLabel(canvas, doc, arcs.Round, map);
      SetSheetFont(canvas, 8);
      canvas.TextAlign = vx::kAlignRight | vx::kAlignTop;
    }
    for (const PolygonArcs::Arc& arc : arcs.Arcs) {
      const vx::PixelPoint at = pixels[static_cast<std::size_t>(arc.Apex)];
      canvas.TextOut(at.X - s.TextOffset, at.Y + s.TextOffset, arc.Text);
    }
    for (int i = 0; i < n; ++i) {
      if (arcs.InnerSide[static_cast<std::size_t>(i)]) continue;
      const vx::PixelPoint mid = Midpoint(pixels[static_cast<std::size_t>(i)],
                                          pixels[static_cast<std::size_t>(i + 1 < n ? i + 1 : 0)]);
      Dot(canvas, mid, s.DotRadius);
      const double length = i < doc.Lines->Count() ? doc.Lines->GetLine(i)->Length : vx::kNoValue;
      SideText(canvas, mid.X - s.TextOffset, mid.Y + s.TextOffset, LengthText(length),
               pixels[static_cast<std::size_t>(i)], pixels[static_cast<std::size_t>(i + 1 < n ? i + 1 : 0)]);
    }
    SetSheetFont(canvas);
  }
  if (doc.Options.ViewDiagon) {
    canvas.Pen = {vx::kBlack, HairWidth(canvas), vx::PenStyle::Dot};
    for (int i = n; i < doc.Lines->Count(); ++i) {
      const CLine* line = doc.Lines->GetLine(i);
      const int a = base.IndexOfName(line->Point1);
      const int b = base.IndexOfName(line->Point2);
      // A diagonal to a corner the drawing does not have is left out.
      if (a < 0 || b < 0) continue;
      canvas.Line(pixels[static_cast<std::size_t>(a)], pixels[static_cast<std::size_t>(b)]);
    }
  }
  // The base drawing has no listing of its corners.
  if (doc.Options.WritePoint) CornerNames(canvas, pixels, base, s, false);
  return bottom;
}

int CeilingDrawingBottom(const SheetDocument& doc, const vx::Canvas& canvas, int left, int top, int width, int height,
                         bool workshop, bool installers) {
  if (!HasDrawing(doc) || !doc.CutContour || doc.CutContour->Empty()) return 0;
  const CeilingMap map = MakeCeilingMap(doc, canvas, left, top, width, height, workshop, installers);
  return MaxY(map.Map(*doc.CutContour));
}

int DrawCeilingForPrint(const SheetDocument& doc, vx::Canvas& target, int left, int top, int width, int height,
                        bool thin, bool workshop, bool installers, const std::optional<vx::PixelRect>& labelArea) {
  if (!HasDrawing(doc) || !doc.CutContour || doc.CutContour->Empty()) return 0;
  LabelCanvas labels(target);
  labels.KeepWithin(labelArea.value_or(vx::PixelRect{left, top, left + width, top + height}));
  vx::Canvas& canvas = labels;
  const CeilingMap map = MakeCeilingMap(doc, canvas, left, top, width, height, workshop, installers);
  PaintField(canvas, map.Rect);
  const Sizes s = MakeSizes(canvas, thin, true);
  const CPointArray& contour = *doc.CutContour;
  const SheetOptions& o = doc.Options;

  const std::vector<vx::PixelPoint> outline = map.Map(contour);
  const std::optional<std::set<std::string>> cut = workshop ? PanelPointNames(doc) : std::nullopt;
  canvas.Pen = {vx::kBlack, s.OutlinePen};
  canvas.Brush = {vx::kWhite, vx::BrushStyle::Solid};
  canvas.Polygon(outline);
  const int bottom = MaxY(outline);
  canvas.TextOpaque = true;
  canvas.BackColor = vx::kWhite;

  if (contour.Holes) {
    for (const CPointArray* hole : *contour.Holes) {
      const std::vector<vx::PixelPoint> pixels = map.Map(*hole);
      canvas.Pen = {vx::kBlack, s.OutlinePen};
      canvas.Brush = thin ? vx::CanvasBrush{vx::kWhite, vx::BrushStyle::Solid}
                          : vx::CanvasBrush{vx::kSilver, vx::BrushStyle::DiagCross};
      canvas.BackColor = vx::kWhite;
      canvas.Polygon(pixels);
      canvas.Brush = {vx::kWhite, vx::BrushStyle::Solid};
      if (!installers && o.DrawLengthLine && !RoundCutOutLabel(canvas, doc, *hole, map, s.TextOffset))
        SideLengths(canvas, doc, map, *hole, s, true);
      if (o.WritePoint) CornerNames(canvas, pixels, *hole, s, true, true, {}, cut);
    }
  }

  // Seams.
  const int pen = s.OutlinePen;
  const bool userSeams = installers || !doc.CuttingDone || o.UserSeams;
  if (userSeams) {
    DrawPieceEdges(canvas, pen, doc, map);
    for (std::size_t k = 0; k < doc.UserPanels.size(); ++k) {
      for (const CFloatPointArray* piece : *doc.UserPanels[k]) {
        const std::vector<vx::PixelPoint> pixels = map.Map(*piece);
        if (!workshop || !o.WritePoint) continue;
        canvas.TextAlign = vx::kAlignLeft | vx::kAlignTop;
        for (int i = 0; i < piece->Count(); ++i) {
          const CFloatPoint* q = piece->GetPoint(i);
          if (IsContourVertex(doc, k, q->X, q->Y)) continue;
          const vx::PixelPoint p = pixels[static_cast<std::size_t>(i)];
          Square(canvas, p, 3);
          CornerText(canvas, p.X + 3, p.Y + 3, q->Name, 3);
        }
      }
    }
    if (doc.UserSeamLines) {
      for (const CFloatPointArray* line : *doc.UserSeamLines) {
        const std::vector<vx::PixelPoint> pixels = map.Map(*line);
        DrawDashedPolyline(canvas, pen, pixels, false);
        if (!workshop || !o.WritePoint) continue;
        canvas.TextAlign = vx::kAlignLeft | vx::kAlignTop;
        for (int i = 0; i < line->Count(); ++i) {
          const vx::PixelPoint p = pixels[static_cast<std::size_t>(i)];
          Square(canvas, p, 3);
          CornerText(canvas, p.X, p.Y, line->GetPoint(i)->Name);
        }
      }
    }
  } else if (doc.CutPointRows) {
    for (const CFloatPointArray* row : *doc.CutPointRows) {
      const std::vector<vx::PixelPoint> pixels = map.Map(*row);
      if (SeamRow(doc, *row)) DrawDashedPolyline(canvas, pen, pixels, false);
      if (!workshop || !o.WritePoint) continue;
      canvas.TextAlign = vx::kAlignLeft | vx::kAlignTop;
      for (int i = 0; i < row->Count(); ++i) {
        const vx::PixelPoint p = pixels[static_cast<std::size_t>(i)];
        Square(canvas, p, s.HalfSquare);
        CornerText(canvas, p.X + s.TextOffset, p.Y + s.TextOffset, row->GetPoint(i)->Name, s.TextOffset);
      }
    }
  }
  // A row of the layout along a wall is a panel's edge, not a seam two
  // panels are joined at.
  if (installers && doc.CuttingDone && !o.UserSeams && doc.MountPointRows)
    for (const CFloatPointArray* row : *doc.MountPointRows)
      if (SeamRow(doc, *row)) DrawDashedPolyline(canvas, pen, map.Map(*row), false);

  // Side lengths of the outline, or the panel edges on the installers' view.
  if (o.DrawLengthLine) {
    if (!installers) {
      SideLengths(canvas, doc, map, contour, s);
    } else if (doc.LayoutMarks) {
      SetSheetFont(canvas, 8);
      canvas.TextAlign = vx::kAlignLeft | vx::kAlignBottom;
      const CurvedParts curved(contour);
      for (const CFloatPoint* mark : *doc.LayoutMarks) {
        if (curved.OnSide(mark->X, mark->Y, kOnCurve)) continue;
        const vx::PixelPoint p = map(mark->X, mark->Y);
        Dot(canvas, p, s.DotRadius);
        canvas.TextOut(p.X + s.TextOffset, p.Y - s.TextOffset, mark->Name);
      }
      CurveLabels(canvas, doc, contour, map, s.TextOffset);
    }
  }
  // The workshop's drawing stands by its panels' listing, the installers'
  // by its coordinates when they are listed; the others list no corners.
  const bool listed = workshop || (installers && o.ListCoordinates);
  if (o.WritePoint)
    CornerNames(canvas, outline, contour, s, listed, false, installers ? o.ZeroCorner : std::string(), cut);

  if (!workshop && !installers && doc.TextureContours) {
    canvas.Pen = {vx::kBlack, HairWidth(canvas), vx::PenStyle::Dot};
    for (const CPointArray* line : *doc.TextureContours) canvas.Polyline(map.Map(*line));
  }

  if (!workshop && doc.PrintLamps) {
    // On white, so that a wall or seam under a lamp's number leaves it readable.
    canvas.TextOpaque = true;
    canvas.BackColor = vx::kWhite;
    canvas.Pen = {vx::kBlack, s.OutlinePen};
    canvas.Brush = {vx::kWhite, vx::BrushStyle::Solid};
    SetSheetFont(canvas, 8);
    canvas.TextAlign = vx::kAlignCenter | vx::kAlignTop;
    const int outer = static_cast<int>(4.25 * map.Scale);
    const int inner = static_cast<int>(1.25 * map.Scale);
    for (const CLampArray* group : *doc.PrintLamps) {
      for (const CLamp* lamp : *group) {
        const vx::PixelPoint p = map(lamp->X, lamp->Y);
        canvas.Pen = {vx::kBlack, s.OutlinePen};
        canvas.Ellipse({p.X - outer, p.Y - outer, p.X + outer, p.Y + outer});
        if (o.WritePoint) canvas.TextOut(p.X + outer, p.Y + outer, std::to_string(lamp->Number));
        canvas.Ellipse({p.X - inner, p.Y - inner, p.X + inner, p.Y + inner});
      }
    }
    SetSheetFont(canvas);
  }
  canvas.TextOpaque = true;
  return bottom;
}

bool SeamRow(const SheetDocument& doc, const CFloatPointArray& row) {
  if (AlongWall(*doc.CutContour, Points(row))) return false;
  if (!doc.Panels || doc.Panels->Empty()) return true;
  // A row of corners alone carries no name of its own to tell by.
  bool named = false;
  for (const CFloatPoint* p : row) {
    if (p->Name.empty()) continue;
    named = true;
    int holders = 0;
    for (const CFloatPointArray* panel : *doc.Panels)
      for (const CFloatPoint* q : *panel)
        if (q->Name == p->Name) {
          ++holders;
          break;
        }
    if (holders >= 2) return true;
  }
  return !named;
}

}  // namespace print
