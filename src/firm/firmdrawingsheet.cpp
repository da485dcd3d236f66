// The firm's drawing sheet: the manufacturer drawing sheet with the firm's
// header and order panel, the area to pay per texture and the ceiling alone.
#include "firm/firmsheets.h"
#include "platform/numbers.h"
#include "print/clientrows.h"
#include "print/sheetrows.h"
#include "print/sheets.h"

namespace print {

namespace {

void AddFirmDataRows(const SheetDocument& doc, vx::Canvas& canvas, const SheetFrame& f, const LineMetrics& m,
                     PageFlow& flow) {
  const int x45 = CmToPixels(4.55, canvas);
  AddFirmOrderRows(doc, canvas, f, m, flow);
  // The notes, the sides and the seam direction a millimetre under the
  // rule or the row above them, as on the firm's client sheet.
  const int g = CmToPixels(0.1, canvas);
  AddBaseDrawingRows(doc, canvas, f, m, x45, flow, false, {"; ", 0, {}, g});
  AddSeamRows(doc, canvas, f, m, flow, g - m.H);
  AddTextureAreaRows(doc, canvas, f, m, flow);
  AddProductionFigureRows(doc, canvas, f, m, flow, {vx::FormatFloat(doc.Firm.PaidArea), false});
}

}  // namespace

int DrawFirmDrawingSheet(const SheetDocument& doc, vx::Canvas& canvas, const PageGeometry& page, int pageIndex) {
  if (!doc.CutContour) return 0;
  const SheetFrame f = MakeFrame(page, canvas);
  const LineMetrics m = SheetMetrics(canvas);
  const auto header = [&](bool draw) { return DrawFirmHeader(doc, canvas, page, f, doc.Firm.PImage, false, draw); };
  const int top = header(false);
  // The client template's lines keep their room at the foot, unwritten.
  const int notes = static_cast<int>(doc.TemplateLines.size());
  PageFlow flow(top, top, f.B - (notes + 1) * m.H - m.D);
  AddFirmDataRows(doc, canvas, f, m, flow);
  flow.Add(CeilingDrawingRow(doc, canvas, f, m, page.Printer, false));
  return DrawPageWith(doc, canvas, page, f, flow, pageIndex, f.B, header, [](int) {});
}

}  // namespace print
