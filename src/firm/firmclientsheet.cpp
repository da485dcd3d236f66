// The firm edition's client sheet: the client sheet's rows under the firm's
// own header, with the firm's texture, colour and harpoon type and the area
// its layout makes the client pay for.
#include <algorithm>

#include "firm/firmsheets.h"
#include "platform/numbers.h"
#include "print/clientrows.h"
#include "print/sheetrows.h"

namespace print {

namespace {

// The order's data on the first page: material, harpoon and last corner,
// the base drawing, forms, seams, areas and lengths.
void AddFirmDataRows(const SheetDocument& doc, vx::Canvas& canvas, const SheetFrame& f, const LineMetrics& m,
                     PageFlow& flow) {
  const FirmSheetData& firm = doc.Firm;
  const int x45 = CmToPixels(4.55, canvas);
  AddFirmOrderRows(doc, canvas, f, m, flow);

  // Every side and diagonal closed by "; ", the diagonals a line apart, the
  // construction error under them; the notes and the seam direction closer
  // under their rules.
  const int c = CmToPixels(0.1, canvas);
  AddBaseDrawingRows(doc, canvas, f, m, x45, flow, true, {"; ", m.H, firm.CalcError, c});
  AddFormRows(doc, canvas, f, m, flow);
  AddSeamRows(doc, canvas, f, m, flow, c - m.H);
  AddTextureAreaRows(doc, canvas, f, m, flow);
  AddProductionFigureRows(doc, canvas, f, m, flow, {vx::FormatFloat(firm.PaidArea), false});
}

}  // namespace

int DrawFirmClientSheet(const SheetDocument& doc, vx::Canvas& canvas, const PageGeometry& page, int pageIndex) {
  if (!doc.CutContour) return 0;
  const SheetFrame f = MakeFrame(page, canvas);
  // Regular order row: the firm prints no client.
  const auto header = [&](bool draw) { return DrawFirmHeader(doc, canvas, page, f, doc.Firm.PFax, false, draw); };
  const int top = header(false);
  const LineMetrics m = SheetMetrics(canvas);
  PageFlow flow(top, top, f.B - m.H);
  AddFirmDataRows(doc, canvas, f, m, flow);
  AddClientDrawings(doc, canvas, page, f, m, top, flow);
  return DrawPageWith(doc, canvas, page, f, flow, pageIndex, f.B, header, [](int) {});
}

}  // namespace print
