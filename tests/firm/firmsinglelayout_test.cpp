// The firm's single-layout sheet and its drawings on the recording canvas,
// and the sheet as the printing tab shows it in the firm edition.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <sstream>

#include "../print/pagechecks.h"
#include "../print/sheetfixtures.h"
#include "firm/firmsheets.h"
#include "print/layoutdrawing.h"

namespace {

// Every call a page made, as one comparable text per call.
std::vector<std::string> Calls(const vx::RecordingCanvas& canvas) {
  std::vector<std::string> calls;
  for (const vx::CanvasOp& op : canvas.Ops) {
    std::ostringstream s;
    s << static_cast<int>(op.Kind) << "|" << op.Text << "|" << op.Font.Size << "|" << op.Font.Angle << "|"
      << op.Rect.Left << "," << op.Rect.Top << "," << op.Rect.Right << "," << op.Rect.Bottom;
    for (const vx::PixelPoint& p : op.Points) s << "|" << p.X << "," << p.Y;
    calls.push_back(s.str());
  }
  return calls;
}

void AddPanel(print::SheetDocument& doc, double x0, double y0, double x1, double y1) {
  auto panel = std::make_unique<CFloatPointArray>();
  panel->AddXY(x0, y0, "p1", false);
  panel->AddXY(x0, y1, "p2", false);
  panel->AddXY(x1, y1, "p3", false);
  panel->AddXY(x1, y0, "p4", false);
  doc.Panels->Add(std::move(panel));
}

// The n-corner room of the sheet tests in the firm edition, laid in one
// panel across it.
std::unique_ptr<print::SheetDocument> FirmRoom(int n) {
  auto doc = Room(n);
  doc->Firm.Edition = true;
  doc->Firm.WebAddress = "www.example.org";
  doc->Firm.Version = "Версия 1";
  doc->Firm.Company = "ООО Север";
  doc->Firm.WorkImg = "Рабочий чертеж";
  doc->Firm.ZakazOt = "Заказ от:";
  doc->ProducerLines = {"Проверил ______"};
  AddPanel(*doc, -600, -600, 600, 600);
  doc->CuttingDone = true;
  return doc;
}

// The x of the coordinate column's names on an A4 preview page.
int ColumnX(int ppi) {
  vx::RecordingCanvas canvas(ppi);
  const print::SheetFrame f = print::MakeFrame(print::A4Page(ppi), canvas);
  return f.R - print::CmToPixels(3, canvas) + print::CmToPixels(0.1, canvas);
}

TEST(FirmSingleLayoutSheet, TheSheetHandsEveryCallToItsTwinWithTheSameArguments) {
  auto doc = FirmRoom(8);
  doc->Firm.Coordinates = true;
  doc->Firm.Diagonals = true;
  print::PageGeometry printer = print::A4Page(300);
  printer.OffsetX = 40;
  printer.OffsetY = 25;
  printer.Printer = true;
  for (const print::PageGeometry& page : {print::A4Page(96), printer}) {
    const int ppi = page.Printer ? 300 : 96;
    for (int p = -1; p < 3; ++p) {
      vx::RecordingCanvas sheet(ppi), twin(ppi);
      EXPECT_EQ(print::DrawSingleLayoutSheet(*doc, sheet, page, p), print::DrawFirmSingleLayoutSheet(*doc, twin, page, p));
      EXPECT_EQ(Calls(sheet), Calls(twin)) << "page " << p;
    }
  }
  vx::RecordingCanvas firmPage(96);
  print::DrawSingleLayoutSheet(*doc, firmPage, print::A4Page(96), 0);
  EXPECT_NE(firmPage.FindText("Рабочий чертеж"), nullptr);
  EXPECT_NE(firmPage.FindText("Заказ от:ООО Север"), nullptr);
  EXPECT_EQ(firmPage.FindText("Единый раскрой"), nullptr);
  doc->Firm.Edition = false;
  vx::RecordingCanvas plain(96);
  print::DrawSingleLayoutSheet(*doc, plain, print::A4Page(96), 0);
  EXPECT_NE(plain.FindText("Единый раскрой"), nullptr);
  EXPECT_EQ(plain.FindText("Рабочий чертеж"), nullptr);
}

// A room 400 wide and `depth` deep laid in panels across it.
std::unique_ptr<print::SheetDocument> Laid(const std::vector<std::array<double, 4>>& panels, double depth = 300) {
  auto doc = FirmRoom(4);
  doc->CutContour = std::make_unique<CPointArray>();
  doc->CutContour->AddPoint("A", 0, 0);
  doc->CutContour->AddPoint("B", 0, depth);
  doc->CutContour->AddPoint("C", 400, depth);
  doc->CutContour->AddPoint("D", 400, 0);
  doc->Panels = std::make_unique<CFloatPointArrayArray>();
  for (const auto& b : panels) AddPanel(*doc, b[0], b[1], b[2], b[3]);
  return doc;
}

TEST(FirmPanelLayout, TheChainNamesFirstAndLastPanelAndTheLengthsStandUpright) {
  struct Case {
    std::vector<std::array<double, 4>> panels;
    std::vector<std::string> chain;  // flat texts of the chain, in order
    std::vector<std::string> upright;
    double depth = 300;
  };
  const Case cases[] = {
      // One panel that stops 50 short of the lowest point.
      {{{0, 50, 400, 300}}, {"LL=400"}, {"300", "250", "50"}},
      {{{0, 0, 150, 300}, {150, 0, 300, 300}, {300, 0, 400, 300}}, {"LL=150", "150", "RR=100"}, {"300", "300", "300", "300"}},
      // Two panels one over the other: one column, its width measured once,
      // each panel's length, and the film left under the lower one only.
      {{{0, 20, 400, 150}, {0, 150, 400, 300}}, {"LL=400"}, {"300", "130", "150", "20"}},
      // A gap that prints as 0 is none.
      {{{0, 0.04, 400, 300}}, {"LL=400"}, {"300", "300"}},
      // A deep room drawn down into the room kept under the drawing: the
      // film left under the panel, shorter than its value, measured there
      // and not moved off it by the sheet.
      {{{0, 30.5, 400, 600}}, {"LL=400"}, {"600", "569.5", "30.5"}, 600},
      // Columns narrower than their value at the edge, by the overall
      // height, their panel from the chain down to the drawing's foot.
      {{{0, 0, 15, 600}, {15, 0, 400, 600}}, {"LL=15", "RR=385"}, {"600", "600", "600"}, 600},
      {{{0, 0, 40, 600}, {40, 0, 400, 600}}, {"LL=40", "RR=360"}, {"600", "600", "600"}, 600},
  };
  for (const Case& c : cases) {
    auto doc = Laid(c.panels, c.depth);
    doc->Settings.TypeRaskroy = 2;  // not mirrored
    vx::RecordingCanvas canvas(96);
    print::SetSheetFont(canvas);
    const int foot = print::DrawFirmPanelLayout(*doc, canvas, 0, 0, 500, 500, false, true);
    EXPECT_GT(foot, 0);
    std::vector<std::string> flat, upright;
    for (const vx::CanvasOp& op : canvas.Ops) {
      if (op.Kind != vx::CanvasOpKind::Text) continue;
      if (op.Font.Angle == 90) upright.push_back(op.Text);
      else if (op.Text.find("LL=") == 0 || op.Text.find("RR=") == 0 || op.Text == "150") flat.push_back(op.Text);
    }
    EXPECT_EQ(flat, c.chain);
    EXPECT_EQ(upright, c.upright);
    // The chain runs under "LL=" from the first panel's left edge to the
    // last panel's right edge: the contour's, where the overall width
    // (the topmost level line) ends.
    const vx::CanvasOp* first = canvas.FindText(c.chain.front());
    ASSERT_NE(first, nullptr);
    const vx::CanvasOp* chain = nullptr;
    const vx::CanvasOp* width = nullptr;
    for (const vx::CanvasOp& op : canvas.Ops) {
      if (op.Kind != vx::CanvasOpKind::Line || op.Points[0].Y != op.Points[1].Y) continue;
      if (op.Points[0].X < first->Points[0].X && first->Points[0].X < op.Points[1].X &&
          op.Points[0].Y > first->Points[0].Y)
        chain = &op;
      if (op.Pen.Color == vx::kSilver && (!width || op.Points[0].Y < width->Points[0].Y)) width = &op;
    }
    ASSERT_NE(chain, nullptr);
    ASSERT_NE(width, nullptr);
    ASSERT_LT(width->Points[0].Y, chain->Points[0].Y);
    EXPECT_NEAR(chain->Points[0].X, width->Points[0].X, 1);
    EXPECT_NEAR(chain->Points[1].X, width->Points[1].X, 1);
    // The turned texts leave the canvas with the upright sheet font.
    EXPECT_EQ(canvas.Font.Angle, 0);
    EXPECT_EQ(canvas.Font.Size, 10);
    // On the sheet every span carries its value by it, over no line or
    // other text, within the frame.
    for (const int ppi : {96, 300}) {
      vx::RecordingCanvas page(ppi);
      print::DrawSingleLayoutSheet(*doc, page, print::A4Page(ppi), 0);
      const std::string where = c.chain.back() + " of a room " + vx::FormatFloat(c.depth) + " deep, " +
                                std::to_string(ppi) + " ppi: ";
      const pagechecks::DimensionedPage read = pagechecks::ReadDimensions(page);
      EXPECT_FALSE(read.Dimensions.empty()) << where;
      for (const std::string& fault : pagechecks::DimensionFaults(read)) ADD_FAILURE() << where << fault;
      for (const std::string& fault : pagechecks::PlacementFaults(read.Page)) ADD_FAILURE() << where << fault;
      for (const pagechecks::Dimension& d : read.Dimensions) {
        const std::string line = "the dimension line (" + std::to_string(d.Line.A.X) + ", " +
                                 std::to_string(d.Line.A.Y) + ")-(" + std::to_string(d.Line.B.X) + ", " +
                                 std::to_string(d.Line.B.Y) + ")";
        EXPECT_EQ(d.Measured, d.Spans) << where << line << " without its number";
        // A reader pairs a length read upwards with the upright line
        // nearest it (the chain's values stand over their line, under the
        // overall width's; a column's spans share one line).
        const auto across = [&](const pagechecks::Dimension& o) {
          return o.Line.A.X == o.Line.B.X && o.Line.A.X != d.Line.A.X;
        };
        if (d.Line.A.X != d.Line.B.X || d.Values.empty()) continue;
        const bool paired = std::any_of(d.Values.begin(), d.Values.end(), [&](std::size_t t) {
          const vx::PixelPoint centre = pagechecks::Centre(read.Page.Texts[t].Box);
          const double own = pagechecks::DistanceToSegment(centre, d.Line);
          return std::all_of(read.Dimensions.begin(), read.Dimensions.end(), [&](const pagechecks::Dimension& o) {
            return !across(o) || own < pagechecks::DistanceToSegment(centre, o.Line);
          });
        });
        EXPECT_TRUE(paired) << where << "no value of " << line << " nearer it than another";
      }
    }
  }
  // Nothing to draw without a drawing.
  auto none = Laid({});
  none->Lines = std::make_unique<CLineArray>();
  vx::RecordingCanvas empty(96);
  EXPECT_EQ(print::DrawFirmPanelLayout(*none, empty, 0, 0, 500, 500, false, true), 0);
  EXPECT_EQ(print::DrawFirmContourDrawing(*none, empty, 0, 0, 500, 500, false), 0);
  EXPECT_TRUE(empty.Ops.empty());
}

TEST(FirmContourDrawing, CutOutsAlwaysLabelledAndDiagonalsOnlyWhenAsked) {
  auto doc = FirmRoom(6);
  doc->Options.WritePoint = false;
  doc->Options.DrawLengthLine = false;
  doc->Options.BaseDiagonals = true;
  for (bool diagonals : {false, true}) {
    doc->Firm.Diagonals = diagonals;
    vx::RecordingCanvas canvas(96);
    print::DrawFirmContourDrawing(*doc, canvas, 0, 0, 600, 600, false);
    for (const char* name : {"A", "F", "W5", "Z5", "100"}) EXPECT_NE(canvas.FindText(name), nullptr) << name;
    const std::string ac = print::RoundedTenth(doc->CutContour->DistanceBetween(0, 2));
    EXPECT_EQ(canvas.FindText(ac) != nullptr, diagonals);
  }
}

// Rooms as deep as wide or a little deeper fill the box, the lowest wall at
// its foot (the drawing is scaled by the whole box from its inset frame), a
// seam a little above that wall: every corner's name stands within its own
// height of its corner, plain and mirrored, at both resolutions.
TEST(FirmContourDrawing, EveryCornerNameStandsByItsCornerWhereTheRoomFillsTheBox) {
  std::mt19937 rng(66);
  const auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  const char* env = std::getenv("VELARIX_PROPERTY_COUNT");
  const int rooms = env && std::atoi(env) > 0 ? std::atoi(env) : 12;
  for (int room = 0; room < rooms; ++room) {
    const double depth = uniform(400, 412), seam = uniform(5, 40);
    auto doc = Laid({{0, 0, 400, seam}, {0, seam, 400, depth}}, depth);
    doc->CutPointRows = std::make_unique<CFloatPointArrayArray>();
    auto row = std::make_unique<CFloatPointArray>();
    row->AddXY(0, seam, "", false);
    row->AddXY(400, seam, "", false);
    doc->CutPointRows->Add(std::move(row));
    for (int type : {0, 2})
      for (int ppi : {96, 300}) {
        doc->Settings.TypeRaskroy = type;
        vx::RecordingCanvas canvas(ppi);
        print::SetSheetFont(canvas);
        const int side = ppi * 4;
        ASSERT_GT(print::DrawFirmContourDrawing(*doc, canvas, 0, 0, side, side, ppi > 96), 0);
        const auto outline = std::find_if(canvas.Ops.begin(), canvas.Ops.end(), [](const vx::CanvasOp& op) {
          return op.Kind == vx::CanvasOpKind::Polygon && op.Points.size() == 4;
        });
        ASSERT_NE(outline, canvas.Ops.end());
        for (int i = 0; i < 4; ++i) {
          const std::string name = doc->CutContour->GetPoint(i)->Name;
          const vx::CanvasOp* text = canvas.FindText(name);
          ASSERT_NE(text, nullptr) << name;
          const vx::PixelPoint corner = outline->Points[static_cast<std::size_t>(i)];
          EXPECT_LE(pagechecks::DistanceToBox(corner.X, corner.Y, text->Rect), text->Rect.Height())
              << "depth " << depth << ", seam " << seam << ", type " << type << ", " << ppi << " ppi: " << name
              << " at (" << text->Rect.Left << ", " << text->Rect.Top << "), its corner at (" << corner.X << ", "
              << corner.Y << ")";
        }
      }
  }
}

TEST(FirmPanelLayout, TheOverallHeightStandsLeftOfTheDrawingMirroredOrNot) {
  for (int type : {0, 2}) {
    auto doc = Laid({{0, 0, 400, 300}});
    doc->Settings.TypeRaskroy = type;  // 0 mirrors the drawing, 2 does not
    vx::RecordingCanvas canvas(96);
    print::DrawFirmPanelLayout(*doc, canvas, 0, 0, 500, 500, false, true);
    const vx::CanvasOp* height = nullptr;
    int left = 1 << 30;
    for (const vx::CanvasOp& op : canvas.Ops) {
      if (!height && op.Kind == vx::CanvasOpKind::Text && op.Font.Angle == 90) height = &op;
      if (op.Kind == vx::CanvasOpKind::Polygon)
        for (const vx::PixelPoint& p : op.Points) left = std::min(left, p.X);
    }
    ASSERT_NE(height, nullptr);
    EXPECT_EQ(height->Text, "300");
    EXPECT_EQ(height->Points[0].X, left - print::CmToPixels(1, canvas) / 2) << "type " << type;
  }
}

TEST(FirmPanelLayout, TheFilmEdgeLengthsStayOnTheirEdgesWhenTheDrawingIsMirrored) {
  for (int type : {0, 2}) {
    auto doc = Laid({{0, 0, 400, 300}});
    doc->Settings.TypeRaskroy = type;
    doc->Firm.FilmMarks = std::make_unique<CFloatPointArray>();
    doc->Firm.FilmMarks->AddXY(0, 0, "279.1", false);  // at corner A
    vx::RecordingCanvas canvas(96);
    print::DrawFirmPanelLayout(*doc, canvas, 0, 0, 500, 500, false, true);
    const vx::CanvasOp* mark = canvas.FindText("279.1");
    const vx::CanvasOp* corner = canvas.FindText("A");
    ASSERT_NE(mark, nullptr);
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(mark->Points[0].X, corner->Points[0].X) << "type " << type;
  }
}

// The panel layout of `doc` drawn plain and mirrored, at the screen's and a
// printer's resolution (with a printer's pens when `printerPens`), each
// drawing handed to `check` with its layout type and resolution.
void ForEachPanelLayout(print::SheetDocument& doc, bool printerPens,
                        const std::function<void(const vx::RecordingCanvas&, int, int)>& check) {
  for (int type : {0, 2})
    for (int ppi : {96, 300}) {
      doc.Settings.TypeRaskroy = type;
      vx::RecordingCanvas canvas(ppi);
      print::SetSheetFont(canvas);
      const int side = ppi * 4;
      ASSERT_GT(print::DrawFirmPanelLayout(doc, canvas, 0, 0, side, side, printerPens && ppi > 96, true), 0);
      check(canvas, type, ppi);
    }
}

// No text over a dimension line (the silver lines of the chain, the
// panels' lengths and the overall sizes), but for the value written along
// it: many corners round the foot of the panels' length lines, and bands of
// every depth, the lowest one short (a length line shorter than a seam's
// dash), drawn plain and mirrored at both resolutions.
TEST(FirmPanelLayout, NoTextOverADimensionLineButItsOwnValue) {
  unsigned seed = 12345;
  const auto next = [&seed](int n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % static_cast<unsigned>(n));
  };
  int drawings = 0, checked = 0;
  for (int corners : {12, 24, 48, 96})
    for (int layout = 0; layout < 3; ++layout) {
      auto doc = FirmRoom(corners);
      doc->Panels = std::make_unique<CFloatPointArrayArray>();
      // Bands from the top down, each 40 to 440 deep; the last one 5 to 25.
      double top = 600;
      for (int band = next(3); band >= 0 && top > -560; --band) {
        const double bottom = std::max(-560.0, top - 40 - next(400));
        AddPanel(*doc, -600, bottom, 600, top);
        top = bottom;
      }
      AddPanel(*doc, -600, -600, 600, -600 + 5 + next(20));
      ForEachPanelLayout(*doc, false, [&](const vx::RecordingCanvas& canvas, int type, int ppi) {
          ++drawings;
          std::vector<const vx::CanvasOp*> lines;
          for (const vx::CanvasOp& op : canvas.Ops)
            if (op.Kind == vx::CanvasOpKind::Line && op.Pen.Color == vx::kSilver) lines.push_back(&op);
          ASSERT_FALSE(lines.empty());
          for (const vx::CanvasOp& text : canvas.Ops) {
            if (text.Kind != vx::CanvasOpKind::Text) continue;
            // The way the text reads, from where it was written.
            const double turn = text.Font.Angle * 3.141592653589793 / 180;
            const double ux = std::cos(turn), uy = -std::sin(turn);
            const vx::PixelPoint at = text.Points[0];
            for (const vx::CanvasOp* line : lines) {
              const vx::PixelPoint a = line->Points[0], b = line->Points[1];
              const auto off = [&](vx::PixelPoint p) { return std::abs(ux * (p.Y - at.Y) - uy * (p.X - at.X)); };
              if (off(a) <= 1 && off(b) <= 1) continue;
              ++checked;
              EXPECT_FALSE(pagechecks::Crosses({a, b}, text.Rect))
                  << corners << " corners, layout " << layout << ", type " << type << ", " << ppi << " ppi: \""
                  << text.Text << "\" (" << text.Rect.Left << ", " << text.Rect.Top << ")-(" << text.Rect.Right
                  << ", " << text.Rect.Bottom << ") over the dimension line (" << a.X << ", " << a.Y << ")-(" << b.X
                  << ", " << b.Y << ")";
            }
          }
        });
    }
  EXPECT_EQ(drawings, 48);
  EXPECT_GT(checked, 0);
}

// Round rooms laid in columns of every width, a narrow one at an edge,
// each of stacked panels, some with a sliver at the foot, stopping short of
// the lowest point by nothing, by less than a mark or by more, with a seam
// at every joint and between the columns: each dimension line's marks
// stand clear of every other line (a seam through a mark reads as the
// dimension ending there), every span has its value within two line
// heights of it, and every panel's length is printed. Read off the page.
TEST(FirmPanelLayout, EveryLengthStandsByItsSpanAndNoSeamRunsThroughAMark) {
  std::mt19937 rng(20261214);
  const auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  const auto whole = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const auto row = [](double x0, double y0, double x1, double y1) {
    auto r = std::make_unique<CFloatPointArray>();
    r->AddXY(x0, y0, "p1", false);
    r->AddXY(x1, y1, "p2", false);
    return r;
  };
  int drawings = 0;
  for (int layout = 0; layout < 8; ++layout) {
    auto doc = FirmRoom(48);
    doc->Panels = std::make_unique<CFloatPointArrayArray>();
    doc->CutPointRows = std::make_unique<CFloatPointArrayArray>();
    // Column edges across the room, the first or the last one narrow.
    std::vector<double> edges{-600};
    for (int k = whole(1, 3); k > 0; --k) edges.push_back(edges.back() + uniform(150, 450));
    if (edges.back() > 560) edges.back() = 560;
    edges.push_back(600);
    if (layout % 2 == 1) edges[1] = -600 + uniform(5, 40);
    std::vector<std::pair<double, double>> lengths;
    for (std::size_t c = 0; c + 1 < edges.size(); ++c) {
      const double a = edges[c], b = edges[c + 1];
      const double inner = a < 0 && b > 0 ? 0 : std::min(std::abs(a), std::abs(b));
      const double top = std::sqrt(600.0 * 600 - inner * inner);
      const int kind = whole(0, 2);
      const double gap = kind == 0 ? 0 : kind == 1 ? uniform(0.5, 3) : uniform(20, 60);
      double y = top;
      const double foot = -top + gap;
      for (int bands = whole(1, 3); y > foot;) {
        double next = --bands <= 0 ? foot : std::max(foot, y - uniform(100, 500));
        // A sliver at the foot now and then.
        if (bands <= 0 && whole(0, 1) == 1 && y - foot > 40) next = foot + uniform(3, 15), bands = 1;
        AddPanel(*doc, a, next, b, y);
        lengths.push_back({next, y});
        if (next > foot) {
          const double half = std::sqrt(std::max(0.0, 600.0 * 600 - next * next));
          doc->CutPointRows->Add(row(std::max(a, -half), next, std::min(b, half), next));
        }
        y = next;
      }
      if (c > 0) doc->CutPointRows->Add(row(a, -std::sqrt(600.0 * 600 - a * a), a, std::sqrt(600.0 * 600 - a * a)));
    }
    ForEachPanelLayout(*doc, true, [&](const vx::RecordingCanvas& canvas, int type, int ppi) {
        ++drawings;
        const std::string where = "layout " + std::to_string(layout) + ", type " + std::to_string(type) + ", " +
                                  std::to_string(ppi) + " ppi";
        const pagechecks::DimensionedPage read = pagechecks::ReadDimensions(canvas);
        for (const std::string& fault : pagechecks::DimensionFaults(read)) ADD_FAILURE() << where << ": " << fault;
        for (const pagechecks::Dimension& d : read.Dimensions)
          EXPECT_EQ(d.Measured, d.Spans) << where << ": the dimension line (" << d.Line.A.X << ", " << d.Line.A.Y
                                         << ")-(" << d.Line.B.X << ", " << d.Line.B.Y << ") without its number";
        for (const auto& [lo, hi] : lengths) {
          const std::string text = vx::FormatFloat(vx::RoundTo(hi - lo, -1));
          const bool printed = std::any_of(canvas.Ops.begin(), canvas.Ops.end(), [&](const vx::CanvasOp& op) {
            return op.Kind == vx::CanvasOpKind::Text && op.Font.Angle == 90 && op.Text == text;
          });
          EXPECT_TRUE(printed) << where << ": the length " << text << " not printed";
        }
      });
  }
  EXPECT_EQ(drawings, 32);
}

TEST(FirmPanelLayout, CutOutCornersInTheSmallFontOutlineCornersInTheSheets) {
  auto doc = FirmRoom(6);
  vx::RecordingCanvas canvas(96);
  print::DrawFirmPanelLayout(*doc, canvas, 0, 0, 600, 600, false, true);
  for (const auto& [name, size] : std::map<std::string, int>{{"W5", 8}, {"Z5", 8}, {"A", 10}, {"F", 10}}) {
    const vx::CanvasOp* op = canvas.FindText(name);
    ASSERT_NE(op, nullptr) << name;
    EXPECT_EQ(op->Font.Size, size) << name;
  }
}

TEST(FirmSingleLayoutSheet, ALongColumnAndDiagonalListFlowOntoCountedPages) {
  auto doc = FirmRoom(90);
  doc->Firm.Coordinates = true;
  doc->Firm.Diagonals = true;
  doc->Options.BaseDiagonals = false;
  for (int i = 0; i < 12; ++i) doc->Options.DiagonalCorners.push_back(CPointArray::PointNameByIndex(i));
  const auto pages = AllPages(&print::DrawFirmSingleLayoutSheet, *doc, 96);
  ASSERT_GE(pages.size(), 3u);

  // Every corner once in the column, outline first then the cut-out.
  std::map<std::string, int> listed;
  for (const vx::RecordingCanvas& page : pages)
    for (const vx::CanvasOp& op : page.Ops)
      if (op.Kind == vx::CanvasOpKind::Text && op.Points[0].X == ColumnX(96) && op.Font.Size == 8) ++listed[op.Text];
  EXPECT_EQ(listed.size(), 94u);
  for (const auto& [name, times] : listed) EXPECT_EQ(times, 1) << name;
  // Every diagonal once in the list.
  std::string all;
  for (const std::string& t : AllTexts(pages)) all += " " + t + " ";
  for (const std::string& item : print::FirmDiagonalItems(*doc)) {
    const std::size_t at = all.find(" " + item + " ");
    ASSERT_NE(at, std::string::npos) << item;
    EXPECT_EQ(all.find(" " + item + " ", at + 1), std::string::npos) << item;
  }
  // The drawings once, after the list; every page numbered, nothing under
  // its number, the header on every page.
  int drawings = 0;
  const int n = static_cast<int>(pages.size());
  for (int p = 0; p < n; ++p) {
    const vx::RecordingCanvas& page = pages[static_cast<std::size_t>(p)];
    if (page.FindText("LL=1200")) ++drawings;
    EXPECT_NE(page.FindText("Рабочий чертеж"), nullptr) << p;
    const vx::CanvasOp* number = page.FindText(std::to_string(p + 1) + " из " + std::to_string(n));
    ASSERT_NE(number, nullptr) << p;
    for (const vx::CanvasOp& op : page.Ops) {
      if (op.Kind == vx::CanvasOpKind::Text && op.Text != number->Text && op.Text != "Проверил ______") {
        EXPECT_LE(op.Rect.Bottom, number->Rect.Top) << op.Text << " on page " << p;
      }
    }
  }
  EXPECT_EQ(drawings, 1);
  EXPECT_NE(pages.back().FindText("LL=1200"), nullptr);
  // The drawings keep clear of the column.
  for (const vx::RecordingCanvas& page : pages)
    for (const vx::CanvasOp& op : page.Ops) {
      if (op.Kind != vx::CanvasOpKind::Polygon) continue;
      for (const vx::PixelPoint& q : op.Points) EXPECT_LT(q.X, ColumnX(96));
    }
}

// The first page's data block: the order number bold and the date regular,
// the area regular; the sides, the seam direction and a mirror note a tenth
// under their rules, the forms and the areas a line under theirs.
TEST(FirmSingleLayoutSheet, TheDataBlockStandsUnderItsRulesInItsOwnWeights) {
  for (bool mirrored : {false, true}) {
    auto doc = FirmRoom(8);
    doc->Firm.FilmForms = {"-Вырез прямоугольник: A (100; 100)"};
    doc->Options.Mirrored = mirrored;
    const auto& t = doc->Labels;
    vx::RecordingCanvas page(96);
    ASSERT_GE(print::DrawFirmSingleLayoutSheet(*doc, page, print::A4Page(96), 0), 1);
    const print::SheetFrame f = print::MakeFrame(print::A4Page(96), page);
    const int g = print::CmToPixels(0.1, page);
    print::SetSheetFont(page);
    const int h = page.GetTextMetrics().Height;
    std::vector<int> rules;
    for (const vx::CanvasOp& op : page.Ops)
      if (op.Kind == vx::CanvasOpKind::Line && op.Points[0].X == f.L && op.Points[1].X == f.R &&
          op.Points[0].Y == op.Points[1].Y)
        rules.push_back(op.Points[0].Y);
    std::sort(rules.begin(), rules.end());
    const auto text = [&](const std::string& s) {
      const vx::CanvasOp* op = page.FindText(s);
      EXPECT_NE(op, nullptr) << s;
      return op ? *op : vx::CanvasOp{};
    };
    // How far a text stands under the nearest rule above it.
    const auto underRule = [&](const vx::CanvasOp& op) {
      const auto above = std::lower_bound(rules.begin(), rules.end(), op.Points[0].Y);
      return above == rules.begin() ? -1 : op.Points[0].Y - *(above - 1);
    };
    const vx::CanvasOp sides = text(t.BlankLines + ":");
    if (mirrored) {
      const vx::CanvasOp note = text(t.BlankInvertPotolok);
      EXPECT_EQ(underRule(note), g);
      EXPECT_EQ(sides.Points[0].Y, note.Points[0].Y + h + g);
    } else {
      EXPECT_EQ(underRule(sides), g);
    }
    EXPECT_EQ(underRule(text(t.BlankDopForms + ":")), h);
    EXPECT_EQ(underRule(text(t.BlankVectorShov + ":")), g);
    const vx::CanvasOp area = text(t.BlankS + ":");
    EXPECT_EQ(underRule(area), h);
    EXPECT_FALSE(area.Font.Bold);
    for (const vx::CanvasOp& op : page.Ops)
      if (op.Kind == vx::CanvasOpKind::Text && op.Points[0].Y == area.Points[0].Y) {
        EXPECT_FALSE(op.Font.Bold) << op.Text;
      }
    for (const char* bold : {"№ заказа:", "N-417"}) EXPECT_TRUE(text(bold).Font.Bold) << bold;
    for (const char* regular : {"Дата:", "12.12.2026"}) EXPECT_FALSE(text(regular).Font.Bold) << regular;
  }
}

// With the column the data block ends 3 cm short, and the column starts at
// the header's rule; forms are listed only when the film stretches alike.
TEST(FirmSingleLayoutSheet, TheColumnStartsAtTheHeaderRuleAndFormsNeedAnEvenStretch) {
  for (double stretchY : {0.05, 0.07}) {
    auto doc = FirmRoom(8);
    doc->Firm.Coordinates = true;
    doc->Firm.FilmForms = {"-Вырез прямоугольник: A (100; 100)"};
    doc->CutStretchX = 0.07;
    doc->CutStretchY = stretchY;
    vx::RecordingCanvas page(96);
    ASSERT_GE(print::DrawFirmSingleLayoutSheet(*doc, page, print::A4Page(96), 0), 1);
    const print::SheetFrame f = print::MakeFrame(print::A4Page(96), page);
    const vx::CanvasOp* rule = nullptr;
    for (const vx::CanvasOp& op : page.Ops)
      if (op.Kind == vx::CanvasOpKind::Line && op.Points[0].X == f.L && op.Points[0].Y == op.Points[1].Y &&
          (!rule || op.Points[0].Y < rule->Points[0].Y))
        rule = &op;
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->Points[1].X, f.R - print::CmToPixels(3, page));
    const vx::CanvasOp* heading = page.FindText("X");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->Font.Size, 8);
    EXPECT_EQ(heading->Points[0].Y, rule->Points[0].Y);
    EXPECT_EQ(page.FindText("Формы:") != nullptr, stretchY == 0.07) << stretchY;
  }
}

TEST(FirmSingleLayoutSheet, TheSidesWrapByTheirWidthAndTheCornersAreCounted) {
  auto doc = FirmRoom(40);
  doc->Firm.Diagonals = true;
  doc->Options.BaseDiagonals = false;
  doc->Options.DiagonalCorners = {"A", "K"};
  const auto pages = AllPages(&print::DrawFirmSingleLayoutSheet, *doc, 96);
  ASSERT_FALSE(pages.empty());
  const vx::RecordingCanvas& first = pages[0];
  const vx::CanvasOp* sides = first.FindText("Стороны:");
  ASSERT_NE(sides, nullptr);
  vx::RecordingCanvas measure(96);
  const print::SheetFrame f = print::MakeFrame(print::A4Page(96), measure);
  const int x = print::CmToPixels(4.55, measure);
  const int width = static_cast<int>((f.R - x) * 0.85);
  // 40 sides wrap over lines that each fill at most 85 per cent of the
  // space; the diagonals under them run on up to the right edge.
  const vx::CanvasOp* diagonals = first.FindText("Диагонали:");
  ASSERT_NE(diagonals, nullptr);
  int lines = 0, widestDiagonal = 0;
  for (const vx::CanvasOp& op : first.Ops)
    if (op.Kind == vx::CanvasOpKind::Text && op.Points[0].X == x && op.Points[0].Y >= sides->Points[0].Y &&
        op.Text.find('=') != std::string::npos && op.Text.back() == ';') {
      if (op.Points[0].Y < diagonals->Points[0].Y) {
        ++lines;
        EXPECT_LE(op.Rect.Width(), width) << op.Text;
      } else {
        widestDiagonal = std::max(widestDiagonal, op.Rect.Width());
        EXPECT_LE(op.Rect.Right, f.R) << op.Text;
      }
    }
  EXPECT_GE(lines, 3);
  EXPECT_GT(widestDiagonal, width);
  EXPECT_NE(first.FindText("Количество углов:"), nullptr);
  EXPECT_NE(first.FindText("44"), nullptr) << "40 corners and the cut-out's 4";
  EXPECT_NE(first.FindText("Проверил ______"), nullptr);
}

// The cut-out's perimeter split with its curved part at film size, as the
// whole is: a 100 cm square hole with 2 m of it curved, stretched 10 %.
TEST(FirmSingleLayoutSheet, TheCutOutPerimeterSplitAtFilmSize) {
  auto doc = FirmRoom(8);
  doc->CutStretchX = doc->CutStretchY = 0.1;
  doc->CutOutCurveLength = 200;
  print::ToFilmSize(*doc);
  vx::RecordingCanvas page(96);
  print::DrawSingleLayoutSheet(*doc, page, print::A4Page(96), 0);
  std::map<std::string, std::string> rows;
  const vx::CanvasOp* label = nullptr;
  for (const vx::CanvasOp& op : page.Ops) {
    if (op.Kind != vx::CanvasOpKind::Text) continue;
    if (label && op.Points[0].Y == label->Points[0].Y) rows[label->Text] = op.Text;
    label = op.Text.ends_with(":") ? &op : nullptr;
  }
  EXPECT_EQ(rows["Периметр вырезов:"], "3.64 м");
  EXPECT_EQ(rows["Периметр прямолинейных вырезов:"], "1.82 м");
  EXPECT_EQ(rows["Периметр криволинейных вырезов:"], "1.82 м");
}

}  // namespace
