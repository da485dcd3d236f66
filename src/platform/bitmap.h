// Pictures as Windows bitmap files (BMP): how logos are stored in settings
// and ceiling files.
#pragma once

#include <string>
#include <string_view>

#include "platform/canvas.h"

namespace vx {

// Uncompressed bitmaps of 1, 4, 8, 24 and 32 bits per pixel, bottom-up or
// top-down. False, and `out` untouched, for anything else or damaged bytes.
bool DecodeBitmap(std::string_view bytes, Picture& out);

// A 24-bit bottom-up bitmap file; the empty text for an empty picture.
std::string EncodeBitmap(const Picture& picture);

bool SamePicture(const Picture& a, const Picture& b);

}  // namespace vx
