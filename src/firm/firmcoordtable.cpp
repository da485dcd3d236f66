// The firm edition's coordinate table: the company, the order and the
// film's stretch, then the corners of the film to cut in a shaded table
// over as many pages as it takes.
#include <cmath>

#include "firm/firmsheets.h"
#include "platform/numbers.h"
#include "print/sheetrows.h"

namespace print {

namespace {

// The stretch as the firm prints it: in percent, or as the fractions.
std::string FirmStretchText(const SheetDocument& doc) {
  const double x = doc.CutStretchX;
  const double y = doc.CutStretchY;
  const std::string head = doc.Firm.Usadka + " X=";
  if (doc.Settings.KoefType == 1)
    return head + vx::FormatFloat(x * 100) + "%, Y=" + vx::FormatFloat(y * 100) + "%";
  return head + vx::FormatFloat(x) + ", Y=" + vx::FormatFloat(y);
}

// The header of every page; gives the table's top.
int DrawFirmTableHeader(const SheetDocument& doc, vx::Canvas& canvas, const SheetFrame& f, bool draw) {
  const PrintLabels& t = doc.Labels;
  const LineMetrics m = SheetMetrics(canvas);
  const int c = CmToPixels(0.1, canvas);
  const auto line = [&](int y, const std::string& text) {
    if (draw) DrawCells(canvas, y, {{f.L, text}});
  };
  const auto rule = [&](int y) {
    if (!draw) return;
    canvas.Pen = {vx::kBlack, HairWidth(canvas)};
    canvas.Line({f.L, y}, {f.R / 3, y});
  };
  int y = f.T;
  line(y, t.BlankCompany + ": " + doc.Firm.Company);
  y += m.H;
  line(y, t.BlankNumZak + ":" + doc.Order.Number);
  y += m.H;
  line(y, t.BlankDateZak + ":" + doc.Order.Date);
  y += m.H + m.D;
  rule(y);
  y += c;
  line(y, FirmStretchText(doc));
  y += 2 * m.H + m.D;
  rule(y);
  return y;
}

}  // namespace

int DrawFirmCoordinateTableRows(const SheetDocument& doc, vx::Canvas& canvas, PageFlow& flow, int left) {
  const LineMetrics m = SheetMetrics(canvas);
  // The columns stand from the left margin's whole inches.
  const double c = PixelsToCm(left, canvas);
  CornerTableColumns columns;
  columns.Name = left;
  columns.X = CmToPixels(c + 3.5, canvas);
  columns.Y = CmToPixels(c + 6, canvas);
  columns.BandLeft = left;
  columns.BandRight = columns.Y + CmToPixels(1, canvas);
  columns.Heads = {{columns.X, "X"}, {columns.Y, "Y"}};
  columns.HeadRule = false;
  columns.ShadePerPage = true;
  AddCornerTable(flow, m, ListedCorners(doc, false, false), 0, columns);
  return flow.EndY();
}

int DrawFirmCoordinateTableSheet(const SheetDocument& doc, vx::Canvas& canvas, const PageGeometry& page,
                                 int pageIndex) {
  if (!doc.CutContour) return 0;
  const SheetFrame f = MakeFrame(page, canvas);
  const auto header = [&](bool draw) { return DrawFirmTableHeader(doc, canvas, f, draw); };
  const int top = header(false);
  // Rows end at the frame, the page number's line included: the table's
  // narrow band keeps clear of the number at the right.
  PageFlow flow(top + CmToPixels(0.1, canvas), top, f.B);
  DrawFirmCoordinateTableRows(doc, canvas, flow, f.L);
  return DrawPageWith(doc, canvas, page, f, flow, pageIndex, f.B, header, [](int) {});
}

}  // namespace print
