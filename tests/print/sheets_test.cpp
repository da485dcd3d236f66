/*
 * Checks the client and installers' sheets by rendering them onto recording canvases and
 * inspecting the recorded text, line and polygon operations page by page. The tests also cover how
 * PlaceZeroCorner moves the contour and the hand-drawn pieces with it, how CalcOffsetFromZeroPoint
 * counts from a box corner, how SeamLines breaks the seam description, and how the ceiling drawing
 * stays in its rectangle. Documents come from the fixture's Room(n), and AllPages collects every
 * page a renderer produces. Where the tests call PlaceZeroCorner, they call it before rendering.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cutting/rows.h"
#include "platform/numbers.h"
#include "platform/recordingcanvas.h"
#include "print/drawings.h"
#include "print/sheetrows.h"
#include "print/sheets.h"
#include "sheetfixtures.h"

namespace {

TEST(InstallersSheet, EveryCornerOfASixtyCornerRoomIsListedExactlyOnce) {
  // Each pairing of screen and printer resolution with table and flowing listing is checked, so a
  // name split or repeated at a page break fails in any of the four layouts.
  for (int ppi : {96, 600}) {
    for (bool table : {true, false}) {
      auto doc = Room(60);
      doc->Options.ListCoordinates = true;
      doc->Options.TableListing = table;
      print::PlaceZeroCorner(*doc);
      const auto pages = AllPages(&print::DrawInstallersSheet, *doc, ppi);
      ASSERT_GE(pages.size(), 2u) << "sixty rows do not fit under the drawing";

      std::map<std::string, int> seen;
      if (table) {
        vx::RecordingCanvas probe(ppi);
        // In table mode the fixture's ListedNames collects the names from all pages, given 6 cm
        // converted to pixels at this resolution.
        seen = ListedNames(pages, print::CmToPixels(6, probe));
      } else {
        // In flowing mode a corner's name is taken to be bold text anchored at its left bottom,
        // and each appearance is counted, so a name printed on two pages counts 2.
        for (const auto& page : pages)
          for (const vx::CanvasOp& op : page.Ops)
            if (op.Kind == vx::CanvasOpKind::Text && op.Font.Bold && op.TextAlign == (vx::kAlignLeft | vx::kAlignBottom))
              ++seen[op.Text];
      }
      // Corners 0 to 59 are named by PointNameByIndex, and each must be listed exactly once.
      for (int i = 0; i < 60; ++i) EXPECT_EQ(seen[CPointArray::PointNameByIndex(i)], 1)
          << CPointArray::PointNameByIndex(i) << " ppi " << ppi << (table ? " table" : " flowing");
      // Four names are also checked by their literal text, independently of PointNameByIndex.
      for (const char* h : {"W5", "X5", "Y5", "Z5"}) EXPECT_EQ(seen[h], 1) << h;

      // The lamps follow the corners, each once, and no page runs into the
      // page number at its foot.
      int lamps = 0;
      for (std::size_t p = 0; p < pages.size(); ++p) {
        // The page number reads "p из N", counting from 1, so page index 0 of 3 prints "1 из 3".
        const vx::CanvasOp* number =
            pages[p].FindText(std::to_string(p + 1) + " из " + std::to_string(pages.size()));
        ASSERT_NE(number, nullptr) << "page " << p;
        for (const vx::CanvasOp& op : pages[p].Ops) {
          // The number's own operation is skipped because its bottom lies below its own top and
          // would fail the check.
          if (op.Kind != vx::CanvasOpKind::Text || &op == number) continue;
          // rfind with position 0 matches only at the start, so this is a prefix test.
          if (op.Text.rfind("Светильник №", 0) == 0) ++lamps;
          EXPECT_LE(op.Rect.Bottom, number->Rect.Top) << op.Text << " on page " << p;
        }
      }
      // Across all pages, Room(60) must give exactly five lamp texts.
      EXPECT_EQ(lamps, 5);
    }
  }
}

TEST(InstallersSheet, TableHeadsStandOnEveryPageOfTheListing) {
  auto doc = Room(60);
  doc->Options.ListCoordinates = true;
  print::PlaceZeroCorner(*doc);
  const auto pages = AllPages(&print::DrawInstallersSheet, *doc, 96);
  for (std::size_t p = 0; p < pages.size(); ++p) {
    // A page is taken to carry listing rows only when more than one name is counted on it.
    const bool hasRows = ListedNames({pages[p]}, print::CmToPixels(6, pages[p])).size() > 1;
    if (hasRows) {
      EXPECT_NE(pages[p].FindText("Полотно"), nullptr) << "page " << p;
    }
    // Every page repeats the order lines.
    EXPECT_NE(pages[p].FindText("N-417"), nullptr);
    EXPECT_NE(pages[p].FindText("Для монтажников"), nullptr);
  }
}

// ListCoordinates is not set here, so the sheet must fit one page with no page number and no table
// head.
TEST(InstallersSheet, ListingOffGivesOnePageWithoutNumber) {
  auto doc = Room(60);
  print::PlaceZeroCorner(*doc);
  const auto pages = AllPages(&print::DrawInstallersSheet, *doc, 96);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].FindText("1 из 1"), nullptr);
  EXPECT_EQ(pages[0].FindText("Полотно"), nullptr);
}

TEST(InstallersSheet, SeamsAreDrawnWhetherOrNotTheZeroCornerIsACorner) {
  // The tried names include corners of the six-corner room and names that may not be corners;
  // seams must be drawn in every case.
  for (const char* zero : {"A", "D", "Q", ""}) {
    auto doc = Room(6);
    doc->CuttingDone = true;
    doc->CutPoints = std::make_unique<CPointArray>();
    doc->CutPoints->AddPoint("G", -600, 100);
    doc->CutPoints->AddPoint("H", 600, 100);
    // Rows are grouped after both cut points are added, so the seam between G and H is in the
    // rows.
    doc->CutPointRows = cutting::GroupPointsIntoRows(*doc->CutPoints);
    doc->Options.ZeroCorner = zero;
    print::PlaceZeroCorner(*doc);
    int dashes = 0;
    for (const auto& page : AllPages(&print::DrawInstallersSheet, *doc, 96))
      for (const vx::CanvasOp& op : page.Ops) dashes += op.Kind == vx::CanvasOpKind::Line && op.Pen.Width == 2;
    EXPECT_GT(dashes, 3) << "zero corner '" << zero << "'";
  }
}

TEST(Sheets, APageTooSmallForTheSheetHoldsNoPages) {
  auto doc = Room(8);
  doc->Options.ListCoordinates = true;
  struct Case {
    int ppi;
    int width, height;  // device pixels
    int pages;          // 0: none, 1: at least one
  };
  // Zero size, zero resolution, a small square and a 300 px strip at 600 ppi must all give no
  // page, while full A4 at 600 ppi (4960 x 7016) gives one to three pages.
  for (const Case& c : {Case{600, 0, 0, 0}, Case{0, 0, 0, 0}, Case{600, 472, 472, 0}, Case{600, 4960, 300, 0},
                        Case{600, 4960, 7016, 1}}) {
    for (auto* render : {&print::DrawClientSheet, &print::DrawInstallersSheet}) {
      print::PageGeometry page;
      page.Width = c.width;
      page.Height = c.height;
      page.Printer = true;
      vx::RecordingCanvas canvas(c.ppi);
      const int count = render(*doc, canvas, page, 0);
      if (c.pages == 0) {
        EXPECT_EQ(count, 0) << c.width << "x" << c.height << " at " << c.ppi;
        // When no page fits, nothing may be recorded either.
        EXPECT_TRUE(canvas.Ops.empty());
      } else {
        EXPECT_GE(count, 1);
        EXPECT_LE(count, 3);
      }
    }
  }
}

TEST(ZeroCorner, MovesTheCornerToTheOriginAndTurnsTheNextSideUp) {
  auto doc = std::make_unique<print::SheetDocument>();
  doc->CutContour = std::make_unique<CPointArray>();
  doc->CutContour->AddPoint("A", 0, 0);
  doc->CutContour->AddPoint("B", 0, 300);
  doc->CutContour->AddPoint("C", 400, 300);
  doc->CutContour->AddPoint("D", 400, 0);
  doc->Options.ZeroCorner = "C";
  print::PlaceZeroCorner(*doc);
  const auto at = [&](const char* name) {
    const CPoint* p = doc->CutContour->FindByName(name);
    // Rounding to six decimals removes the rotation's floating error, and adding 0.0 turns -0.0
    // into 0.0.
    return std::pair(vx::RoundTo(p->X, -6) + 0.0, vx::RoundTo(p->Y, -6) + 0.0);
  };
  // C at (400, 300) moves to the origin and the contour turns 180 degrees: D, at (0, -300) after
  // the shift, ends at (0, 300), so side CD runs up the Y axis.
  EXPECT_EQ(at("C"), std::pair(0.0, 0.0));
  EXPECT_EQ(at("D"), std::pair(0.0, 300.0));
  EXPECT_EQ(at("A"), std::pair(400.0, 300.0));
  EXPECT_EQ(at("B"), std::pair(400.0, 0.0));

  // A name that is no corner leaves the contour where it was.
  doc->Options.ZeroCorner = "Q";
  print::PlaceZeroCorner(*doc);
  // C is still at the origin, so the unknown name moved nothing.
  EXPECT_EQ(at("C"), std::pair(0.0, 0.0));
}

TEST(ZeroCorner, HandDrawnPiecesAndSeamsMoveWithTheContour) {
  struct Case {
    const char* zero;
    int typeLineVector;
  };
  for (const Case& c : {Case{"A", 0}, Case{"C", 0}, Case{"E", 1}, Case{"Q", 0}}) {
    auto doc = Room(6);
    doc->Settings.TypeLineVector = c.typeLineVector;
    // A piece over the whole contour and a seam from A to D, both on corners.
    auto piece = std::make_unique<CFloatPointArrayArray>();
    auto outline = std::make_unique<CFloatPointArray>();
    // The outline's points keep the corner names so that they can be matched to corners by name
    // after the move.
    for (const CPoint* v : *doc->CutContour) outline->AddXY(v->X, v->Y, v->Name, false);
    piece->Add(std::move(outline));
    doc->UserPanels.push_back(std::move(piece));
    doc->UserSeamLines = std::make_unique<CFloatPointArrayArray>();
    auto seam = std::make_unique<CFloatPointArray>();
    for (const char* name : {"A", "D"}) {
      const CPoint* v = doc->CutContour->FindByName(name);
      seam->AddXY(v->X, v->Y, name, false);
    }
    doc->UserSeamLines->Add(std::move(seam));
    doc->Options.ZeroCorner = c.zero;
    print::PlaceZeroCorner(*doc);

    std::vector<const CFloatPoint*> points;
    for (const CFloatPoint* p : *doc->UserPanels[0]->GetContour(0)) points.push_back(p);
    for (const CFloatPoint* p : *doc->UserSeamLines->GetContour(0)) points.push_back(p);
    for (const CFloatPoint* p : points) {
      // Each piece or seam point must land exactly where its same-named corner now is.
      const CPoint* v = doc->CutContour->FindByName(p->Name);
      ASSERT_NE(v, nullptr);
      EXPECT_NEAR(p->X, v->X, 1e-6) << p->Name << " zero corner " << c.zero;
      EXPECT_NEAR(p->Y, v->Y, 1e-6) << p->Name << " zero corner " << c.zero;
    }
  }
}

TEST(ZeroCorner, CoordinatesCountFromTheChosenBoxCorner) {
  print::SheetDocument doc;
  const CFloatPoint lo(0, 0), hi(400, 300);
  struct Case {
    int position;
    double x, y, dx, dy;
  };
  // In the box (0,0)-(400,300), position 1 counts Y from the top (300 - 50 = 250), position 2
  // counts X from the right (400 - 100 = 300), position 3 counts both from the far corner, and
  // position 7 behaves like 0.
  for (const Case& c : {Case{0, 100, 50, 100, 50}, Case{1, 100, 50, 100, 250}, Case{2, 100, 50, 300, 50},
                        Case{3, 400, 300, 0, 0}, Case{7, 100, 50, 100, 50}}) {
    doc.Settings.PositionXY = c.position;
    // Outputs start at -1, so a call that leaves them unset fails the comparison.
    double dx = -1, dy = -1;
    print::CalcOffsetFromZeroPoint(c.x, c.y, lo, hi, true, doc, dx, dy);
    EXPECT_EQ(dx, c.dx) << c.position;
    EXPECT_EQ(dy, c.dy) << c.position;
  }
  // The workshop sheets count X from the other side for film cut from the face.
  doc.Settings.PositionXY = 0;
  double dx = 0, dy = 0;
  // With the flag false, X is counted from the right even at position 0: 400 - 100 = 300.
  print::CalcOffsetFromZeroPoint(100, 50, lo, hi, false, doc, dx, dy);
  EXPECT_EQ(dx, 300);
}

TEST(ClientSheet, SeamDirectionBreaksItsLineAfterTheCornerOffsets) {
  struct Case {
    const char* p1;
    const char* p2;
    const char* up;
    const char* down;
    int type;
    std::vector<std::string> lines;
    bool centred;
  };
  // The expected centred flag is true exactly when P1, P2 or an offset is non-zero.
  const std::vector<Case> cases = {
      {"0", "0", "0", "0", 1, {"Отрезок AB, Полотна параллельны отрезку"}, false},
      {"10", "0", "0", "0", 3, {"Отрезок AB, P1=10 см, Полотно по центру отрезка"}, true},
      {"10", "0", "5", "0", 1, {"Отрезок AB, P1=10 см, Отступ от отрезка 5 см Вверх", "Полотна параллельны отрезку"},
       true},
      {"10", "20", "5", "0", 1,
       {"Отрезок AB, P1=10 см, P2=20 см", "Отступ от отрезка 5 см Вверх, Полотна параллельны отрезку"}, true},
      {"0", "0", "0", "15", 0, {"Отрезок AB, Отступ от отрезка 15 см Вниз"}, true},
      {"0", "0", "0", "0", 0, {"Отрезок AB"}, false},
      // No layout type after a broken line: no empty line is left.
      {"10", "0", "5", "0", 0, {"Отрезок AB, P1=10 см, Отступ от отрезка 5 см Вверх"}, true},
  };
  for (const Case& c : cases) {
    print::SheetDocument doc;
    // Type 1 gets the parallel wording and any other type gets the centred wording.
    doc.Seam = {"AB", "P1", c.p1, "P2", c.p2, c.up, c.down, c.type,
                c.type == 1 ? "Полотна параллельны отрезку" : "Полотно по центру отрезка"};
    bool centred = false;
    // Read as printed; a number keeps its unit on its line, so no line
    // breaks between them.
    std::vector<std::string> lines = print::SeamLines(doc, centred);
    for (std::string& line : lines) {
      // A number and its unit must be joined by a no-break space, never an ordinary one.
      EXPECT_EQ(line.find(" см"), std::string::npos) << line;
      // The no-break space is two bytes in UTF-8, replaced by one plain space so that the lines
      // compare with the expected text.
      for (std::size_t at; (at = line.find("\u00a0")) != std::string::npos;) line.replace(at, 2, " ");
    }
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(centred, c.centred);
  }
}

TEST(ClientSheet, NeverPrintsTheNoValueMarkAsALength) {
  auto doc = Room(6);
  // Side BC and the diagonal are given the no-value mark instead of a length.
  doc->Lines->GetLine(1)->Length = vx::kNoValue;
  doc->Lines->GetLine(6)->Length = vx::kNoValue;  // the diagonal
  for (auto* render : {&print::DrawClientSheet, &print::DrawInstallersSheet}) {
    const auto texts = AllTexts(AllPages(render, *doc, 96));
    EXPECT_TRUE(Has(texts, "BC=0")) << "an unmeasured side reads 0";
    for (const std::string& t : texts) EXPECT_EQ(t.find("10000000"), std::string::npos) << t;
  }
}

TEST(ClientSheet, LongDataContinuesOnTheNextPageAndTheDrawingsFollow) {
  auto doc = Room(8);
  for (int i = 0; i < 80; ++i)
    doc->Forms.push_back({"-Форма " + std::to_string(i), FigureKind::Triangle, 0, {}});
  doc->TemplateLines = {"Подпись клиента ________", "Гарантия 10 лет"};
  const auto pages = AllPages(&print::DrawClientSheet, *doc, 96);
  ASSERT_GE(pages.size(), 2u);
  const auto texts = AllTexts(pages);
  for (int i = 0; i < 80; ++i) EXPECT_TRUE(Has(texts, "-Форма " + std::to_string(i) + "")) << i;
  int polygons = 0;
  // Each drawing contributes at least one polygon, so two or more means both drawings were
  // printed.
  for (const auto& p : pages) polygons += p.Count(vx::CanvasOpKind::Polygon);
  EXPECT_GE(polygons, 2) << "both drawings are on some page";
  // The template stands once, at the foot of the page with the drawings.
  int signatures = 0;
  // The signature line is counted over all pages, so a template repeated on each page fails.
  for (const auto& t : texts) signatures += t == "Подпись клиента ________";
  EXPECT_EQ(signatures, 1);
}

TEST(Drawings, NothingWithoutLinesAndTheCeilingStaysInItsRectangle) {
  print::SheetDocument empty;
  empty.CutContour = std::make_unique<CPointArray>();
  vx::RecordingCanvas canvas;
  // A contour with no lines yields 0 from both drawing calls and records nothing.
  EXPECT_EQ(print::DrawBaseDrawingForPrint(empty, canvas, 0, 0, 300, 300, false), 0);
  EXPECT_EQ(print::DrawCeilingForPrint(empty, canvas, 0, 0, 300, 300, false, false, false), 0);
  EXPECT_TRUE(canvas.Ops.empty());

  auto doc = Room(4);
  // The rectangle starts at (100, 50) and is 400 x 300, so the bottom must lie in (50, 350] and
  // every x in [100, 500].
  const int bottom = print::DrawCeilingForPrint(*doc, canvas, 100, 50, 400, 300, false, false, false);
  EXPECT_GT(bottom, 50);
  EXPECT_LE(bottom, 350);
  // CeilingDrawingBottom must give the same bottom that DrawCeilingForPrint returned for the same
  // rectangle and flags.
  EXPECT_EQ(bottom, print::CeilingDrawingBottom(*doc, canvas, 100, 50, 400, 300, false, false));
  for (const vx::CanvasOp& op : canvas.Ops)
    if (op.Kind == vx::CanvasOpKind::Polygon)
      for (const vx::PixelPoint& p : op.Points) {
        EXPECT_GE(p.X, 100);
        EXPECT_LE(p.X, 500);
      }
  // Cut-outs are hatched on the preview and white on the printer.
  const auto holeBrush = [&](bool thin) {
    vx::RecordingCanvas c;
    print::DrawCeilingForPrint(*doc, c, 0, 0, 400, 400, thin, false, false);
    int polygons = 0;
    for (const vx::CanvasOp& op : c.Ops)
      if (op.Kind == vx::CanvasOpKind::Polygon && ++polygons == 2) return op.Brush.Style;
    return vx::BrushStyle::Clear;
  };
  EXPECT_EQ(holeBrush(false), vx::BrushStyle::DiagCross);
  EXPECT_EQ(holeBrush(true), vx::BrushStyle::Solid);
}

}  // namespace

// Several materials chosen but not yet placed by a layout: the block of
// their areas is left out, not printed empty under a rule of its own.
TEST(ClientSheet, NoEmptyBlockOfSeveralMaterials) {
  // Counts the rules, meaning lines drawn exactly from the frame's left edge to its right edge.
  const auto rules = [](const print::SheetDocument& doc) {
    vx::RecordingCanvas canvas(96);
    // The room must fit one page for the count to cover the whole sheet.
    EXPECT_EQ(print::DrawClientSheet(doc, canvas, print::A4Page(96), 0), 1);
    const print::SheetFrame f = print::MakeFrame(print::A4Page(96), canvas);
    int n = 0;
    for (const vx::CanvasOp& op : canvas.Ops)
      n += op.Kind == vx::CanvasOpKind::Line && op.Points[0].X == f.L && op.Points[1].X == f.R;
    return n;
  };
  auto doc = Room(4);
  const int plain = rules(*doc);
  doc->Options.MultiTexture = true;
  CMaterial second;
  second.ID = "M2";
  second.Name = "Глянец";
  second.Width = 320;
  doc->MultiMaterials.push_back(second);
  // A second material with no texture area adds no rule.
  EXPECT_EQ(rules(*doc), plain);
  // Placed, its area stands in a block of its own.
  doc->TextureAreas.push_back({});
  doc->TextureAreas.back().MaterialIndex = 0;
  // A texture area of 40000 for the first material must add exactly one rule.
  doc->TextureAreas.back().AreaStretched = doc->TextureAreas.back().FilmArea = doc->TextureAreas.back().Area = 40000;
  EXPECT_EQ(rules(*doc), plain + 1);
}
