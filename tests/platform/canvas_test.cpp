/*
 * Checks the canvas layer on its own. AlignedTextOrigin is tried for each alignment flag,
 * RecordingCanvas must keep the drawing state and text cell of each operation, and ToPixel must
 * turn doubles into pixel positions.
 */
#include <limits>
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
  // From the 40 by 12 cell at (100, 50): centre gives 100 - 20 = 80, right 100 - 40 = 60, bottom
  // 50 - 12 = 38 and baseline 50 - 9 = 41.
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
  // Centre alignment puts the middle of the cell on the anchor x, 100.
  EXPECT_EQ(text->Rect.Left + text->Rect.Width() / 2, 100);
  EXPECT_FALSE(text->TextOpaque);
  EXPECT_EQ(canvas.Ops.back().Brush.Style, vx::BrushStyle::DiagCross);
  EXPECT_EQ(canvas.Ops.back().Holes.size(), 1u);
  EXPECT_EQ(canvas.Texts(), (std::vector<std::string>{"Угол"}));
}

// A text turned by 90 degrees keeps its angle, and its cell stands upright
// above its anchor, as it stands on the page.
TEST(RecordingCanvas, KeepsTheAngleOfATurnedTextAndTurnsItsCell) {
  vx::RecordingCanvas canvas(96);
  canvas.TextAlign = vx::kAlignLeft | vx::kAlignTop;
  canvas.Font.Angle = 90;
  canvas.TextOut(100, 200, "1234");
  canvas.Font.Angle = 0;
  canvas.TextOut(100, 200, "5678");
  const vx::CanvasOp* up = canvas.FindText("1234");
  const vx::CanvasOp* flat = canvas.FindText("5678");
  ASSERT_NE(up, nullptr);
  ASSERT_NE(flat, nullptr);
  EXPECT_EQ(up->Font.Angle, 90);
  // The turned cell swaps width and height and rises from its anchor, so its bottom is at y 200,
  // where the flat cell's top is.
  EXPECT_EQ(up->Rect.Height(), flat->Rect.Width());
  EXPECT_EQ(up->Rect.Width(), flat->Rect.Height());
  EXPECT_EQ(up->Rect.Bottom, 200);
  EXPECT_EQ(up->Rect.Left, 100);
  EXPECT_EQ(flat->Rect.Top, 200);
}

}  // namespace

// Positions computed from a damaged drawing never reach an undefined
// conversion: they land off every canvas, where nothing is drawn.
TEST(ToPixel, TruncatesAndPutsTheImpossibleOffCanvas) {
  const struct {
    double value;
    int pixel;
  } cases[] = {
      {12.9, 12},   {-12.9, -12},  {0, 0},
      {std::numeric_limits<double>::quiet_NaN(), vx::kOffCanvas},
      {std::numeric_limits<double>::infinity(), vx::kOffCanvas},
      {-std::numeric_limits<double>::infinity(), -vx::kOffCanvas},
      {1e300, vx::kOffCanvas}, {-1e300, -vx::kOffCanvas}, {5e9, vx::kOffCanvas},
  };
  // Finite values are cut toward zero. NaN, the infinities and values beyond int range such as 5e9
  // become kOffCanvas with their sign, and NaN counts as positive.
  for (const auto& c : cases) EXPECT_EQ(vx::ToPixel(c.value), c.pixel) << c.value;
}
