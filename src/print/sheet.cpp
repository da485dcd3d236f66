/*
 * Implements the shared sheet helpers and the pagination of rows. Centimetres become pixels by
 * truncation at a canvas's resolution, and the dashes, the page frame and the A4 page all build on
 * that conversion. PageFlow collects rows and headings and places them lazily. Each query and
 * DrawPage first calls Place, which recomputes only after an Add, AddSpace or AddHeading has
 * cleared the cached flag.
 */
#include "print/sheet.h"

#include <algorithm>
#include <cmath>

#include "print/labelcanvas.h"

namespace print {

int CmToPixels(double cm, const vx::Canvas& canvas) { return CmToPixels(cm, canvas.PixelsPerInch()); }

// The constant is 1/2.54; for example, 1 cm at 600 ppi is 236.2, truncated to 236.
int CmToPixels(double cm, int pixelsPerInch) { return static_cast<int>(cm * 0.3937007874015748 * pixelsPerInch); }

double PixelsToCm(int pixels, const vx::Canvas& canvas) {
  const int ppi = canvas.PixelsPerInch();
  // 1300 pixels at 600 ppi divide to 2 whole inches, giving 5.08 cm.
  return ppi > 0 ? (pixels / ppi) * 2.54 : 0;
}

namespace {
double Dash(const vx::Canvas& canvas) { return CmToPixels(0.5, canvas); }
double DashGap(const vx::Canvas& canvas) { return CmToPixels(0.3, canvas); }
}  // namespace

double SolidPiece(const vx::Canvas& canvas, double length) {
  // At 600 ppi the dash is 118 and the gap is 70, so a length of 150 gives 118, a length of 100
  // gives 100, and a length of 200 gives 0.
  return length <= Dash(canvas) + DashGap(canvas) ? std::min(length, Dash(canvas)) : 0;
}

void DrawDashedLine(vx::Canvas& canvas, int penWidth, int x1, int y1, int x2, int y2) {
  const double dash = Dash(canvas);
  const double gap = DashGap(canvas);
  canvas.Pen = {vx::kBlack, penWidth, vx::PenStyle::Solid};
  canvas.Brush = {vx::kWhite, vx::BrushStyle::Solid};
  SeamLine(canvas, {x1, y1}, {x2, y2});
  // Sets the pen position so that the first LineTo starts at the first point.
  canvas.MoveTo(x1, y1);
  const double l = std::hypot(static_cast<double>(x2 - x1), static_cast<double>(y2 - y1));
  // A zero-length line, or a dash that truncates to 0 pixels, returns here with the pen and brush
  // already set.
  if (l == 0 || dash <= 0) return;
  // This may overcount the dashes needed; the surplus steps clamp to the end point. For example, l
  // = 300 with a dash of 118 gives n = 3, and the second dash already reaches the end.
  const int n = static_cast<int>(std::ceil(l / dash));
  const auto at = [&](double t) {
    return vx::PixelPoint{vx::ToPixel(x1 + (x2 - x1) * t), vx::ToPixel(y1 + (y2 - y1) * t)};
  };
  for (int i = 0; i < n; ++i) {
    // Dash i ends after i+1 dashes and i gaps, measured as a fraction of the length.
    const double m = std::min((dash * (i + 1) + gap * i) / l, 1.0);
    const vx::PixelPoint end = at(m);
    // Steps past the end point draw nothing.
    if (end != canvas.PenPos()) canvas.LineTo(end.X, end.Y);
    // The next dash starts after i+1 whole dash-and-gap periods.
    const vx::PixelPoint next = at(std::min((dash + gap) * (i + 1) / l, 1.0));
    canvas.MoveTo(next.X, next.Y);
  }
}

void DrawDashedPolyline(vx::Canvas& canvas, int penWidth, const std::vector<vx::PixelPoint>& points, bool closed) {
  // Writing the test as i + 1 < size avoids unsigned underflow, so an empty list or a single point
  // draws nothing.
  for (std::size_t i = 0; i + 1 < points.size(); ++i)
    DrawDashedLine(canvas, penWidth, points[i].X, points[i].Y, points[i + 1].X, points[i + 1].Y);
  // Closing needs at least three points, so a two-point line is not drawn back over itself.
  if (closed && points.size() > 2)
    DrawDashedLine(canvas, penWidth, points.back().X, points.back().Y, points.front().X, points.front().Y);
}

// 0.02 cm is 4 pixels at 600 ppi but truncates to 0 at 96 ppi, which the std::max raises to 1.
int HairWidth(const vx::Canvas& canvas) { return std::max(1, CmToPixels(0.02, canvas)); }

vx::CanvasFont SheetFont(int size, bool bold) {
  vx::CanvasFont font;
  // Close to the widths the sheet's columns were measured for.
  font.Name = "DejaVu Sans Condensed";
  font.Size = size;
  font.Bold = bold;
  font.Color = vx::kBlack;
  return font;
}

void SetSheetFont(vx::Canvas& canvas, int size, bool bold) { canvas.Font = SheetFont(size, bold); }

PageGeometry A4Page(int ppi) {
  PageGeometry page;
  // A4 is 21 × 29.7 cm, truncated; at 96 ppi that is 793 × 1122 pixels.
  page.Width = static_cast<int>(21 * 0.3937007874015748 * ppi);
  page.Height = static_cast<int>(29.7 * 0.3937007874015748 * ppi);
  return page;
}

SheetFrame MakeFrame(const PageGeometry& page, const vx::Canvas& canvas) {
  SheetFrame f;
  f.L = CmToPixels(1, canvas);
  f.T = CmToPixels(1, canvas);
  // R is an edge coordinate, not a width: the page width less the left margin and both offsets.
  f.R = page.Width - f.L - 2 * page.OffsetX;
  f.B = page.Height - f.T - 2 * page.OffsetY;
  return f;
}

// --- pagination

PageFlow::PageFlow(int firstTop, int restartTop, int bottom)
    : firstTop_(firstTop), restartTop_(restartTop), bottom_(bottom) {}

// The returned index is what a Row puts in Heading; headings are kept in their own list so that
// Place never lays them out on their own.
int PageFlow::AddHeading(int height, DrawFn draw) {
  Row heading;
  heading.Height = height;
  heading.Draw = std::move(draw);
  headings_.push_back(std::move(heading));
  placed_ = false;
  return static_cast<int>(headings_.size()) - 1;
}

void PageFlow::Add(Row row) {
  rows_.push_back(std::move(row));
  placed_ = false;
}

void PageFlow::AddSpace(int height) {
  Row space;
  // A zero-height row that carries only a gap; it vanishes at a page top, where gaps are dropped.
  space.Gap = height;
  Add(std::move(space));
}

void PageFlow::Place() const {
  if (placed_) return;
  placement_.clear();
  // Maps each row index to its entry in placement_; the loop sets every entry.
  rowSlot_.assign(rows_.size(), -1);
  int page = 0;
  int y = firstTop_;
  bool anyOnPage = false;
  const auto newPage = [&] {
    ++page;
    y = restartTop_;
    anyOnPage = false;
  };
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const Row& r = rows_[i];
    int height = r.Height;
    int gap = anyOnPage ? r.Gap : 0;
    int needed = height;
    // Looks ahead exactly one row, adding that row's gap and height, so a heading moves to the
    // next page together with its first row.
    if (r.KeepWithNext && i + 1 < rows_.size()) needed += rows_[i + 1].Gap + rows_[i + 1].Height;
    // A Fill row needs only its own Height, and this overrides any KeepWithNext requirement.
    if (r.Fill) needed = r.Height;
    // A row on an empty page is never moved, so a row taller than the page still gets placed and
    // the loop cannot break pages endlessly; NewPage at a page top is ignored.
    bool breakHere = anyOnPage && (r.NewPage || y + gap + needed > bottom_);
    if (breakHere) {
      newPage();
      gap = 0;
      // A heading index outside the list is ignored, and no heading is repeated.
      if (r.Heading >= 0 && r.Heading < static_cast<int>(headings_.size())) {
        const Row& h = headings_[static_cast<std::size_t>(r.Heading)];
        // The heading is placed with Row -1, so DrawPage takes it from headings_.
        placement_.push_back({page, y, h.Height, -1, r.Heading});
        y += h.Height;
      }
    }
    y += gap;
    // For example, with bottom 5000, y 4200 and Height 300, the row gets a height of 800.
    if (r.Fill) height = std::max(r.Height, bottom_ - y);
    rowSlot_[i] = static_cast<int>(placement_.size());
    placement_.push_back({page, y, height, static_cast<int>(i), -1});
    y += height;
    // A bare space does not hold a page open.
    if (height > 0 || r.Draw) anyOnPage = true;
  }
  // An empty flow still counts one page, and its EndY is firstTop.
  pages_ = page + 1;
  endY_ = y;
  placed_ = true;
}

int PageFlow::PageCount() const {
  Place();
  return pages_;
}

int PageFlow::EndY() const {
  Place();
  return endY_;
}

int PageFlow::PageOf(int index) const {
  Place();
  // index must be an added row; it is not checked.
  return placement_[static_cast<std::size_t>(rowSlot_[static_cast<std::size_t>(index)])].Page;
}

int PageFlow::TopOf(int index) const {
  Place();
  return placement_[static_cast<std::size_t>(rowSlot_[static_cast<std::size_t>(index)])].Y;
}

void PageFlow::DrawPage(vx::Canvas& canvas, int page) const {
  Place();
  for (const Placed& p : placement_) {
    if (p.Page != page) continue;
    const Row& r = p.Row >= 0 ? rows_[static_cast<std::size_t>(p.Row)] : headings_[static_cast<std::size_t>(p.Heading)];
    // Draw receives the placed top and height, which for a Fill row is the stretched height.
    if (r.Draw) r.Draw(canvas, p.Y, p.Height);
  }
}

}  // namespace print
