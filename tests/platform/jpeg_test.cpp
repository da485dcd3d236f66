/*
 * Checks that EncodeJpeg produces a baseline JPEG of the right size and colours, read back with
 * the test decoder DecodeJpeg, and that pictures it cannot encode fail with a reason and leave the
 * output string untouched.
 */
#include "platform/jpeg.h"

#include <gtest/gtest.h>

#include <string>

#include "jpegdecode.h"

namespace {

TEST(Jpeg, APictureReadsBackAsBaselineWithItsColours) {
  vx::Picture picture;
  picture.Width = 40;
  picture.Height = 24;
  // The pixels are one 32-bit value each, row after row, Width times Height of them.
  picture.Pixels.assign(40 * 24, 0xFFFFFFFFu);
  // The left half red, the right half white.
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 20; ++x) picture.Pixels[static_cast<std::size_t>(y) * 40 + x] = 0xFFFF0000u;
  std::string bytes;
  std::string error;
  ASSERT_TRUE(vx::EncodeJpeg(picture, 90, bytes, &error)) << error;
  const DecodedJpeg back = DecodeJpeg(bytes);
  EXPECT_EQ(back.Width, 40);
  EXPECT_EQ(back.Height, 24);
  EXPECT_TRUE(back.Baseline);
  const auto at = [&](int x, int y, int c) { return back.Rgb[(static_cast<std::size_t>(y) * 40 + x) * 3 + c]; };
  // JPEG is lossy, so colours are checked against thresholds, sampled well inside each half and
  // away from the border where the two colours blend.
  EXPECT_GT(at(5, 12, 0), 230);
  EXPECT_LT(at(5, 12, 1), 30);
  EXPECT_GT(at(35, 12, 1), 230);
}

// libjpeg's errors come back as a failure; its default exit would end the
// program.
TEST(Jpeg, PicturesLibjpegRefusesFailWithItsReason) {
  vx::Picture empty;
  vx::Picture tooWide;
  // A width of 70000 is past the largest JPEG dimension. An 8 by 8 picture with 10 pixels is short
  // of data, and the empty picture has no size, so each fails for its own reason.
  tooWide.Width = 70000;
  tooWide.Height = 1;
  tooWide.Pixels.assign(70000, 0xFFFFFFFFu);
  vx::Picture shortOfPixels;
  shortOfPixels.Width = shortOfPixels.Height = 8;
  shortOfPixels.Pixels.assign(10, 0);
  for (const vx::Picture* p : {&empty, &tooWide, &shortOfPixels}) {
    std::string bytes = "kept";
    std::string error;
    EXPECT_FALSE(vx::EncodeJpeg(*p, 90, bytes, &error));
    EXPECT_EQ(bytes, "kept");
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
