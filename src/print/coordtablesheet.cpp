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
  // The listing begins two lines under the customer's line and its first
  // line two more below: the column heads' top, or the flowing text's foot
  // (a flowing line is two lines high). Later pages continue under the
  // customer's line.
  const int first = top + m.H + (doc.Options.TableListing ? 2 * m.H : 0);
  PageFlow flow(first, top, WorkshopBottom(doc, f, m, false));
  AddCoordinateListings(flow, doc, canvas, f.L, f.R, false, false);
  return DrawWorkshopPage(doc, canvas, page, f, flow, pageIndex, {}, false);
}

}  // namespace print
