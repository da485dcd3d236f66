#include <gtest/gtest.h>

#include "platform/recordingcanvas.h"

namespace {

struct AlignCase {
  int align;
  vx::PixelPoint origin;
};

class TextAlignment : public ::testing::TestWithParam<AlignCase> {};

// A 40 x 12 text with ascent 9 at (100, 50).
TEST_P(TextAlignment, PlacesTheTextCellByTheFlags) {
  EXPECT_EQ(vx::AlignedTextOrigin(100, 50, GetParam().align, {40, 12}, 9), GetParam().origin);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextAlignment,
    ::testing::Values(AlignCase{vx::kAlignLeft | vx::kAlignTop, {100, 50}},
                      AlignCase{vx::kAlignCenter | vx::kAlignTop, {80, 50}},
                      AlignCase{vx::kAlignRight | vx::kAlignTop, {60, 50}},
                      AlignCase{vx::kAlignCenter | vx::kAlignBottom, {80, 38}},
                      AlignCase{vx::kAlignLeft | vx::kAlignBaseline, {100, 41}}));

TEST(RecordingCanvas, RemembersTextsWithTheStateInEffectAndTheirCells) {
  vx::RecordingCanvas canvas(96);
  canvas.Font.Size = 10;
  canvas.TextAlign = vx::kAlignCenter | vx::kAlignTop;
  canvas.TextOpaque = false;
  canvas.TextOut(100, 20, "Угол");
  canvas.Brush.Style = vx::BrushStyle::DiagCross;
  canvas.PolygonWithHoles({{0, 0}, {10, 0}, {10, 10}}, {{{2, 2}, {3, 2}, {3, 3}}});
  const vx::CanvasOp* text = canvas.FindText("Угол");
  ASSERT_NE(text, nullptr);
  // Four characters, not eight bytes.
  EXPECT_EQ(text->Rect.Width(), canvas.TextWidth("abcd"));
  EXPECT_EQ(text->Rect.Left + text->Rect.Width() / 2, 100);
  EXPECT_FALSE(text->TextOpaque);
  EXPECT_EQ(canvas.Ops.back().Brush.Style, vx::BrushStyle::DiagCross);
  EXPECT_EQ(canvas.Ops.back().Holes.size(), 1u);
  EXPECT_EQ(canvas.Texts(), (std::vector<std::string>{"Угол"}));
}

}  // namespace
