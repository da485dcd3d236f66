#include "platform/canvas.h"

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

}  // namespace vx
