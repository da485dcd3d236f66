// A chart used as a drawing surface: two axes set by hand, the plot
// rectangle, the value-to-pixel mapping, an after-draw event that gets the
// canvas, and the mouse in pixels. It paints no series of its own.
//
// Mapping, for a plot rectangle [L, R) x [T, B) and an axis range [min, max]:
//   bottom axis  px = L + (v - min) * (R - 1 - L) / (max - min)   (inverted: from R - 1 leftwards)
//   left axis    py = B - 1 - (v - min) * (B - 1 - T) / (max - min) (inverted: from T downwards)
// rounded to the nearest pixel, halves away from zero. An axis whose range is
// empty maps every value onto the middle of the rectangle.
#pragma once

#include <functional>
#include <string>

#include "platform/canvas.h"
#include "platform/controls.h"

namespace vx {

class ChartAxis {
 public:
  double Minimum() const { return min_; }
  double Maximum() const { return max_; }
  // The kit refuses a minimum above the maximum and a maximum below the
  // minimum with an exception; callers order their calls.
  void SetMinimum(double value);
  void SetMaximum(double value);
  // Both at once, in either order of the current range.
  void SetMinMax(double min, double max);
  bool Inverted = false;

 private:
  double min_ = 0;
  double max_ = 100;
};

enum class MouseButton { Left, Right, Middle };

// The mouse messages a chart sees first; a hook may change or drop them.
enum class MouseMessage { LeftDown, LeftUp, LeftDoubleClick, RightDown, RightUp };

struct MouseEvent {
  MouseMessage Message = MouseMessage::LeftDown;
  int X = 0;
  int Y = 0;
};

enum class ChartCursor { Default, SizeAll, Cross, HandPoint };

class Chart : public Control {
 public:
  explicit Chart(std::string name);

  ChartAxis BottomAxis;
  ChartAxis LeftAxis;

  int ChartWidth() const { return width_; }
  int ChartHeight() const { return height_; }
  // Margins between the control's edge and the plot rectangle, in pixels.
  int Margin = 4;
  PixelRect ChartRect() const;

  // Axis value to pixel and back, through the mapping above.
  int XPos(double value) const;
  int YPos(double value) const;
  double XValue(int pixel) const;
  double YValue(int pixel) const;

  // Front end: the chart is about to get a new size. OnCanResize sees the
  // proposed size first and may change it.
  void Resize(int width, int height);
  // Paints the white background, then calls OnAfterDraw.
  void Paint(Canvas& canvas);
  // Every axis [a, b] becomes [a + d, b - d], d = (b - a) * (percent - 100) / 100;
  // then OnZoom, then a repaint.
  void ZoomPercent(double percent);
  // The same, then both axes moved so that the value under pixel (x, y)
  // stays under it: a zoom about the pointer.
  void ZoomPercentAbout(double percent, int x, int y);
  void Invalidate();
  void Repaint();

  ChartCursor Cursor() const { return cursor_; }
  void SetCursor(ChartCursor cursor);

  // Front end: a mouse message. The hook sees it first and may change it or,
  // returning false, drop it; what is left goes to the chart's own handling
  // (a held right button pans).
  void Mouse(MouseEvent event);
  void MouseMove(int x, int y);
  bool Panning() const { return panning_; }

  std::function<void(Canvas&)> OnAfterDraw;
  std::function<void(int& width, int& height)> OnCanResize;
  std::function<void()> OnZoom;
  std::function<bool(MouseEvent&)> MouseHook;
  std::function<void(int x, int y)> OnMouseMove;
  // After a pan step changed the axes.
  std::function<void()> OnScroll;
  bool AllowPanning = true;

 private:
  int width_ = 0;
  int height_ = 0;
  ChartCursor cursor_ = ChartCursor::Default;
  bool panning_ = false;
  PixelPoint panFrom_;
};

}  // namespace vx
