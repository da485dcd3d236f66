/*
 * A chart control whose two axes map world values to pixels inside a margin, with zooming and
 * right-button panning. ChartAxis keeps minimum no greater than maximum by throwing on any setting
 * that would break it. XPos, YPos and XValue, YValue convert both ways through ChartRect and the
 * axes' ranges, so they follow Resize, zoom and pan. Painting only clears the control white and
 * hands the canvas to OnAfterDraw; Mouse starts panning on right-button down, and MouseMove then
 * shifts both axes by the world distance the mouse moved.
 */
#include "platform/chart.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace vx {

void ChartAxis::SetMinimum(double value) {
  // Throws rather than clamping: moving [0, 10] to [20, 30] by SetMinimum first would throw, which
  // SetMinMax avoids.
  if (value > max_) throw std::invalid_argument("Axis minimum value must be <= maximum");
  min_ = value;
}

void ChartAxis::SetMaximum(double value) {
  if (value < min_) throw std::invalid_argument("Axis maximum value must be >= minimum");
  max_ = value;
}

void ChartAxis::SetMinMax(double min, double max) {
  if (min > max) throw std::invalid_argument("Axis minimum value must be <= maximum");
  min_ = min;
  max_ = max;
}

Chart::Chart(std::string name) : Control(std::move(name), ControlKind::Chart) {}

PixelRect Chart::ChartRect() const {
  // Margin on every side; a control smaller than twice the margin gets an empty rectangle rather
  // than an inverted one.
  PixelRect r{Margin, Margin, width_ - Margin, height_ - Margin};
  if (r.Right < r.Left) r.Right = r.Left;
  if (r.Bottom < r.Top) r.Bottom = r.Top;
  return r;
}

namespace {

int RoundPixel(double v) {
  // Non-finite values become 0 and huge ones are capped at ±1e9, so the int conversion stays
  // defined.
  if (!std::isfinite(v)) return 0;
  if (v > 1e9) return 1000000000;
  if (v < -1e9) return -1000000000;
  return static_cast<int>(std::lround(v));
}

// Offset of `value` from the start of a span of `pixels` covering the axis.
double Along(const ChartAxis& axis, double value, int pixels) {
  double range = axis.Maximum() - axis.Minimum();
  // A zero range puts every value in the middle of the span.
  if (range == 0) return pixels / 2.0;
  return (value - axis.Minimum()) * pixels / range;
}

double Back(const ChartAxis& axis, double offset, int pixels) {
  // A zero-pixel span maps every offset to Minimum instead of dividing by zero.
  if (pixels == 0) return axis.Minimum();
  return axis.Minimum() + offset * (axis.Maximum() - axis.Minimum()) / pixels;
}

}  // namespace

int Chart::XPos(double value) const {
  PixelRect r = ChartRect();
  // The span runs from the first to the last pixel: rect 10..110 gives 99, so Minimum lands at 10
  // and Maximum at 109.
  int span = std::max(r.Right - 1 - r.Left, 0);
  double d = Along(BottomAxis, value, span);
  return RoundPixel(BottomAxis.Inverted ? r.Left + span - d : r.Left + d);
}

int Chart::YPos(double value) const {
  PixelRect r = ChartRect();
  int span = std::max(r.Bottom - 1 - r.Top, 0);
  double d = Along(LeftAxis, value, span);
  // Page y grows downwards, so an axis that is not inverted puts Minimum at the bottom.
  return RoundPixel(LeftAxis.Inverted ? r.Top + d : r.Top + span - d);
}

double Chart::XValue(int pixel) const {
  PixelRect r = ChartRect();
  int span = std::max(r.Right - 1 - r.Left, 0);
  double d = BottomAxis.Inverted ? r.Left + span - pixel : pixel - r.Left;
  return Back(BottomAxis, d, span);
}

double Chart::YValue(int pixel) const {
  PixelRect r = ChartRect();
  int span = std::max(r.Bottom - 1 - r.Top, 0);
  double d = LeftAxis.Inverted ? pixel - r.Top : r.Top + span - pixel;
  return Back(LeftAxis, d, span);
}

void Chart::Resize(int width, int height) {
  // OnCanResize sees the requested size before negatives are clamped to zero.
  if (OnCanResize) OnCanResize(width, height);
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  Changed(ControlChange::Paint);
}

void Chart::Paint(Canvas& canvas) {
  canvas.Pen = CanvasPen{kWhite, 1, PenStyle::Clear};
  canvas.Brush = CanvasBrush{kWhite, BrushStyle::Solid};
  canvas.FillRect(PixelRect{0, 0, width_, height_});
  canvas.Pen = CanvasPen{};
  if (OnAfterDraw) OnAfterDraw(canvas);
}

void Chart::ZoomPercent(double percent) {
  for (ChartAxis* axis : {&BottomAxis, &LeftAxis}) {
    double a = axis->Minimum();
    double b = axis->Maximum();
    // Percent above 100 narrows the range: [0, 100] at 120 gives d = 20 and [20, 80]; at 90 it
    // widens to [-10, 110].
    double d = (b - a) * (percent - 100) * 0.01;
    // A zoom out past the middle would turn the range round; the kit never does.
    if (a + d > b - d) continue;
    // Past 150 percent d exceeds half the range, e.g. [0, 100] at 160 gives 60 > 40 and the axis
    // is left as it was.
    axis->SetMinMax(a + d, b - d);
  }
  if (OnZoom) OnZoom();
  Repaint();
}

void Chart::ZoomPercentAbout(double percent, int x, int y) {
  // The world point under (x, y) before the zoom; both axes are then shifted so that same point is
  // back under the pixel.
  const double valueX = XValue(x);
  const double valueY = YValue(y);
  ZoomPercent(percent);
  const double dx = valueX - XValue(x);
  const double dy = valueY - YValue(y);
  BottomAxis.SetMinMax(BottomAxis.Minimum() + dx, BottomAxis.Maximum() + dx);
  LeftAxis.SetMinMax(LeftAxis.Minimum() + dy, LeftAxis.Maximum() + dy);
  Repaint();
}

void Chart::Invalidate() { Changed(ControlChange::Paint); }

void Chart::Repaint() { Changed(ControlChange::PaintNow); }

void Chart::SetCursor(ChartCursor cursor) {
  if (cursor == cursor_) return;
  cursor_ = cursor;
  Changed();
}

void Chart::Mouse(MouseEvent event) {
  // A MouseHook that returns false swallows the event entirely.
  if (MouseHook && !MouseHook(event)) return;
  switch (event.Message) {
    case MouseMessage::RightDown:
      if (AllowPanning) {
        panning_ = true;
        panFrom_ = {event.X, event.Y};
      }
      break;
    case MouseMessage::RightUp:
    // Releasing either button ends panning.
    case MouseMessage::LeftUp:
      panning_ = false;
      break;
    default:
      break;
  }
}

void Chart::MouseMove(int x, int y) {
  // Each move shifts the axes by the world distance since the last point, then makes this the new
  // last point, so the shifts do not add up.
  if (panning_ && (x != panFrom_.X || y != panFrom_.Y)) {
    // The world moves with the mouse.
    double dx = XValue(panFrom_.X) - XValue(x);
    double dy = YValue(panFrom_.Y) - YValue(y);
    BottomAxis.SetMinMax(BottomAxis.Minimum() + dx, BottomAxis.Maximum() + dx);
    LeftAxis.SetMinMax(LeftAxis.Minimum() + dy, LeftAxis.Maximum() + dy);
    panFrom_ = {x, y};
    if (OnScroll) OnScroll();
    Repaint();
  }
  // Called on every move, whether panning or not.
  if (OnMouseMove) OnMouseMove(x, y);
}

}  // namespace vx
