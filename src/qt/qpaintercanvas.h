// The canvas on a QPainter: screen, preview, printer, PDF and clipboard.
#pragma once

#include <QFontMetrics>
#include <QPainter>
#include <optional>

#include "platform/canvas.h"

namespace vxqt {

class QPainterCanvas : public vx::Canvas {
 public:
  // `painter` must outlive the canvas; `ppi` is the device's resolution.
  QPainterCanvas(QPainter& painter, int ppi);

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
  int PixelsPerInch() const override { return ppi_; }

 private:
  void ApplyPenAndBrush();
  QFont MakeFont() const;
  // The font and its metrics for the current Font, made once per change:
  // sheets measure and write thousands of texts in a few fonts.
  const QFontMetrics& Metrics();

  vx::CanvasFont metricsFont_;
  QFont font_;
  std::optional<QFontMetrics> metrics_;

  QPainter& painter_;
  int ppi_;
};

QColor ToQColor(vx::Color color);
QImage ToQImage(const vx::Picture& picture);

}  // namespace vxqt
