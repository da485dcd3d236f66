// The firm's per-panel sheet: the per-panel sheet under the firm's header.
#include "firm/firmsheets.h"
#include "print/sheetrows.h"
#include "print/sheets.h"

namespace print {

int DrawFirmPanelsSheet(const SheetDocument& doc, vx::Canvas& canvas, const PageGeometry& page, int pageIndex) {
  // Without a cut contour there is nothing to lay out, so the sheet draws nothing and gives 0.
  if (!doc.CutContour) return 0;
  const SheetFrame f = MakeFrame(page, canvas);
  // With `draw` false the header only measures; either way its height includes one more line for
  // the customer row under the order line.
  const auto header = [&](bool draw) {
    const int y = DrawFirmHeader(doc, canvas, page, f, "Раскрой по полотнам", true, draw, FirmRuleSpacing::Line);
    if (draw)
      DrawCells(canvas, y, {{f.L, doc.Labels.BlankZakazchik + ":"}, {CmToPixels(4.55, canvas), doc.DealerName}});
    return y + SheetMetrics(canvas).H;
  };
  return DrawPanelsPages(doc, canvas, page, pageIndex, f, header, doc.Firm.Harpoon);
}

}  // namespace print
