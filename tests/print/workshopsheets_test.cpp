/*
 * Tests the workshop print sheets (coordinate table, cutting sheet, panels sheet, manufacturer
 * drawing and single layout) by drawing each one into recording canvases at a set pixel density
 * and reading back the recorded operations. The tests check texts, their places, fonts and
 * alignment, as well as polygons, polylines, lines and rectangles. Builders such as Workshop,
 * AddPanels and Rectangle shape a document, and the pages come from AllPages or
 * sheetorders::SheetPages. Readers such as PanelRows and PanelOutlines then pull rows or outlines
 * out of each page's op list. Most tests run both listing forms, the table and the flowing text,
 * and they match expected strings exactly, so a change of number format or label text breaks them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/numbers.h"
#include "platform/recordingcanvas.h"
#include "print/sheetrows.h"
#include "print/sheets.h"
#include "pagechecks.h"
#include "sheetfixtures.h"
#include "sheetorders.h"

namespace {

// A room of n corners as the workshop sheets get it: producer, dealer,
// notes and the film size.
std::unique_ptr<print::SheetDocument> Workshop(int n) {
  // Starts from the Room fixture and overwrites the producer, dealer and note lines. Later tests
  // search for these exact strings: the dealer's name is the header on each coordinate page, and
  // the two note lines must appear on drawing and layout pages.
  auto doc = Room(n);
  doc->Producer.PrintName = "Цех Север";
  doc->Producer.Address = "пр. Мира, 1";
  doc->Producer.Phone = "8 800 100-00-00";
  doc->DealerName = "ООО Потолки Плюс";
  doc->ProducerLines = {"Проверил ______", "Принял ______"};
  return doc;
}

// Accepts one to three characters that are uppercase ASCII letters or digits, with a letter first.
// For example, "A" and "W5" pass, while "5A", "a" and "AB12" fail. Tests use this to tell corner
// names from lengths and labels.
bool IsCornerName(const std::string& t) {
  if (t.empty() || t.size() > 3) return false;
  for (char c : t)
    if (!(c >= 'A' && c <= 'Z') && !(c >= '0' && c <= '9')) return false;
  return t[0] >= 'A' && t[0] <= 'Z';
}

// Each case gives the shrink method, the X stretch and the X text expected in C's row. The
// expected texts agree with 107 / 1.07 = 100 for method 0, with 107 unchanged when the stretch is
// 0, and with 107 × 0.93 ≈ 99.51, shown as "99.5", for method 1.
TEST(CoordinateTableSheet, ListsFilmCoordinates) {
  // A square of 107 cm stretched by 7 % in X: the film is 100 cm wide.
  struct Case {
    int method;
    double kx;
    const char* x;
  };
  for (const Case& c : {Case{0, 0.07, "100"}, Case{0, 0, "107"}, Case{1, 0.07, "99.5"}}) {
    print::SheetDocument doc;
    doc.CutContour = std::make_unique<CPointArray>();
    doc.CutContour->AddPoint("A", 0, 0);
    doc.CutContour->AddPoint("B", 0, 107);
    doc.CutContour->AddPoint("C", 107, 107);
    doc.CutContour->AddPoint("D", 107, 0);
    doc.CutStretchX = c.kx;
    doc.Settings.TypeCalcUsadca = c.method;
    doc.Settings.TypeRaskroy = 1;  // X counted from the left
    // The contour is converted before drawing so that the listed coordinates are those of the film
    // rather than the room.
    print::ToFilmSize(doc);
    const auto pages = AllPages(&print::DrawCoordinateTableSheet, doc, 96);
    ASSERT_EQ(pages.size(), 1u);
    // The X column is taken to start 10 cm in, so a text counts only if its anchor sits exactly at
    // that pixel and on the same baseline as the name "C".
    const int xColumn = print::CmToPixels(10, pages[0]);
    const vx::CanvasOp* name = pages[0].FindText("C");
    ASSERT_NE(name, nullptr);
    bool found = false;
    // The last matching text decides, so a stray second text in that cell with another value would
    // fail the case.
    for (const vx::CanvasOp& op : pages[0].Ops)
      if (op.Kind == vx::CanvasOpKind::Text && op.Points[0].X == xColumn && op.Points[0].Y == name->Points[0].Y)
        found = op.Text == c.x;
    EXPECT_TRUE(found) << "method " << c.method << " k " << c.kx;
    // A listing that fits on one page carries no page number, so "1 из 1" must be absent.
    EXPECT_EQ(pages[0].FindText("1 из 1"), nullptr);
  }
}

// Each form gets 120 corners, which is enough to force at least two pages, and lets the test check
// that nothing is lost or repeated across page breaks.
TEST(CoordinateTableSheet, LongListingsContinueBelowTheCustomerLine) {
  for (bool table : {true, false}) {
    auto doc = Workshop(120);
    doc->Options.TableListing = table;
    doc->Options.BaseDiagonals = false;
    doc->Options.DiagonalCorners = {"A", "Q", "nope"};
    print::ToFilmSize(*doc);
    const auto pages = AllPages(&print::DrawCoordinateTableSheet, *doc, 96);
    ASSERT_GE(pages.size(), 2u);
    std::map<std::string, int> corners;
    std::multiset<std::string> diagonals;
    int pagesWithRows = 0;
    for (const auto& page : pages) {
      const vx::CanvasOp* customer = page.FindText("ООО Потолки Плюс");
      ASSERT_NE(customer, nullptr) << "the header on every page";
      bool rows = false;
      const vx::CanvasOp* previous = nullptr;
      for (const vx::CanvasOp& op : page.Ops) {
        if (op.Kind != vx::CanvasOpKind::Text) continue;
        // In the table form, a corner row is a corner-like name anchored at the 6 cm column. In
        // the flowing form, it is a bold text aligned left and bottom that is neither a length
        // (starting with '=') nor a bracketed part.
        const bool listed = (table ? op.Points[0].X == print::CmToPixels(6, page) && IsCornerName(op.Text)
                                   : op.Font.Bold && op.TextAlign == (vx::kAlignLeft | vx::kAlignBottom) &&
                                         op.Text[0] != '=' && op.Text.find('(') == std::string::npos);
        if (listed) ++corners[op.Text];
        // A diagonal is a bold name followed by its length.
        const bool diagonal = previous && op.Text[0] == '=';
        if (diagonal) diagonals.insert(previous->Text);
        if (listed || diagonal) {
          rows = true;
          EXPECT_GT(op.Rect.Top, customer->Rect.Bottom) << op.Text;
        }
        // Only a bold text can be the name before a diagonal's length. Any other text resets the
        // chain, so a '=' text after plain text is not taken as a diagonal.
        previous = op.Font.Bold ? &op : nullptr;
      }
      pagesWithRows += rows;
    }
    // Flowing corners were counted with the diagonals' names: take them out.
    if (!table)
      for (const std::string& d : diagonals) --corners[d];
    // Every corner name from index 0 to 119 must be listed exactly once over all pages; counts
    // above 1 mean a row was repeated at a page break.
    for (int i = 0; i < 120; ++i) EXPECT_EQ(corners[CPointArray::PointNameByIndex(i)], 1) << i << " table " << table;
    for (const char* h : {"W5", "X5", "Y5", "Z5"}) EXPECT_EQ(corners[h], 1) << h;
    // Each chosen corner to every corner but its sides' ends and itself,
    // and to the cut-out's corners; the unknown name is left out.
    for (const std::string& d : diagonals) EXPECT_EQ(diagonals.count(d), 1u) << d;
    // There are two known chosen corners, "A" and "Q". Each one goes to 120 − 3 = 117 room corners
    // and to 4 cut-out corners, which gives 2 × 117 + 2 × 4 = 242 diagonals.
    EXPECT_EQ(diagonals.size(), 2u * (120 - 3) + 2u * 4) << table;
    // No page may be a header with an empty listing, the last page included.
    EXPECT_EQ(pagesWithRows, static_cast<int>(pages.size()));
  }
}

// The listing starts two lines under the customer's line, and its first
// row (the column heads, or the first flowing line) two lines lower again.
TEST(CoordinateTableSheet, TheListingStandsFourLinesUnderTheCustomer) {
  // Six corners keep the listing on one page, so only the first page's layout is measured.
  for (bool table : {true, false}) {
    auto doc = Workshop(6);
    doc->Options.TableListing = table;
    print::ToFilmSize(*doc);
    const auto pages = AllPages(&print::DrawCoordinateTableSheet, *doc, 96);
    ASSERT_FALSE(pages.empty());
    // A separate canvas with the sheet font gives the line height h that the sheet itself uses at
    // 96 ppi.
    vx::RecordingCanvas probe(96);
    print::SetSheetFont(probe);
    const int h = probe.GetTextMetrics().Height;
    const vx::CanvasOp* customer = pages[0].FindText("Заказчик:");
    ASSERT_NE(customer, nullptr);
    // The customer line's top plus four line heights is where the first row must stand. It is two
    // lines down to the listing and two more to its first row.
    const int expected = customer->Rect.Top + 4 * h;
    const vx::CanvasOp* first = table ? pages[0].FindText("X") : pages[0].FindText("A");
    ASSERT_NE(first, nullptr);
    // The table's column head "X" is compared by its top, while the flowing line's bold "A" is
    // drawn bottom-aligned and so is compared by its bottom.
    EXPECT_EQ(table ? first->Rect.Top : first->Rect.Bottom, expected) << table;
  }
}

// The drawing sheet names no coefficient in the fraction form, and it
// prints the cut-outs' perimeter whole, not split into straight and curved.
TEST(ManufacturerDrawingSheet, StretchAsXAndYAndTheCutOutsPerimeterWhole) {
  auto doc = Workshop(6);
  doc->Material = CMaterial();
  doc->Material->Name = "Сатин";
  doc->Material->Width = 320;
  doc->Order.StretchX = "0.07";
  doc->Order.StretchY = "0.05";
  doc->CutOutCurveLength = 150;
  vx::RecordingCanvas page(96);
  print::DrawManufacturerDrawingSheet(*doc, page, print::A4Page(96), 0);
  const std::vector<std::string> texts = page.Texts();
  // In the expected label the first coordinate letter is a Cyrillic Х, not an ASCII X, so the
  // strings must be kept as written. With KoefType left at its default, no percent sign follows
  // the values.
  EXPECT_TRUE(Has(texts, ", Х=0.07, Y=0.05")) << "fraction form";
  EXPECT_FALSE(Has(texts, "Коэф-т по"));
  EXPECT_TRUE(Has(texts, "Периметр вырезов:"));
  EXPECT_FALSE(Has(texts, "Периметр прямолинейных вырезов"));
  EXPECT_FALSE(Has(texts, "Периметр криволинейных вырезов"));
  // KoefType 1 switches to the percent form, and the same stretch strings are printed with '%'
  // appended.
  doc->Settings.KoefType = 1;
  vx::RecordingCanvas percent(96);
  print::DrawManufacturerDrawingSheet(*doc, percent, print::A4Page(96), 0);
  EXPECT_TRUE(Has(percent.Texts(), ", Х=0.07%, Y=0.05%"));
}

}  // namespace

namespace {

// `count` film panels of `points` corners each (a zigzag strip), named by
// panel and corner so that every row is told apart.
void AddPanels(print::SheetDocument& doc, int count, int points) {
  // Replaces any panels the fixture had. Panel i zigzags between y = 0 and y = 150 + i with 10 cm
  // steps in x, so a panel of 7 points is 60 cm wide. Its point names P<i>_<k> are unique over the
  // whole document.
  doc.Panels = std::make_unique<CFloatPointArrayArray>();
  for (int i = 0; i < count; ++i) {
    auto panel = std::make_unique<CFloatPointArray>();
    for (int k = 0; k < points; ++k)
      panel->AddXY(k * 10.0, k % 2 == 0 ? 0 : 150 + i, "P" + std::to_string(i) + "_" + std::to_string(k), false);
    doc.Panels->Add(std::move(panel));
  }
}

// One sighting of a panel row: the page index, the text anchor's y and the fill of the last
// rectangle drawn before it on that page.
struct RowSeen {
  int Page;
  int Y;
  vx::Color Band;
};

// The panel point rows of a cutting sheet by name, with the band each
// stands on in the table form.
std::map<std::string, std::vector<RowSeen>> PanelRows(const std::vector<vx::RecordingCanvas>& pages) {
  std::map<std::string, std::vector<RowSeen>> rows;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    // The band resets to white on each page, so a row drawn before any rectangle reads as white.
    vx::Color band = vx::kWhite;
    for (const vx::CanvasOp& op : pages[p].Ops) {
      if (op.Kind == vx::CanvasOpKind::Rectangle) band = op.Brush.Color;
      // A text counts as a panel row when it starts with "P" and holds an underscore, which
      // matches the names AddPanels gives and no sheet label these tests expect.
      if (op.Kind == vx::CanvasOpKind::Text && op.Text.rfind("P", 0) == 0 && op.Text.find('_') != std::string::npos)
        rows[op.Text].push_back({static_cast<int>(p), op.Points[0].Y, band});
    }
  }
  return rows;
}

TEST(CuttingSheet, EveryPanelRowOnceAndContinuedPanelsRepeatTheirLabel) {
  for (bool table : {true, false}) {
    auto doc = Workshop(8);
    doc->Options.TableListing = table;
    // 9 panels of 23 points give 207 rows, which is enough to run past at least three pages.
    AddPanels(*doc, 9, 23);
    const auto pages = AllPages(&print::DrawCuttingSheet, *doc, 96);
    ASSERT_GE(pages.size(), 3u) << table;
    const auto rows = PanelRows(pages);
    ASSERT_EQ(rows.size(), 9u * 23u);
    for (const auto& [name, seen] : rows) EXPECT_EQ(seen.size(), 1u) << name;
    // Page 0 holds the drawing; every later page holds rows, the last too.
    std::set<int> withRows;
    for (const auto& [name, seen] : rows) withRows.insert(seen[0].Page);
    EXPECT_EQ(withRows.size(), pages.size() - 1);
    EXPECT_EQ(withRows.count(0), 0u);
    EXPECT_EQ(pages[0].Count(vx::CanvasOpKind::Polygon), 2) << "the outline and the cut-out";
    // A panel that goes on over a page break repeats its label at the top
    // of the next page, and its first row there is grey again.
    int continued = 0;
    for (int i = 0; i < 9; ++i) {
      const std::string first = "P" + std::to_string(i) + "_0";
      for (int k = 1; k < 23; ++k) {
        const RowSeen& a = rows.at("P" + std::to_string(i) + "_" + std::to_string(k - 1))[0];
        const RowSeen& b = rows.at("P" + std::to_string(i) + "_" + std::to_string(k))[0];
        // Within one page, table rows must alternate their band colour; the flowing form has no
        // bands to compare.
        if (a.Page == b.Page) {
          if (table) {
            EXPECT_NE(a.Band, b.Band);
          }
          continue;
        }
        ++continued;
        // The repeated label differs by form: "Полотно n" in the table form, and "Полотно №n: "
        // with a trailing space in the flowing form. The panel number is one-based.
        const std::string label = table ? "Полотно " + std::to_string(i + 1) : "Полотно №" + std::to_string(i + 1) + ": ";
        const vx::CanvasOp* repeated = pages[static_cast<std::size_t>(b.Page)].FindText(label);
        ASSERT_NE(repeated, nullptr) << label;
        // The repeated label must stand above the continued row on the same page.
        EXPECT_LT(repeated->Points[0].Y, b.Y);
        if (table) {
          EXPECT_EQ(b.Band, vx::Rgb(214, 214, 214));
        }
      }
      if (table) {
        EXPECT_EQ(rows.at(first)[0].Band, vx::Rgb(214, 214, 214));
      }
    }
    EXPECT_GE(continued, 1) << "the fixture breaks a panel";
    // Every page carries "p из n" with a one-based p and the total page count.
    for (std::size_t p = 0; p < pages.size(); ++p)
      EXPECT_NE(pages[p].FindText(std::to_string(p + 1) + " из " + std::to_string(pages.size())), nullptr);
  }
}

TEST(CuttingSheet, OnePageFormWhenTheListingFitsUnderTheDrawing) {
  struct Case {
    int panels;
    bool onePage;
    bool fits;
    std::size_t pages;
  };
  // The cases are: 1 panel in one-page mode, which fits under the drawing on one page; 1 panel
  // with one-page mode off, which gives the drawing page plus a listing page; 12 panels, which do
  // not fit and take three pages; and no panels, which fit on one page.
  for (const Case& c : {Case{1, true, true, 1}, Case{1, false, true, 2}, Case{12, true, false, 3},
                        Case{0, true, true, 1}}) {
    auto doc = Workshop(6);
    AddPanels(*doc, c.panels, 3);
    doc->Options.OnePage = c.onePage;
    vx::RecordingCanvas probe(96);
    // The fit test is asked on its own canvas first, and its answer must agree with the page count
    // the sheet then draws.
    EXPECT_EQ(print::CuttingSheetFitsOnePage(*doc, probe, print::A4Page(96)), c.fits) << c.panels;
    const auto pages = AllPages(&print::DrawCuttingSheet, *doc, 96);
    EXPECT_EQ(pages.size(), c.pages) << c.panels << " one page " << c.onePage;
    // Each panel has 3 points, so every case must list panels × 3 rows whatever the page split.
    EXPECT_EQ(PanelRows(pages).size(), static_cast<std::size_t>(c.panels * 3));
  }
}

TEST(CuttingSheet, FiguresAtFilmSize) {
  auto doc = Workshop(4);
  doc->CutContour = std::make_unique<CPointArray>();
  doc->CutContour->AddPoint("A", 0, 0);
  doc->CutContour->AddPoint("B", 0, 210);
  doc->CutContour->AddPoint("C", 321, 210);
  doc->CutContour->AddPoint("D", 321, 0);
  doc->CutStretchX = 0.07;
  doc->CutStretchY = 0.05;
  // FilmArea 70000 cm² is shown as 7 square metres and FilmLength 300 cm as 3 running metres,
  // which is the "7 кв. м;  3 п. м" line checked below.
  doc->FilmArea = 70000;
  doc->FilmLength = 300;
  doc->Order.StretchX = "7";
  doc->Order.StretchY = "5";
  doc->Settings.KoefType = 1;
  // After conversion the 321 × 210 contour stretched by 7 % and 5 % becomes 321 / 1.07 = 300 by
  // 210 / 1.05 = 200 cm. That gives 6 m² of area and a perimeter of 2 × (300 + 200) = 1000 cm,
  // shown as 10 m.
  print::ToFilmSize(*doc);
  const auto texts = AllTexts(AllPages(&print::DrawCuttingSheet, *doc, 96));
  EXPECT_TRUE(Has(texts, ", Х=7%, Y=5%")) << "without a material the stretch alone";
  EXPECT_TRUE(Has(texts, "6 кв. м")) << "300 x 200 cm of film";
  EXPECT_TRUE(Has(texts, "10 м")) << "the perimeter of the film";
  EXPECT_TRUE(Has(texts, "7 кв. м;  3 п. м"));
  EXPECT_TRUE(Has(texts, "Раскрой с лицевой стороны полотна"));
}

}  // namespace

namespace {

// The maroon outlines of the panels drawn on each page.
std::vector<std::vector<const vx::CanvasOp*>> PanelOutlines(const std::vector<vx::RecordingCanvas>& pages) {
  // One entry per page, kept even when a page draws no outline, so index p always matches
  // pages[p].
  std::vector<std::vector<const vx::CanvasOp*>> out;
  for (const auto& page : pages) {
    out.emplace_back();
    for (const vx::CanvasOp& op : page.Ops)
      if (op.Kind == vx::CanvasOpKind::Polyline && op.Pen.Color == vx::Rgb(128, 0, 0)) out.back().push_back(&op);
  }
  return out;
}

// 14 panels of 7 points each; the second panel is marked as turned, which must bring in the
// turned-panel note.
TEST(PanelsSheet, EveryPanelOnceWholeOnOnePageAtOneScale) {
  auto doc = Workshop(6);
  AddPanels(*doc, 14, 7);
  doc->Options.TurnedPanels = {false, true};
  const auto pages = AllPages(&print::DrawPanelsSheet, *doc, 96);
  ASSERT_GE(pages.size(), 2u);
  std::map<std::string, int> labels;
  int outlines = 0;
  const auto perPage = PanelOutlines(pages);
  for (std::size_t p = 0; p < pages.size(); ++p) {
    EXPECT_NE(pages[p].FindText("Раскрой по полотнам"), nullptr);
    EXPECT_NE(pages[p].FindText("Сидоров П. П."), nullptr) << "order rows on every page";
    EXPECT_FALSE(perPage[p].empty()) << "no page without a panel";
    const vx::CanvasOp* number = pages[p].FindText(std::to_string(p + 1) + " из " + std::to_string(pages.size()));
    ASSERT_NE(number, nullptr);
    for (const vx::CanvasOp* o : perPage[p]) {
      ++outlines;
      // Each outline point must lie above the page number's box, so no panel overlaps the footer.
      for (const vx::PixelPoint& q : o->Points) EXPECT_LT(q.Y, number->Rect.Top);
    }
    for (const vx::CanvasOp& op : pages[p].Ops)
      if (op.Kind == vx::CanvasOpKind::Text && op.Text.rfind("Полотно №", 0) == 0) ++labels[op.Text];
  }
  EXPECT_EQ(outlines, 14);
  EXPECT_EQ(labels.size(), 14u);
  for (const auto& [label, n] : labels) EXPECT_EQ(n, 1) << label;
  // One scale: the panels' widths on the page keep their ratio (all 60 cm).
  const vx::CanvasOp* first = perPage[0][0];
  const vx::CanvasOp* last = perPage.back().back();
  const auto span = [](const vx::CanvasOp* o) {
    int lo = o->Points[0].X, hi = lo;
    for (const vx::PixelPoint& q : o->Points) lo = std::min(lo, q.X), hi = std::max(hi, q.X);
    return hi - lo;
  };
  EXPECT_EQ(span(first), span(last));
  EXPECT_TRUE(Has(AllTexts(pages), "Полотно перевернуто на 180 градусов"));
}

TEST(PanelsSheet, TallPanelsTwoRunsAndNoPanels) {
  // A panel far taller than the page is drawn smaller, whole, on a page.
  auto doc = Workshop(6);
  AddPanels(*doc, 2, 4);
  // This panel is 30 × 5000 cm and far taller than the page. The hole that follows starts a second
  // run at H1, because HoleStart is set on that point.
  auto tall = std::make_unique<CFloatPointArray>();
  tall->AddXY(0, 0, "T1", false);
  tall->AddXY(0, 5000, "T2", false);
  tall->AddXY(30, 5000, "T3", false);
  tall->AddXY(30, 0, "T4", false);
  // A second run: a hole in the panel.
  auto hole = std::make_unique<CFloatPoint>(10, 10, "H1");
  hole->HoleStart = true;
  tall->AddCopy(*hole, false);
  tall->AddXY(20, 10, "H2", false);
  tall->AddXY(20, 20, "H3", false);
  doc->Panels->Add(std::move(tall));
  const auto pages = AllPages(&print::DrawPanelsSheet, *doc, 96);
  const auto perPage = PanelOutlines(pages);
  int runs = 0;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    // The frame's bottom bound for this page; every outline point must stay at or above it.
    const int bottom = print::MakeFrame(print::A4Page(96), pages[p]).B;
    for (const vx::CanvasOp* o : perPage[p]) {
      ++runs;
      EXPECT_EQ(o->Points.front(), o->Points.back()) << "each run closes on itself";
      for (const vx::PixelPoint& q : o->Points) EXPECT_LE(q.Y, bottom);
    }
  }
  // The two AddPanels panels have one run each, and the tall panel has two, its outline and its
  // hole.
  EXPECT_EQ(runs, 2 + 2);
  // The hole's closing side H3-H1 is labelled, the jump T4-H1 is not.
  const auto texts = AllTexts(pages);
  int tens = 0;
  for (const std::string& t : texts) tens += t == "10";
  // Drawn this small, its two equal straight sides' labels stand at one
  // place and print once.
  EXPECT_GE(tens, 1) << "the hole's straight sides";
  // The closing side H3 (20, 20) to H1 (10, 10) is √200 ≈ 14.14, shown as "14.1". The jump T4 (30,
  // 0) to H1 is √500 ≈ 22.36, shown as "22.4", and it must not be labelled.
  EXPECT_TRUE(Has(texts, "14.1")) << "and its closing side";
  EXPECT_FALSE(Has(texts, "22.4")) << "T4 to H1 is no side";

  // The loop value only picks the case: 0 adds one panel of two points on a single vertical line,
  // with no width, and −1 leaves the panel array empty. Both must yield one header page with no
  // outline.
  for (double width : {0.0, -1.0}) {
    auto none = Workshop(6);
    if (width < 0) AddPanels(*none, 0, 0);
    else {
      none->Panels->Add(std::make_unique<CFloatPointArray>());
      none->Panels->GetContour(0)->AddXY(5, 0, "Z1", false);
      none->Panels->GetContour(0)->AddXY(5, 100, "Z2", false);
    }
    const auto header = AllPages(&print::DrawPanelsSheet, *none, 96);
    ASSERT_EQ(header.size(), 1u);
    EXPECT_NE(header[0].FindText("Раскрой по полотнам"), nullptr);
    EXPECT_TRUE(PanelOutlines(header)[0].empty());
  }
}

}  // namespace

namespace {

// A Workshop document whose cut contour is replaced by a w × h rectangle: A at the origin, B above
// it, C opposite and D on the x axis.
std::unique_ptr<print::SheetDocument> Rectangle(double w, double h) {
  auto doc = Workshop(4);
  doc->CutContour = std::make_unique<CPointArray>();
  doc->CutContour->AddPoint("A", 0, 0);
  doc->CutContour->AddPoint("B", 0, h);
  doc->CutContour->AddPoint("C", w, h);
  doc->CutContour->AddPoint("D", w, 0);
  return doc;
}

TEST(ManufacturerDrawingSheet, ProfileInWholeBarsAndTheDrawingOnTheNextPageWhenFull) {
  struct Case {
    bool round;
    double bar;
    const char* text;
  };
  // The 317 × 300 rectangle has a perimeter of 2 × (317 + 300) = 1234 cm, or 12.34 m. With
  // rounding and 2.5 m bars, 12.34 / 2.5 = 4.94 rounds up to 5 bars, or 12.5 m, and the exact
  // value follows in brackets. A bar length of 0, or rounding off, prints the plain figure.
  for (const Case& c : {Case{true, 2.5, "12.5 ( 12.34 ) п. м"}, Case{true, 0, "12.34 п. м"},
                        Case{false, 2.5, "12.34 п. м"}}) {
    auto doc = Rectangle(317, 300);
    doc->Settings.RoundPerimetr = c.round;
    doc->Settings.LenBaget = c.bar;
    const auto pages = AllPages(&print::DrawManufacturerDrawingSheet, *doc, 96);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(Has(AllTexts(pages), c.text)) << c.text;
    EXPECT_NE(pages[0].FindText("Проверил ______"), nullptr);
  }
  auto doc = Workshop(8);
  // A 3000-character comment fills the first page, so the drawings must move whole to the second
  // page while the notes repeat on both.
  doc->Order.Comment = std::string(3000, 'x');
  const auto pages = AllPages(&print::DrawManufacturerDrawingSheet, *doc, 96);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].Count(vx::CanvasOpKind::Polygon), 0);
  EXPECT_GE(pages[1].Count(vx::CanvasOpKind::Polygon), 2) << "both drawings on the second page";
  for (const auto& page : pages) EXPECT_NE(page.FindText("Принял ______"), nullptr) << "the notes on every page";
}

TEST(SingleLayoutDrawing, FillsTheSquareAcrossAndHangsFromItsTop) {
  struct Case {
    double w, h;
    int left, right, top, bottom;  // of the outline's points
  };
  // 96 pixels per inch: the white field is 15 pixels in from the square.
  for (const Case& c : {Case{400, 200, 100, 400, 65, 215}, Case{200, 400, 175, 325, 65, 365}}) {
    auto doc = Rectangle(c.w, c.h);
    vx::RecordingCanvas canvas(96);
    // The returned value is the y of the drawing's foot, which must equal the outline's lowest
    // point.
    const int foot = print::DrawSingleLayoutDrawing(*doc, canvas, 100, 50, 300, 300, false);
    const vx::CanvasOp* outline = nullptr;
    for (const vx::CanvasOp& op : canvas.Ops)
      if (op.Kind == vx::CanvasOpKind::Polygon && !outline) outline = &op;
    ASSERT_NE(outline, nullptr);
    int lo = INT32_MAX, hi = 0, top = INT32_MAX, bottom = 0;
    for (const vx::PixelPoint& p : outline->Points) {
      lo = std::min(lo, p.X), hi = std::max(hi, p.X), top = std::min(top, p.Y), bottom = std::max(bottom, p.Y);
    }
    EXPECT_EQ(lo, c.left) << c.w;
    EXPECT_EQ(hi, c.right) << c.w;
    EXPECT_EQ(top, c.top);
    EXPECT_EQ(bottom, c.bottom);
    EXPECT_EQ(foot, c.bottom);
    vx::RecordingCanvas dry(96);
    // The extra false argument asks for a measuring pass: it returns the same foot but records no
    // operation.
    EXPECT_EQ(print::DrawSingleLayoutDrawing(*doc, dry, 100, 50, 300, 300, false, false), foot);
    EXPECT_TRUE(dry.Ops.empty());
  }
}

// Rooms of three panels across, the middle one a strip of 8 to 20 cm,
// on the single layout at the screen's and a printer's resolution, the
// drawing hanging from the top of its square under the sheet's heading:
// the strip holds no length within, and the panels about it are film of
// their own, so its top side's length stands over it, in the blank line
// the sheet leaves under its heading, nearer its side than any other line
// or led to its middle by a hair line; and no text of the page covers
// another or a line.
TEST(SingleLayoutDrawing, ANarrowStripsTopSideLengthStandsOverIt) {
  // The number of rooms comes from sheetorders::OrderCount. Each room's generator is seeded from
  // its index, so a failing room can be rerun by its seed.
  const int count = sheetorders::OrderCount(12);
  for (int seed = 0; seed < count; ++seed) {
    std::mt19937 rng(static_cast<unsigned>(seed) * 7717u + 3u);
    const auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    const double w = std::round(uniform(300, 700)), h = std::round(uniform(200, 500));
    // The strip width is rounded to 0.1 cm. a is kept at least 100 cm from both walls, so each
    // side panel is at least 100 cm wide and the strip sits clear of the corners.
    const double strip = std::round(uniform(8, 20) * 10) / 10, a = std::round(uniform(100, w - strip - 100));
    auto doc = Rectangle(w, h);
    doc->Settings.TypeRaskroy = 1;  // not mirrored
    doc->Options.ViewDiagon = false;
    doc->Panels = std::make_unique<CFloatPointArrayArray>();
    const double edges[] = {0, a, a + strip, w};
    for (int k = 0; k < 3; ++k) {
      auto panel = std::make_unique<CFloatPointArray>();
      panel->AddXY(edges[k], 0, "", false);
      panel->AddXY(edges[k], h, "", false);
      panel->AddXY(edges[k + 1], h, "", false);
      panel->AddXY(edges[k + 1], 0, "", false);
      doc->Panels->Add(std::move(panel));
    }
    // The strip's width rounded to one decimal and formatted as the sheet formats lengths; this is
    // the exact text looked for above the strip.
    const std::string value = vx::FormatFloat(vx::RoundTo(strip, -1));
    for (const int ppi : {96, 300}) {
      const std::vector<vx::RecordingCanvas> pages = sheetorders::SheetPages(&print::DrawSingleLayoutSheet, *doc, ppi);
      ASSERT_FALSE(pages.empty());
      const vx::RecordingCanvas& page = pages[0];
      const std::string where = "room " + std::to_string(seed) + " at " + std::to_string(ppi) + " ppi";
      const vx::CanvasOp* outline = nullptr;
      for (const vx::CanvasOp& op : page.Ops)
        if (op.Kind == vx::CanvasOpKind::Polygon && !outline) outline = &op;
      ASSERT_NE(outline, nullptr) << where;
      int left = INT32_MAX, right = 0, top = INT32_MAX, bottom = 0;
      for (const vx::PixelPoint& p : outline->Points)
        left = std::min(left, p.X), right = std::max(right, p.X), top = std::min(top, p.Y), bottom = std::max(bottom, p.Y);
      // Maps room centimetres to page pixels through the outline's bounding box, with y turned
      // over so that y = 0 is the outline's bottom and y = h its top.
      const auto at = [&](double x, double y) {
        return vx::PixelPoint{vx::ToPixel(left + x / w * (right - left)), vx::ToPixel(bottom - y / h * (bottom - top))};
      };
      // The walls and every panel's edges, and the hair lines.
      std::vector<pagechecks::Segment> lines, hairs;
      for (const double x : edges) lines.push_back({at(x, 0), at(x, h)});
      for (int k = 0; k < 3; ++k)
        for (const double y : {0.0, h}) lines.push_back({at(edges[k], y), at(edges[k + 1], y)});
      for (const vx::CanvasOp& op : page.Ops)
        if (op.Kind == vx::CanvasOpKind::Line && op.Points.size() == 2) hairs.push_back({op.Points[0], op.Points[1]});
      std::vector<vx::PixelRect> squares;
      for (const pagechecks::PageMark& m : pagechecks::ReadMarks(page))
        if (m.Corner) squares.push_back(m.Box);
      const pagechecks::Segment side{at(a, h), at(a + strip, h)};
      // The tolerance for a hair line's end to count as touching is 0.06 cm at the page's density
      // plus 2 px.
      const double touch = pagechecks::Cm(0.06, ppi) + 2;
      const std::vector<pagechecks::Text> texts = pagechecks::ReadPage(page).Texts;
      const bool over = std::any_of(texts.begin(), texts.end(), [&](const pagechecks::Text& t) {
        // Only texts equal to the strip's length whose box ends at or above the strip's top side
        // are candidates.
        if (t.Value != value || t.Box.Bottom > side.A.Y) return false;
        const vx::PixelPoint middle = pagechecks::Centre(t.Box);
        const double own = pagechecks::DistanceToSegment(middle, side);
        // The text is near when its centre lies within two text heights of the side and is farther
        // from every other wall or panel edge. Edges lying on the same horizontal as the side are
        // skipped.
        const bool near = own <= 2 * t.Box.Height() && std::all_of(lines.begin(), lines.end(), [&](const pagechecks::Segment& l) {
          return l.A.Y == side.A.Y && l.B.Y == side.B.Y ? true : pagechecks::DistanceToSegment(middle, l) > own;
        });
        // Failing that, a hair line that LeadsToSide from the text's box to the side, with the
        // corner marks given and touch as both tolerances, places it.
        return near || std::any_of(hairs.begin(), hairs.end(), [&](const pagechecks::Segment& l) {
                 return pagechecks::LeadsToSide(l, side, t.Box, squares, touch, touch);
               });
      });
      EXPECT_TRUE(over) << where << ": the strip's top side's length " << value << " stands over it nowhere";
      // Apart from the strip, no text on the page may overlap another text or a line, by
      // PlacementFaults' reading.
      const std::vector<std::string> faults = pagechecks::PlacementFaults(page);
      EXPECT_TRUE(faults.empty()) << where << ": " << faults.size() << " faults, first " << faults.front();
    }
  }
}

TEST(SingleLayoutDrawing, PanelsOrWholeSidesAndChosenDiagonals) {
  auto doc = Rectangle(400, 300);
  // Two panels, the second of two runs (a piece beside a cut-off corner).
  doc->Panels = std::make_unique<CFloatPointArrayArray>();
  auto a = std::make_unique<CFloatPointArray>();
  a->AddXY(0, 0, "a1", false);
  a->AddXY(0, 150, "a2", false);
  a->AddXY(400, 150, "a3", false);
  a->AddXY(400, 0, "a4", false);
  doc->Panels->Add(std::move(a));
  auto b = std::make_unique<CFloatPointArray>();
  b->AddXY(0, 150, "b1", false);
  b->AddXY(0, 300, "b2", false);
  b->AddXY(100, 300, "b3", false);
  // Setting HoleStart on b4 starts panel b's second run there, so b3 and b4 are never joined by a
  // side.
  CFloatPoint second(300, 150, "b4");
  second.HoleStart = true;
  b->AddCopy(second, false);
  b->AddXY(300, 300, "b5", false);
  b->AddXY(400, 300, "b6", false);
  b->AddXY(400, 150, "b7", false);
  doc->Panels->Add(std::move(b));
  doc->CutPointRows = std::make_unique<CFloatPointArrayArray>();
  auto seam = std::make_unique<CFloatPointArray>();
  seam->AddXY(0, 150, "S1", false);
  seam->AddXY(400, 150, "S2", false);
  doc->CutPointRows->Add(std::move(seam));
  doc->Options.BaseDiagonals = false;
  // "gone" names no corner and is skipped. Diagonals from A skip B and D, its sides' ends, which
  // leaves A to C at √(400² + 300²) = 500.
  doc->Options.DiagonalCorners = {"A", "gone"};
  doc->Options.WritePoint = false;

  // Despite its name, the helper sets the length-line type, draws the layout into a 600 × 600
  // square at the origin and returns the whole canvas.
  const auto texts = [&](int type) {
    doc->Options.LenLineType = type;
    vx::RecordingCanvas canvas(96);
    print::DrawSingleLayoutDrawing(*doc, canvas, 0, 0, 600, 600, false);
    return canvas;
  };
  const vx::RecordingCanvas panels = texts(0);
  int boxes = 0;
  for (const vx::CanvasOp& op : panels.Ops)
    boxes += op.Kind == vx::CanvasOpKind::Rectangle && op.Brush.Style == vx::BrushStyle::Clear;
  EXPECT_EQ(boxes, 2);
  std::multiset<std::string> lengths;
  for (const std::string& t : panels.Texts()) lengths.insert(t);
  // Panel a: 150, 400, 150, 400; panel b: run 1 closes b3-b1 (150.0 / 180.3)
  // and run 2 closes b7-b4 (100); no side joins b3 to b4 (the gap of 200).
  EXPECT_EQ(lengths.count("400"), 2u);
  EXPECT_EQ(lengths.count("180.3"), 1u);
  EXPECT_EQ(lengths.count("200"), 0u);
  EXPECT_EQ(lengths.count("500"), 1u) << "the diagonal A to C; B and D are its sides' ends";
  EXPECT_EQ(panels.Count(vx::CanvasOpKind::Line) > 0, true);

  // Type 1 labels the outline's own sides, so the rectangle's 400 and 300 each appear twice, and
  // panel b's slant length does not appear at all.
  const vx::RecordingCanvas whole = texts(1);
  std::multiset<std::string> sides;
  for (const std::string& t : whole.Texts()) sides.insert(t);
  EXPECT_EQ(sides.count("400"), 2u);
  EXPECT_EQ(sides.count("300"), 2u) << "the outline's sides whole";
  EXPECT_EQ(sides.count("180.3"), 0u);
  int dashes = 0;
  // Lines drawn with a pen width of 2 are counted as the seam's dashes; more than three show that
  // the S1 to S2 row is broken into dashes.
  for (const vx::CanvasOp& op : whole.Ops) dashes += op.Kind == vx::CanvasOpKind::Line && op.Pen.Width == 2;
  EXPECT_GT(dashes, 3) << "the seam dashed";
}

// An ordinary room's drawing on the sheet spans the square the frame leaves
// across, as the drawing fills its square: only a round room's names ask
// for a ring round it.
TEST(SingleLayoutSheet, AnOrdinaryRoomSpansTheSquareAcross) {
  struct Case {
    const char* Name;
    std::vector<std::pair<double, double>> Corners;
  };
  const Case cases[] = {{"rectangle", {{0, 0}, {0, 200}, {400, 200}, {400, 0}}},
                        {"L room", {{0, 0}, {0, 300}, {150, 300}, {150, 120}, {500, 120}, {500, 0}}}};
  for (const Case& c : cases) {
    // The rectangle is only a carrier; its contour is replaced by the case's corners, named in
    // index order.
    auto doc = Rectangle(1, 1);
    doc->CutContour = std::make_unique<CPointArray>();
    for (std::size_t i = 0; i < c.Corners.size(); ++i)
      doc->CutContour->AddPoint(CPointArray::PointNameByIndex(static_cast<int>(i)), c.Corners[i].first,
                                c.Corners[i].second);
    for (int ppi : {96, 300}) {
      const auto pages = AllPages(&print::DrawSingleLayoutSheet, *doc, ppi);
      ASSERT_FALSE(pages.empty());
      const print::SheetFrame f = print::MakeFrame(print::A4Page(ppi), pages[0]);
      // The expected width in pixels, worked out from the frame's bounds at this density.
      const int square = f.R - 2 * f.L;
      const vx::CanvasOp* outline = nullptr;
      for (const vx::CanvasOp& op : pages[0].Ops)
        if (op.Kind == vx::CanvasOpKind::Polygon && op.Points.size() == c.Corners.size() && !outline) outline = &op;
      ASSERT_NE(outline, nullptr) << c.Name;
      int lo = INT32_MAX, hi = INT32_MIN;
      for (const vx::PixelPoint& p : outline->Points) lo = std::min(lo, p.X), hi = std::max(hi, p.X);
      // One pixel of slack allows for rounding when scaling to pixels at each density.
      EXPECT_NEAR(hi - lo, square, 1) << c.Name << " at " << ppi << " ppi";
    }
  }
}

TEST(SingleLayoutSheet, ListingsContinueUnderTheOrderRowsOnEveryPage) {
  for (bool table : {true, false}) {
    // 90 corners push the single layout's listing onto at least two pages.
    auto doc = Workshop(90);
    doc->Options.TableListing = table;
    const auto pages = AllPages(&print::DrawSingleLayoutSheet, *doc, 96);
    ASSERT_GE(pages.size(), 2u);
    std::map<std::string, int> seen;
    for (std::size_t p = 0; p < pages.size(); ++p) {
      const vx::CanvasOp* client = pages[p].FindText("Сидоров П. П.");
      ASSERT_NE(client, nullptr);
      EXPECT_NE(pages[p].FindText("Проверил ______"), nullptr);
      EXPECT_NE(pages[p].FindText(std::to_string(p + 1) + " из " + std::to_string(pages.size())), nullptr);
      // Only the first page carries polygons; later pages hold the listing under repeated order
      // rows, notes and the page number.
      EXPECT_EQ(pages[p].Count(vx::CanvasOpKind::Polygon) > 0, p == 0) << "the drawing on page 0 only";
      for (const vx::CanvasOp& op : pages[p].Ops) {
        // Only corner-like names are looked at. In the table form they must sit at the 6 cm
        // column; in the flowing form they must be bold and aligned left and bottom.
        if (op.Kind != vx::CanvasOpKind::Text || !IsCornerName(op.Text)) continue;
        const bool listed = table ? op.Points[0].X == print::CmToPixels(6, pages[p])
                                  : op.Font.Bold && op.TextAlign == (vx::kAlignLeft | vx::kAlignBottom);
        if (!listed) continue;
        ++seen[op.Text];
        EXPECT_GT(op.Rect.Top, client->Rect.Bottom);
      }
    }
    for (int i = 0; i < 90; ++i) EXPECT_EQ(seen[CPointArray::PointNameByIndex(i)], 1) << i;
  }
}

}  // namespace

namespace {

TEST(WorkshopSheets, DegenerateDocumentsGiveTheHeaderAlone) {
  using Render = int (*)(const print::SheetDocument&, vx::Canvas&, const print::PageGeometry&, int);
  const std::vector<std::pair<const char*, Render>> renders = {
      {"Раскрой", &print::DrawCuttingSheet},
      {"Раскрой по полотнам", &print::DrawPanelsSheet},
      {"Единый раскрой", &print::DrawSingleLayoutSheet},
      {"Заказчик:", &print::DrawCoordinateTableSheet},
      {"Рисунок", &print::DrawManufacturerDrawingSheet}};
  struct Case {
    const char* name;
    std::function<void(print::SheetDocument&)> spoil;
  };
  // Each case damages a full document: it empties the contour, removes the lines, makes three
  // collinear corners, or leaves a single point.
  const std::vector<Case> cases = {
      {"empty contour", [](print::SheetDocument& d) { d.CutContour = std::make_unique<CPointArray>(); }},
      {"no lines", [](print::SheetDocument& d) { d.Lines = std::make_unique<CLineArray>(); }},
      {"flat contour",
       [](print::SheetDocument& d) {
         d.CutContour = std::make_unique<CPointArray>();
         d.CutContour->AddPoint("A", 0, 0);
         d.CutContour->AddPoint("B", 300, 0);
         d.CutContour->AddPoint("C", 600, 0);
       }},
      {"a point", [](print::SheetDocument& d) {
         d.CutContour = std::make_unique<CPointArray>();
         d.CutContour->AddPoint("A", 5, 5);
       }}};
  for (const Case& c : cases) {
    for (const auto& [title, render] : renders) {
      auto doc = Workshop(6);
      AddPanels(*doc, 2, 4);
      c.spoil(*doc);
      const auto pages = AllPages(render, *doc, 96);
      ASSERT_GE(pages.size(), 1u) << c.name << " " << title;
      // A damaged document may take one or two pages, but no more, and the title must still be on
      // the first.
      EXPECT_LE(pages.size(), 2u) << c.name << " " << title;
      EXPECT_NE(pages[0].FindText(title), nullptr) << c.name;
      for (const auto& page : pages)
        for (const vx::CanvasOp& op : page.Ops)
          for (const vx::PixelPoint& p : op.Points) {
            // Every recorded point must stay within ±100000 px, so a degenerate scale or a
            // division by a zero extent that throws coordinates far off the page fails here.
            EXPECT_GT(p.X, -100000) << c.name << " " << title;
            EXPECT_LT(p.Y, 100000) << c.name << " " << title;
          }
    }
  }
}

}  // namespace
