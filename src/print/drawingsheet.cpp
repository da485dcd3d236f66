// The manufacturer drawing sheet: the order with its production figures and
// the finished ceiling, beside the base drawing when the settings ask for it.
#include <algorithm>

#include "firm/firmsheets.h"
#include "print/clientrows.h"
#include "print/sheetrows.h"
#include "print/sheets.h"

namespace print {

namespace {

void AddDataRows(const SheetDocument& doc, vx::Canvas& canvas, const SheetFrame& f, const LineMetrics& m,
                 PageFlow& flow) {
  const int x45 = CmToPixels(4.55, canvas);
  // The fraction form names no coefficient here: ", Х=…, Y=…".
  const OrderTexts& o = doc.Order;
  const std::string stretch =
      doc.Settings.KoefType == 1 ? StretchText(doc) : ", Х=" + o.StretchX + ", Y=" + o.StretchY;
  AddWorkshopOrderRows(doc, canvas, f, m, flow, true, doc.Material ? MaterialText(doc) + stretch : std::string(),
                       doc.Order.Harpoon);
  AddBaseDrawingRows(doc, canvas, f, m, x45, flow, false);
  // This sheet has no note on several materials.
  AddSeamRows(doc, canvas, f, m, flow, 0, false);
  AddCommentRows(doc, canvas, f, m, flow, doc.Order.Comment);
  FigureRowsStyle figures;
  figures.SplitCutOuts = false;
  AddProductionFigureRows(doc, canvas, f, m, flow, figures);
}

}  // namespace

int DrawManufacturerDrawingSheet(const SheetDocument& doc, vx::Canvas& canvas, const PageGeometry& page,
                                 int pageIndex) {
  if (doc.Firm.Edition) return DrawFirmDrawingSheet(doc, canvas, page, pageIndex);
  if (!doc.CutContour) return 0;
  const std::string title = "Рисунок";
  const SheetFrame f = MakeFrame(page, canvas);
  const LineMetrics m = SheetMetrics(canvas);
  const int top = DrawProducerHeader(doc, canvas, page, f, title, false);
  PageFlow flow(top, top, WorkshopBottom(doc, f, m, true));
  AddDataRows(doc, canvas, f, m, flow);
  // A drawing that does not fit under the data starts the next page.
  flow.Add(CeilingDrawingRow(doc, canvas, f, m, page.Printer, true));
  return DrawWorkshopPage(doc, canvas, page, f, flow, pageIndex, title, true);
}

}  // namespace print
