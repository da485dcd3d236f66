// A canvas that paints nothing and remembers every call with the pen, brush
// and font in effect, so a test can ask which texts and lines a picture holds
// and where. Text is measured with fixed metrics, so results do not depend on
// the fonts of the machine, or by another canvas when given one: a page test
// then records the boxes the printer's fonts give.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace vx {

enum class CanvasOpKind { Line, Polyline, Polygon, PolygonWithHoles, Rectangle, Ellipse, FillRect, Text, Picture };

struct CanvasOp {
  CanvasOpKind Kind = CanvasOpKind::Line;
  std::vector<PixelPoint> Points;  // line ends, vertices, or the text's anchor
  std::vector<std::vector<PixelPoint>> Holes;
  PixelRect Rect;                  // rectangles, ellipses, pictures, the text's cell (turned with the font)
  std::string Text;
  CanvasPen Pen;
  CanvasBrush Brush;
  CanvasFont Font;
  int TextAlign = 0;
  bool TextOpaque = true;
};

class RecordingCanvas : public Canvas {
 public:
  explicit RecordingCanvas(int pixelsPerInch = 96) : ppi_(pixelsPerInch) {}

  std::vector<CanvasOp> Ops;

  // Text measured from now on by `measure`, at its own resolution, which
  // should be this canvas's; null for the fixed metrics.
  void MeasureTextOn(std::shared_ptr<Canvas> measure) { measure_ = std::move(measure); }

  void Line(PixelPoint from, PixelPoint to) override;
  void Polyline(const std::vector<PixelPoint>& points) override;
  void Polygon(const std::vector<PixelPoint>& points) override;
  void PolygonWithHoles(const std::vector<PixelPoint>& outer,
                        const std::vector<std::vector<PixelPoint>>& holes) override;
  void Rectangle(PixelRect rect) override;
  void Ellipse(PixelRect rect) override;
  void FillRect(PixelRect rect) override;
  void TextOut(int x, int y, std::string_view text) override;
  // Fixed metrics: each character (UTF-8 code point) is 0.6 em wide; a line
  // is 1.2 em high.
  PixelSize TextExtent(std::string_view text) override;
  TextMetrics GetTextMetrics() override;
  void StretchDraw(PixelRect rect, const Picture& picture) override;
  int PixelsPerInch() const override { return ppi_; }

  // The texts in drawing order.
  std::vector<std::string> Texts() const;
  // The first text op with exactly this text; null when none.
  const CanvasOp* FindText(std::string_view text) const;
  int Count(CanvasOpKind kind) const;

 private:
  CanvasOp Make(CanvasOpKind kind) const;
  int ppi_;
  std::shared_ptr<Canvas> measure_;
};

}  // namespace vx
