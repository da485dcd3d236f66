#include "platform/bitmap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

void Put32(std::string& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void Put16(std::string& b, std::uint16_t v) {
  b += static_cast<char>(v & 0xFF);
  b += static_cast<char>(v >> 8);
}

// A file header and an info header for the given layout; the caller adds
// the palette and the rows.
std::string Header(int width, int height, int bits, std::uint32_t paletteSize, std::uint32_t dataSize) {
  std::string b = "BM";
  Put32(b, 54 + paletteSize + dataSize);
  Put32(b, 0);
  Put32(b, 54 + paletteSize);
  Put32(b, 40);
  Put32(b, static_cast<std::uint32_t>(width));
  Put32(b, static_cast<std::uint32_t>(height));
  Put16(b, 1);
  Put16(b, static_cast<std::uint16_t>(bits));
  Put32(b, 0);
  Put32(b, dataSize);
  Put32(b, 0);
  Put32(b, 0);
  Put32(b, paletteSize / 4);  // colours used
  Put32(b, 0);
  return b;
}

TEST(Bitmap, DecodesTheCommonLayouts) {
  // 24 bits, bottom-up, rows padded to four bytes: the last row comes first.
  std::string b24 = Header(2, 2, 24, 0, 16);
  b24 += std::string("\x00\x00\xFF" "\x00\xFF\x00" "\0\0", 8);  // bottom row: red, green
  b24 += std::string("\xFF\x00\x00" "\xFF\xFF\xFF" "\0\0", 8);  // top row: blue, white
  vx::Picture p;
  ASSERT_TRUE(vx::DecodeBitmap(b24, p));
  EXPECT_EQ(p.Width, 2);
  EXPECT_EQ(p.Pixels, (std::vector<std::uint32_t>{0xFF0000FF, 0xFFFFFFFF, 0xFFFF0000, 0xFF00FF00}));

  // 8 bits with a palette of two, top-down.
  std::string b8 = Header(3, -1, 8, 8, 4);
  b8 += std::string("\x10\x20\x30\x00" "\x40\x50\x60\x00", 8);
  b8 += std::string("\x01\x00\x01\x00", 4);
  ASSERT_TRUE(vx::DecodeBitmap(b8, p));
  EXPECT_EQ(p.Pixels, (std::vector<std::uint32_t>{0xFF605040, 0xFF302010, 0xFF605040}));

  // 1 bit: the high bit is the leftmost pixel.
  std::string b1 = Header(3, 1, 1, 8, 4);
  b1 += std::string("\x00\x00\x00\x00" "\xFF\xFF\xFF\x00", 8);
  b1 += std::string("\xA0\x00\x00\x00", 4);
  ASSERT_TRUE(vx::DecodeBitmap(b1, p));
  EXPECT_EQ(p.Pixels, (std::vector<std::uint32_t>{0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF}));
}

TEST(Bitmap, EncodedPicturesDecodeToThemselves) {
  vx::Picture p;
  p.Width = 3;
  p.Height = 2;
  p.Pixels = {0xFF010203, 0xFF0A0D0A, 0xFFFFFFFF, 0xFF000000, 0xFF123456, 0xFF654321};
  const std::string bytes = vx::EncodeBitmap(p);
  EXPECT_EQ(bytes.size(), 54u + 2 * 12);
  vx::Picture back;
  ASSERT_TRUE(vx::DecodeBitmap(bytes, back));
  EXPECT_TRUE(vx::SamePicture(back, p));
  EXPECT_EQ(vx::EncodeBitmap(vx::Picture{}), "");
}

TEST(Bitmap, RefusesWhatItCannotDraw) {
  vx::Picture untouched;
  untouched.Width = 7;
  const std::string rows(16, '\0');
  for (const std::string& bad :
       {std::string("BM"), std::string("PNG image"), Header(2, 2, 24, 0, 16) /* rows missing */,
        Header(2, 2, 16, 0, 16) + rows, Header(0, 2, 24, 0, 16) + rows, Header(100000, 100000, 24, 0, 16) + rows,
        Header(2, 2, 8, 1024, 16) + rows /* palette beyond the file */}) {
    vx::Picture p = untouched;
    EXPECT_FALSE(vx::DecodeBitmap(bad, p)) << bad.size();
    EXPECT_EQ(p.Width, 7);
  }
}

}  // namespace
