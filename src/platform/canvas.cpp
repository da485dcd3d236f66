#include "platform/canvas.h"

#include <algorithm>
#include <cmath>

namespace vx {

void Canvas::LineTo(int x, int y) {
  Line(penPos_, {x, y});
  penPos_ = {x, y};
}

PixelPoint AlignedTextOrigin(int x, int y, int align, PixelSize size, int ascent) {
  PixelPoint p{x, y};
  if ((align & kAlignCenter) == kAlignCenter) {
    p.X -= size.Width / 2;
  } else if (align & kAlignRight) {
    p.X -= size.Width;
  }
  if ((align & kAlignBaseline) == kAlignBaseline) {
    p.Y -= ascent;
  } else if (align & kAlignBottom) {
    p.Y -= size.Height;
  }
  return p;
}

// The box around a cell turned counter-clockwise by `angle` degrees about
// the text's anchor, as a turned text stands on the page.
PixelRect TurnedBox(PixelRect cell, PixelPoint anchor, int angle) {
  const double a = angle * 3.14159265358979323846 / 180.0;
  const double c = std::cos(a);
  const double s = std::sin(a);
  double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
  for (const auto& [px, py] : {std::pair{cell.Left, cell.Top}, std::pair{cell.Right, cell.Top},
                               std::pair{cell.Left, cell.Bottom}, std::pair{cell.Right, cell.Bottom}}) {
    const double dx = px - anchor.X;
    const double dy = py - anchor.Y;
    // Page y grows downwards, so a counter-clockwise turn is (dx c + dy s, -dx s + dy c).
    const double x = anchor.X + dx * c + dy * s;
    const double y = anchor.Y - dx * s + dy * c;
    minX = std::min(minX, x);
    minY = std::min(minY, y);
    maxX = std::max(maxX, x);
    maxY = std::max(maxY, y);
  }
  return {static_cast<int>(std::lround(minX)), static_cast<int>(std::lround(minY)),
          static_cast<int>(std::lround(maxX)), static_cast<int>(std::lround(maxY))};
}
}  // namespace vx
