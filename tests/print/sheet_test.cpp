/*
 * Tests the print sheet's unit conversions, dashed lines, page frame, list wrapping and the
 * PageFlow paginator, each by drawing on a recording canvas and checking what it recorded. The
 * PageFlow tests add numbered rows whose drawing writes only their number, so Pages can read back
 * which rows each page drew by drawing every page index below PageCount.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/recordingcanvas.h"
#include "print/sheet.h"
#include "print/sheetrows.h"

namespace {

// Worked truncation: at 96 ppi one centimetre is 96/2.54, about 37.8 pixels, kept as 37; 29.7 cm
// at 300 ppi is about 3507.9, kept as 3507.
TEST(SheetUnits, CentimetresTruncateAtTheCanvasResolution) {
  struct Case {
    int ppi;
    double cm;
    int pixels;
  };
  for (const Case& c : {Case{96, 1, 37}, Case{600, 1, 236}, Case{96, 21, 793}, Case{300, 29.7, 3507}}) {
    vx::RecordingCanvas canvas(c.ppi);
    EXPECT_EQ(print::CmToPixels(c.cm, canvas), c.pixels) << c.ppi << " " << c.cm;
  }
  vx::RecordingCanvas screen(96), printer(600);
  EXPECT_EQ(print::PixelsToCm(37, screen), 0);
  EXPECT_DOUBLE_EQ(print::PixelsToCm(600, printer), 2.54);
}

// At 254 ppi a centimetre is 100 pixels, so each dash is 50 pixels long and a new one starts every
// 80. On a line of 160 the third dash would start at the very end, so only two are drawn.
TEST(SheetUnits, DashedLineHasDashesEveryEightMillimetres) {
  vx::RecordingCanvas canvas(254);  // 100 pixels to the centimetre
  print::DrawDashedLine(canvas, 2, 0, 0, 160, 0);
  ASSERT_EQ(canvas.Count(vx::CanvasOpKind::Line), 2);
  EXPECT_EQ(canvas.Ops[0].Points, (std::vector<vx::PixelPoint>{{0, 0}, {50, 0}}));
  EXPECT_EQ(canvas.Ops[1].Points, (std::vector<vx::PixelPoint>{{80, 0}, {130, 0}}));
  EXPECT_EQ(canvas.Ops[0].Pen.Width, 2);

  vx::RecordingCanvas shorter(254);
  print::DrawDashedLine(shorter, 1, 0, 0, 100, 0);
  ASSERT_EQ(shorter.Count(vx::CanvasOpKind::Line), 2);
  // The second dash is cut short where the line ends at 100.
  EXPECT_EQ(shorter.Ops[1].Points, (std::vector<vx::PixelPoint>{{80, 0}, {100, 0}}));

  vx::RecordingCanvas none(254);
  print::DrawDashedLine(none, 1, 5, 5, 5, 5);
  EXPECT_EQ(none.Count(vx::CanvasOpKind::Line), 0);
}

TEST(SheetUnits, PageFrameTakesThePrinterOffsetsOffTwice) {
  vx::RecordingCanvas canvas(600);
  print::PageGeometry page = print::A4Page(600);
  page.OffsetX = 50;
  page.OffsetY = 40;
  const print::SheetFrame f = print::MakeFrame(page, canvas);
  // One centimetre at 600 ppi is 236 pixels. The right and bottom edges lose that margin plus
  // twice each offset, 100 and 80.
  EXPECT_EQ(f.L, 236);
  EXPECT_EQ(f.R, page.Width - 236 - 100);
  EXPECT_EQ(f.B, page.Height - 236 - 80);
}

// Rows of numbered texts, so a test can see on which page each one landed.
std::vector<std::vector<int>> Pages(const print::PageFlow& flow) {
  std::vector<std::vector<int>> pages;
  for (int p = 0; p < flow.PageCount(); ++p) {
    // Each page gets a fresh canvas, so its texts are that page's rows alone. std::stoi throws on
    // any text that is not a number.
    vx::RecordingCanvas canvas;
    flow.DrawPage(canvas, p);
    std::vector<int> rows;
    for (const std::string& t : canvas.Texts()) rows.push_back(std::stoi(t));
    pages.push_back(rows);
  }
  return pages;
}

print::PageFlow::Row Numbered(int n, int height, int heading = -1) {
  print::PageFlow::Row row;
  row.Height = height;
  row.Heading = heading;
  row.Draw = [n](vx::Canvas& c, int y, int) { c.TextOut(0, y, std::to_string(n)); };
  return row;
}

// The side and diagonal lists fill a line by their items' widths, the
// blank between them not counted; a value wrapped to an edge counts it.
TEST(SheetRows, ListsFillByTheItemsWidthsValuesByTheWholeLine) {
  vx::RecordingCanvas canvas(96);
  print::SetSheetFont(canvas);
  const std::vector<std::string> items = {"AB=300;", "BC=400;"};
  const int both = canvas.TextWidth(items[0]) + canvas.TextWidth(items[1]);
  // The blank must have width, or the two budgets below could not tell the rules apart.
  ASSERT_LT(both, canvas.TextWidth(items[0] + " " + items[1]));
  EXPECT_EQ(print::WrapItems(canvas, items, both, false), (std::vector<std::string>{"AB=300; BC=400;"}));
  EXPECT_EQ(print::WrapItems(canvas, items, both - 1, false), items);
  // With the default last argument the blank counts, so the width that held both items on one line
  // now splits them.
  EXPECT_EQ(print::WrapItems(canvas, items, both), items);
}

TEST(PageFlow, EveryRowIsDrawnOnceAndTheCountMatchesThePagesDrawn) {
  // Heights that fill pages exactly, leave a gap of one pixel, or overflow by
  // one: the cases where a counting walk and a drawing walk used to part.
  for (int height : {10, 11, 9, 20, 33}) {
    print::PageFlow flow(30, 20, 100);
    for (int i = 0; i < 57; ++i) flow.Add(Numbered(i, height));
    const auto pages = Pages(flow);
    std::vector<int> all;
    for (const auto& p : pages) {
      // A page holding no row would mean PageCount counted one page too many.
      EXPECT_FALSE(p.empty()) << "an empty page at height " << height;
      all.insert(all.end(), p.begin(), p.end());
    }
    ASSERT_EQ(all.size(), 57u) << height;
    for (int i = 0; i < 57; ++i) EXPECT_EQ(all[static_cast<std::size_t>(i)], i);
    // No row may run past the page bottom of 100.
    for (int i = 0; i < 57; ++i) EXPECT_LE(flow.TopOf(i) + height, 100);
  }
}

TEST(PageFlow, HeadingsRepeatAndStayWithTheirRows) {
  print::PageFlow flow(0, 0, 100);
  const int heading = flow.AddHeading(10, [](vx::Canvas& c, int y, int) { c.TextOut(0, y, "-1"); });
  flow.Add(Numbered(100, 85));
  print::PageFlow::Row head = Numbered(-1, 10);
  head.KeepWithNext = true;
  flow.Add(head);  // ends at 95: its first row would not fit, so both move
  for (int i = 0; i < 12; ++i) flow.Add(Numbered(i, 10, heading));
  const auto pages = Pages(flow);
  // Row 100 ends at 85. The kept head would end at 95, but its first row would end at 105, so both
  // go to page 1, where rows 0 to 8 fill it to 100. Row 9 goes to page 2, under the repeated
  // heading.
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[0], (std::vector<int>{100}));
  EXPECT_EQ(pages[1], (std::vector<int>{-1, 0, 1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(pages[2], (std::vector<int>{-1, 9, 10, 11}));
}

TEST(PageFlow, ForcedPagesFillsAndOversizedRows) {
  print::PageFlow flow(0, 10, 100);
  flow.Add(Numbered(0, 10));
  print::PageFlow::Row forced = Numbered(1, 10);
  forced.NewPage = true;
  flow.Add(forced);
  print::PageFlow::Row fill = Numbered(2, 30);
  fill.Fill = true;
  flow.Add(fill);
  flow.Add(Numbered(3, 500));  // taller than a page: placed alone, not looped on
  flow.Add(Numbered(4, 10));
  // Row 1 is forced onto page 1 and starts there at 10. The fill row follows at 20 and takes the
  // rest of that page, so the oversized row 3 stands alone on page 2 and row 4 goes to page 3.
  EXPECT_EQ(flow.PageCount(), 4);
  EXPECT_EQ(flow.PageOf(1), 1);
  EXPECT_EQ(flow.TopOf(1), 10);
  EXPECT_EQ(flow.PageOf(2), 1);
  EXPECT_EQ(flow.TopOf(2), 20);
  EXPECT_EQ(flow.PageOf(3), 2);
  EXPECT_EQ(flow.PageOf(4), 3);
}

}  // namespace
