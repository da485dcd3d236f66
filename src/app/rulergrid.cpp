// Two measuring aids over the drawing charts. A ruler segment is stored as
// the names of its two ends and measured anew at every paint, so it follows
// the points when the drawing changes. The grid covers the drawing's
// bounding box in whole steps from its lower-left corner.
#include <algorithm>
#include <cmath>

#include "app/mainform.h"
#include "model/helpers.h"
#include "platform/numbers.h"

namespace {

// A tiny step over a large room must not freeze a paint.
constexpr int kMaxGridLines = 1000;
constexpr vx::Color kRulerGreen = vx::ColorFromBgr(0x008000);
constexpr vx::Color kGridGrey = vx::ColorFromBgr(0x808080);

vx::PixelPoint At(const vx::Chart& chart, double x, double y) { return {chart.XPos(x), chart.YPos(y)}; }

void EndMark(vx::Canvas& canvas, vx::PixelPoint p) { canvas.Rectangle({p.X - 3, p.Y - 3, p.X + 3, p.Y + 3}); }

// A lamp as a ruler end: named with its number.
CPoint LampVertex(const CLamp& lamp) { return CPoint(std::to_string(lamp.Number), lamp.X, lamp.Y); }

std::optional<CPoint> Copy(const CPoint* vertex) {
  if (!vertex) return std::nullopt;
  return *vertex;
}

}  // namespace

vx::Chart* TfmMain::PageChart(int page) {
  switch (page) {
    case kBaseDrawingPage: return &Chart1;
    case kFormsPage: return &Chart2;
    case kCuttingPage: return &Chart3;
    default: return nullptr;
  }
}

// --- where a chart kind finds the ruler's ends

namespace {

// The lamps as the chart of `kind` draws them: the forms chart the ceiling's,
// the cutting chart those turned with the layout.
const CLampArrayArray* RulerLamps(const TfmMain& fm, int kind) {
  const CLampArrayArray* lamps = nullptr;
  if (kind == 1) lamps = fm.Lamps.get();
  if (kind == 2 && fm.CuttingDone) lamps = fm.PrintLamps.get();
  return lamps && !lamps->Empty() ? lamps : nullptr;
}

// The outline whose vertices, then holes, a kind searches first; kind 2 also
// searches the layout's named points.
const CPointArray* RulerOutline(const TfmMain& fm, int kind) {
  if (kind == 0) return fm.BasePoints.get();
  if (kind == 1) return fm.Contour.get();
  return fm.CutContour.get();
}

}  // namespace

std::optional<CFloatPoint> TfmMain::RulerPointNear(int kind, int x, int y, const vx::Chart& chart) const {
  const CPointArray* outline = RulerOutline(*this, kind);
  if (auto p = FindChartPointNear(x, y, outline, chart)) return p;
  if (kind == 0 || !outline) return std::nullopt;
  if (auto p = FindChartPointNear(x, y, nullptr, chart, outline->Holes.get())) return p;
  if (kind == 2)
    if (auto p = FindChartPointNear(x, y, CutPoints.get(), chart)) return p;
  if (const CLampArrayArray* lamps = RulerLamps(*this, kind))
    if (const CLamp* lamp = lamps->HitTest(x, y, chart, LampSizePixels())) return CFloatPoint(lamp->X, lamp->Y);
  return std::nullopt;
}

std::optional<CPoint> TfmMain::RulerVertexAt(int kind, double x, double y) const {
  const CPointArray* outline = RulerOutline(*this, kind);
  if (!outline) return std::nullopt;
  if (const CPoint* v = outline->FindByCoords(x, y)) return *v;
  if (kind == 0) return std::nullopt;
  if (outline->Holes)
    if (const CPoint* v = outline->Holes->FindPointByCoords(x, y)) return *v;
  if (kind == 2 && CutPoints)
    if (const CPoint* v = CutPoints->FindByCoords(x, y)) return *v;
  if (const CLampArrayArray* lamps = RulerLamps(*this, kind))
    if (const CLamp* lamp = lamps->FindByCoords(x, y)) return LampVertex(*lamp);
  return std::nullopt;
}

std::optional<CPoint> TfmMain::RulerVertexNamed(int kind, const std::string& name) const {
  const CPointArray* outline = RulerOutline(*this, kind);
  // An unnamed vertex cannot be found again.
  if (!outline || name.empty()) return std::nullopt;
  if (auto v = Copy(outline->FindByName(name))) return v;
  if (kind == 0) return std::nullopt;
  if (outline->Holes)
    if (auto v = Copy(outline->Holes->FindPointByName(name))) return v;
  if (kind == 2 && CutPoints)
    if (auto v = Copy(CutPoints->FindByName(name))) return v;
  if (const CLampArrayArray* lamps = RulerLamps(*this, kind))
    if (const CLamp* lamp = lamps->FindByNumber(name)) return LampVertex(*lamp);
  return std::nullopt;
}

// --- the ruler

void TfmMain::dxBRulerClick() {
  dxBarStatic2.SetEnabled(dxBRuler.Down());
  LRuler.SetCaption({});
  // A half-made segment does not outlive the button.
  RulerAnchor.reset();
  RulerFirstSet = RulerSecondSet = false;
  std::unique_ptr<CLineArray>* lists[] = {&RulerLines1, &RulerLines2, &RulerLines3};
  const int page = cxPageControl1.ActivePageIndex();
  if (vx::Chart* chart = PageChart(page)) {
    *lists[page - kBaseDrawingPage] = std::make_unique<CLineArray>();
    chart->Invalidate();
  }
}

namespace {

// The segment from `a` to `b` with its length at the middle, half a line
// above it, from the text alignment the paint left on the canvas.
void Segment(const vx::Chart& chart, vx::Canvas& canvas, const CPoint& a, const CPoint& b, bool markA, bool markB) {
  const double length = vx::RoundTo(DistanceXY(a.X, a.Y, b.X, b.Y), -1);
  const vx::PixelPoint pa = At(chart, a.X, a.Y);
  const vx::PixelPoint pb = At(chart, b.X, b.Y);
  canvas.MoveTo(pa.X, pa.Y);
  if (markA) EndMark(canvas, pa);
  canvas.LineTo(pb.X, pb.Y);
  if (markB) EndMark(canvas, pb);
  if (length > 0) {
    const int h = canvas.GetTextMetrics().Height / 2;
    canvas.TextOut(pa.X + (pb.X - pa.X) / 2, pa.Y + (pb.Y - pa.Y) / 2 - h, vx::FormatFloat(length));
  }
}

}  // namespace

void TfmMain::DrawRulerSegments(const CLineArray& lines, const vx::Chart& chart, vx::Canvas& canvas, int kind) {
  if (kind < 0 || kind > 2) return;
  canvas.Pen = {kRulerGreen, 1, vx::PenStyle::Dot};
  canvas.Font.Size = 8;
  canvas.Brush = {vx::kWhite, vx::BrushStyle::Solid};
  for (const CLine* line : lines) {
    const std::optional<CPoint> a = RulerVertexNamed(kind, line->Point1);
    if (!a) continue;
    const std::optional<CPoint> b = RulerVertexNamed(kind, line->Point2);
    if (!b) continue;
    Segment(chart, canvas, *a, *b, true, true);
  }

  if (!RulerAnchor || !dxBRuler.Down()) return;
  const int mx = static_cast<int>(RulerMouse.X);
  const int my = static_cast<int>(RulerMouse.Y);
  const CFloatPoint free = RulerPointNear(kind, mx, my, chart).value_or(CFloatPoint(chart.XValue(mx), chart.YValue(my)));
  const CPoint start = RulerFirstSet && RulerFirst ? *RulerFirst : CPoint({}, RulerAnchor->X, RulerAnchor->Y);
  const std::optional<CPoint> snapped = RulerVertexAt(kind, free.X, free.Y);
  Segment(chart, canvas, start, snapped.value_or(CPoint({}, free.X, free.Y)), RulerFirstSet, snapped.has_value());
}

// --- the grid

void TfmMain::DrawChartGrid(const vx::Chart& chart, vx::Canvas& canvas) {
  if (!dxBBShowSetka.Down() || StepBuildMode) return;
  int step = 0;
  // Only a whole number above 0 is a usable step.
  if (!vx::TryParseInt(dxBEShagSetki.Text(), step) || step <= 0) return;
  const int page = cxPageControl1.ActivePageIndex();
  if (PageChart(page) != &chart) return;
  const CPointArray* outline = RulerOutline(*this, page - kBaseDrawingPage);
  if (!outline || outline->Empty()) return;
  CFloatPoint lo, hi;
  outline->GetBounds(lo, hi);
  if (lo.X == vx::kNoValue || lo.Y == vx::kNoValue) return;

  canvas.Pen = {kGridGrey, 1, vx::PenStyle::Dot};
  canvas.Font.Size = 8;
  canvas.TextOpaque = false;
  const vx::TextMetrics metrics = canvas.GetTextMetrics();
  const int h = metrics.Height / 2;
  const int a = metrics.AveCharWidth;
  const int nx = std::min(static_cast<int>(std::ceil((hi.X - lo.X) / step)), kMaxGridLines);
  const int ny = std::min(static_cast<int>(std::ceil((hi.Y - lo.Y) / step)), kMaxGridLines);
  const int x0 = chart.XPos(lo.X);
  const int y0 = chart.YPos(lo.Y);
  const int yT = chart.YPos(lo.Y + static_cast<double>(ny) * step);
  const int xR = chart.XPos(lo.X + static_cast<double>(nx) * step);

  double o = 0;
  for (int i = 0; i <= nx; ++i, o += step) {
    const int x = chart.XPos(lo.X + o);
    const std::string label = vx::FormatFloat(o);
    canvas.Line({x, y0}, {x, yT});
    canvas.TextAlign = vx::kAlignCenter | vx::kAlignTop;
    canvas.TextOut(x, y0 + h, label);
    canvas.TextAlign = vx::kAlignCenter | vx::kAlignBottom;
    canvas.TextOut(x, yT - h, label);
  }
  o = 0;
  for (int j = 0; j <= ny; ++j, o += step) {
    const int y = chart.YPos(lo.Y + o);
    const std::string label = vx::FormatFloat(o);
    canvas.Line({x0, y}, {xR, y});
    canvas.TextAlign = vx::kAlignRight | vx::kAlignTop;
    canvas.TextOut(x0 - a, y - h, label);
    canvas.TextAlign = vx::kAlignLeft | vx::kAlignTop;
    canvas.TextOut(xR + a, y - h, label);
  }
  canvas.TextOpaque = true;
  canvas.TextAlign = vx::kAlignLeft | vx::kAlignTop;
}

void TfmMain::dxBBShowSetkaClick() {
  if (vx::Chart* chart = PageChart(cxPageControl1.ActivePageIndex())) chart->Invalidate();
}

void TfmMain::dxBEShagSetkiChange() { dxBBShowSetkaClick(); }

void TfmMain::dxBEShagSetkiKeyPress(std::string& key) {
  const bool digit = key.size() == 1 && key[0] >= '0' && key[0] <= '9';
  if (!digit && key != "\b") key.clear();
}
