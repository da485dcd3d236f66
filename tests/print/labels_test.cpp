#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "model/helpers.h"
#include "platform/numbers.h"
#include "platform/recordingcanvas.h"
#include "firm/firmsheets.h"
#include "print/drawings.h"
#include "print/labelcanvas.h"
#include "print/layoutdrawing.h"
#include "print/scaledcanvas.h"
#include "print/sheets.h"
#include "arcwall.h"
#include "issuerooms.h"
#include "pagechecks.h"
#include "printedorders.h"
#include "sheetfixtures.h"

namespace {

// A hole of `count` corners on a circle (rx == ry) or an ellipse.
std::unique_ptr<CPointArray> RoundHole(double cx, double cy, double rx, double ry, int count) {
  auto hole = std::make_unique<CPointArray>();
  for (int t = 0; t < count; ++t) {
    const double a = 2 * t * 3.14 / count;
    hole->AddPoint("R" + std::to_string(t + 1), cx - rx * std::cos(a), cy + ry * std::sin(a));
  }
  return hole;
}

// An L room 600 x 500 with a 24-point circle cut-out of radius 40 placed
// from A and a square cut-out, as the sheets get it.
std::unique_ptr<print::SheetDocument> LRoomWithCircle() {
  auto doc = Room(4);
  doc->BasePoints = std::make_unique<CPointArray>();
  const double xy[6][2] = {{0, 0}, {0, 500}, {300, 500}, {300, 250}, {600, 250}, {600, 0}};
  for (int i = 0; i < 6; ++i) doc->BasePoints->AddPoint(CPointArray::PointNameByIndex(i), xy[i][0], xy[i][1]);
  doc->Lines = std::make_unique<CLineArray>();
  for (int i = 0; i < 6; ++i) {
    const int j = (i + 1) % 6;
    doc->Lines->AddLine(CPointArray::PointNameByIndex(std::min(i, j)) + CPointArray::PointNameByIndex(std::max(i, j)),
                        doc->BasePoints->DistanceBetween(i, j));
  }
  doc->CornerCount = 6;
  doc->CutContour = std::make_unique<CPointArray>(*doc->BasePoints);
  doc->CutContour->Holes->Add(RoundHole(140, 100, 40, 40, 24));
  auto square = std::make_unique<CPointArray>();
  square->AddPoint("S1", 450, 60);
  square->AddPoint("S2", 450, 160);
  square->AddPoint("S3", 520, 160);
  square->AddPoint("S4", 520, 60);
  doc->CutContour->Holes->Add(std::move(square));
  doc->Forms.push_back({"Вырез круг A(l1=100; l2=60; R=40)", FigureKind::CircleCutOut, 24,
                        RoundShapePlace{"A", 100, 60, 0, false}});
  doc->CutContour->Holes->GetHole(0)->SourceForm = static_cast<int>(doc->Forms.size()) - 1;
  doc->Area = doc->CutContour->GetArea();
  doc->FilmArea = doc->Area;
  doc->FilmLength = 600;
  doc->Options.WritePoint = true;
  doc->Options.DrawLengthLine = true;
  return doc;
}

using Render = int (*)(const print::SheetDocument&, vx::Canvas&, const print::PageGeometry&, int);

// Pairs of overlapping texts on a page: in its drawings, between a drawing
// and the rows around it, between a label and its value.
std::vector<std::string> Overlaps(const std::vector<vx::RecordingCanvas>& pages) {
  std::vector<std::string> out;
  for (const auto& page : pages) {
    std::vector<const vx::CanvasOp*> texts;
    for (const vx::CanvasOp& op : page.Ops)
      if (op.Kind == vx::CanvasOpKind::Text && !op.Text.empty()) texts.push_back(&op);
    for (std::size_t i = 0; i < texts.size(); ++i)
      for (std::size_t j = i + 1; j < texts.size(); ++j)
        if (print::BoxesOverlap(texts[i]->Rect, texts[j]->Rect))
          out.push_back("\"" + texts[i]->Text + "\" and \"" + texts[j]->Text + "\"");
  }
  return out;
}

// Texts that reach past the page's printable area: the frame within the
// margins, where nothing of the sheet may stand.
std::vector<std::string> OffFrame(std::vector<vx::RecordingCanvas>& pages, const print::PageGeometry& geometry) {
  std::vector<std::string> out;
  for (auto& page : pages) {
    const print::SheetFrame f = print::MakeFrame(geometry, page);
    for (const vx::CanvasOp& op : page.Ops)
      if (op.Kind == vx::CanvasOpKind::Text && !op.Text.empty() &&
          (op.Rect.Left < f.L || op.Rect.Right > f.R || op.Rect.Top < f.T || op.Rect.Bottom > f.B))
        out.push_back("\"" + op.Text + "\" at (" + std::to_string(op.Rect.Left) + ", " + std::to_string(op.Rect.Top) +
                      ")-(" + std::to_string(op.Rect.Right) + ", " + std::to_string(op.Rect.Bottom) + ")");
  }
  return out;
}

// Every point name the document's contours, panels and pieces carry.
std::set<std::string> PointNames(const print::SheetDocument& doc) {
  std::set<std::string> names;
  const auto add = [&](const auto& points) {
    for (const auto* p : points)
      if (!p->Name.empty()) names.insert(p->Name);
  };
  if (doc.CutContour) {
    add(*doc.CutContour);
    if (doc.CutContour->Holes)
      for (const CPointArray* hole : *doc.CutContour->Holes) add(*hole);
  }
  for (const CFloatPointArray* panel : *doc.Panels) add(*panel);
  for (const auto& pieces : doc.UserPanels)
    for (const CFloatPointArray* piece : *pieces) add(*piece);
  return names;
}

// The texts of a page, each with whether it heads a row of a listing: a
// name followed on its line by its coordinates.
std::vector<std::pair<const vx::CanvasOp*, bool>> TextsAndListing(const vx::RecordingCanvas& page) {
  std::vector<const vx::CanvasOp*> texts;
  for (const vx::CanvasOp& op : page.Ops)
    if (op.Kind == vx::CanvasOpKind::Text && !op.Text.empty()) texts.push_back(&op);
  std::vector<std::pair<const vx::CanvasOp*, bool>> out;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const vx::CanvasOp* next = i + 1 < texts.size() ? texts[i + 1] : nullptr;
    const bool coordinates = next && next->Points[0].Y == texts[i]->Points[0].Y &&
                             (next->Text[0] == '(' || next->Text == "-" || ParseNumber(next->Text) != vx::kNoValue);
    out.push_back({texts[i], coordinates});
  }
  return out;
}

// The names a listing of the sheet gives that no drawing of the sheet
// writes beside its point.
std::vector<std::string> ListedNotDrawn(const std::vector<vx::RecordingCanvas>& pages,
                                        const std::set<std::string>& names) {
  std::set<std::string> listed, drawn;
  for (const auto& page : pages)
    for (const auto& [op, inListing] : TextsAndListing(page))
      if (names.contains(op->Text)) (inListing ? listed : drawn).insert(op->Text);
  std::vector<std::string> out;
  for (const std::string& name : listed)
    if (!drawn.contains(name)) out.push_back(name);
  return out;
}

// The sheet's texts in the order drawn, one blank between them: a text
// wrapped over lines reads whole in it.
std::string WholeText(const std::vector<vx::RecordingCanvas>& pages) {
  std::string text;
  for (const std::string& t : AllTexts(pages)) text += t + " ";
  return text;
}

// A sheet whole and readable: no two texts of a drawing overlap, no text
// stands past the printable area, every point a listing names is named on
// the drawing.
void ExpectReadable(const char* sheet, Render draw, const print::SheetDocument& doc, const std::string& order) {
  for (int ppi : {96, 300}) {
    auto pages = AllPages(draw, doc, ppi);
    const std::string where = order + ", " + sheet + " sheet at " + std::to_string(ppi) + " ppi: ";
    const auto overlaps = Overlaps(pages);
    EXPECT_TRUE(overlaps.empty()) << where << overlaps.size() << " overlaps, first " << overlaps.front();
    const auto off = OffFrame(pages, print::A4Page(ppi));
    EXPECT_TRUE(off.empty()) << where << off.size() << " texts past the printable area, first " << off.front();
    const auto unnamed = ListedNotDrawn(pages, PointNames(doc));
    EXPECT_TRUE(unnamed.empty()) << where << unnamed.size() << " listed points not named on the drawing, first "
                                 << unnamed.front();
  }
}

TEST(DrawingLabels, NoTwoTextsOfADrawingOverlapOnAnySheet) {
  struct Case {
    const char* Name;
    Render Draw;
    bool Firm;
  };
  const Case cases[] = {{"client", &print::DrawClientSheet, false},
                        {"installers", &print::DrawInstallersSheet, false},
                        {"cutting", &print::DrawCuttingSheet, false},
                        {"single layout", &print::DrawSingleLayoutSheet, false},
                        {"firm single layout", &print::DrawSingleLayoutSheet, true}};
  for (const Case& c : cases) {
    for (int rooms = 0; rooms < 2; ++rooms) {
      auto doc = rooms == 0 ? LRoomWithCircle() : Room(24);
      if (rooms == 1) doc->CutContour->Holes->Add(RoundHole(200, 0, 60, 60, 24));
      doc->Options.WritePoint = doc->Options.DrawLengthLine = true;
      doc->Firm.Edition = c.Firm;
      ExpectReadable(c.Name, c.Draw, *doc, "room " + std::to_string(rooms));
    }
  }
}

// The issue's rooms as the window prints them, once and twice their size.
class IssueRoomSheets : public IssueRoom, public ::testing::WithParamInterface<double> {};

TEST_P(IssueRoomSheets, NoTwoTextsOfADrawingOverlap) {
  const double k = GetParam();
  TypeRoom(k);
  ASSERT_EQ(fm->CutContour->Count(), 8);
  ASSERT_EQ(fm->Panels->Count(), k == 1 ? 3 : 5);
  ASSERT_EQ(fm->Lamps->GetGroup(0)->Count(), 4);
  const auto client = fm->MakeSheetDocument(false);
  const auto installers = fm->MakeSheetDocument(true);
  // The workshop sheets draw the layout laid out for them.
  fm->ShowWorkshopSheet(3);
  auto workshop = fm->MakeSheetDocument(false, false);
  print::ToFilmSize(*workshop);
  auto firm = fm->MakeSheetDocument(false, false);
  print::ToFilmSize(*firm);
  firm->Firm.Edition = true;
  struct Case {
    const char* Name;
    Render Draw;
    const print::SheetDocument& Doc;
  };
  const Case cases[] = {{"client", &print::DrawClientSheet, *client},
                        {"installers", &print::DrawInstallersSheet, *installers},
                        {"cutting", &print::DrawCuttingSheet, *workshop},
                        {"per panel", &print::DrawPanelsSheet, *workshop},
                        {"single layout", &print::DrawSingleLayoutSheet, *workshop},
                        {"firm single layout", &print::DrawSingleLayoutSheet, *firm}};
  for (const Case& c : cases) {
    ExpectReadable(c.Name, c.Draw, c.Doc, "L room");
    for (int ppi : {96, 300}) {
      const auto pages = AllPages(c.Draw, c.Doc, ppi);
      // The circle is one label, though panels and layout marks measure
      // the sides of the pieces they cut out of it; none of its sides is
      // measured.
      const CPointArray& circle = *c.Doc.CutContour->Holes->GetHole(1);
      std::set<std::string> sides = {print::RoundedTenth(circle.DistanceBetween(0, 1))};
      const auto panels = print::FilmPanels(c.Doc);
      for (const CFloatPointArray* panel : *panels)
        for (int i = 0, end = 0; i + 1 < panel->Count(); i = end) {
          end = i + 1;
          while (end < panel->Count() && !panel->GetPoint(end)->HoleStart) ++end;
          if (i > 0 && end - i >= 12)
            sides.insert(print::RoundedTenth(std::hypot(panel->GetPoint(i + 1)->X - panel->GetPoint(i)->X,
                                                        panel->GetPoint(i + 1)->Y - panel->GetPoint(i)->Y)));
        }
      // Labelled once by the drawing (a listing gives the circle's centre
      // under its label too).
      int labels = 0;
      for (const auto& page : pages)
        for (const auto& [op, inListing] : TextsAndListing(page)) {
          labels += !inListing && op->Text.starts_with("\u00d8");
          EXPECT_FALSE(sides.contains(op->Text)) << c.Name << ": a side of the circle, " << op->Text;
        }
      // A panel holds a whole circle, or pieces of its arc.
      if (c.Draw == &print::DrawPanelsSheet) EXPECT_LE(labels, 1);
      else EXPECT_EQ(labels, 1) << c.Name;
    }
  }
  // At film size (a stretch of 0.07) its place is at film size too, as the
  // firm's form rows give it.
  const auto texts = AllTexts(AllPages(&print::DrawSingleLayoutSheet, *workshop, 96));
  // The circle of 60 placed 100 and 120 from A, times k, over 1.07.
  const auto atFilm = [&](double cm) { return print::RoundedTenth(cm * k / 1.07); };
  const std::string film = "\u00d8" + atFilm(60) + " A(l1=" + atFilm(100) + "; l2=" + atFilm(120) + ")";
  EXPECT_NE(std::find(texts.begin(), texts.end(), film), texts.end());
}

// Where a seam cuts the circle, the piece a panel keeps is an arc: its
// chord and height, not the cut sides from the circle's corners to the seam.
// At twice its size the room's seams cut the circle.
using IssueRoomPanels = IssueRoom;
TEST_F(IssueRoomPanels, APanelsPieceOfTheCircleIsAnArc) {
  TypeRoom(2);
  fm->ShowWorkshopSheet(3);
  auto doc = fm->MakeSheetDocument(false, false);
  print::ToFilmSize(*doc);
  std::set<std::string> circle;
  for (const CPoint* p : *doc->CutContour->Holes->GetHole(1)) circle.insert(p->Name);
  std::set<std::string> cut;
  int pieces = 0;
  for (const CFloatPointArray* panel : *doc->Panels) {
    const int n = panel->Count();
    for (int i = 0; i < n; ++i) {
      const CFloatPoint* p = panel->GetPoint(i);
      const CFloatPoint* q = panel->GetPoint(i + 1 < n && !panel->GetPoint(i + 1)->HoleStart ? i + 1 : i);
      if (circle.contains(p->Name) != circle.contains(q->Name) && p != q) {
        cut.insert(print::RoundedTenth(std::hypot(q->X - p->X, q->Y - p->Y)));
        ++pieces;
      }
    }
  }
  ASSERT_GE(pieces, 4) << "the seams cut the circle";
  for (int ppi : {96, 300}) {
    const auto pages = AllPages(&print::DrawPanelsSheet, *doc, ppi);
    const auto overlaps = Overlaps(pages);
    EXPECT_TRUE(overlaps.empty()) << ppi << " ppi: " << overlaps.size() << " overlaps, first " << overlaps.front();
    int arcs = 0;
    for (const std::string& t : AllTexts(pages)) {
      EXPECT_FALSE(cut.contains(t)) << ppi << " ppi: a cut side of the circle measured, " << t;
      arcs += t.starts_with("Хорда=");
    }
    EXPECT_GE(arcs, 2) << ppi << " ppi";
  }
}

INSTANTIATE_TEST_SUITE_P(OnceAndTwiceItsSize, IssueRoomSheets, ::testing::Values(1.0, 2.0));

// Orders as a firm prints them, made in the window: names longer than a
// line, an ellipse room, a room with an arc wall, a room of drawn pieces.
class PrintedOrders : public IssueRoom, public ::testing::WithParamInterface<const char*> {
 protected:
  void MakeOrder(const std::string& order) {
    if (order == "L room" || order == "L room twice") TypeRoom(order == "L room" ? 1 : 2);
    else ASSERT_TRUE(MakePrintedOrder(*fm, order, VELARIX_TEST_DATA_DIR)) << order;
    services.Messages.clear();
  }
};

TEST_P(PrintedOrders, EverySheetReadableWhole) {
  const std::string order = GetParam();
  MakeOrder(order);
  fm->cxCBPrintXYPointLamp.SetChecked(true);
  const auto client = fm->MakeSheetDocument(false);
  const auto installers = fm->MakeSheetDocument(true);
  fm->ShowWorkshopSheet(3);
  auto workshop = fm->MakeSheetDocument(false, false);
  print::ToFilmSize(*workshop);
  auto firm = fm->MakeSheetDocument(false, false);
  print::ToFilmSize(*firm);
  firm->Firm.Edition = true;
  firm->Firm.Coordinates = firm->Firm.Diagonals = true;
  ExpectReadable("client", &print::DrawClientSheet, *client, order);
  ExpectReadable("installers", &print::DrawInstallersSheet, *installers, order);
  ExpectReadable("cutting", &print::DrawCuttingSheet, *workshop, order);
  ExpectReadable("per panel", &print::DrawPanelsSheet, *workshop, order);
  ExpectReadable("single layout", &print::DrawSingleLayoutSheet, *workshop, order);
  ExpectReadable("firm single layout", &print::DrawSingleLayoutSheet, *firm, order);
  // The manufacturer's drawing stays at the room's size.
  fm->ShowWorkshopSheet(5);
  ExpectReadable("manufacturer drawing", &print::DrawManufacturerDrawingSheet, *fm->MakeSheetDocument(false, false),
                 order);
  // Cut short in a header, a text stands whole elsewhere on the sheet.
  if (order == "long names")
    for (auto [doc, draw] : {std::pair{client.get(), &print::DrawClientSheet},
                             {installers.get(), &print::DrawInstallersSheet}}) {
      const std::string text = WholeText(AllPages(draw, *doc, 96));
      for (const std::string& value : {doc->Order.Client, doc->Dealer.Address})
        EXPECT_NE(text.find(value), std::string::npos) << value;
    }
  if (order == "long names") {
    EXPECT_NE(WholeText(AllPages(&print::DrawSingleLayoutSheet, *firm, 96)).find(firm->Firm.Company),
              std::string::npos);
  }
}


// The coordinate table has no drawing to find a corner on: it names every
// corner of the film, arcs and round holes too, plain and firm.
TEST_P(PrintedOrders, TheCoordinateTableNamesEveryCorner) {
  const std::string order = GetParam();
  MakeOrder(order);
  fm->ShowWorkshopSheet(3);
  auto doc = fm->MakeSheetDocument(false, false);
  print::ToFilmSize(*doc);
  std::set<std::string> corners;
  for (const CPoint* v : *doc->CutContour) corners.insert(v->Name);
  if (doc->CutContour->Holes)
    for (const CPointArray* hole : *doc->CutContour->Holes)
      for (const CPoint* v : *hole) corners.insert(v->Name);
  for (bool firm : {false, true}) {
    SCOPED_TRACE(firm ? "firm" : "plain");
    doc->Firm.Edition = firm;
    std::set<std::string> missing = corners;
    for (const auto& page : AllPages(&print::DrawCoordinateTableSheet, *doc, 96))
      for (const vx::CanvasOp& op : page.Ops) missing.erase(op.Text);
    EXPECT_TRUE(missing.empty()) << order << ": " << missing.size() << " corners unnamed, first "
                                 << (missing.empty() ? "" : *missing.begin());
  }
}

INSTANTIATE_TEST_SUITE_P(Orders, PrintedOrders,
                         ::testing::Values("long names", "ellipse", "arc", "drawn pieces", "L room", "L room twice"));

// The edge two drawn film pieces share prints as a seam: its dashes leave
// gaps, as every other seam's do, on every sheet that draws them.
using DrawnPieces = IssueRoom;
TEST_F(DrawnPieces, ASharedEdgePrintsAsASeam) {
  ASSERT_TRUE(MakePrintedOrder(*fm, "drawn pieces", VELARIX_TEST_DATA_DIR));
  // The dashes of a printer's resolutions fall otherwise than the screen's.
  for (auto [installers, ppi] : {std::pair{false, 96}, {false, 300}, {false, 600}, {true, 96}, {true, 600}}) {
    const auto doc = fm->MakeSheetDocument(installers);
    ASSERT_EQ(doc->UserPanels.size(), 2u);
    vx::RecordingCanvas canvas(ppi);
    const int side = 700 * ppi / 96;
    ASSERT_GT(print::DrawCeilingForPrint(*doc, canvas, 0, 0, side, side, true, false, installers), 0);
    // The dashes along each straight line: how much of its length they cover.
    std::map<std::pair<bool, int>, std::vector<std::pair<int, int>>> dashes;
    for (const vx::CanvasOp& op : canvas.Ops) {
      if (op.Kind != vx::CanvasOpKind::Line) continue;
      const vx::PixelPoint a = op.Points[0], b = op.Points[1];
      if (a.X == b.X) dashes[{true, a.X}].push_back(std::minmax(a.Y, b.Y));
      else if (a.Y == b.Y) dashes[{false, a.Y}].push_back(std::minmax(a.X, b.X));
    }
    int lines = 0;
    for (auto& [line, spans] : dashes) {
      if (spans.size() < 3) continue;
      ++lines;
      std::sort(spans.begin(), spans.end());
      int covered = 0, reach = spans.front().first;
      for (const auto& [from, to] : spans) {
        covered += std::max(0, to - std::max(from, reach));
        reach = std::max(reach, to);
      }
      const int length = reach - spans.front().first;
      EXPECT_LT(covered, length * 8 / 10) << (installers ? "installers" : "client") << " at " << ppi << " ppi: "
                                          << (line.first ? "x = " : "y = ") << line.second;
    }
    // The shared edge at least; the edges along a wall join no two pieces
    // and print as the wall alone.
    EXPECT_GE(lines, 1);
  }
}

// A corner whose near places texts placed already take, some or all, at
// random: its name stands within its own height of the corner, or a hair
// leader from the corner ends at it, crossing none of those texts; it
// covers none of them either. Far off with no leader it would read as a
// name of nothing, or of another point.
TEST(DrawingLabels, ACornersNameStandsWithinItsHeightOfItOrIsLedToIt) {
  const int ppi = 300;
  const char* env = std::getenv("VELARIX_PROPERTY_COUNT");
  const int count = env && std::atoi(env) > 0 ? std::atoi(env) : 200;
  std::mt19937 rng(56);
  const vx::PixelPoint corner{1500, 1500};
  for (int n = 0; n < count; ++n) {
    vx::RecordingCanvas target(ppi);
    const int h = target.TextExtent("Q").Height;
    std::uniform_real_distribution<double> turn(0, 2 * M_PI), reach(0, 2.0 * h);
    // Two walls meeting at the corner, and the texts crowding it.
    const double a = turn(rng), b = a + std::uniform_real_distribution<double>(0.8, 5.5)(rng);
    const auto along = [&](double t) {
      return vx::PixelPoint{corner.X + static_cast<int>(700 * std::cos(t)), corner.Y + static_cast<int>(700 * std::sin(t))};
    };
    // Placed clear of the walls, as every text is, and of a way out between
    // them, a third of a radian off each at least.
    const double gap = b - a;
    const double out = std::bernoulli_distribution(0.5)(rng)
                           ? a + 0.3 + std::uniform_real_distribution<double>(0, gap - 0.6)(rng)
                           : b + 0.3 + std::uniform_real_distribution<double>(0, 2 * M_PI - gap - 0.6)(rng);
    const vx::PixelSize text = target.TextExtent("88.8");
    const int clear = print::LineClearance(ppi);
    const auto onWall = [&](vx::PixelPoint p) {
      const vx::PixelRect box{p.X - 2 * clear, p.Y - 2 * clear, p.X + text.Width + 2 * clear,
                              p.Y + text.Height + 2 * clear};
      return print::SegmentCrossesBox(corner, along(a), box) || print::SegmentCrossesBox(corner, along(b), box) ||
             print::SegmentCrossesBox(corner, along(out), box);
    };
    const int crowd = std::uniform_int_distribution<int>(2, 16)(rng);
    std::vector<vx::PixelPoint> at;
    for (int tries = 0; static_cast<int>(at.size()) < crowd && tries < 1000; ++tries) {
      const double t = turn(rng), r = reach(rng);
      const vx::PixelPoint p{corner.X + static_cast<int>(r * std::cos(t)), corner.Y + static_cast<int>(r * std::sin(t))};
      if (!onWall(p)) at.push_back(p);
    }
    {
      print::LabelCanvas labels(target);
      labels.Polyline({along(a), corner, along(b)});
      print::PointMark(labels, corner);
      for (const vx::PixelPoint& p : at) labels.PlacedText(p.X, p.Y, "88.8");
      const int offset = print::CmToPixels(0.05, ppi);
      labels.AnchoredText(corner.X + offset, corner.Y + offset, "Q", offset);
    }
    SCOPED_TRACE("case " + std::to_string(n) + ", " + std::to_string(at.size()) + " texts");
    const vx::CanvasOp* name = target.FindText("Q");
    ASSERT_NE(name, nullptr);
    std::vector<vx::PixelRect> texts;
    for (const vx::CanvasOp& op : target.Ops)
      if (op.Kind == vx::CanvasOpKind::Text && op.Text == "88.8") texts.push_back(op.Rect);
    for (const vx::PixelRect& t : texts) EXPECT_FALSE(print::BoxesOverlap(name->Rect, t));
    if (pagechecks::DistanceToBox(corner.X, corner.Y, name->Rect) <= h) continue;
    // The leader stops a line's clearance short of the name.
    const double ends = print::LineClearance(ppi) + 2;
    const auto led = [&](const vx::CanvasOp& op) {
      if (op.Kind != vx::CanvasOpKind::Line || op.Points.size() != 2) return false;
      const vx::PixelPoint from = op.Points[0], to = op.Points[1];
      return std::hypot(from.X - corner.X, from.Y - corner.Y) <= 1 &&
             pagechecks::DistanceToBox(to.X, to.Y, name->Rect) <= ends &&
             std::none_of(texts.begin(), texts.end(), [&](const vx::PixelRect& t) {
               return print::SegmentCrossesBox(from, to, t);
             });
    };
    EXPECT_TRUE(std::any_of(target.Ops.begin(), target.Ops.end(), led))
        << "\"Q\" at (" << name->Rect.Left << ", " << name->Rect.Top << ") stands "
        << pagechecks::DistanceToBox(corner.X, corner.Y, name->Rect) << " px off its corner, " << h
        << " px high, with no leader to it";
  }
}

// Texts written across walls that run far past the page, as a drawing's
// scaled past its frame may: each moves off every wall, the one it was
// written on among them. A wall is found by the cells about the text,
// however far off its ends lie.
TEST(DrawingLabels, ATextKeepsOffLinesRunningFarPastThePage) {
  const int ppi = 300;
  const char* env = std::getenv("VELARIX_PROPERTY_COUNT");
  const int count = env && std::atoi(env) > 0 ? std::atoi(env) : 60;
  std::mt19937 rng(73);
  std::uniform_int_distribution<int> onPage(300, 2200);
  std::uniform_real_distribution<double> turn(0, M_PI), reach(400, 400000);
  for (int n = 0; n < count; ++n) {
    vx::RecordingCanvas target(ppi);
    struct Written {
      std::string Text;
      vx::PixelPoint At;
    };
    std::vector<std::pair<vx::PixelPoint, vx::PixelPoint>> lines;
    std::vector<Written> texts;
    const int many = std::uniform_int_distribution<int>(1, 3)(rng);
    for (int k = 0; k < many; ++k) {
      // Out both ways from a point on the page, each end near or far.
      const vx::PixelPoint through{onPage(rng), onPage(rng)};
      const double t = turn(rng), ux = std::cos(t), uy = std::sin(t), back = reach(rng), on = reach(rng);
      lines.push_back({{through.X - static_cast<int>(back * ux), through.Y - static_cast<int>(back * uy)},
                       {through.X + static_cast<int>(on * ux), through.Y + static_cast<int>(on * uy)}});
      const vx::PixelSize size = target.TextExtent("L" + std::to_string(k));
      texts.push_back({"L" + std::to_string(k), {through.X - size.Width / 2, through.Y - size.Height / 2}});
    }
    {
      print::LabelCanvas labels(target);
      for (const auto& [a, b] : lines) labels.Polyline({a, b});
      for (const Written& w : texts) labels.TextOut(w.At.X, w.At.Y, w.Text);
    }
    SCOPED_TRACE("case " + std::to_string(n) + ", " + std::to_string(lines.size()) + " lines");
    for (const Written& w : texts) {
      const vx::CanvasOp* text = target.FindText(w.Text);
      ASSERT_NE(text, nullptr) << w.Text;
      for (const auto& [a, b] : lines)
        EXPECT_FALSE(print::SegmentCrossesBox(a, b, text->Rect))
            << w.Text << " at (" << text->Rect.Left << ", " << text->Rect.Top << ") on the line (" << a.X << ", "
            << a.Y << ")-(" << b.X << ", " << b.Y << ")";
    }
  }
}

// A lamp's number stands on white, after every line: a wall or a seam under
// it leaves it readable.
TEST(DrawingLabels, LampNumbersStandOnWhiteOverTheLines) {
  auto doc = Room(4);
  doc->Options.WritePoint = true;
  vx::RecordingCanvas canvas(96);
  ASSERT_GT(print::DrawCeilingForPrint(*doc, canvas, 0, 0, 700, 700, false, false, false), 0);
  std::size_t lastLine = 0;
  for (std::size_t i = 0; i < canvas.Ops.size(); ++i)
    if (canvas.Ops[i].Kind != vx::CanvasOpKind::Text) lastLine = i;
  for (int k = 1; k <= 5; ++k) {
    const vx::CanvasOp* number = canvas.FindText(std::to_string(k));
    ASSERT_NE(number, nullptr) << k;
    EXPECT_TRUE(number->TextOpaque) << k;
    EXPECT_GT(number - canvas.Ops.data(), static_cast<std::ptrdiff_t>(lastLine)) << k;
  }
}

TEST(DrawingLabels, RoundCutOutLabelledOnceWithoutItsCornersOrSides) {
  auto doc = LRoomWithCircle();
  vx::RecordingCanvas canvas(96);
  ASSERT_GT(print::DrawCeilingForPrint(*doc, canvas, 0, 0, 700, 700, false, false, false), 0);
  const std::vector<std::string> texts = canvas.Texts();
  int labels = 0;
  for (const std::string& t : texts) {
    EXPECT_NE(t.rfind("R", 0) == 0 && t.size() <= 3, true) << "a corner of the circle named: " << t;
    if (t == "\u00d880 A(l1=100; l2=60)") ++labels;
  }
  EXPECT_EQ(labels, 1);
  for (const char* kept : {"A", "B", "F", "S1", "S4", "500", "70"}) EXPECT_NE(canvas.FindText(kept), nullptr) << kept;
  // The label leaves the circle in sight: it stands under it.
  vx::PixelRect circle{1 << 30, 1 << 30, -(1 << 30), -(1 << 30)};
  for (const vx::CanvasOp& op : canvas.Ops)
    if (op.Kind == vx::CanvasOpKind::Polygon && op.Points.size() == 24)
      for (const vx::PixelPoint& p : op.Points)
        circle = {std::min(circle.Left, p.X), std::min(circle.Top, p.Y), std::max(circle.Right, p.X),
                  std::max(circle.Bottom, p.Y)};
  const vx::CanvasOp* label = canvas.FindText("\u00d880 A(l1=100; l2=60)");
  ASSERT_NE(label, nullptr);
  EXPECT_FALSE(print::BoxesOverlap(label->Rect, circle));
  EXPECT_GE(label->Rect.Top, circle.Bottom);

  // An ellipse gives its two radii; a hole of few corners is no circle.
  EXPECT_EQ(print::FindRoundCutOut(*RoundHole(0, 0, 50, 30, 16)).Text, "R1=50; R2=30");
  EXPECT_FALSE(print::FindRoundCutOut(*RoundHole(0, 0, 50, 50, 8)).Round);
  EXPECT_FALSE(print::FindRoundCutOut(*doc->CutContour->Holes->GetHole(1)).Round);
}

// A round cut-out's label under its circle, where two seams run closer
// than its one line is wide: its size stands over its place, between them
// and clear of both; where they leave room for the line, it is one line.
TEST(DrawingLabels, ARoundCutOutsLabelStacksBetweenSeamsTooCloseForOneLine) {
  const std::string size = "\u00d860", place = "A(l1=167.3; l2=198.7)", line = size + " " + place;
  for (const int ppi : {96, 300}) {
    vx::RecordingCanvas measure(ppi);
    print::SetSheetFont(measure, 8);
    const int one = measure.TextExtent(line).Width, stacked = measure.TextExtent(place).Width;
    const int clear = print::LineClearance(ppi);
    // Gaps from just wider than the stack to wider than the line.
    for (const int gap : {stacked + 4 * clear, (stacked + one) / 2, one + 4 * clear}) {
      vx::RecordingCanvas target(ppi);
      {
        print::LabelCanvas labels(target);
        // Lanes as wide as the gap on either side, to the drawing's edges.
        const int middle = 2 * one;
        labels.KeepWithin({middle - gap / 2 - gap, 0, middle + gap / 2 + gap, 4 * one});
        for (const int x : {middle - gap / 2, middle + gap / 2}) {
          labels.Pen = {vx::kBlack, 2};
          print::DrawDashedLine(labels, 2, x, 0, x, 4 * one);
        }
        print::SetSheetFont(labels, 8);
        labels.TextAlign = vx::kAlignLeft | vx::kAlignTop;
        // Written centred on a seam, as under a circle a seam cuts.
        print::StackableText(labels, middle + gap / 2 - one / 2, 2 * one, line, {size, place});
      }
      const std::vector<std::string> faults = pagechecks::PlacementFaults(target);
      EXPECT_TRUE(faults.empty()) << ppi << " ppi, gap " << gap << ": " << faults.front();
      const bool fits = gap - 2 * clear > one;
      EXPECT_EQ(target.FindText(line) != nullptr, fits) << ppi << " ppi, gap " << gap;
      EXPECT_EQ(target.FindText(size) != nullptr && target.FindText(place) != nullptr, !fits) << ppi << " ppi, gap " << gap;
    }
  }
}

// A round room drawn narrower than its label's one line (a flat ellipse
// standing up on a workshop sheet): the name stands over the radii inside
// the outline, clear of its walls; drawn wider, the label is one line.
TEST(DrawingLabels, ARoundRoomsLabelStacksInAnOutlineNarrowerThanItsLine) {
  const auto doc = Room(4);
  RoundShape shape;
  shape.Round = true;
  shape.R1 = 158.9;
  shape.R2 = 42.1;
  const std::string name = doc->Labels.BlankEllipse, radii = "(R1=158.9; R2=42.1)", line = name + " " + radii;
  for (const int ppi : {96, 300}) {
    vx::RecordingCanvas measure(ppi);
    print::SetSheetFont(measure, 8);
    const int one = measure.TextExtent(line).Width, stacked = measure.TextExtent(radii).Width;
    const int clear = print::LineClearance(ppi);
    // Widths from just wider than the stack to wider than the line.
    for (const int width : {stacked + 6 * clear, (stacked + one) / 2, one + 6 * clear}) {
      vx::RecordingCanvas target(ppi);
      {
        print::LabelCanvas labels(target);
        // The drawing as wide as the room, as the page gives it.
        const int cx = 2 * one, cy = 3 * one, ry = 2 * one;
        labels.KeepWithin({cx - width / 2, cy - ry, cx + width / 2, cy + ry});
        std::vector<vx::PixelPoint> outline;
        for (int t = 0; t < 200; ++t)
          outline.push_back({cx + static_cast<int>(std::lround(width / 2.0 * std::cos(2 * M_PI * t / 200))),
                             cy + static_cast<int>(std::lround(ry * std::sin(2 * M_PI * t / 200)))});
        labels.Pen = {vx::kBlack, 2};
        labels.Polygon(outline);
        shape.Centre = CFloatPoint(cx, cy);
        print::RoundOutlineLabel(labels, *doc, shape, [](double x, double y) {
          return vx::PixelPoint{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
        });
      }
      const std::vector<std::string> faults = pagechecks::PlacementFaults(target);
      EXPECT_TRUE(faults.empty()) << ppi << " ppi, width " << width << ": " << faults.front();
      const bool fits = width - 2 * clear > one;
      EXPECT_EQ(target.FindText(line) != nullptr, fits) << ppi << " ppi, width " << width;
      EXPECT_EQ(target.FindText(name) != nullptr && target.FindText(radii) != nullptr, !fits)
          << ppi << " ppi, width " << width;
    }
  }
}

// A device whose fonts measure a text a pixel wider than the layout's,
// scaled, as a printer's may.
class WiderFonts : public vx::RecordingCanvas {
 public:
  using vx::RecordingCanvas::RecordingCanvas;
  vx::PixelSize TextExtent(std::string_view text) override {
    const vx::PixelSize size = vx::RecordingCanvas::TextExtent(text);
    return {size.Width + 1, size.Height};
  }
};

// A sheet is laid out once and drawn on such devices: a label written to
// end at a side of its drawing's bounds (the page's frame) or to start at
// one stays within them on every device, whatever the rounding of its place.
TEST(DrawingLabels, ALabelAtItsDrawingsSideStaysWithinItOnEveryDevice) {
  vx::RecordingCanvas measure(print::kLayoutPpi);
  const std::vector<std::string> texts = {"D2", "AB12", "W", "123.4", "Хорда=208.9; Высота=20.1", "Z19"};
  for (const int ppi : {96, 150, 300}) {
    const double scale = static_cast<double>(ppi) / print::kLayoutPpi;
    for (int shift = 0; shift < 8; ++shift) {
      const vx::PixelRect bounds{236 + shift, 600, 4720 + shift, 3000};
      WiderFonts device(ppi);
      {
        print::ScaledCanvas scaled(device, measure);
        print::LabelCanvas labels(scaled);
        labels.KeepWithin(bounds);
        print::SetSheetFont(labels, 10);
        int y = 700;
        for (const std::string& t : texts) {
          labels.TextAlign = vx::kAlignLeft | vx::kAlignTop;
          labels.TextOut(bounds.Right - labels.TextExtent(t).Width, y, t);
          labels.TextAlign = vx::kAlignRight | vx::kAlignTop;
          labels.TextOut(bounds.Left + labels.TextExtent(t).Width, y + 200, t);
          y += 400;
        }
      }
      // The bounds where the device draws them.
      const int left = static_cast<int>(std::lround(bounds.Left * scale));
      const int right = static_cast<int>(std::lround(bounds.Right * scale));
      for (const vx::CanvasOp& op : device.Ops) {
        if (op.Kind != vx::CanvasOpKind::Text) continue;
        EXPECT_GE(op.Rect.Left, left) << ppi << " ppi, shift " << shift << ": " << op.Text;
        EXPECT_LE(op.Rect.Right, right) << ppi << " ppi, shift " << shift << ": " << op.Text;
      }
    }
  }
}

std::unique_ptr<print::SheetDocument> ArcRoom() {
  auto doc = LRoomWithCircle();
  doc->CutContour = ArcWallRoom();
  doc->Forms.clear();
  return doc;
}

TEST(DrawingLabels, AnArcCarriesItsChordAndHeightNotItsInnerPoints) {
  const PolygonArcs arcs = FindArcs(*ArcRoom()->CutContour);
  ASSERT_EQ(arcs.Arcs.size(), 1u);
  EXPECT_EQ(arcs.Arcs[0].Text, "Хорда=400; Высота=50");
  // A regular polygon is all arc, so none: its corners keep their names.
  EXPECT_TRUE(FindArcs(*Room(24)->CutContour).Arcs.empty());
  EXPECT_TRUE(FindArcs(*LRoomWithCircle()->CutContour).Arcs.empty());

  auto doc = ArcRoom();
  const std::string arcSide = print::RoundedTenth(doc->CutContour->DistanceBetween(2, 3));
  const auto check = [&](const vx::RecordingCanvas& canvas, const char* sheet) {
    for (const char* inner : {"C", "D", "E", "F", "G"}) EXPECT_EQ(canvas.FindText(inner), nullptr) << sheet;
    for (const char* kept : {"A", "B", "H", "I", "300", "400", "Хорда=400; Высота=50"})
      EXPECT_NE(canvas.FindText(kept), nullptr) << sheet << ": " << kept;
    EXPECT_EQ(canvas.FindText(arcSide), nullptr) << sheet << ": the arc's sides";
  };
  vx::RecordingCanvas ceiling(96);
  ASSERT_GT(print::DrawCeilingForPrint(*doc, ceiling, 0, 0, 700, 700, false, false, false), 0);
  check(ceiling, "client drawing");
  doc->Firm.Edition = true;
  vx::RecordingCanvas firm(96);
  ASSERT_GT(print::DrawFirmContourDrawing(*doc, firm, 0, 0, 700, 700, true), 0);
  check(firm, "firm drawing");

  // Measured to 0.1: the base drawing prints the lengths typed.
  doc->BasePoints = std::make_unique<CPointArray>(*doc->CutContour);
  doc->Lines = std::make_unique<CLineArray>();
  const int n = doc->BasePoints->Count();
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    doc->Lines->AddLine(doc->BasePoints->GetPoint(std::min(i, j))->Name + doc->BasePoints->GetPoint(std::max(i, j))->Name,
                        vx::RoundTo(doc->BasePoints->DistanceBetween(i, j), -1));
  }
  doc->CornerCount = n;
  vx::RecordingCanvas base(96);
  ASSERT_GT(print::DrawBaseDrawingForPrint(*doc, base, 0, 0, 700, 700, false), 0);
  check(base, "base drawing");
}

// Taped lengths make each corner of a bay turn a little more or less than
// its neighbour; the bay is still one arc, from the wall corner B to the
// far wall corner, with the chord and height of the whole (as built: the
// tape leaves the built bay a centimetre or two off the true one).
TEST(DrawingLabels, ATapedBayIsOneArcNeverSplit) {
  const struct {
    int Corners;
    double Chord, Rise;
  } bays[] = {{24, 500, 100}, {16, 400, 60}, {30, 450, 180}, {20, 300, 40}};
  for (const auto& bay : bays) {
    SCOPED_TRACE(std::to_string(bay.Corners) + " corners, chord " + std::to_string(bay.Chord));
    std::unique_ptr<CPointArray> room = TapedBay(bay.Corners, bay.Chord, bay.Rise);
    ASSERT_NE(room, nullptr);
    const PolygonArcs arcs = FindArcs(*room);
    ASSERT_EQ(arcs.Arcs.size(), 1u) << (arcs.Arcs.empty() ? std::string() : arcs.Arcs[0].Text);
    EXPECT_EQ(arcs.Arcs[0].Start, 1);
    EXPECT_EQ(arcs.Arcs[0].End, bay.Corners - 2);
    double chord = 0, height = 0;
    ASSERT_EQ(std::sscanf(arcs.Arcs[0].Text.c_str(), "Хорда=%lf; Высота=%lf", &chord, &height), 2);
    EXPECT_NEAR(chord, bay.Chord, 2);
    EXPECT_NEAR(height, bay.Rise, 2);
  }

  // The client sheet's drawing labels it once and names no corner of it.
  auto doc = ArcRoom();
  doc->CutContour = TapedBay(24, 500, 100);
  vx::RecordingCanvas canvas(96);
  ASSERT_GT(print::DrawCeilingForPrint(*doc, canvas, 0, 0, 700, 700, false, false, false), 0);
  int labels = 0;
  for (const std::string& text : canvas.Texts()) labels += text.rfind("Хорда=", 0) == 0;
  EXPECT_EQ(labels, 1);
  for (const char* inner : {"C", "L", "V"}) EXPECT_EQ(canvas.FindText(inner), nullptr) << inner;
}

TEST(DrawingLabels, EqualLabelsAtOnePlaceOnceOthersMovedOffCornerNames) {
  vx::RecordingCanvas target(96);
  {
    print::LabelCanvas labels(target);
    labels.TextOut(100, 100, "471.7");
    labels.TextOut(102, 101, "471.7");
    labels.TextOut(101, 100, "471.7");
    labels.TextOut(300, 300, "12.5");
    // A corner name drawn last still keeps its place over the length.
    labels.AnchoredText(302, 302, "C");
  }
  ASSERT_EQ(target.Texts(), (std::vector<std::string>{"471.7", "12.5", "C"}));
  const vx::CanvasOp* name = target.FindText("C");
  EXPECT_EQ(name->Points[0], (vx::PixelPoint{302, 302}));
  const vx::CanvasOp* length = target.FindText("12.5");
  EXPECT_FALSE(print::BoxesOverlap(name->Rect, length->Rect));
  // Moved to the nearest free place: no farther than the name's height.
  EXPECT_LE(std::abs(length->Points[0].X - 300) + std::abs(length->Points[0].Y - 300), name->Rect.Height() + 2);
}

TEST(DrawingLabels, TurnedLabelsEndToEndKeepAGap) {
  vx::RecordingCanvas target(96);
  {
    print::LabelCanvas labels(target);
    labels.Font.Angle = 90;
    labels.TextAlign = vx::kAlignLeft | vx::kAlignTop;
    const int length = labels.TextExtent("100").Width;
    // Two widths read down a dimension line, the second where the first ends.
    labels.TextOut(200, 300, "100");
    labels.TextOut(200, 300 + length, "350");
  }
  const vx::CanvasOp* first = target.FindText("100");
  const vx::CanvasOp* second = target.FindText("350");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  const vx::PixelRect& a = first->Rect;
  const vx::PixelRect& b = second->Rect;
  const int apart = std::max({b.Top - a.Bottom, a.Top - b.Bottom, b.Left - a.Right, a.Left - b.Right});
  EXPECT_GE(apart, 2) << "\"100\" and \"350\" read as one number";
  // Moved along its line, not off it.
  EXPECT_EQ(first->Points[0].X, second->Points[0].X);
}

// A printer's thick pen reaches half its width past a line's middle: a
// label put a quarter millimetre off a wall, on either side, moves to leave
// half a millimetre between its text and the middle of the line.
TEST(DrawingLabels, ALabelCloseToAWallMovesClearOfItsPen) {
  const int ppi = 300;
  const int clear = print::CmToPixels(0.05, ppi);
  struct Case {
    int Align;
    int X;
  };
  for (const Case& c : {Case{vx::kAlignRight | vx::kAlignTop, 397}, Case{vx::kAlignLeft | vx::kAlignTop, 403}}) {
    vx::RecordingCanvas target(ppi);
    {
      print::LabelCanvas labels(target);
      labels.Pen = {vx::kBlack, print::CmToPixels(0.05, ppi)};
      labels.Polyline({{400, 0}, {400, 1000}});
      labels.TextAlign = c.Align;
      labels.TextOut(c.X, 500, "Хорда=242.4; Высота=20.9");
    }
    const vx::CanvasOp* label = target.FindText("Хорда=242.4; Высота=20.9");
    ASSERT_NE(label, nullptr);
    const int apart = std::max(label->Rect.Left - 400, 400 - label->Rect.Right);
    EXPECT_GE(apart, clear) << "aligned " << c.Align << ": " << label->Rect.Left << ".." << label->Rect.Right;
  }
}

// A dimension's value whose line runs between two walls, each nearer the
// value's place on its side than a line's clearance: it stays by its span,
// between the walls, touching one, and over no line; off the span, or past
// a wall, it would read as another length.
TEST(DrawingLabels, ADimensionsValueBetweenTwoWallsStaysByItsSpan) {
  const int ppi = 300;
  const int clear = print::LineClearance(ppi);
  const vx::PixelPoint a{400, 200}, b{400, 600};
  const auto draw = [&](vx::RecordingCanvas& target, const std::vector<int>& walls, int across) {
    print::LabelCanvas labels(target);
    labels.Pen = {vx::kSilver, 2};
    labels.Brush = {vx::kSilver, vx::BrushStyle::Solid};
    print::DimensionLine(labels, a, b);
    labels.Pen = {vx::kBlack, 2};
    for (const int x : walls) labels.Polyline({{x, 100}, {x, 700}});
    labels.Font.Angle = 90;
    labels.TextAlign = vx::kAlignCenter | vx::kAlignBaseline;
    print::DimensionValue(labels, a.X - 20, (a.Y + b.Y) / 2, "356.7",
                          {{0, 0, std::nullopt, true}, {across, 0, std::nullopt, true}});
  };
  // Where the value stands with nothing in its way: left of its line.
  vx::RecordingCanvas free(ppi);
  draw(free, {}, 0);
  const vx::PixelRect natural = free.FindText("356.7")->Rect;
  // The other place as far right of the line.
  const int across = 2 * (a.X - natural.Right) + natural.Width();
  for (const int off : {0, 1, clear / 2, clear - 1}) {
    vx::RecordingCanvas target(ppi);
    const std::vector<int> walls = {natural.Left - off, natural.Right + across + off};
    draw(target, walls, across);
    const vx::CanvasOp* value = target.FindText("356.7");
    ASSERT_NE(value, nullptr) << "walls " << off << " px into the clearance";
    const vx::PixelRect& r = value->Rect;
    const std::string where = "walls " + std::to_string(off) + " px into the clearance: " + std::to_string(r.Left) +
                              ".." + std::to_string(r.Right);
    EXPECT_GE(r.Left, walls[0]) << where;
    EXPECT_LE(r.Right, walls[1]) << where;
    EXPECT_FALSE(r.Left < a.X && a.X < r.Right) << "over its line, " << where;
    EXPECT_GE(r.Top, a.Y) << where;
    EXPECT_LE(r.Bottom, b.Y) << where;
  }
}

// A small cut-out's corner names, put right of and below their marks, with
// a dimension line and a panel's outline run close by: each name moved off
// them still stands nearer its own mark than any other, and over none of
// the lines, over generated cut-outs. The marks are read back off the page.
TEST(DrawingLabels, ACornerNameMovedOffTheLinesStandsByItsOwnMark) {
  std::mt19937 random(56);
  const auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  int moved = 0;
  for (int order = 0; order < 150; ++order) {
    vx::RecordingCanvas target(96);
    const int x = between(150, 250), y = between(150, 250), w = between(12, 60), h = between(12, 60);
    const std::vector<vx::PixelPoint> corners = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    // Lines through the places the names are put at.
    const int across = y + between(0, h + 12), down = x + between(0, w + 12);
    const vx::PixelRect panel{between(40, x), y + between(-6, 6), x + w + between(-6, 6), 400};
    {
      print::LabelCanvas labels(target);
      labels.Pen = {vx::kBlack, 1};
      labels.Brush = {vx::kWhite, vx::BrushStyle::Clear};
      labels.Rectangle(panel);
      labels.Brush = {vx::kWhite, vx::BrushStyle::Solid};
      labels.Polygon(corners);
      print::DimensionLine(labels, {20, across}, {500, across});
      print::DimensionLine(labels, {down, 20}, {down, 500});
      labels.TextAlign = vx::kAlignLeft | vx::kAlignTop;
      for (std::size_t i = 0; i < corners.size(); ++i) {
        const vx::PixelPoint p = corners[i];
        labels.Rectangle({p.X - 2, p.Y - 2, p.X + 2, p.Y + 2});
        print::PointMark(labels, p);
        print::CornerText(labels, p.X + 3, p.Y + 3, std::string(1, static_cast<char>('P' + i)), 3);
      }
    }
    std::vector<vx::PixelPoint> marks;
    std::vector<pagechecks::Segment> lines = {{{20, across}, {500, across}}, {{down, 20}, {down, 500}}};
    for (const vx::CanvasOp& op : target.Ops)
      if (op.Kind == vx::CanvasOpKind::Rectangle && op.Rect.Width() == 4)
        marks.push_back({(op.Rect.Left + op.Rect.Right) / 2, (op.Rect.Top + op.Rect.Bottom) / 2});
    const std::vector<vx::PixelPoint> box = pagechecks::BoxCorners(panel);
    for (std::size_t i = 0; i < 4; ++i) {
      lines.push_back({box[i], box[(i + 1) % 4]});
      lines.push_back({corners[i], corners[(i + 1) % 4]});
    }
    ASSERT_EQ(marks.size(), 4u);
    for (std::size_t i = 0; i < corners.size(); ++i) {
      const vx::CanvasOp* name = target.FindText(std::string(1, static_cast<char>('P' + i)));
      ASSERT_NE(name, nullptr);
      const vx::PixelRect& r = name->Rect;
      moved += r.Left != corners[i].X + 3 || r.Top != corners[i].Y + 3;
      const auto far = [&](vx::PixelPoint m) { return pagechecks::DistanceToBox(m.X, m.Y, r); };
      for (const vx::PixelPoint m : marks)
        EXPECT_LE(far(marks[i]), far(m)) << "order " << order << ": " << name->Text << " nearer the mark at (" << m.X
                                         << ", " << m.Y << ")";
      for (const pagechecks::Segment& s : lines)
        EXPECT_FALSE(pagechecks::Crosses(s, r)) << "order " << order << ": " << name->Text << " over the line ("
                                                << s.A.X << ", " << s.A.Y << ")-(" << s.B.X << ", " << s.B.Y << ")";
    }
  }
  // The lines did stand where the names were put.
  EXPECT_GT(moved, 150);
}

// A corner's name crowded off its corner by texts all round, which leave
// no way for a leader either, among many marks of other points scattered
// over the drawing: where it stands, no other mark is nearer it than its
// own, however far off its own it had to go.
TEST(DrawingLabels, ANameCrowdedFarOffStandsNearerItsOwnMarkThanAnyOther) {
  const char* env = std::getenv("VELARIX_PROPERTY_COUNT");
  const int count = env && std::atoi(env) > 0 ? std::atoi(env) : 100;
  std::mt19937 random(74);
  const auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  const vx::PixelPoint corner{1500, 1500};
  int far = 0;
  for (int n = 0; n < count; ++n) {
    vx::RecordingCanvas target(96);
    const vx::PixelSize text = target.TextExtent("88.8");
    // The texts fill a square round the corner; the other marks stand out
    // of it.
    const int crowd = between(2, 6);
    std::vector<vx::PixelPoint> texts;
    for (int row = -crowd; row <= crowd; ++row)
      for (int column = -crowd / 2; column <= crowd / 2; ++column)
        texts.push_back({corner.X + column * (text.Width + 4) - text.Width / 2, corner.Y + row * (text.Height + 4)});
    const int reach = std::max(crowd * (text.Height + 4), (crowd / 2 + 1) * (text.Width + 4)) + 40;
    std::vector<vx::PixelPoint> marks;
    while (marks.size() < 300) {
      const vx::PixelPoint m{between(0, 3000), between(0, 3000)};
      if (std::abs(m.X - corner.X) > reach || std::abs(m.Y - corner.Y) > reach) marks.push_back(m);
    }
    {
      print::LabelCanvas labels(target);
      labels.KeepWithin({0, 0, 3000, 3000});
      print::PointMark(labels, corner);
      for (const vx::PixelPoint& m : marks) print::PointMark(labels, m);
      for (const vx::PixelPoint& t : texts) labels.PlacedText(t.X, t.Y, "88.8");
      labels.AnchoredText(corner.X + 2, corner.Y + 2, "Q", 2);
    }
    SCOPED_TRACE("case " + std::to_string(n));
    const vx::CanvasOp* name = target.FindText("Q");
    ASSERT_NE(name, nullptr);
    const bool led = std::any_of(target.Ops.begin(), target.Ops.end(), [&](const vx::CanvasOp& op) {
      return op.Kind == vx::CanvasOpKind::Line && op.Points.size() == 2 && op.Points[0] == corner;
    });
    if (led) continue;
    const double own = pagechecks::DistanceToBox(corner.X, corner.Y, name->Rect);
    far += own > 2 * text.Height;
    for (const vx::PixelPoint& m : marks)
      EXPECT_LE(own, pagechecks::DistanceToBox(m.X, m.Y, name->Rect))
          << "\"Q\" at (" << name->Rect.Left << ", " << name->Rect.Top << "), " << own << " px off its corner, nearer the mark at ("
          << m.X << ", " << m.Y << ")";
  }
  // The crowd did send names far off their corners.
  EXPECT_GT(far, count / 2);
}

}  // namespace
