// The firm edition's client sheet and coordinate table on the recording
// canvas, with the document's firm switch on.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/mainform.h"
#include "firm/firmsheets.h"
#include "platform/scriptedservices.h"
#include "print/sheetfixtures.h"
#include "print/sheetrows.h"
#include "startfolders.h"

namespace {

using Render = std::function<int(const print::SheetDocument&, vx::Canvas&, const print::PageGeometry&, int)>;

// The room of 8 corners with its 4-corner cut-out, as the firm prints it.
std::unique_ptr<print::SheetDocument> FirmRoom() {
  auto doc = Room(8);
  doc->Firm.Edition = true;
  doc->Firm.Company = "ООО Пример";
  doc->Firm.Texture = "Сатин";
  doc->Firm.Colour = "Белый";
  doc->Firm.Harpoon = "Видимый";
  doc->Firm.PaidArea = 12.5;
  doc->Firm.Version = "3.1.22";
  doc->Firm.WebAddress = "www.example.com";
  doc->Firm.PFax = "Факс 000-00-00";
  doc->Firm.ZakazOt = "Заказ от:";
  doc->Firm.Usadka = "Усадка";
  // The header picture is 240 by 80 pixels of one grey value; the pixel vector must hold Width
  // times Height entries (19200 here).
  doc->Firm.Image.Width = 240;
  doc->Firm.Image.Height = 80;
  doc->Firm.Image.Pixels.assign(240 * 80, 0xFF808080u);
  doc->Material = CMaterial{};
  doc->Material->Name = "Сатин";
  doc->Material->Width = 320;
  // These stretches feed the coordinate table's stretch line: with KoefType 1 they print as "X=7%,
  // Y=5%", with KoefType 0 as "X=0.07, Y=0.05".
  doc->CutStretchX = 0.07;
  doc->CutStretchY = 0.05;
  return doc;
}

// Everything a page holds, in order, to compare two renderings.
std::vector<std::string> Trace(const vx::RecordingCanvas& canvas) {
  // One string per recorded op: the kind's number, the text, the font size with "b" when bold, the
  // rect's four edges, then every point. Two renderings compare equal only if the ops come in the
  // same order and agree in these fields; pen and brush colours are not part of the string.
  std::vector<std::string> out;
  for (const vx::CanvasOp& op : canvas.Ops) {
    std::string s = std::to_string(static_cast<int>(op.Kind)) + "|" + op.Text + "|" + std::to_string(op.Font.Size) +
                    (op.Font.Bold ? "b" : "") + "|" + std::to_string(op.Rect.Left) + "," +
                    std::to_string(op.Rect.Top) + "," + std::to_string(op.Rect.Right) + "," +
                    std::to_string(op.Rect.Bottom);
    for (const vx::PixelPoint& p : op.Points) s += "|" + std::to_string(p.X) + "," + std::to_string(p.Y);
    out.push_back(std::move(s));
  }
  return out;
}

// The document's geometry and figures, to see that a render changed none.
std::vector<double> Snapshot(const print::SheetDocument& doc) {
  // The scalars come first, then every cut-contour point, each hole's points, the base points and
  // every line's length, always in this order. Vector equality therefore fails on any changed
  // value or any added or removed point, even a rounding change.
  std::vector<double> v = {doc.Area, doc.FilmArea, doc.CutStretchX, doc.CutStretchY, doc.Firm.PaidArea};
  const auto add = [&](const CPointArray& a) {
    for (const CPoint* p : a) {
      v.push_back(p->X);
      v.push_back(p->Y);
    }
  };
  add(*doc.CutContour);
  // Holes is dereferenced unchecked, so the room must carry a holes array.
  for (const CPointArray* hole : *doc.CutContour->Holes) add(*hole);
  add(*doc.BasePoints);
  for (const CLine* line : *doc.Lines) v.push_back(line->Length);
  return v;
}

// Pairs a general sheet function with its firm counterpart. Both take the document, canvas, page
// geometry and page index and return an int.
struct Twin {
  const char* name;
  Render sheet;
  Render twin;
};

const Twin kTwins[] = {
    {"client", &print::DrawClientSheet, &print::DrawFirmClientSheet},
    {"coordinate table", &print::DrawCoordinateTableSheet, &print::DrawFirmCoordinateTableSheet},
    {"drawing", &print::DrawManufacturerDrawingSheet, &print::DrawFirmDrawingSheet},
    {"per panel", &print::DrawPanelsSheet, &print::DrawFirmPanelsSheet},
};

// For each of the four pairs, the general sheet with the firm switch on must return the same
// result and record the same ops as the firm twin. Neither call may change the document.
TEST(FirmSheets, EachSheetHandsItsCallToItsTwinAndLeavesTheDocumentAsItWas) {
  auto doc = FirmRoom();
  const std::vector<double> before = Snapshot(*doc);
  // A printer-like page at 300 ppi, with offsets, a scale of 3 and the printer flag, so the twins
  // are also compared away from the plain 96 ppi preview.
  print::PageGeometry printer = print::A4Page(300);
  printer.OffsetX = 20;
  printer.OffsetY = 30;
  printer.ScaleX = printer.ScaleY = 3;
  printer.Printer = true;
  for (const Twin& t : kTwins) {
    // Each pair is drawn at both geometries and at page indices -1, 0 and 1; the coordinate-table
    // test below reads the result of index -1 as the page count.
    for (const print::PageGeometry& page : {print::A4Page(96), printer}) {
      for (int index : {-1, 0, 1}) {
        // The canvas resolution follows the page width: A4 is about 794 pixels wide at 96 ppi and
        // about 2480 at 300, so only the printer page passes 1000.
        vx::RecordingCanvas viaSheet(page.Width > 1000 ? 300 : 96), direct(page.Width > 1000 ? 300 : 96);
        const int a = t.sheet(*doc, viaSheet, page, index);
        const int b = t.twin(*doc, direct, page, index);
        EXPECT_EQ(a, b) << t.name << " page " << index;
        EXPECT_EQ(Trace(viaSheet), Trace(direct)) << t.name << " page " << index;
        // The document is checked after every single call, so the failure message names the sheet
        // that changed it.
        EXPECT_EQ(Snapshot(*doc), before) << t.name;
      }
    }
    // Without the switch the sheet is its own.
    doc->Firm.Edition = false;
    // With the switch off, the general sheet must draw something other than the firm twin. This
    // shows the matches above came from handing the call over. The switch is turned back on before
    // the next pair.
    vx::RecordingCanvas own, firm;
    t.sheet(*doc, own, print::A4Page(96), 0);
    t.twin(*doc, firm, print::A4Page(96), 0);
    EXPECT_NE(Trace(own), Trace(firm)) << t.name;
    doc->Firm.Edition = true;
  }
}

TEST(FirmClientSheet, FirmHeaderRegularOrderRowNoClientAndThePaidArea) {
  auto doc = FirmRoom();
  // Renders every page of the firm client sheet at 96 ppi through the shared fixture.
  const auto pages = AllPages(&print::DrawFirmClientSheet, *doc, 96);
  ASSERT_FALSE(pages.empty());
  const vx::RecordingCanvas& p = pages[0];
  // The order number and the date stand in a regular 10-point font on the first page.
  for (const char* text : {"N-417", "12.12.2026"}) {
    const vx::CanvasOp* op = p.FindText(text);
    ASSERT_NE(op, nullptr) << text;
    EXPECT_FALSE(op->Font.Bold) << text;
    EXPECT_EQ(op->Font.Size, 10) << text;
  }
  const std::vector<std::string> texts = AllTexts(pages);
  EXPECT_FALSE(Has(texts, "Клиент")) << "client row";
  EXPECT_FALSE(Has(texts, doc->Order.Client));
  EXPECT_FALSE(Has(texts, doc->Order.Address));
  EXPECT_FALSE(Has(texts, "Профиль по периметру"));
  // The header sizes are fixed: the fax line at 22 points and the order-from line at 16. ZakazOt
  // and Company are joined without a space.
  EXPECT_EQ(p.FindText("Факс 000-00-00")->Font.Size, 22);
  EXPECT_EQ(p.FindText("Заказ от:ООО Пример")->Font.Size, 16);
  ASSERT_NE(p.FindText("www.example.com"), nullptr);
  ASSERT_NE(p.FindText("3.1.22"), nullptr);
  // The version and the web address share one baseline: their first points have the same Y.
  EXPECT_EQ(p.FindText("3.1.22")->Points[0].Y, p.FindText("www.example.com")->Points[0].Y);
  // The firm picture is drawn exactly once.
  EXPECT_EQ(p.Count(vx::CanvasOpKind::Picture), 1);
  for (const char* text : {"Сатин / Белый /", "Видимый", "12.5 кв. м", "Стороны:"}) EXPECT_TRUE(Has(texts, text)) << text;
  EXPECT_TRUE(Has(texts, "AB=")) << "sides";
  EXPECT_TRUE(Has(texts, "; ")) << "entries end in \"; \"";

  // No harpoon type ticked: the label alone; the construction error under
  // the diagonals.
  doc->Firm.Harpoon.clear();
  doc->Firm.CalcError = "Погрешность: 2 см";
  const auto again = AllPages(&print::DrawFirmClientSheet, *doc, 96);
  const vx::CanvasOp* label = again[0].FindText("Гарпун:");
  ASSERT_NE(label, nullptr);
  for (const vx::CanvasOp& op : again[0].Ops) {
    if (op.Kind == vx::CanvasOpKind::Text && op.Points[0].Y == label->Points[0].Y) {
      EXPECT_EQ(op.Text, "Гарпун:") << "nothing beside the label";
    }
  }
  EXPECT_TRUE(Has(AllTexts(again), "Погрешность: 2 см"));
}

TEST(FirmClientSheet, TheMirrorNoteStandsALineAndAMillimetreOverTheSidesAndTheDiagonalsTwoLinesUnder) {
  auto doc = FirmRoom();
  doc->Options.Mirrored = true;
  vx::RecordingCanvas canvas(96);
  print::DrawFirmClientSheet(*doc, canvas, print::A4Page(96), 0);
  // h is the sheet line height on this canvas; CmToPixels(0.1, canvas) is one millimetre at the
  // canvas resolution.
  const int h = print::SheetMetrics(canvas).H;
  const vx::CanvasOp* mirror = canvas.FindText("Чертеж отражен");
  const vx::CanvasOp* sides = canvas.FindText("Стороны:");
  const vx::CanvasOp* diagonals = canvas.FindText("Диагонали:");
  ASSERT_TRUE(mirror && sides && diagonals);
  EXPECT_EQ(sides->Points[0].Y - mirror->Points[0].Y, h + print::CmToPixels(0.1, canvas));
  // lastSides is the lowest text at the sides' x of 4.55 cm above the diagonals. The diagonals
  // must stand two line heights under it, one blank line between.
  int lastSides = -1;
  for (const vx::CanvasOp& op : canvas.Ops)
    if (op.Kind == vx::CanvasOpKind::Text && op.Points[0].X == print::CmToPixels(4.55, canvas) &&
        op.Points[0].Y < diagonals->Points[0].Y)
      lastSides = std::max(lastSides, op.Points[0].Y);
  EXPECT_EQ(diagonals->Points[0].Y - lastSides, 2 * h);
  // The note stands a millimetre under the rule above it.
  int rule = -1;
  // Takes the last line op in recording order that starts above the note, and measures the note's
  // distance from it.
  for (const vx::CanvasOp& op : canvas.Ops)
    if (op.Kind == vx::CanvasOpKind::Line && op.Points[0].Y < mirror->Points[0].Y) rule = op.Points[0].Y;
  EXPECT_EQ(mirror->Points[0].Y - rule, print::CmToPixels(0.1, canvas));
}

TEST(FirmClientSheet, ASecondPageRepeatsTheFirmHeaderAndTheOrderRow) {
  auto doc = FirmRoom();
  // Forty extra forms push the client sheet onto exactly a second page, which must repeat the
  // header and the order row.
  for (int i = 0; i < 40; ++i) doc->Forms.push_back({"-Вырез круг " + std::to_string(i), FigureKind::Rectangle, 0, {}});
  const auto pages = AllPages(&print::DrawFirmClientSheet, *doc, 96);
  ASSERT_EQ(pages.size(), 2u);
  for (const char* text : {"Факс 000-00-00", "N-417", "www.example.com"})
    EXPECT_NE(pages[1].FindText(text), nullptr) << text;
  EXPECT_GE(pages[1].Count(vx::CanvasOpKind::Polygon), 2) << "the drawings";
}

// The y of the top of the first text `text`, or -1.
int TopOf(const vx::RecordingCanvas& canvas, const std::string& text) {
  // A missing text records a failure and gives -1, so the test continues and any distance computed
  // from it fails too.
  const vx::CanvasOp* op = canvas.FindText(text);
  EXPECT_NE(op, nullptr) << text;
  return op ? op->Points[0].Y : -1;
}

// The nearest horizontal rule above `y` (below it with `below`), or -1.
int RuleNear(const vx::RecordingCanvas& canvas, int y, bool below = false) {
  // Only horizontal lines with at least two points count. Above, the largest Y under y wins;
  // below, the smallest Y over it. For rules at 100, 200 and 300 and y = 250, the rule above is
  // 200 and the rule below is 300.
  int rule = -1;
  for (const vx::CanvasOp& op : canvas.Ops) {
    if (op.Kind != vx::CanvasOpKind::Line || op.Points.size() < 2 || op.Points[0].Y != op.Points[1].Y) continue;
    const int r = op.Points[0].Y;
    if (!below && r < y && r > rule) rule = r;
    if (below && r > y && (rule < 0 || r < rule)) rule = r;
  }
  return rule;
}

// The base figure, the mirror note, the sides and the seam direction each
// stand a millimetre of the canvas in use under the rule above them or
// under the line that ends the row above, on the firm's client and drawing
// sheets alike; so does the order row under the header's rule.
TEST(FirmSheets, NotesSidesAndSeamAMillimetreUnderTheRowAbove) {
  struct Sheet {
    const char* name;
    Render render;
  };
  // Two sheets, two resolutions and three note levels make twelve renderings, each on a fresh
  // room.
  for (const Sheet& sheet : {Sheet{"client", &print::DrawFirmClientSheet}, Sheet{"drawing", &print::DrawFirmDrawingSheet}})
    for (int ppi : {96, 300})
      for (int notes = 0; notes <= 2; ++notes) {
        auto doc = FirmRoom();
        // At level 0 only the sides show. Level 1 adds the mirror note. Level 2 also adds the base
        // figure, through a base curve length and two radii.
        doc->Options.Mirrored = notes >= 1;
        if (notes == 2) {
          doc->BaseCurveLength = 500;
          doc->Order.Radius1 = doc->Order.Radius2 = "150";
        }
        vx::RecordingCanvas canvas(ppi);
        sheet.render(*doc, canvas, print::A4Page(ppi), 0);
        const int h = print::SheetMetrics(canvas).H;
        const int c = print::CmToPixels(0.1, canvas);
        std::vector<int> rows;
        // The rows are listed top to bottom: the first stands c under its rule, and each later row
        // stands one line plus c under the one before it.
        if (notes == 2) rows.push_back(TopOf(canvas, "Базовая фигура:"));
        if (notes >= 1) rows.push_back(TopOf(canvas, "Чертеж отражен"));
        rows.push_back(TopOf(canvas, "Стороны:"));
        const std::string where = std::string(sheet.name) + " " + std::to_string(ppi) + " dpi, notes " +
                                  std::to_string(notes);
        EXPECT_EQ(rows[0] - RuleNear(canvas, rows[0]), c) << where;
        for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_EQ(rows[i] - rows[i - 1], h + c) << where;
        const int seam = TopOf(canvas, "Направление швов:");
        EXPECT_EQ(seam - RuleNear(canvas, seam), c) << where;
        const int order = TopOf(canvas, "N-417");
        EXPECT_EQ(order - RuleNear(canvas, order), c) << where;
      }
}

// The per-panel sheet's header: its rule right under the address line and
// its order line a whole line under the rule, where the client and drawing
// sheets keep a millimetre each.
TEST(FirmSheets, ThePerPanelHeaderRulesRightUnderTheAddressAndALineOverTheOrder) {
  struct Sheet {
    const char* name;
    Render render;
    bool panels;
  };
  for (const Sheet& sheet : {Sheet{"per panel", &print::DrawFirmPanelsSheet, true},
                             Sheet{"drawing", &print::DrawFirmDrawingSheet, false}}) {
    auto doc = FirmRoom();
    // The picture is made taller than the title and company, so the header's height comes from the
    // picture.
    doc->Firm.Image.Height = 120;  // taller than the title and the company
    doc->Firm.Image.Pixels.assign(240 * 120, 0xFF808080u);
    vx::RecordingCanvas canvas(96);
    sheet.render(*doc, canvas, print::A4Page(96), 0);
    const int h = print::SheetMetrics(canvas).H;
    const int c = print::CmToPixels(0.1, canvas);
    // The font is switched to 8-point bold after the render, only to measure that line height; the
    // recorded ops are already fixed.
    print::SetSheetFont(canvas, 8, true);
    const int h8 = canvas.GetTextMetrics().Height;
    const int web = TopOf(canvas, "www.example.com");
    const int rule = RuleNear(canvas, web, true);
    // The per-panel rule lies exactly one 8-point line under the web address; the drawing sheet's
    // rule lies a millimetre further down.
    EXPECT_EQ(rule - web, h8 + (sheet.panels ? 0 : c)) << sheet.name;
    EXPECT_EQ(TopOf(canvas, "N-417") - rule, sheet.panels ? h : c) << sheet.name;
  }
}

// Without a measured diagonal the client sheet keeps its diagonals' label.
TEST(FirmClientSheet, TheDiagonalsLabelStandsWithoutDiagonals) {
  auto doc = FirmRoom();
  // Drops the last line, which the test's comment calls the measured diagonal; the diagonals'
  // label must still follow the sides.
  doc->Lines->RemoveAt(doc->Lines->Count() - 1);
  vx::RecordingCanvas canvas(96);
  print::DrawFirmClientSheet(*doc, canvas, print::A4Page(96), 0);
  EXPECT_GT(TopOf(canvas, "Диагонали:"), TopOf(canvas, "Стороны:"));
}

// Room for 10 rows as the table's case; room for 9 shows that the shading
// starts white again on the second page.
TEST(FirmCoordinateTable, TwelveRowsWithRoomForTenMakeTwoPagesEachOpeningWithTheHeaderAndAWhiteRow) {
  auto doc = FirmRoom();
  // A probe render at the full A4 height locates the header's "X" and gives the line metrics.
  vx::RecordingCanvas probe(96);
  const print::LineMetrics m = print::SheetMetrics(probe);
  print::DrawFirmCoordinateTableSheet(*doc, probe, print::A4Page(96), 0);
  const int xColumn = print::CmToPixels(3.5, probe);
  // One centimetre is the names' column x and also the margin taken off the page height to find
  // the frame's bottom.
  const int nameColumn = print::CmToPixels(1, probe);
  const vx::CanvasOp* head = probe.FindText("X");
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->Points[0].X, xColumn);
  // The twelve rows in table order are the eight outline corners and the four cut-out corners.
  const std::vector<std::string> all = {"A", "B", "C", "D", "E", "F", "G", "H", "W5", "X5", "Y5", "Z5"};
  for (int room : {10, 9}) {
    // Rows end at the frame's bottom: room for the header row and `room`
    // rows, half a row to spare.
    print::PageGeometry page = print::A4Page(96);
    // Page height is the header's top plus room+1 rows, plus the bottom margin, plus half a row.
    // The frame therefore holds the header and exactly `room` rows, and the remaining 2 or 3 names
    // go to page two.
    page.Height = head->Points[0].Y + (room + 1) * m.H + nameColumn + m.H / 2;
    const int frameBottom = page.Height - nameColumn;
    vx::RecordingCanvas counter(96);
    ASSERT_EQ(print::DrawFirmCoordinateTableSheet(*doc, counter, page, -1), 2) << room;
    // With room 10, page one ends at X5 and page two holds Y5 and Z5. With room 9, page one ends
    // at W5 and page two holds X5, Y5 and Z5.
    const std::vector<std::vector<std::string>> expected = {{all.begin(), all.begin() + room},
                                                            {all.begin() + room, all.end()}};
    for (int p = 0; p < 2; ++p) {
      vx::RecordingCanvas canvas(96);
      EXPECT_EQ(print::DrawFirmCoordinateTableSheet(*doc, canvas, page, p), 2);
      std::vector<std::string> names;
      std::vector<vx::Color> bands;
      // headY is set once the header's X is met at the X column; every band rectangle must come
      // after it, and names are collected at the name column below it.
      int headY = -1;
      for (const vx::CanvasOp& op : canvas.Ops) {
        if (op.Kind == vx::CanvasOpKind::Text && op.Text == "X" && op.Points[0].X == xColumn) headY = op.Points[0].Y;
        if (op.Kind == vx::CanvasOpKind::Rectangle) {
          EXPECT_GT(op.Rect.Top, headY) << "the header row comes first";
          bands.push_back(op.Brush.Color);
        }
        if (op.Kind == vx::CanvasOpKind::Text && op.Points[0].X == nameColumn && headY >= 0 && op.Points[0].Y > headY)
          names.push_back(op.Text);
      }
      EXPECT_EQ(names, expected[static_cast<std::size_t>(p)]) << "room " << room << ", page " << p;
      // On the first page, the lowest band must end inside the frame with less than one more row
      // of space left under it.
      if (p == 0) {
        int lowest = 0;
        for (const vx::CanvasOp& op : canvas.Ops)
          if (op.Kind == vx::CanvasOpKind::Rectangle) lowest = std::max(lowest, op.Rect.Bottom);
        EXPECT_LE(lowest, frameBottom) << "the last row ends within the frame";
        EXPECT_GT(lowest + m.H, frameBottom) << "no room left for another row";
      }
      // There is one band per name, alternating white and grey from white on each page. With room
      // 9, page two opens with the tenth row overall, which would be grey if the shading carried
      // over.
      ASSERT_EQ(bands.size(), names.size());
      for (std::size_t i = 0; i < bands.size(); ++i)
        EXPECT_EQ(bands[i], i % 2 == 0 ? vx::kWhite : vx::Rgb(214, 214, 214)) << "page " << p << " row " << i;
    }
  }
}

TEST(FirmCoordinateTable, StretchLineInPercentAndAsFractions) {
  auto doc = FirmRoom();
  for (const auto& [koefType, wanted] : std::vector<std::pair<int, std::string>>{
           {1, "Усадка X=7%, Y=5%"}, {0, "Усадка X=0.07, Y=0.05"}}) {
    // KoefType 1 prints the stretch in per cent and 0 as fractions.
    doc->Settings.KoefType = koefType;
    vx::RecordingCanvas canvas(96);
    print::DrawFirmCoordinateTableSheet(*doc, canvas, print::A4Page(96), 0);
    EXPECT_NE(canvas.FindText(wanted), nullptr) << wanted;
    EXPECT_NE(canvas.FindText("Компания: ООО Пример"), nullptr);
    // There is no space between the order label and the number.
    EXPECT_NE(canvas.FindText("№ заказа:N-417"), nullptr);
  }
}

// The window started with the firm edition: its version and picture, and
// the twins drawn from the document of the printing tab, which stays as it
// was.
TEST(FirmPrinting, TheWindowsSheetsAreTheFirmsAndLeaveTheDocumentAsItWas) {
  const std::filesystem::path root = FreshTestFolder("vx_firmprint_");
  // The test folder is cleared before StartFolders lays out the program's folders in it.
  std::filesystem::remove_all(root);
  vx::ScriptedServices services;
  const vx::PlatformPaths folders = StartFolders(root);
  // The picture must be in the program folder before the forms are created, since the window's
  // picture is checked right after creation.
  std::filesystem::copy_file(std::filesystem::path(VELARIX_SOURCE_DATA_DIR) / "FirmImage.bmp",
                             folders.ProgramDir / "FirmImage.bmp");
  auto fm = CreateApplicationForms(services, folders, {}, EditionSwitches{false, true});
  EXPECT_EQ(fm->FirmVersion, "3.1.22");
  EXPECT_FALSE(fm->FirmImage.GetPicture().Empty()) << "the shipped picture";
  ASSERT_TRUE(fm->OpenCeilingFile(std::string(VELARIX_TEST_DATA_DIR) + "/storage/full.vx"));
  fm->TECompany.SetText("ООО Пример");
  // Gathers the window's figures, cut contour, figure sizes, both mark arrays and the cut rows;
  // absent mark arrays and rows are skipped.
  const auto snapshot = [&] {
    std::vector<double> values = {fm->Perimeter, fm->CutOutPerimeter, fm->Area, fm->CutStretchX, fm->CutStretchY};
    for (const CPoint* p : *fm->CutContour) {
      values.push_back(p->X);
      values.push_back(p->Y);
    }
    for (const CFigure* f : *fm->Figures) values.insert(values.end(), {f->L1, f->L2, f->L3, f->A, f->B, f->C});
    for (const CFloatPointArray* marks : {fm->FirmFilmMarks.get(), fm->LayoutMarks.get()})
      if (marks)
        for (const CFloatPoint* p : *marks) values.insert(values.end(), {p->X, p->Y});
    if (fm->CutPointRows)
      for (const CFloatPointArray* row : *fm->CutPointRows)
        for (const CFloatPoint* p : *row) values.insert(values.end(), {p->X, p->Y});
    return values;
  };
  const std::vector<double> before = snapshot();
  // Checks the texts of the last picture the scripted services showed.
  const auto shown = [&](const std::string& wanted) { return Has(services.LastPicture.Texts(), wanted); };

  fm->dxBPrinterClientClick();
  for (const char* text : {"3.1.22", "www.example.com", "Заказ от:ООО Пример", "№ заказа:"})
    EXPECT_TRUE(shown(text)) << text;
  EXPECT_FALSE(shown("Клиент:"));
  EXPECT_EQ(services.LastPicture.Count(vx::CanvasOpKind::Picture), 1);
  EXPECT_EQ(snapshot(), before);

  // The coordinate table lists the film of a chosen texture.
  CMaterial texture;
  texture.Name = "Сатин";
  texture.Width = 320;
  texture.KoefX = texture.KoefY = 0.07;
  // A texture stretching 0.07 both ways; the coordinate table lists the film of this texture.
  fm->CurMaterial = texture;
  // The sheet lays the film out again as the cutting tab does, and leaves
  // that layout in the document.
  ASSERT_TRUE(fm->BuildCuttingLayout());
  const std::vector<double> laidOut = snapshot();
  fm->ShowWorkshopSheet(4);
  EXPECT_TRUE(shown("Компания: ООО Пример"));
  EXPECT_NE(services.LastPicture.FindText("X"), nullptr);
  for (const CPoint* p : *fm->CutContour) EXPECT_NE(services.LastPicture.FindText(p->Name), nullptr) << p->Name;
  EXPECT_EQ(snapshot(), laidOut);

  // The single-layout sheet with its two options, page by page and printed;
  // the options show with this sheet alone.
  const bool modified = fm->Modified;
  fm->cxPageControl1.SetActivePageIndex(kPrintingPage);
  fm->dxBPrinterIspolnKord.Click();
  // The two firm options show with the single-layout sheet; the settings panel appears only once
  // the diagonals option is ticked.
  EXPECT_TRUE(fm->CBFirmDiagonali.Visible());
  EXPECT_TRUE(fm->CBFirmKoord.Visible());
  EXPECT_FALSE(fm->PSettingPrint.Visible());
  fm->CBFirmDiagonali.SetChecked(true);
  EXPECT_TRUE(fm->PSettingPrint.Visible());
  fm->CBFirmKoord.SetChecked(true);
  EXPECT_EQ(fm->ProizvPage, 0);
  EXPECT_TRUE(shown("Рабочий чертеж"));
  EXPECT_TRUE(shown("3.1.22"));
  EXPECT_EQ(fm->LNumPage.Caption(), "Количество листов: 1/" + std::to_string(fm->ProizvPageCount));
  EXPECT_EQ(snapshot(), laidOut);
  // The perimeter the sheet prints is the film's; the window keeps the room's.
  CPointArray film(*fm->CutContour);
  film.ApplyStretch(0.07, 0.07, fm->TypeCalcUsadca, false);
  const std::string filmPerimeter = print::Metres(film.GetPerimeter()) + " м";
  ASSERT_NE(filmPerimeter, print::Metres(fm->CutContour->GetPerimeter()) + " м");
  bool perimeterShown = shown(filmPerimeter);
  for (int p = 1; p < fm->ProizvPageCount; ++p) {
    fm->cxBNextClick();
    perimeterShown = perimeterShown || shown(filmPerimeter);
    EXPECT_EQ(snapshot(), laidOut) << "page " << p;
  }
  EXPECT_TRUE(perimeterShown) << filmPerimeter;
  // The printed pages are cleared so their count must equal the sheet's page count exactly.
  services.PrintedPages.clear();
  fm->dxBPrintClick();
  ASSERT_EQ(static_cast<int>(services.PrintedPages.size()), fm->ProizvPageCount);
  EXPECT_NE(services.PrintedPages[0].FindText("Рабочий чертеж"), nullptr);
  EXPECT_EQ(snapshot(), laidOut);
  EXPECT_EQ(fm->Modified, modified);
  // Going back to the client sheet hides the firm options again.
  fm->dxBPrinterClient.Click();
  EXPECT_FALSE(fm->CBFirmDiagonali.Visible());
  EXPECT_FALSE(fm->PSettingPrint.Visible());
  // The forms are destroyed before their folder is removed.
  fm.reset();
  std::filesystem::remove_all(root);
}

}  // namespace

namespace {

// The long texts of the firm's sheets stay inside the page: the company
// name ends in an ellipsis at the right margin, the texture and colour wrap
// before the box filled in by hand.
TEST(FirmSingleLayoutSheet, LongCompanyAndTextureStayInsideThePageAndLeftOfTheBox) {
  auto doc = FirmRoom();
  doc->Firm.Company = "Общество с ограниченной ответственностью Натяжные потолки Северо-Западного региона";
  doc->Firm.Texture = "Сатин матовый повышенной прочности";
  doc->Firm.Colour = "Слоновая кость";
  const print::PageGeometry page = print::A4Page(300);
  vx::RecordingCanvas canvas(300);
  ASSERT_GT(print::DrawFirmSingleLayoutSheet(*doc, canvas, page, 0), 0);
  const print::SheetFrame f = print::MakeFrame(page, canvas);
  const vx::CanvasOp* company = nullptr;
  std::vector<const vx::CanvasOp*> texture;
  const vx::CanvasOp* box = nullptr;
  for (const vx::CanvasOp& op : canvas.Ops) {
    // rfind from position 0 is a prefix test; the last text starting with ZakazOt is kept. The
    // texture pieces are the whole "texture / colour" line or any text holding the colour's first
    // word, and the box is the first clear-brush rectangle.
    if (op.Kind == vx::CanvasOpKind::Text && op.Text.rfind(doc->Firm.ZakazOt, 0) == 0) company = &op;
    if (op.Kind == vx::CanvasOpKind::Text && (Has({doc->Firm.Texture + " / " + doc->Firm.Colour}, op.Text) ||
                                              op.Text.find("Слоновая") != std::string::npos))
      texture.push_back(&op);
    if (op.Kind == vx::CanvasOpKind::Rectangle && op.Brush.Style == vx::BrushStyle::Clear && !box) box = &op;
  }
  ASSERT_NE(company, nullptr);
  // The company line ends inside the frame's right edge.
  EXPECT_LE(company->Rect.Right, f.R);
  // Wrapped within the margin, the name reads whole.
  std::string all;
  for (const std::string& t : canvas.Texts()) all += t + " ";
  EXPECT_NE(all.find(doc->Firm.ZakazOt + doc->Firm.Company), std::string::npos);
  ASSERT_NE(box, nullptr);
  ASSERT_GE(texture.size(), 2u) << "wrapped over two lines";
  std::string joined;
  for (const vx::CanvasOp* op : texture) {
    // Each texture piece ends left of the hand-filled box, and the pieces joined by single spaces
    // must give the sheet's full texture text.
    EXPECT_LT(op->Rect.Right, box->Rect.Left) << op->Text;
    joined += (joined.empty() ? "" : " ") + op->Text;
  }
  EXPECT_EQ(joined, print::FirmTextureText(*doc));
}

}  // namespace
