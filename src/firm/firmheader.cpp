// The header the firm's sheets share: the firm's picture and lines in place
// of the producer's.
#include <algorithm>

#include "firm/firmsheets.h"
#include "print/sheetrows.h"

namespace print {

int DrawFirmHeader(const SheetDocument& doc, vx::Canvas& canvas, const PageGeometry& page, const SheetFrame& f,
                   const std::string& title, bool error, bool draw, FirmRuleSpacing spacing, bool numberBold) {
  const FirmSheetData& firm = doc.Firm;
  const vx::PixelRect picture = LogoRect(true, firm.Image, page, f, canvas);
  if (draw && picture.Width() > 0 && picture.Height() > 0) canvas.StretchDraw(picture, firm.Image);
  const int g = CmToPixels(0.1, canvas);
  SetSheetFont(canvas, 22, true);
  const int titleHeight = canvas.GetTextMetrics().Height;
  SetSheetFont(canvas, 16, true);
  const int x = picture.Right + f.L;
  // A long company name wraps within the right margin, every line in the
  // header.
  std::vector<std::string> company = WrapWords(canvas, firm.ZakazOt + firm.Company, f.R - x);
  if (company.empty()) company.emplace_back();
  const int companyHeight = canvas.GetTextMetrics().Height;
  const int titleFoot = f.T + titleHeight + static_cast<int>(company.size()) * companyHeight;
  // Under the picture; without one the web address would run through the
  // title, so it stands under the title and the company.
  int y = picture.Height() > 0 ? picture.Bottom : titleFoot;
  SetSheetFont(canvas, 8, true);
  const int lineHeight = canvas.GetTextMetrics().Height;
  if (draw) {
    canvas.TextOpaque = false;
    canvas.TextAlign = vx::kAlignLeft | vx::kAlignTop;
    canvas.TextOut(f.L, y, firm.WebAddress);
    // The version ends at the picture's right edge, never over the address.
    const int versionRight = std::max(picture.Right, f.L + canvas.TextWidth(firm.WebAddress + "  " + firm.Version));
    canvas.TextAlign = vx::kAlignRight | vx::kAlignTop;
    canvas.TextOut(versionRight, y, firm.Version);
    canvas.TextAlign = vx::kAlignLeft | vx::kAlignTop;
    // The sheet's title is cut short at the page's right margin.
    SetSheetFont(canvas, 22, true);
    canvas.TextOut(x, f.T, ElidedText(canvas, title, f.R - x));
    SetSheetFont(canvas, 16, true);
    for (std::size_t i = 0; i < company.size(); ++i)
      canvas.TextOut(x, f.T + titleHeight + static_cast<int>(i) * companyHeight, company[i]);
  }
  const bool millimetre = spacing == FirmRuleSpacing::Millimetre;
  y = std::max(y + lineHeight, titleFoot) + (millimetre ? g : 0);
  const LineMetrics m = SheetMetrics(canvas);
  if (draw) {
    canvas.Pen = {vx::kBlack, HairWidth(canvas)};
    canvas.Line({f.L, y}, {f.R, y});
  }
  y += millimetre ? g : m.H;
  if (draw) DrawOrderNumberLine(doc, canvas, f, y, false, error, numberBold);
  return y + m.H;
}

std::string FirmTextureText(const SheetDocument& doc) {
  if (!doc.Material) return {};
  return doc.Firm.Texture + " / " + doc.Firm.Colour + " /";
}

void AddFirmOrderRows(const SheetDocument& doc, vx::Canvas& canvas, const SheetFrame& f, const LineMetrics& m,
                      PageFlow& flow) {
  const PrintLabels& t = doc.Labels;
  const int x45 = CmToPixels(4.55, canvas);
  const auto row = [&](const std::string& label, const std::string& value) {
    AddLabelled(flow, canvas, m.H, {f.L, label}, x45, f.R, value, false);
  };
  row(t.BlankFactura + ":", FirmTextureText(doc));
  row(t.BlankGarpun + ":", doc.Firm.Harpoon);
  row(t.BlankEndPoint + ":", doc.Order.LastCorner);
  flow.Add(RuleRow(m, f.L, f.R));
}

}  // namespace print
