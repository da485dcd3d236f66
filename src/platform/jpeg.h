// Pictures as JPEG files, through libjpeg.
#pragma once

#include <string>

#include "platform/canvas.h"

namespace vx {

// The quality of the pictures the program writes.
inline constexpr int kJpegQuality = 90;

// A baseline JPEG of the picture's colours (alpha is dropped) at `quality`
// 1 to 100. False, with libjpeg's reason in `error` and `out` untouched, when
// the picture cannot be encoded (an empty one, one larger than JPEG allows).
bool EncodeJpeg(const Picture& picture, int quality, std::string& out, std::string* error = nullptr);

}  // namespace vx
