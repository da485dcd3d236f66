// A sheet laid out once at one resolution and drawn on a device of another:
// text is measured at the layout's resolution, and every position is scaled
// onto the device. The preview and the printer thus break the pages at the
// same rows, whatever their own font metrics.
#pragma once

#include "platform/canvas.h"
#include "print/sheet.h"

namespace print {

// The resolution every sheet is laid out at.
inline constexpr int kLayoutPpi = 600;
// The screen's preview; pictures on a page are scaled as its pixels to the page's.
inline constexpr int kPreviewPpi = 96;

// The page in the layout's pixels: `width` x `height` device pixels at
// `ppi`, with pictures scaled as the preview's pixels to the page's.
PageGeometry LayoutPage(int width, int height, int offsetX, int offsetY, int ppi, bool printer);

class ScaledCanvas : public vx::Canvas {
 public:
  // `measure` gives text sizes at the layout's resolution; both canvases
  // must outlive this one.
  ScaledCanvas(vx::Canvas& device, vx::Canvas& measure);

  void Line(vx::PixelPoint from, vx::PixelPoint to) override;
  void Polyline(const std::vector<vx::PixelPoint>& points) override;
  void Polygon(const std::vector<vx::PixelPoint>& points) override;
  void PolygonWithHoles(const std::vector<vx::PixelPoint>& outer,
                        const std::vector<std::vector<vx::PixelPoint>>& holes) override;
  void Rectangle(vx::PixelRect rect) override;
  void Ellipse(vx::PixelRect rect) override;
  void FillRect(vx::PixelRect rect) override;
  void TextOut(int x, int y, std::string_view text) override;
  vx::PixelSize TextExtent(std::string_view text) override;
  vx::TextMetrics GetTextMetrics() override;
  void StretchDraw(vx::PixelRect rect, const vx::Picture& picture) override;
  int PixelsPerInch() const override;

 private:
  int S(int v) const;
  vx::PixelPoint S(vx::PixelPoint p) const;
  vx::PixelRect S(vx::PixelRect r) const;
  std::vector<vx::PixelPoint> S(const std::vector<vx::PixelPoint>& points) const;
  // The state of this canvas handed to the device before each call.
  void Sync();

  vx::Canvas& device_;
  vx::Canvas& measure_;
  double scale_;
};

}  // namespace print
