// The workshop cutting sheet: the order and how the film is cut on page 0,
// the ceiling at film size under it, then the corners of every panel.
#include <algorithm>
#include <climits>

#include "print/clientrows.h"
#include "print/drawings.h"
#include "print/sheetrows.h"
#include "print/sheets.h"

namespace print {

namespace {

constexpr vx::Color kBand = vx::Rgb(214, 214, 214);

void AddOrderRows(const SheetDocument& doc, vx::Canvas& canvas, const SheetFrame& f, const LineMetrics& m,
                  PageFlow& flow) {
  AddWorkshopOrderRows(doc, canvas, f, m, flow, true, MaterialText(doc) + StretchText(doc), doc.Order.Harpoon);
  AddSeamRows(doc, canvas, f, m, flow);
  AddCommentRows(doc, canvas, f, m, flow, doc.Order.ProductionComment);
}

// Row `self` of a panel whose first row is `first`: grey for the first row
// of the panel on each page, then white and grey in turn.
vx::Color Band(const PageFlow& flow, int first, int self) {
  const int page = flow.PageOf(self);
  int k = 0;
  for (int j = self - 1; j >= first && flow.PageOf(j) == page; --j) ++k;
  return k % 2 == 0 ? kBand : vx::kWhite;
}

// The table: column heads, then each panel's label and its points' rows; a
// panel continued on the next page repeats the heads and its label.
void AddPanelTable(PageFlow& flow, const SheetDocument& doc, vx::Canvas& canvas, const SheetFrame& f,
                   const LineMetrics& m, bool newPage) {
  const int x5 = CmToPixels(5, canvas);
  const int x6 = CmToPixels(6, canvas);
  const int x10 = CmToPixels(10, canvas);
  const int x14 = CmToPixels(14, canvas);
  const int x15 = CmToPixels(15, canvas);
  const int centre = vx::kAlignCenter | vx::kAlignTop;
  const std::string polotno = doc.Labels.BlankPolotno;
  const int headsHeight = m.H + 2 * m.D + 1;
  const int left = f.L;
  const int right = f.R;
  const auto drawHeads = [=](vx::Canvas& c, int y) {
    c.Pen = {vx::kBlack, HairWidth(c)};
    c.Line({left, y}, {right, y});
    DrawCells(c, y + m.D, {{x6, polotno}, {x10, "X", false, centre}, {x14, "Y", false, centre}});
    c.Pen = {vx::kBlack, HairWidth(c)};
    c.Line({x5, y + m.H + 2 * m.D}, {x15, y + m.H + 2 * m.D});
  };
  const int heads = flow.AddHeading(headsHeight, [=](vx::Canvas& c, int y, int) { drawHeads(c, y); });
  PageFlow::Row first;
  first.Height = headsHeight;
  first.Gap = m.H;
  first.NewPage = newPage;
  first.KeepWithNext = true;
  first.Draw = [=](vx::Canvas& c, int y, int) { drawHeads(c, y); };
  flow.Add(std::move(first));

  const PageFlow* fl = &flow;
  for (int i = 0; i < doc.Panels->Count(); ++i) {
    const std::string label = polotno + " " + std::to_string(i + 1);
    PageFlow::Row labelRow = TextRow(m.H, {{x6, label}}, i == 0 ? 0 : m.H);
    labelRow.Heading = heads;
    labelRow.KeepWithNext = true;
    flow.Add(std::move(labelRow));
    const std::string material = PanelMaterialText(doc, i);
    if (!material.empty()) {
      PageFlow::Row line = TextRow(m.H, {{x6, material, true}});
      line.Heading = heads;
      line.KeepWithNext = true;
      flow.Add(std::move(line));
    }
    const int panelHeading = flow.AddHeading(headsHeight + m.H, [=](vx::Canvas& c, int y, int) {
      drawHeads(c, y);
      DrawCells(c, y + headsHeight, {{x6, label}});
    });
    const int firstRow = flow.RowCount();
    for (const ListedCorner& p : ListedPanelRows(doc, i, false, false)) {
      PageFlow::Row row;
      row.Height = m.H;
      row.Heading = panelHeading;
      // A heading row without a place of its own stays with the points it stands for.
      row.KeepWithNext = p.X.empty();
      const int self = flow.RowCount();
      const std::vector<Cell> cells = {{x6, p.Name}, {x10, p.X, false, centre}, {x14, p.Y, false, centre}};
      row.Draw = [=](vx::Canvas& c, int y, int) {
        const vx::Color band = Band(*fl, firstRow, self);
        c.Brush = {band, vx::BrushStyle::Solid};
        c.Pen = {band, 1};
        c.Rectangle({x5, y, x15, y + m.H});
        DrawCells(c, y, cells);
        c.Brush = {vx::kWhite, vx::BrushStyle::Solid};
      };
      flow.Add(std::move(row));
    }
  }
}

// The flowing text: each panel's label in bold and its points "name (x;y)"
// over lines two lines apart; a continued panel repeats its label.
void AddPanelLines(PageFlow& flow, const SheetDocument& doc, vx::Canvas& canvas, const SheetFrame& f,
                   const LineMetrics& m, bool newPage) {
  PageFlow::Row rule;
  rule.Height = m.D + 1;
  rule.Gap = m.H;
  rule.NewPage = newPage;
  rule.KeepWithNext = true;
  rule.Draw = [left = f.L, right = f.R](vx::Canvas& c, int y, int) {
    c.Pen = {vx::kBlack, HairWidth(c)};
    c.Line({left, y}, {right, y});
  };
  flow.Add(std::move(rule));
  for (int i = 0; i < doc.Panels->Count(); ++i) {
    const std::string label = doc.Labels.BlankPolotno + " №" + std::to_string(i + 1) + ": ";
    const std::string material = PanelMaterialText(doc, i);
    const int gap = i == 0 ? m.H : 2 * m.H;
    if (!material.empty()) {
      PageFlow::Row line = TextRow(m.H, {{f.L, material, true}}, gap);
      line.KeepWithNext = true;
      flow.Add(std::move(line));
    }
    const int heading = flow.AddHeading(m.H, [=, left = f.L](vx::Canvas& c, int y, int) {
      DrawCells(c, y, {{left, label, true}});
    });
    SetSheetFont(canvas, 10, true);
    const int x0 = f.L + canvas.TextWidth(label) + m.A;
    SetSheetFont(canvas);
    std::vector<std::vector<Cell>> lines = PanelPointLines(canvas, ListedPanelRows(doc, i, false, false), x0, f.R);
    lines.front().insert(lines.front().begin(), Cell{f.L, label, true});
    for (std::size_t k = 0; k < lines.size(); ++k) {
      PageFlow::Row row = TextRow(m.H, lines[k], k == 0 ? (material.empty() ? gap : 0) : m.H);
      if (k > 0) row.Heading = heading;
      flow.Add(std::move(row));
    }
  }
}

void AddPanelListing(PageFlow& flow, const SheetDocument& doc, vx::Canvas& canvas, const SheetFrame& f,
                     const LineMetrics& m, bool newPage) {
  // No panels, no listing: no page of column heads alone.
  if (doc.Panels->Empty()) return;
  if (doc.Options.TableListing) AddPanelTable(flow, doc, canvas, f, m, newPage);
  else AddPanelLines(flow, doc, canvas, f, m, newPage);
}

// Lays the whole sheet out into `flow`; tells whether the listing fits
// under a readable drawing on page 0.
bool LayOut(const SheetDocument& doc, vx::Canvas& canvas, const PageGeometry& page, const SheetFrame& f,
            const LineMetrics& m, PageFlow& flow) {
  AddOrderRows(doc, canvas, f, m, flow);
  AddFilmFigureRows(doc, canvas, f, m, flow);
  flow.Add(BigBoldRow(m.H, f.L, CuttingSideText(doc)));
  if (doc.Options.Optimize) flow.Add(BigBoldRow(m.H, f.L, doc.Labels.BlankOptimRaskroy));

  // The listing's height when it all stands on one page.
  PageFlow probe(0, 0, INT_MAX / 2);
  AddPanelListing(probe, doc, canvas, f, m, false);
  // The probe drops the gap above its first row, which the sheet keeps.
  const int listing = doc.Panels->Empty() ? 0 : probe.EndY() + m.H;
  const int least = CmToPixels(9.31, canvas);
  const int y = flow.EndY() + 2 * m.H;
  const int bottom = WorkshopBottom(doc, f, m, true);
  const bool fits = flow.PageCount() == 1 && bottom - y - listing >= least;
  const bool onePage = fits && doc.Options.OnePage;

  PageFlow::Row drawing;
  drawing.Gap = 2 * m.H;
  drawing.Height = onePage ? bottom - y - listing : least;
  drawing.Fill = !onePage;
  drawing.Draw = [&doc, left = f.L, width = f.R - 2 * f.L, thin = page.Printer](vx::Canvas& c, int top, int h) {
    DrawCeilingForPrint(doc, c, left, top, width, h, thin, true, false);
  };
  flow.Add(std::move(drawing));
  AddPanelListing(flow, doc, canvas, f, m, !onePage);
  return fits;
}

}  // namespace

int DrawCuttingSheet(const SheetDocument& doc, vx::Canvas& canvas, const PageGeometry& page, int pageIndex) {
  if (!doc.CutContour) return 0;
  const SheetFrame f = MakeFrame(page, canvas);
  const LineMetrics m = SheetMetrics(canvas);
  const int top = DrawProducerHeader(doc, canvas, page, f, "Раскрой", false);
  PageFlow flow(top, top, WorkshopBottom(doc, f, m, true));
  LayOut(doc, canvas, page, f, m, flow);
  return DrawWorkshopPage(doc, canvas, page, f, flow, pageIndex, "Раскрой", true);
}

bool CuttingSheetFitsOnePage(const SheetDocument& doc, vx::Canvas& canvas, const PageGeometry& page) {
  if (!doc.CutContour) return false;
  const SheetFrame f = MakeFrame(page, canvas);
  const LineMetrics m = SheetMetrics(canvas);
  const int top = DrawProducerHeader(doc, canvas, page, f, "Раскрой", false);
  PageFlow flow(top, top, WorkshopBottom(doc, f, m, true));
  return LayOut(doc, canvas, page, f, m, flow);
}

}  // namespace print
