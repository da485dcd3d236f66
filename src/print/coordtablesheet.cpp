// The coordinate table: the workshop form of the listings under the
// producer's header, continued on as many pages as it takes.
#include "firm/firmsheets.h"
#include "print/sheetrows.h"
#include "print/sheets.h"

namespace print {

int DrawCoordinateTableSheet(const SheetDocument& doc, vx::Canvas& canvas, const PageGeometry& page, int pageIndex) {
  if (doc.Firm.Edition) return DrawFirmCoordinateTableSheet(doc, canvas, page, pageIndex);
  if (!doc.CutContour) return 0;
  const SheetFrame f = MakeFrame(page, canvas);
  const LineMetrics m = SheetMetrics(canvas);
  const int top = DrawProducerHeader(doc, canvas, page, f, {}, false);
  // Later pages continue under the customer's line.
  PageFlow flow(top, top, WorkshopBottom(doc, f, m, false));
  flow.AddSpace(m.H);
  AddCoordinateListings(flow, doc, canvas, f.L, f.R, false);
  return DrawWorkshopPage(doc, canvas, page, f, flow, pageIndex, {}, false);
}

}  // namespace print
