// The client's order sheet: the order data, the sides and forms, how the
// film is laid, the areas and lengths the price rests on, the two drawings
// and the firm's template lines at the foot.
#include <algorithm>
#include <cmath>

#include "firm/firmsheets.h"
#include "model/helpers.h"
#include "platform/numbers.h"
#include "print/clientrows.h"
#include "print/drawings.h"
#include "print/sheetrows.h"
#include "print/sheets.h"

namespace print {

namespace {

void AddDataRows(const SheetDocument& doc, vx::Canvas& canvas, const SheetFrame& f, const LineMetrics& m,
                 PageFlow& flow) {
  const PrintLabels& t = doc.Labels;
  const int x45 = CmToPixels(4.55, canvas);
  const auto row = [&](std::string label, const std::string& value, bool bold = false) {
    AddLabelled(flow, canvas, m.H, {f.L, std::move(label), bold}, x45, f.R, value, bold);
  };

  row(t.BlankAdres + ":", doc.Order.Address);
  row(t.BlankTel + ":", doc.Order.Phone);
  AddLabelled(flow, canvas, m.H, {f.L, t.BlankFactura + ":"}, x45, f.R, MaterialText(doc), true);
  row(t.BlankGarpun + ":", doc.Order.Harpoon);
  row(t.BlankEndPoint + ":", doc.Order.LastCorner);
  flow.Add(RuleRow(m, f.L, f.R));

  AddBaseDrawingRows(doc, canvas, f, m, x45, flow, true);
  AddFormRows(doc, canvas, f, m, flow);
  AddSeamRows(doc, canvas, f, m, flow);

  AddCommentRows(doc, canvas, f, m, flow, doc.Order.Comment);

  AddTextureAreaRows(doc, canvas, f, m, flow);
  AddProductionFigureRows(doc, canvas, f, m, flow);
}

}  // namespace

void AddFormRows(const SheetDocument& doc, vx::Canvas& canvas, const SheetFrame& f, const LineMetrics& m,
                 PageFlow& flow) {
  if (doc.Forms.empty()) return;
  const int x45 = CmToPixels(4.55, canvas);
  for (std::size_t i = 0; i < doc.Forms.size(); ++i)
    AddLabelled(flow, canvas, m.H, {f.L, i == 0 ? doc.Labels.BlankDopForms + ":" : std::string()}, x45, f.R,
                doc.Forms[i].Text, false);
  flow.Add(RuleRow(m, f.L, f.R));
}

void AddSeamRows(const SheetDocument& doc, vx::Canvas& canvas, const SheetFrame& f, const LineMetrics& m,
                 PageFlow& flow, int gap, bool multiNote) {
  const PrintLabels& t = doc.Labels;
  const int x45 = CmToPixels(4.55, canvas);
  bool centred = false;
  const std::vector<std::string> seam = SeamLines(doc, centred);
  for (std::size_t i = 0; i < seam.size(); ++i)
    AddLabelled(flow, canvas, m.H, {f.L, i == 0 ? t.BlankVectorShov + ":" : std::string()}, x45, f.R, seam[i], false,
                i == 0 ? gap : 0);
  if (centred) flow.Add(TextRow(m.H, {{x45, t.BlankCentrShov, true}}, m.D));
  // Several materials chosen, whether or not a layout has placed them yet.
  if (multiNote && doc.Options.MultiTexture && !doc.MultiMaterials.empty())
    flow.Add(TextRow(m.H, {{x45, t.BlankMultiFact, true}}, m.D));
  flow.Add(RuleRow(m, f.L, f.R));
}

void AddTextureAreaRows(const SheetDocument& doc, vx::Canvas& canvas, const SheetFrame& f, const LineMetrics& m,
                        PageFlow& flow) {
  if (!doc.Options.MultiTexture || doc.MultiMaterials.empty()) return;
  const PrintLabels& t = doc.Labels;
  const SheetSettings& s = doc.Settings;
  double baseStretched = 0, basePaid = 0;
  std::vector<int> done;
  std::vector<std::string> texts;
  for (const CIndexMultiFacture& first : doc.TextureAreas) {
    if (std::find(done.begin(), done.end(), first.MaterialIndex) != done.end()) continue;
    done.push_back(first.MaterialIndex);
    double stretched = 0, film = 0, net = 0;
    for (const CIndexMultiFacture& e : doc.TextureAreas) {
      if (e.MaterialIndex != first.MaterialIndex) continue;
      stretched += e.AreaStretched;
      film += e.FilmArea;
      net += e.Area;
    }
    const double paidWaste = PaidWaste(film - net, s);
    const double paid = paidWaste > 0 ? stretched + paidWaste : stretched;
    const int index = first.MaterialIndex;
    if (index < 0 || index >= static_cast<int>(doc.MultiMaterials.size())) {
      baseStretched += stretched;
      basePaid += paid;
      continue;
    }
    const CMaterial& mat = doc.MultiMaterials[static_cast<std::size_t>(index)];
    std::string text = t.BlankMFactura + ": " + (mat.ID.empty() ? std::string() : mat.ID + ", ") + mat.Name + " (" +
                       t.BlankWidth + " " + vx::FormatFloat(mat.Width) + "), " + t.BlankMultS + ": " +
                       AreaValue(paid, stretched, s.VisibleRealPlochad) + " " + doc.UnitMetr2;
    texts.push_back(std::move(text));
  }
  if (baseStretched > 0)
    texts.push_back(t.BlankSumBaseFact + ": " + AreaValue(basePaid, baseStretched, s.VisibleRealPlochad) + " " +
                    doc.UnitMetr2);
  // No layout has placed the materials yet: no block, not an empty one.
  if (texts.empty()) return;
  for (const std::string& text : texts) AddLabelled(flow, canvas, m.H, {f.L, {}}, f.L, f.R, text, false);
  // The rule right under the last row, a line over the area.
  flow.Add(RuleRow(m, f.L, f.R, false));
}

// The two drawings (or the ceiling alone) with the template lines under
// them at the foot of the page.
void AddClientDrawings(const SheetDocument& doc, vx::Canvas& canvas, const PageGeometry& page, const SheetFrame& f,
                       const LineMetrics& m, int restartTop, PageFlow& flow) {
  const int gap = m.H + CmToPixels(0.6, canvas);
  const int n = static_cast<int>(doc.TemplateLines.size());
  // The last template line shares the page number's line, below the flow.
  const int foot = (n + 1) * m.H;
  const int bottom = f.B - m.H;
  const int width = f.R - 2 * f.L;
  const bool base = doc.Settings.PrintBaseGraph;

  PageFlow::Row row;
  const int y = flow.EndY();
  int h = base ? CmToPixels(9.31, canvas) : bottom - y - gap - foot;
  // Without the base drawing the ceiling takes what is left of the page,
  // unless that is too little to read: then it takes a page of its own.
  const int least = CmToPixels(8, canvas);
  if (!base && h < least) {
    row.NewPage = true;
    h = std::max(bottom - restartTop - gap - foot, least);
  }
  row.Height = gap + h + foot;
  const bool thin = page.Printer;
  const std::vector<std::string> lines = doc.TemplateLines;
  const SheetDocument* d = &doc;
  const int left = f.L;
  const int frameBottom = f.B;
  const int lineHeight = m.H;
  row.Draw = [=](vx::Canvas& c, int top, int) {
    const int yy = top + gap;
    if (base) {
      DrawBaseDrawingForPrint(*d, c, left, yy, h, h, thin);
      DrawCeilingForPrint(*d, c, left + CmToPixels(9.39, c), yy, h, h, thin, false, false);
    } else {
      DrawCeilingForPrint(*d, c, left, yy, width, h, thin, false, false);
    }
    for (int k = 0; k < n; ++k)
      DrawCells(c, frameBottom - (n - k) * lineHeight, {{left, lines[static_cast<std::size_t>(k)]}});
  };
  flow.Add(std::move(row));
}

int DrawClientSheet(const SheetDocument& doc, vx::Canvas& canvas, const PageGeometry& page, int pageIndex) {
  if (doc.Firm.Edition) return DrawFirmClientSheet(doc, canvas, page, pageIndex);
  if (!doc.CutContour) return 0;
  const SheetFrame f = MakeFrame(page, canvas);
  const LineMetrics m = SheetMetrics(canvas);
  const int top = DrawSheetHeader(doc, canvas, page, f, false, false);
  PageFlow flow(top, top, f.B - m.H);
  AddDataRows(doc, canvas, f, m, flow);
  AddClientDrawings(doc, canvas, page, f, m, top, flow);
  return DrawSheetPage(doc, canvas, page, f, flow, pageIndex, false);
}

}  // namespace print
