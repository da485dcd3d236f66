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

// The firm's picture, its web address and version under it, the fax and
// the ordering company beside it, a rule and the order row (regular: the
// firm prints no client). Gives the y where the page's rows start.
int DrawFirmHeader(const SheetDocument& doc, vx::Canvas& canvas, const PageGeometry& page, const SheetFrame& f,
                   bool draw) {
  const FirmSheetData& firm = doc.Firm;
  const PrintLabels& t = doc.Labels;
  const vx::PixelRect picture = LogoRect(true, firm.Image, page, f, canvas);
  if (draw && picture.Width() > 0 && picture.Height() > 0) canvas.StretchDraw(picture, firm.Image);
  canvas.TextOpaque = false;
  canvas.TextAlign = vx::kAlignLeft | vx::kAlignTop;

  const int x = picture.Right + f.L;
  SetSheetFont(canvas, 22, true);
  const int faxHeight = canvas.GetTextMetrics().Height;
  if (draw) canvas.TextOut(x, f.T, firm.PFax);
  SetSheetFont(canvas, 16, true);
  const int companyHeight = canvas.GetTextMetrics().Height;
  if (draw) canvas.TextOut(x, f.T + faxHeight, firm.ZakazOt + firm.Company);

  // Without a picture the address goes under the two big lines rather than
  // across them.
  int y = picture.Height() > 0 ? picture.Bottom : f.T + faxHeight + companyHeight;
  SetSheetFont(canvas, 8, true);
  const int addressHeight = canvas.GetTextMetrics().Height;
  if (draw) {
    canvas.TextOut(f.L, y, firm.WebAddress);
    const int right = std::max(picture.Right, f.L + canvas.TextWidth(firm.WebAddress + "  " + firm.Version));
    canvas.TextAlign = vx::kAlignRight | vx::kAlignTop;
    canvas.TextOut(right, y, firm.Version);
    canvas.TextAlign = vx::kAlignLeft | vx::kAlignTop;
  }
  const int c = CmToPixels(0.1, canvas);
  y += addressHeight + c;

  const LineMetrics m = SheetMetrics(canvas);
  if (draw) {
    canvas.Pen = {vx::kBlack, HairWidth(canvas)};
    canvas.Line({f.L, y}, {f.R, y});
  }
  y += c;
  if (draw) {
    const int dateX = std::max(CmToPixels(9.3, canvas), CmToPixels(8.26, canvas) + canvas.TextWidth(t.BlankDateZak + ": "));
    DrawCells(canvas, y,
              {{f.L, t.BlankNumZak + ":"},
               {CmToPixels(4.55, canvas), doc.Order.Number},
               {CmToPixels(8.26, canvas), t.BlankDateZak + ":"},
               {dateX, doc.Order.Date}});
  }
  return y + m.H;
}

// The order's data on the first page: material, harpoon and last corner,
// the base drawing, forms, seams, areas and lengths.
void AddFirmDataRows(const SheetDocument& doc, vx::Canvas& canvas, const SheetFrame& f, const LineMetrics& m,
                     PageFlow& flow) {
  const PrintLabels& t = doc.Labels;
  const FirmSheetData& firm = doc.Firm;
  const int x45 = CmToPixels(4.55, canvas);
  const auto row = [&](std::string label, const std::string& value) {
    AddLabelled(flow, canvas, m.H, {f.L, std::move(label)}, x45, f.R, value, false);
  };
  row(t.BlankFactura + ":", doc.Material ? firm.Texture + " / " + firm.Colour + " /" : std::string());
  row(t.BlankGarpun + ":", firm.Harpoon);
  row(t.BlankEndPoint + ":", doc.Order.LastCorner);
  flow.Add(RuleRow(m, f.L, f.R));

  // Every side and diagonal closed by "; ", the diagonals a line apart, and
  // the construction error under them.
  AddBaseDrawingRows(doc, canvas, f, m, x45, flow, true, {"; ", m.H, firm.CalcError});
  AddFormRows(doc, canvas, f, m, flow);
  AddSeamRows(doc, canvas, f, m, flow);
  AddTextureAreaRows(doc, canvas, f, m, flow);
  AddProductionFigureRows(doc, canvas, f, m, flow, {vx::FormatFloat(firm.PaidArea), false});
}

}  // namespace

int DrawFirmClientSheet(const SheetDocument& doc, vx::Canvas& canvas, const PageGeometry& page, int pageIndex) {
  if (!doc.CutContour) return 0;
  const SheetFrame f = MakeFrame(page, canvas);
  const auto header = [&](bool draw) { return DrawFirmHeader(doc, canvas, page, f, draw); };
  const int top = header(false);
  const LineMetrics m = SheetMetrics(canvas);
  PageFlow flow(top, top, f.B - m.H);
  AddFirmDataRows(doc, canvas, f, m, flow);
  AddClientDrawings(doc, canvas, page, f, m, top, flow);
  return DrawPageWith(doc, canvas, page, f, flow, pageIndex, f.B, header, [] {});
}

}  // namespace print
