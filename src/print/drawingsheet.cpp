// The manufacturer drawing sheet: the order with its production figures and
// the finished ceiling, beside the base drawing when the settings ask for it.
#include <algorithm>

#include "firm/firmsheets.h"
#include "print/sheetrows.h"
#include "print/sheets.h"

namespace print {

namespace {

void AddDataRows(const SheetDocument& doc, vx::Canvas& canvas, const SheetFrame& f, const LineMetrics& m,
                 PageFlow& flow) {
  const PrintLabels& t = doc.Labels;
  const int x45 = CmToPixels(4.55, canvas);
  const auto row = [&](const std::string& label, const std::string& value, bool bold = false) {
    AddLabelled(flow, canvas, m.H, {f.L, label}, x45, f.R, value, bold);
  };
  const auto rule = [&] { flow.Add(RuleRow(m, f.L, f.R)); };
  row(t.BlankAdres + ":", doc.Dealer.Address);
  row(t.BlankTel + ":", doc.Dealer.Phone);
  row(t.BlankClient + ":", doc.Order.Client);
  row(t.BlankAdresClient + ":", doc.Order.Address);
  row(t.BlankFactura + ":", doc.Material ? MaterialText(doc) + StretchText(doc) : std::string(), true);
  row(t.BlankGarpun + ":", doc.Order.Harpoon);
  row(t.BlankEndPoint + ":", doc.Order.LastCorner);
  rule();
  AddBaseDrawingRows(doc, canvas, f, m, x45, flow, false);
  bool centred = false;
  const std::vector<std::string> seam = SeamLines(doc, centred);
  for (std::size_t i = 0; i < seam.size(); ++i) row(i == 0 ? t.BlankVectorShov + ":" : std::string(), seam[i]);
  if (centred) flow.Add(TextRow(m.H, {{x45, t.BlankCentrShov, true}}, m.D));
  rule();
  if (!doc.Order.Comment.empty()) {
    const int c = CmToPixels(15.5, canvas);
    SetSheetFont(canvas);
    const std::vector<std::string> lines = WrapWords(canvas, doc.Order.Comment, static_cast<int>(c - c * 0.1));
    for (std::size_t i = 0; i < lines.size(); ++i) row(i == 0 ? t.BlankUserComment + ": " : std::string(), lines[i]);
    rule();
  }
  AddProductionFigureRows(doc, canvas, f, m, flow);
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
