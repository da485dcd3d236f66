// The two drawings of the firm's single-layout sheet, and the text turned
// upright that the panel layout labels its lengths with.
#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "firm/firmsheets.h"
#include "platform/numbers.h"
#include "print/drawings.h"
#include "print/labelcanvas.h"
#include "print/layoutdrawing.h"
#include "print/sheets.h"

namespace print {


namespace {

bool HasDrawing(const SheetDocument& doc) {
  return !doc.Lines->Empty() && !doc.BasePoints->Empty() && doc.CutContour && !doc.CutContour->Empty();
}

int MaxY(const std::vector<vx::PixelPoint>& points) {
  int y = 0;
  for (const vx::PixelPoint& p : points) y = std::max(y, p.Y);
  return y;
}

void Dot(vx::Canvas& c, vx::PixelPoint p, int r) { c.Ellipse({p.X - r, p.Y - r, p.X + r, p.Y + r}); }

// A dimension line's end: a round mark the labels keep off.
void EndMark(vx::Canvas& c, vx::PixelPoint p, int r) { Mark(c, {p.X - r, p.Y - r, p.X + r, p.Y + r}); }

// A dimension's value where the drawing puts it, by its line: the names
// round the outline give way to it, not it to them, lest it stray from
// the span it measures.
void ValueText(vx::Canvas& c, int x, int y, const std::string& text) {
  if (auto* labels = dynamic_cast<LabelCanvas*>(&c)) labels->PlacedText(x, y, text);
  else c.TextOut(x, y, text);
}

// A seam as drawn: its points on the page, and whether it closes.
struct SeamPath {
  std::vector<vx::PixelPoint> Points;
  bool Closed = false;
};

// The hand-drawn pieces and seams before the layout is made or while the
// user's seams are chosen, else the layout's seam rows.
std::vector<SeamPath> SeamPaths(const SheetDocument& doc, const LayoutMap& map) {
  std::vector<SeamPath> paths;
  if (!doc.CuttingDone || doc.Options.UserSeams) {
    for (const auto& piece : doc.UserPanels)
      if (piece)
        for (const CFloatPointArray* contour : *piece) paths.push_back({map.Map(*contour), true});
    if (doc.UserSeamLines)
      for (const CFloatPointArray* line : *doc.UserSeamLines) paths.push_back({map.Map(*line), false});
  } else if (doc.CutPointRows) {
    for (const CFloatPointArray* row : *doc.CutPointRows)
      if (SeamRow(doc, *row)) paths.push_back({map.Map(*row), false});
  }
  return paths;
}

void DrawSeams(vx::Canvas& c, const SheetDocument& doc, const LayoutMap& map, int pen) {
  c.Pen = {vx::kBlack, pen};
  c.Brush = {vx::kWhite, vx::BrushStyle::Solid};
  for (const SeamPath& seam : SeamPaths(doc, map)) DrawDashedPolyline(c, pen, seam.Points, seam.Closed);
}

// A round room's corners are all listed and named round it: its drawing
// keeps within `room` less the margin the names take (returned), as the
// other sheets' drawings do, where another is mapped into `frame` at the
// box's size, as the sheet has it.
LayoutMap MapDrawing(const CPointArray& contour, const vx::PixelRect& frame, const vx::PixelRect& room, int width,
                     int height, bool mirrored, const vx::Canvas& canvas, int& margin) {
  margin = RoundNamesField(contour, room, canvas).Left - room.Left;
  if (margin <= 0) return MapContour(contour, frame, width, height, mirrored);
  const vx::PixelRect field{room.Left + margin, room.Top + margin, room.Right - margin, room.Bottom - margin};
  return MapContour(contour, field, field.Width(), field.Height(), mirrored);
}

}  // namespace

namespace {

void TurnFont(vx::Canvas& canvas, int angle, int height) {
  canvas.Brush.Style = vx::BrushStyle::Clear;
  // The size whose line is `height` pixels, from the font in use.
  const int lineHeight = std::max(1, canvas.GetTextMetrics().Height);
  vx::CanvasFont font = SheetFont();
  font.Size = std::max(1, static_cast<int>(std::lround(canvas.Font.Size * static_cast<double>(height) / lineHeight)));
  font.Angle = angle;
  canvas.Font = font;
}

}  // namespace

void TextOutRotated(vx::Canvas& canvas, const std::string& text, int x, int y, int angle, int height) {
  TurnFont(canvas, angle, height);
  canvas.TextOut(x, y, text);
}

int FirmContourDrawingReach(const SheetDocument& doc, vx::Canvas& canvas, bool printing) {
  return CmToPixels(0.4, canvas) + SingleLayoutNameRoom(doc, canvas, 0, 0, printing, 0);
}

int DrawFirmContourDrawing(const SheetDocument& doc, vx::Canvas& outer, int x, int y, int width, int height,
                           bool printing) {
  if (!HasDrawing(doc)) return 0;
  LabelCanvas labels(outer);
  vx::Canvas& canvas = labels;
  const int inset = CmToPixels(0.4, canvas);
  const vx::PixelRect frame{x + inset, y + inset, x + width - inset, y + height - inset};
  const CPointArray& contour = *doc.CutContour;
  int margin = 0;
  const vx::PixelRect box{x, y, x + width, y + height};
  const LayoutMap map = MapDrawing(contour, frame, box, width, height, LayoutMirrored(doc), canvas, margin);
  const Marks k = MakeMarks(canvas, printing);
  const std::vector<vx::PixelPoint> outline = map.Map(contour);
  // Kept within the box alone, the names of the lowest corners would be
  // pushed up off them, onto a seam close above.
  labels.KeepWithin({x, y, x + width, y + height + FirmContourDrawingReach(doc, canvas, printing)});

  canvas.Pen = {vx::kWhite, 1};
  canvas.Brush = {vx::kWhite, vx::BrushStyle::Solid};
  canvas.Rectangle(frame);
  canvas.TextOpaque = true;
  canvas.BackColor = vx::kWhite;
  canvas.Pen = {vx::kBlack, k.P};
  canvas.Polygon(outline);
  // Cut-outs always carry their lengths and names: the workshop cuts them.
  if (contour.Holes)
    for (const CPointArray* hole : *contour.Holes) {
      const std::vector<vx::PixelPoint> px = map.Map(*hole);
      canvas.Pen = {vx::kBlack, k.P, vx::PenStyle::Dash};
      canvas.Brush = {vx::kWhite, vx::BrushStyle::Solid};
      canvas.Polygon(px);
      if (!RoundCutOutLabel(canvas, doc, *hole, map, k.T)) PolygonLengths(canvas, k, px, *hole, true);
      CornerNameMarks(canvas, k, px, *hole, true);
    }
  DrawSeams(canvas, doc, map, k.P);
  OutlineLengths(canvas, k, outline, doc, map);
  CornerNameMarks(canvas, k, outline, contour);
  if (doc.Firm.Diagonals) DrawLayoutDiagonals(canvas, doc, map, k);
  canvas.Pen = {vx::kBlack, 1};
  canvas.TextOpaque = true;
  return MaxY(outline);
}

namespace {

// Half the tenth the lengths print to: two edges nearer than this print as
// one.
constexpr double kSameEdge = 0.05;

// Panels laid one under another: the chain measures the column once, and
// each panel's length stands on the column's one middle line.
struct PanelColumn {
  double Left = 0, Right = 0;
  std::vector<std::pair<double, double>> Panels;  // each panel's bottom and top
};

std::vector<PanelColumn> PanelColumns(const CFloatPointArrayArray& panels) {
  std::vector<std::pair<CFloatPoint, CFloatPoint>> boxes;
  for (const CFloatPointArray* panel : panels)
    if (!panel->Empty()) {
      CFloatPoint lo, hi;
      panel->GetBounds(lo, hi);
      boxes.push_back({lo, hi});
    }
  std::sort(boxes.begin(), boxes.end(), [](const auto& a, const auto& b) { return a.first.X < b.first.X; });
  std::vector<PanelColumn> columns;
  for (const auto& [lo, hi] : boxes) {
    // Side by side panels share at most an edge; stacked ones overlap across.
    if (columns.empty() || lo.X >= columns.back().Right - kSameEdge) columns.push_back({lo.X, hi.X, {}});
    PanelColumn& column = columns.back();
    column.Right = std::max(column.Right, hi.X);
    column.Panels.push_back({lo.Y, hi.Y});
  }
  return columns;
}

// Where the chain stops: each column's edges, a gap between two columns
// being a span of its own.
std::vector<double> ChainStops(const std::vector<PanelColumn>& columns) {
  std::vector<double> stops;
  for (const PanelColumn& column : columns) {
    if (stops.empty() || column.Left > stops.back() + kSameEdge) stops.push_back(column.Left);
    if (column.Right > stops.back() + kSameEdge) stops.push_back(column.Right);
  }
  return stops;
}

// Where along the row at `y` a mark `reach` round would lie on a seam: open
// ranges of the mark's centre's x, each telling whether the seam's side
// prints there as one solid piece. Such a piece reads as a line ending the
// dimension there; a dashed seam at least reads as a seam.
struct SeamRange {
  double From, To;
  bool Solid;
};
std::vector<SeamRange> SeamRanges(vx::Canvas& c, const std::vector<SeamPath>& seams, int y, int reach) {
  std::vector<SeamRange> ranges;
  const double top = y - reach, bottom = y + reach;
  for (const SeamPath& seam : seams) {
    const std::size_t n = seam.Points.size();
    const std::size_t sides = seam.Closed && n > 2 ? n : n - (n > 0);
    for (std::size_t i = 0; i < sides; ++i) {
      const vx::PixelPoint p = seam.Points[i], end = seam.Points[(i + 1) % n];
      const double length = std::hypot(end.X - p.X, end.Y - p.Y), piece = SolidPiece(c, length);
      // A solid piece's gap takes the rest of its side.
      const double part = piece > 0 ? piece / length : 1;
      const vx::PixelPoint q{vx::ToPixel(p.X + (end.X - p.X) * part), vx::ToPixel(p.Y + (end.Y - p.Y) * part)};
      if (std::max(p.Y, q.Y) <= top || std::min(p.Y, q.Y) >= bottom) continue;
      // The part of the side within the mark's band.
      double x0 = p.X, x1 = q.X;
      if (p.Y != q.Y) {
        const auto at = [&](double level) {
          const double within = std::clamp(level, 1.0 * std::min(p.Y, q.Y), 1.0 * std::max(p.Y, q.Y));
          return p.X + (q.X - p.X) * (within - p.Y) / (q.Y - p.Y);
        };
        x0 = at(top);
        x1 = at(bottom);
      }
      ranges.push_back({std::min(x0, x1) - reach, std::max(x0, x1) + reach, piece > 0});
    }
  }
  return ranges;
}

// How many pixels of the upright line at `x` from `top` to `bottom` lie out
// of the outline.
int OutOfOutline(const std::vector<vx::PixelPoint>& outline, int x, int top, int bottom) {
  std::vector<double> crossings;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const vx::PixelPoint a = outline[i], b = outline[(i + 1) % outline.size()];
    if ((a.X > x) != (b.X > x)) crossings.push_back(a.Y + (x - a.X) * (b.Y - a.Y) / static_cast<double>(b.X - a.X));
  }
  std::sort(crossings.begin(), crossings.end());
  double inside = 0;
  for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
    inside += std::max(0.0, std::min<double>(bottom, crossings[i + 1]) - std::max<double>(top, crossings[i]));
  return static_cast<int>(std::lround(bottom - top - inside));
}

// Where a column's length line stands, between the column's page edges
// `lo` and `hi`: nearest its middle of the places where the fewest of its
// marks (at `ys`) lie on a solid seam piece, then where the least of it
// lies out of the `outline`, and of those where its marks lie on the fewest
// seams, a mark's reach within the edges; in a column too narrow for that,
// up to two marks' reach either side of its middle, out of it if need be.
// Out of the outline it would run through the corner names standing round
// it, and a round room's names, fanned out, would find no way past it.
// Where the column holds its value's `lane` beside the line but not one
// either side of its middle, the line first leaves that lane on a side,
// lest the value stand past the column's edge, by another span.
int LengthLineX(vx::Canvas& c, int lo, int hi, std::vector<int> ys, const std::vector<SeamPath>& seams, int reach,
                int lane, const std::vector<vx::PixelPoint>& outline) {
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  std::vector<std::vector<SeamRange>> rows;
  for (const int y : ys) rows.push_back(SeamRanges(c, seams, y, reach));
  const auto onSeams = [&](int x) {
    std::pair<int, int> n{0, 0};
    for (const auto& row : rows) {
      bool solid = false, any = false;
      for (const SeamRange& r : row)
        if (r.From < x && x < r.To) any = true, solid = solid || r.Solid;
      n.first += solid;
      n.second += any;
    }
    return n;
  };
  const int middle = lo + (hi - lo) / 2;
  int from = lo + reach, to = hi - reach;
  if (from > to) from = middle - 2 * reach, to = middle + 2 * reach;
  const bool room = hi - lo >= lane + reach;
  const auto rank = [&](int x) {
    const std::pair<int, int> n = onSeams(x);
    return std::tuple{room && x - lo < lane && hi - x < lane, n.first, OutOfOutline(outline, x, ys.front(), ys.back()),
                      n.second};
  };
  int best = middle;
  auto fewest = rank(middle);
  for (int d = 1; fewest != decltype(fewest){} && (middle - d >= from || middle + d <= to); ++d)
    for (const int x : {middle - d, middle + d}) {
      if (x < from || x > to) continue;
      if (const auto n = rank(x); n < fewest) {
        fewest = n;
        best = x;
      }
    }
  return best;
}

// A length's value read upwards beside its line at `x`, centred on its
// span from `top` to `bottom` (page y): left of the line, else right of it;
// else past the span's lower end (`down`, as far as `floor`) or upper end
// (`up`), beside the line carried on to it. A value longer than its span
// stands past its lower end first, where it may: beside the span it would
// run on beside the next one. `past`: only past the lower end, the span
// being too short to be drawn apart. In a column (page x `lo` to `hi`) too
// narrow to hold it beside its line, where none of those is free, it is led
// out past the column's edge, nearer its own line than any other.
void SpanValue(vx::Canvas& c, const Marks& k, int lineHeight, int x, int lo, int hi, int top, int bottom,
               const std::string& text, bool up, bool down, int floor, bool past = false) {
  c.TextAlign = vx::kAlignCenter | vx::kAlignBaseline;
  TurnFont(c, 90, lineHeight);
  const vx::TextMetrics tm = c.GetTextMetrics();
  const int width = c.TextWidth(text);
  const int clear = LineClearance(c.PixelsPerInch());
  const int bx = x - 2 * k.R - tm.Descent, middle = top + (bottom - top) / 2;
  const int across = 4 * k.R + tm.Ascent + tm.Descent;
  using Place = LabelCanvas::ValuePlace;
  using Segment = LabelCanvas::Segment;
  std::vector<Place> beside{{0, 0, std::nullopt, true}, {across, 0, std::nullopt, true}};
  std::vector<Place> beyond;
  if (down && bottom + 2 * k.R + width <= floor) {
    const Segment line{{x, bottom + k.R + clear}, {x, bottom + 2 * k.R + width}, true};
    const int dy = bottom + 2 * k.R + width / 2 - middle;
    beyond.insert(beyond.end(), {{0, dy, line, false}, {across, dy, line, false}});
  }
  if (up && !past) {
    const Segment line{{x, top - k.R - clear}, {x, top - 2 * k.R - width}, true};
    const int dy = top - 2 * k.R - width + width / 2 - middle;
    beyond.insert(beyond.end(), {{0, dy, line, false}, {across, dy, line, false}});
  }
  const bool pastFirst = past || (down && width + 6 * k.R > bottom - top);
  std::vector<Place> places = pastFirst ? beyond : beside;
  if (!past) {
    const std::vector<Place>& rest = pastFirst ? beside : beyond;
    places.insert(places.end(), rest.begin(), rest.end());
    // Held beside its line on neither side: past either edge of the column,
    // a mark's width off it, with a leader from its span's middle.
    const int thick = tm.Ascent + tm.Descent;
    if (x - 2 * k.R - thick < lo + clear && x + 2 * k.R + thick > hi - clear) {
      const Segment left{{x, middle}, {lo - k.R, middle}, true};
      const Segment right{{x, middle}, {hi + k.R, middle}, true};
      places.insert(places.end(), {{lo - x, 0, left, false}, {across + hi - x, 0, right, false}});
    }
  }
  if (places.empty()) return;
  DimensionValue(c, bx, middle, text, places);
}

// The chain of the panels' widths over the drawing, each panel's length
// beside it and the film left under a column that stops short of the
// contour's lowest point. Every line ends in a mark, and every span
// between two marks carries its number, clear of the marks. `top`: the
// frame's, which the chain stands over; `floor`: the lowest the labels
// may reach.
void DrawPanelChain(vx::Canvas& c, const SheetDocument& doc, const LayoutMap& map, const Marks& k, int lineHeight,
                    int top, int lowest, int floor) {
  const auto panels = FilmPanels(doc);
  const std::vector<PanelColumn> columns = PanelColumns(*panels);
  const std::vector<double> stops = ChainStops(columns);
  if (stops.size() < 2) return;
  c.TextOpaque = false;
  c.Pen = {vx::kSilver, k.P};
  c.Brush = {vx::kSilver, vx::BrushStyle::Solid};
  // Low enough that its values, a mark's width over its marks, keep clear
  // of the overall width's line above; a mark's width over the panels.
  const int yc = top - 2 * k.R - k.T;
  DimensionLine(c, {map(stops.front(), 0).X, yc}, {map(stops.back(), 0).X, yc});
  SetSheetFont(c, 8);
  // Over its span, a mark's width above the marks.
  const int baseline = yc - 2 * k.R - c.GetTextMetrics().Descent - 1;
  c.TextAlign = vx::kAlignCenter | vx::kAlignBaseline;
  for (std::size_t i = 0; i < stops.size(); ++i) {
    const int x = map(stops[i], 0).X;
    EndMark(c, {x, yc}, k.R);
    if (i + 1 == stops.size()) break;
    const std::string width = RoundedTenth(stops[i + 1] - stops[i]);
    const std::string name = i == 0 ? "LL=" : i + 2 == stops.size() ? "RR=" : "";
    ValueText(c, x + (map(stops[i + 1], 0).X - x) / 2, baseline, name + width);
  }
  // The contour's lowest point, which `lowest` maps.
  CFloatPoint groundLo, groundHi;
  doc.CutContour->GetBounds(groundLo, groundHi);
  const double ground = groundLo.Y;
  const std::vector<SeamPath> seams = SeamPaths(doc, map);
  const std::vector<vx::PixelPoint> outline = map.Map(*doc.CutContour);
  const int reach = k.R + LineClearance(c.PixelsPerInch());
  // A value read along its line stands two marks' radius off it, a line
  // high, and keeps a line's clearance off the column's edge.
  const int lane = 2 * k.R + lineHeight + LineClearance(c.PixelsPerInch());
  for (const PanelColumn& column : columns) {
    double bottom = column.Panels.front().first, high = column.Panels.front().second;
    for (const auto& [lo, hi] : column.Panels) {
      bottom = std::min(bottom, lo);
      high = std::max(high, hi);
    }
    // A gap that prints as 0 is none: the panel's own mark ends its line.
    // One shorter than its marks cannot be drawn apart from the panel's:
    // that mark stands for the lowest point too.
    const double gap = vx::RoundTo(bottom - ground, -1);
    const int yb = map(0, bottom).Y;
    const bool hasGap = gap > 0 && yb < lowest;
    const bool gapLine = hasGap && lowest - yb >= 2 * k.R;
    std::vector<int> ys;
    for (const auto& [lo, hi] : column.Panels) ys.insert(ys.end(), {map(0, hi).Y, map(0, lo).Y});
    if (gapLine) ys.push_back(lowest);
    const int a = map(column.Left, 0).X, b = map(column.Right, 0).X;
    const int left = std::min(a, b), right = std::max(a, b);
    const int xm = LengthLineX(c, left, right, ys, seams, reach, lane, outline);
    for (const auto& [lo, hi] : column.Panels) {
      const int yt = map(0, hi).Y, ylo = map(0, lo).Y;
      c.Pen = {vx::kSilver, k.P};
      c.Brush = {vx::kSilver, vx::BrushStyle::Solid};
      DimensionLine(c, {xm, yt}, {xm, ylo});
      EndMark(c, {xm, yt}, k.R);
      EndMark(c, {xm, ylo}, k.R);
      SpanValue(c, k, lineHeight, xm, left, right, yt, ylo, RoundedTenth(hi - lo), hi >= high, lo <= bottom && !hasGap,
                floor);
    }
    if (!hasGap) continue;
    const std::string text = vx::FormatFloat(gap);
    c.Pen = {vx::kSilver, k.P};
    if (!gapLine) {
      // Its value past the panel's mark, on the line carried on to it.
      SpanValue(c, k, lineHeight, xm, left, right, yb, yb, text, false, true, floor, true);
      continue;
    }
    c.Brush = {vx::kSilver, vx::BrushStyle::Solid};
    DimensionLine(c, {xm, yb}, {xm, lowest});
    EndMark(c, {xm, lowest}, k.R);
    SpanValue(c, k, lineHeight, xm, left, right, yb, lowest, text, false, true, floor);
  }
}

}  // namespace

int FirmPanelLayoutReach(const vx::Canvas& canvas) { return CmToPixels(1, canvas) + CmToPixels(0.4, canvas); }

int DrawFirmPanelLayout(const SheetDocument& doc, vx::Canvas& outer, int x, int y, int width, int height,
                        bool printing, bool sheetMirror) {
  if (!HasDrawing(doc)) return 0;
  LabelCanvas labels(outer);
  vx::Canvas& canvas = labels;
  SetSheetFont(canvas);
  const int lineHeight = canvas.GetTextMetrics().Height;
  const int c = CmToPixels(1, canvas);
  const int inset = CmToPixels(0.4, canvas);
  // Room for the dimensions: the height at the left, the chain above.
  const vx::PixelRect frame{x + 3 * c + inset, y + c + inset, x + width - 2 * c - inset - c / 2, y + height - inset};
  const CPointArray& contour = *doc.CutContour;
  const bool mirrored = sheetMirror ? LayoutMirrored(doc) : doc.Options.Mirrored;
  int margin = 0;
  // A round room's drawing leaves the height's line its room at the left
  // and the chain its room above, and its names their margin round it; it
  // reaches as far down as another contour's, which the frame's mapping
  // takes a centimetre and its inset past the box.
  const vx::PixelRect room{x + c, frame.Top, x + width, y + height + c};
  const LayoutMap map = MapDrawing(contour, frame, room, width, height, mirrored, canvas, margin);
  // Its names fan out no further. Another room's labels reach no lower
  // than its contour may be drawn: placed lower, the sheet would move them
  // in, off the spans they measure. Across, the sheet's bounds hold them.
  const int floor = margin > 0 ? room.Bottom : y + height + FirmPanelLayoutReach(canvas);
  constexpr int kOpen = std::numeric_limits<int>::max() / 4;
  if (margin > 0) labels.KeepWithin({x, y, room.Right, room.Bottom});
  else labels.KeepWithin({-kOpen, -kOpen, kOpen, floor});
  const Marks k = MakeMarks(canvas, printing);

  canvas.Pen = {vx::kWhite, 1};
  canvas.Brush = {vx::kWhite, vx::BrushStyle::Solid};
  canvas.Rectangle(frame);
  const std::vector<vx::PixelPoint> outline = map.Map(contour);
  const int lowest = MaxY(outline);

  // Overall height at the left, overall width at the top.
  canvas.TextOpaque = false;
  canvas.Pen = {vx::kSilver, k.P};
  canvas.Brush = {vx::kSilver, vx::BrushStyle::Solid};
  const vx::PixelPoint lo = map(map.Min.X, map.Min.Y);
  const vx::PixelPoint hi = map(map.Max.X, map.Max.Y);
  // Left of the drawing, mirrored or not: the frame keeps its room there,
  // out of the names round a round room.
  const int xh = std::min(lo.X, hi.X) - margin - c / 2;
  DimensionLine(canvas, {xh, lo.Y}, {xh, hi.Y});
  EndMark(canvas, {xh, lo.Y}, k.R);
  EndMark(canvas, {xh, hi.Y}, k.R);
  canvas.TextAlign = vx::kAlignCenter | vx::kAlignBaseline;
  TextOutRotated(canvas, RoundedTenth(map.Max.Y - map.Min.Y), xh, hi.Y + (lo.Y - hi.Y) / 2, 90, lineHeight);
  SetSheetFont(canvas, 8);
  const int yw = y + inset;
  canvas.Brush = {vx::kSilver, vx::BrushStyle::Solid};
  DimensionLine(canvas, {lo.X, yw}, {hi.X, yw});
  EndMark(canvas, {lo.X, yw}, k.R);
  EndMark(canvas, {hi.X, yw}, k.R);
  canvas.Brush = {vx::kWhite, vx::BrushStyle::Solid};
  canvas.TextAlign = vx::kAlignLeft | vx::kAlignBaseline;
  ValueText(canvas, lo.X + (hi.X - lo.X) / 2, yw, RoundedTenth(map.Max.X - map.Min.X));

  // The contour and its cut-outs, dash-dotted under the panels.
  canvas.TextOpaque = true;
  canvas.BackColor = vx::kWhite;
  canvas.Pen = {vx::kBlack, 1, vx::PenStyle::DashDot};
  canvas.Brush = {vx::kWhite, vx::BrushStyle::Solid};
  canvas.Polygon(outline);
  // The cut-outs' corners named in the dimensions' small font, the outline's in the sheet's.
  SetSheetFont(canvas, 8);
  if (contour.Holes)
    for (const CPointArray* hole : *contour.Holes) {
      const std::vector<vx::PixelPoint> px = map.Map(*hole);
      canvas.Pen = {vx::kBlack, 1, vx::PenStyle::DashDot};
      canvas.Brush = {vx::kWhite, vx::BrushStyle::Solid};
      canvas.Polygon(px);
      CornerNameMarks(canvas, k, px, *hole, true);
    }
  DrawSeams(canvas, doc, map, k.P);

  // The film's edge lengths where the layout marked them. The marks stand
  // in the contour's frame, so they are mirrored with it: left alone they
  // would label the edges across the drawing.
  if (doc.Firm.FilmMarks) {
    SetSheetFont(canvas, 8);
    canvas.TextAlign = vx::kAlignLeft | vx::kAlignBottom;
    const CurvedParts curved(contour);
    for (const CFloatPoint* mark : *doc.Firm.FilmMarks) {
      if (curved.OnSide(mark->X, mark->Y, kOnCurve)) continue;
      const vx::PixelPoint p = map(mark->X, mark->Y);
      canvas.Pen = {vx::kBlack, 1};
      canvas.Brush = {vx::kWhite, vx::BrushStyle::Solid};
      Dot(canvas, p, k.R);
      canvas.TextOut(p.X + k.T, p.Y - k.T, mark->Name);
    }
    CurveLabels(canvas, doc, contour, map, k.T);
  }
  SetSheetFont(canvas);
  CornerNameMarks(canvas, k, outline, contour);

  // Each panel's box, mirrored as the film is cut.
  LayoutMap cut = map;
  cut.Mirrored = LayoutMirrored(doc);
  const auto panels = FilmPanels(doc);
  canvas.Pen = {vx::kBlack, k.P};
  canvas.Brush = {vx::kWhite, vx::BrushStyle::Clear};
  for (const CFloatPointArray* panel : *panels) {
    if (panel->Empty()) continue;
    CFloatPoint a, b;
    panel->GetBounds(a, b);
    const vx::PixelPoint p = cut(a.X, b.Y), q = cut(b.X, a.Y);
    PanelBox(canvas, {std::min(p.X, q.X), p.Y, std::max(p.X, q.X), q.Y});
  }
  DrawPanelChain(canvas, doc, map, k, lineHeight, frame.Top, lowest, floor);

  SetSheetFont(canvas);
  canvas.TextAlign = vx::kAlignLeft | vx::kAlignTop;
  canvas.TextOpaque = true;
  return lowest;
}

std::vector<std::string> FirmDiagonalItems(const SheetDocument& doc) {
  std::vector<std::string> items;
  if (!doc.CutContour) return items;
  ForEachLayoutDiagonal(doc, [&](const CPoint& p, const CPoint& q) {
    items.push_back(p.Name + q.Name + "=" + RoundedTenth(CPointArray::Distance(p.X, p.Y, q.X, q.Y)) + ";");
  });
  return items;
}

}  // namespace print
