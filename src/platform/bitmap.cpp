/*
 * Reads and writes Windows bitmap files held as byte strings, turning them to and from a Picture
 * of 0xAARRGGBB pixels stored top row first. DecodeBitmap checks the file header, takes sizes from
 * either the 12-byte or a 40-byte-or-longer info header, builds a palette for 8 bits or fewer,
 * then copies each row, flipping bottom-up files. EncodeBitmap always writes a 24-bit bottom-up
 * file with a 40-byte info header. The little-endian helpers read and write the header fields, and
 * reads assume the caller has already checked the bytes exist.
 */
#include "platform/bitmap.h"

#include <cstdint>

namespace vx {

namespace {

// Little-endian, lowest byte at `at`; there is no bounds check, so callers compare the size first.
std::uint32_t U32(std::string_view b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

std::uint16_t U16(std::string_view b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

// Lowest byte first, the order U32 reads back.
void Put32(std::string& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void Put16(std::string& b, std::uint16_t v) {
  b += static_cast<char>(v & 0xFF);
  b += static_cast<char>(v >> 8);
}

std::uint8_t Byte(std::string_view b, std::size_t at) { return static_cast<std::uint8_t>(b[at]); }

// Larger logos are not logos; the limit also keeps a damaged header from
// asking for gigabytes.
constexpr std::int64_t kMaxSide = 16384;
// Exactly 8192 by 8192, so for large square pictures this is tighter than kMaxSide.
constexpr std::int64_t kMaxPixels = 64LL * 1024 * 1024;

}  // namespace

bool DecodeBitmap(std::string_view b, Picture& out) {
  // 26 bytes cover the 14-byte file header plus the 12-byte oldest info header, the smallest file
  // accepted.
  if (b.size() < 26 || b[0] != 'B' || b[1] != 'M') return false;
  const std::uint32_t dataOffset = U32(b, 10);
  const std::uint32_t headerSize = U32(b, 14);
  std::int64_t width = 0;
  std::int64_t height = 0;
  int bits = 0;
  std::uint32_t compression = 0;
  std::uint32_t colorsUsed = 0;
  // The oldest header has unsigned 16-bit sizes, so it is never top-down; the bit count sits after
  // the 2-byte plane count.
  if (headerSize == 12) {
    width = U16(b, 18);
    height = U16(b, 20);
    bits = U16(b, 24);
  } else if (headerSize >= 40 && b.size() >= 14 + std::size_t{40}) {
    // Cast through int32 so a negative height, which marks top-down rows, stays negative in the
    // int64.
    width = static_cast<std::int32_t>(U32(b, 18));
    height = static_cast<std::int32_t>(U32(b, 22));
    bits = U16(b, 28);
    compression = U32(b, 30);
    colorsUsed = U32(b, 46);
  } else {
    return false;
  }
  const bool topDown = height < 0;
  if (topDown) height = -height;
  // The || stops before the product unless both sides are within kMaxSide, so the int64 product
  // cannot overflow.
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || width * height > kMaxPixels) return false;
  // Bit fields are taken only in the usual X8R8G8B8 order.
  if (compression == 3) {
    if (bits != 32 || b.size() < 66 || U32(b, 54) != 0x00FF0000u || U32(b, 58) != 0x0000FF00u ||
        U32(b, 62) != 0x000000FFu)
      return false;
  } else if (compression != 0) {
    return false;
  }
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return false;

  // The palette follows the header: BGR triples in the oldest header, BGRX
  // quads otherwise.
  std::vector<std::uint32_t> palette;
  if (bits <= 8) {
    const std::size_t entrySize = headerSize == 12 ? 3 : 4;
    // Zero colours used means a full palette, e.g. 16 entries for 4 bits.
    std::size_t count = colorsUsed != 0 ? colorsUsed : std::size_t{1} << bits;
    if (count > 256) return false;
    const std::size_t at = 14 + static_cast<std::size_t>(headerSize);
    // Written as a subtraction so the check itself cannot overflow.
    if (at > b.size() || count * entrySize > b.size() - at) return false;
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t e = at + i * entrySize;
      palette.push_back(0xFF000000u | std::uint32_t{Byte(b, e + 2)} << 16 | std::uint32_t{Byte(b, e + 1)} << 8 |
                        Byte(b, e));
    }
  }

  // Rows pad to whole 4-byte words, e.g. width 10 at 4 bits is 40 bits, (40 + 31) / 32 * 4 = 8
  // bytes.
  const std::size_t stride = static_cast<std::size_t>((width * bits + 31) / 32 * 4);
  const std::size_t rows = static_cast<std::size_t>(height);
  // After this check every byte the loop below reads lies inside `b`.
  if (dataOffset > b.size() || stride * rows > b.size() - dataOffset) return false;

  Picture picture;
  picture.Width = static_cast<int>(width);
  picture.Height = static_cast<int>(height);
  picture.Pixels.resize(static_cast<std::size_t>(width * height));
  for (std::size_t y = 0; y < rows; ++y) {
    // A bottom-up file stores the bottom row first, so output row y reads stored row rows - 1 - y.
    const std::size_t row = dataOffset + (topDown ? y : rows - 1 - y) * stride;
    for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x) {
      std::uint32_t pixel = 0;
      if (bits == 24 || bits == 32) {
        // A 32-bit pixel's fourth byte is skipped; every pixel is made opaque.
        const std::size_t p = row + x * static_cast<std::size_t>(bits / 8);
        pixel = 0xFF000000u | std::uint32_t{Byte(b, p + 2)} << 16 | std::uint32_t{Byte(b, p + 1)} << 8 | Byte(b, p);
      } else {
        const std::size_t bit = x * static_cast<std::size_t>(bits);
        // Pixels pack from the high bit down, e.g. 4 bits at x = 3: bit 12, byte 1, shift 8 - 4 -
        // 4 = 0, the low nibble.
        const int shift = 8 - bits - static_cast<int>(bit % 8);
        const std::size_t index = (Byte(b, row + bit / 8) >> shift) & ((1u << bits) - 1);
        // An index past a short palette shows black rather than failing the picture.
        pixel = index < palette.size() ? palette[index] : 0xFF000000u;
      }
      picture.Pixels[y * static_cast<std::size_t>(width) + x] = pixel;
    }
  }
  out = std::move(picture);
  return true;
}

std::string EncodeBitmap(const Picture& picture) {
  // A picture whose pixel vector is shorter than Width * Height also gives the empty string.
  if (picture.Empty() || picture.Pixels.size() < static_cast<std::size_t>(picture.Width) * picture.Height) return {};
  const std::size_t width = static_cast<std::size_t>(picture.Width);
  // 3 bytes per pixel rounded up to 4, e.g. width 5 gives 15, padded to 16.
  const std::size_t stride = (width * 3 + 3) / 4 * 4;
  const std::size_t dataSize = stride * static_cast<std::size_t>(picture.Height);
  std::string b;
  b.reserve(54 + dataSize);
  b += "BM";
  // File size, a reserved zero, then the pixel data offset: 14-byte file header plus 40-byte info
  // header.
  Put32(b, static_cast<std::uint32_t>(54 + dataSize));
  Put32(b, 0);
  Put32(b, 54);
  Put32(b, 40);
  // A positive height marks bottom-up rows, which the loop below writes.
  Put32(b, static_cast<std::uint32_t>(picture.Width));
  Put32(b, static_cast<std::uint32_t>(picture.Height));
  Put16(b, 1);
  Put16(b, 24);
  Put32(b, 0);
  Put32(b, static_cast<std::uint32_t>(dataSize));
  Put32(b, 2835);  // 72 dpi
  Put32(b, 2835);
  Put32(b, 0);
  Put32(b, 0);
  // Bottom row first, each pixel as blue, green, red, with alpha dropped.
  for (int y = picture.Height - 1; y >= 0; --y) {
    const std::size_t start = b.size();
    for (std::size_t x = 0; x < width; ++x) {
      const std::uint32_t p = picture.Pixels[static_cast<std::size_t>(y) * width + x];
      b += static_cast<char>(p & 0xFF);
      b += static_cast<char>((p >> 8) & 0xFF);
      b += static_cast<char>((p >> 16) & 0xFF);
    }
    // Zero bytes pad each row out to the stride.
    b.append(stride - (b.size() - start), '\0');
  }
  return b;
}

// PixelRatio is not compared; only the size and the pixels.
bool SamePicture(const Picture& a, const Picture& b) {
  return a.Width == b.Width && a.Height == b.Height && a.Pixels == b.Pixels;
}

}  // namespace vx
