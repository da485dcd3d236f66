/*
 * Lets layout code draw at one fixed resolution while the output lands on a device of another.
 * Positions, rectangles, point lists and pen widths arrive in layout pixels and are multiplied by
 * the device's resolution over the measuring canvas's resolution. Text sizes and PixelsPerInch
 * come from the measuring canvas instead. Each drawing call first copies this canvas's pen, brush,
 * font, alignment and background onto the device through Sync, then scales its arguments and
 * forwards the call. LayoutPage turns a device page into layout pixels and derives the picture
 * scale from an A4 preview page.
 */
#include "print/scaledcanvas.h"

#include <algorithm>
#include <cmath>

namespace print {

PageGeometry LayoutPage(int width, int height, int offsetX, int offsetY, int ppi, bool printer) {
  // Converts device pixels to layout pixels; for example, at 300 ppi the factor is 2, so a
  // 2480-pixel-wide page becomes 4960.
  const double toLayout = static_cast<double>(kLayoutPpi) / ppi;
  PageGeometry page;
  page.Width = static_cast<int>(std::lround(width * toLayout));
  page.Height = static_cast<int>(std::lround(height * toLayout));
  page.OffsetX = static_cast<int>(std::lround(offsetX * toLayout));
  page.OffsetY = static_cast<int>(std::lround(offsetY * toLayout));
  // At 96 ppi the A4 preview is 793 × 1122 pixels, so a 4960-wide layout page gets a ScaleX of
  // about 6.25.
  const PageGeometry preview = A4Page(kPreviewPpi);
  page.ScaleX = static_cast<double>(page.Width) / preview.Width;
  page.ScaleY = static_cast<double>(page.Height) / preview.Height;
  page.Printer = printer;
  return page;
}

ScaledCanvas::ScaledCanvas(vx::Canvas& device, vx::Canvas& measure)
    : device_(device), measure_(measure),
      scale_(static_cast<double>(device.PixelsPerInch()) / std::max(measure.PixelsPerInch(), 1)) {}

// Rounds to the nearest pixel, with halves going away from zero; 3 at a scale of 0.5 becomes 2.
int ScaledCanvas::S(int v) const { return static_cast<int>(std::lround(v * scale_)); }
vx::PixelPoint ScaledCanvas::S(vx::PixelPoint p) const { return {S(p.X), S(p.Y)}; }
vx::PixelRect ScaledCanvas::S(vx::PixelRect r) const { return {S(r.Left), S(r.Top), S(r.Right), S(r.Bottom)}; }
std::vector<vx::PixelPoint> ScaledCanvas::S(const std::vector<vx::PixelPoint>& points) const {
  std::vector<vx::PixelPoint> out;
  out.reserve(points.size());
  for (const vx::PixelPoint& p : points) out.push_back(S(p));
  return out;
}

void ScaledCanvas::Sync() {
  device_.Pen = Pen;
  // A line stays visible however fine the device.
  device_.Pen.Width = std::max(1, S(Pen.Width));
  device_.Brush = Brush;
  device_.Font = Font;
  device_.TextAlign = TextAlign;
  device_.TextOpaque = TextOpaque;
  device_.BackColor = BackColor;
}

void ScaledCanvas::Line(vx::PixelPoint from, vx::PixelPoint to) {
  Sync();
  device_.Line(S(from), S(to));
}

void ScaledCanvas::Polyline(const std::vector<vx::PixelPoint>& points) {
  Sync();
  device_.Polyline(S(points));
}

void ScaledCanvas::Polygon(const std::vector<vx::PixelPoint>& points) {
  Sync();
  device_.Polygon(S(points));
}

void ScaledCanvas::PolygonWithHoles(const std::vector<vx::PixelPoint>& outer,
                                    const std::vector<std::vector<vx::PixelPoint>>& holes) {
  Sync();
  std::vector<std::vector<vx::PixelPoint>> scaled;
  for (const auto& hole : holes) scaled.push_back(S(hole));
  device_.PolygonWithHoles(S(outer), scaled);
}

void ScaledCanvas::Rectangle(vx::PixelRect rect) {
  Sync();
  device_.Rectangle(S(rect));
}

void ScaledCanvas::Ellipse(vx::PixelRect rect) {
  Sync();
  device_.Ellipse(S(rect));
}

void ScaledCanvas::FillRect(vx::PixelRect rect) {
  Sync();
  device_.FillRect(S(rect));
}

void ScaledCanvas::TextOut(int x, int y, std::string_view text) {
  Sync();
  device_.TextOut(S(x), S(y), text);
}

vx::PixelSize ScaledCanvas::TextExtent(std::string_view text) {
  // The font is set only on the measuring canvas, so the size returned is in layout pixels and is
  // not scaled.
  measure_.Font = Font;
  return measure_.TextExtent(text);
}

vx::TextMetrics ScaledCanvas::GetTextMetrics() {
  measure_.Font = Font;
  return measure_.GetTextMetrics();
}

void ScaledCanvas::StretchDraw(vx::PixelRect rect, const vx::Picture& picture) {
  Sync();
  device_.StretchDraw(S(rect), picture);
}

// Reports the layout's resolution, so CmToPixels on this canvas yields layout pixels that S later
// scales onto the device.
int ScaledCanvas::PixelsPerInch() const { return measure_.PixelsPerInch(); }

}  // namespace print
