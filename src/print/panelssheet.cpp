// The per-panel sheet: every film panel on its own, its corners listed and
// its outline drawn with its length and width, all panels at one scale.
#include <algorithm>
#include <cmath>
#include <optional>

#include "firm/firmsheets.h"
#include "print/labelcanvas.h"
#include "print/layoutdrawing.h"
#include "print/sheetrows.h"
#include "print/sheets.h"

namespace print {

namespace {

constexpr vx::Color kGrey = vx::Rgb(128, 128, 128);
constexpr vx::Color kMaroon = vx::Rgb(128, 0, 0);

void AddOrderRows(const SheetDocument& doc, vx::Canvas& canvas, const SheetFrame& f, const LineMetrics& m,
                  const std::string& harpoon, PageFlow& flow) {
  AddWorkshopOrderRows(doc, canvas, f, m, flow, false, MaterialText(doc) + StretchText(doc), harpoon);
  flow.Add(BigBoldRow(m.H, f.L, CuttingSideText(doc)));
  if (doc.Options.Optimize) flow.Add(BigBoldRow(m.H, f.L, doc.Labels.BlankOptimRaskroy));
  flow.AddSpace(m.H);
}

// The text block of a panel: lines of cells, the first one under the
// block's top by one line, the others two lines apart.
struct TextBlock {
  std::vector<std::vector<Cell>> Lines;
  std::vector<int> Ys;  // from the block's top
  int Height = 0;       // to where the drawing begins
};

// The panel's number, with its points when `points` (else the number
// alone heads the drawing), then its material and whether it is turned.
TextBlock PanelText(const SheetDocument& doc, vx::Canvas& canvas, int panel, int left, int right,
                    const LineMetrics& m, bool points) {
  TextBlock b;
  const std::string label = doc.Labels.BlankPolotno + " №" + std::to_string(panel + 1) + ": ";
  SetSheetFont(canvas, 10, true);
  const int x0 = left + canvas.TextWidth(label) + 3 * m.A;
  SetSheetFont(canvas);
  int y = m.H;
  b.Lines.push_back({{left, label, true}});
  b.Ys.push_back(y);
  if (points) {
    std::vector<std::vector<Cell>> lines = PanelPointLines(canvas, ListedPanelRows(doc, panel, true, true), x0, right);
    b.Lines.back().insert(b.Lines.back().end(), lines.front().begin(), lines.front().end());
    for (std::size_t k = 1; k < lines.size(); ++k) {
      y += 2 * m.H;
      b.Lines.push_back(std::move(lines[k]));
      b.Ys.push_back(y);
    }
  }
  const auto line = [&](const std::string& text) {
    y += m.H;
    b.Lines.push_back({{left, text, true}});
    b.Ys.push_back(y);
  };
  const std::string material = PanelMaterialText(doc, panel);
  if (!material.empty()) line(material);
  const auto& turned = doc.Options.TurnedPanels;
  if (panel < static_cast<int>(turned.size()) && turned[static_cast<std::size_t>(panel)])
    line(doc.Labels.BlankRotatePolotno);
  b.Height = y + 2 * m.H;
  return b;
}

// The text lines of a block as rows of their own, to flow over pages; a
// page they go on onto starts with the panel's number, its first cell.
void AddTextLines(PageFlow& flow, const TextBlock& text, std::size_t count, int gap, const LineMetrics& m) {
  const int number = flow.AddHeading(2 * m.H, TextRow(m.H, {text.Lines.front().front()}).Draw);
  int previous = 0;
  for (std::size_t k = 0; k < count; ++k) {
    PageFlow::Row row = TextRow(m.H, text.Lines[k], (k == 0 ? gap : 0) + text.Ys[k] - previous - (k == 0 ? 0 : m.H));
    if (k > 0) row.Heading = number;
    flow.Add(std::move(row));
    previous = text.Ys[k];
  }
}

struct PanelDrawing {
  const SheetDocument* Doc;
  const CFloatPointArray* Panel;
  CFloatPoint Min, Max;  // the panel's box
  double Scale;
  int X1;                // left edge of the box on the page
  bool Printing;
  bool Lengths, Names;
  vx::PixelRect Frame;   // the sheet's frame, which no label passes
  std::optional<CFloatPoint> RoomCentre;  // of a round room, which every panel is a piece of
  int Margin = 0;  // above the box, for a round room's names
};

vx::PixelPoint MapPoint(const PanelDrawing& d, int y2, const CFloatPoint& p) {
  return {vx::ToPixel(d.X1 + (p.X - d.Min.X) * d.Scale), vx::ToPixel(y2 - (p.Y - d.Min.Y) * d.Scale)};
}

// The runs of a panel: the outer one and each hole, as index ranges.
std::vector<std::pair<int, int>> Runs(const CFloatPointArray& panel) {
  std::vector<std::pair<int, int>> runs;
  int start = 0;
  for (int i = 1; i <= panel.Count(); ++i)
    if (i == panel.Count() || panel.GetPoint(i)->HoleStart) {
      runs.push_back({start, i});
      start = i;
    }
  return runs;
}

void DrawPanel(vx::Canvas& target, const PanelDrawing& d, const LineMetrics& m, int y1) {
  // A panel's labels keep apart: those the rules put at one place move.
  LabelCanvas c(target);
  const int u = CmToPixels(d.Printing ? 0.07 : 0.1, c);
  const int pen = d.Printing ? std::max(1, CmToPixels(0.05, c)) : 2;
  const int x1 = d.X1;
  const int x2 = vx::ToPixel(d.X1 + (d.Max.X - d.Min.X) * d.Scale);
  const int y2 = vx::ToPixel(y1 + (d.Max.Y - d.Min.Y) * d.Scale);
  c.TextOpaque = true;
  c.BackColor = vx::kWhite;
  c.Pen = {kGrey, 1};
  c.Brush = {vx::kWhite, vx::BrushStyle::Solid};
  c.Rectangle({x1, y1, x2, y2});

  // Length under the box, width at its right.
  const int q = m.H + m.H / 2;
  // Labels stay between the panel's rows above and the next panel below;
  // up into the blank under those rows, where a short side by the box's top
  // has its length.
  c.KeepWithin({d.Frame.Left, y1 - d.Margin - m.H / 2, d.Frame.Right, std::min(d.Frame.Bottom, y2 + q + u + m.H)});
  const auto dot = [&](int x, int y) {
    c.Pen = {vx::kBlack, 1};
    c.Brush = {vx::kWhite, vx::BrushStyle::Solid};
    c.Ellipse({x - u, y - u, x + u, y + u});
  };
  // Names and lengths keep off the dimension lines, their end marks
  // included, as off a seam.
  const auto end = [&](int x, int y) {
    c.Pen = {vx::kBlack, 1};
    c.Brush = {vx::kWhite, vx::BrushStyle::Solid};
    c.Mark({x - u, y - u, x + u, y + u});
  };
  c.Pen = {vx::kBlack, 1};
  c.Line({x1, y2 + q}, {x2, y2 + q});
  SeamLine(c, {x1, y2 + q}, {x2, y2 + q});
  end(x1, y2 + q);
  end(x2, y2 + q);
  c.TextAlign = vx::kAlignCenter | vx::kAlignTop;
  c.TextOut(x1 + (x2 - x1) / 2, y2 + q + u, vx::FormatFloat(vx::RoundTo(d.Max.X - d.Min.X, -1)));
  c.Pen = {vx::kBlack, 1};
  c.Line({x2 + q, y1}, {x2 + q, y2});
  SeamLine(c, {x2 + q, y1}, {x2 + q, y2});
  end(x2 + q, y1);
  end(x2 + q, y2);
  c.TextAlign = vx::kAlignLeft | vx::kAlignTop;
  c.TextOut(x2 + q + m.H / 2, y1 + (y2 - y1) / 2 - m.H / 2, vx::FormatFloat(vx::RoundTo(d.Max.Y - d.Min.Y, -1)));

  // The outline, each run closed on itself.
  const CFloatPointArray& panel = *d.Panel;
  const auto runs = Runs(panel);
  c.Pen = {kMaroon, pen};
  for (const auto& [from, to] : runs) {
    std::vector<vx::PixelPoint> points;
    for (int i = from; i < to; ++i) points.push_back(MapPoint(d, y2, *panel.GetPoint(i)));
    if (points.size() < 2) continue;
    points.push_back(points.front());
    c.Polyline(points);
  }
  // A round cut-out and an arc get one label instead of their corners'
  // names and their sides' lengths; a round room keeps its names.
  const PanelCurves curves = FindPanelCurves(*d.Doc, panel);
  struct CurveLabel {
    vx::PixelPoint At;
    std::string Text;
    bool Above = false;
  };
  std::vector<CurveLabel> curveLabels;
  for (const PanelCurves::Label& l : curves.Labels) {
    if (l.Round) {
      curveLabels.push_back({MapPoint(d, y2, l.LabelAt), l.Text});
      continue;
    }
    // An arc's label stands off its apex away from the chord, clear of the
    // curve; under an apex at the top of the box, lest it run into the
    // panel's rows above.
    const vx::PixelPoint apex = MapPoint(d, y2, l.At);
    const vx::PixelPoint a = MapPoint(d, y2, *panel.GetPoint(l.Start));
    const vx::PixelPoint b = MapPoint(d, y2, *panel.GetPoint(l.End));
    curveLabels.push_back({apex, l.Text, 2 * apex.Y < a.Y + b.Y && apex.Y - u - m.H >= y1});
  }
  const std::vector<bool>& curvedSide = curves.CurvedSide;
  if (d.Lengths) {
    SetSheetFont(c, 8);
    for (const CurveLabel& l : curveLabels) {
      c.TextAlign = vx::kAlignCenter | (l.Above ? vx::kAlignBottom : vx::kAlignTop);
      c.TextOut(l.At.X, l.At.Y + (l.Above ? -u : u), l.Text);
    }
    c.TextAlign = vx::kAlignRight | vx::kAlignTop;
    for (const auto& [from, to] : runs) {
      if (to - from < 2) continue;
      // A cut-out's lengths stand within it first, as on the other sheets;
      // so do a round room's piece's, whose names stand out round it.
      std::vector<vx::PixelPoint> run;
      for (int i = from; i < to; ++i) run.push_back(MapPoint(d, y2, *panel.GetPoint(i)));
      const int prefer = from > 0 || (d.RoomCentre && d.Names) ? InsideTurn(run) : 0;
      for (int i = from; i < to; ++i) {
        if (curvedSide[static_cast<std::size_t>(i)]) continue;
        const CFloatPoint& a = *panel.GetPoint(i);
        const CFloatPoint& b = *panel.GetPoint(i + 1 < to ? i + 1 : from);
        const vx::PixelPoint pa = MapPoint(d, y2, a);
        const vx::PixelPoint pb = MapPoint(d, y2, b);
        const vx::PixelPoint mid{std::min(pa.X, pb.X) + std::abs(pb.X - pa.X) / 2,
                                 std::min(pa.Y, pb.Y) + std::abs(pb.Y - pa.Y) / 2};
        dot(mid.X, mid.Y);
        SideText(c, mid.X - u, mid.Y + u, vx::FormatFloat(vx::RoundTo(std::hypot(b.X - a.X, b.Y - a.Y), -1)), pa, pb,
                 prefer);
      }
    }
    SetSheetFont(c);
  }
  if (d.Names) {
    c.TextOpaque = false;
    c.TextAlign = vx::kAlignLeft | vx::kAlignTop;
    // A piece of a round room: its many names go out from the room's centre
    // together, as the listing beside it has them all.
    std::vector<vx::PixelPoint> corners;
    std::vector<std::string> names;
    for (int i = 0; i < panel.Count(); ++i) {
      if (!curves.Named[static_cast<std::size_t>(i)]) continue;
      const CFloatPoint* p = panel.GetPoint(i);
      const vx::PixelPoint at = MapPoint(d, y2, *p);
      c.Pen = {vx::kBlack, 1};
      c.Brush = {vx::kWhite, vx::BrushStyle::Solid};
      c.Rectangle({at.X - u, at.Y - u, at.X + u, at.Y + u});
      PointMark(c, at);
      if (d.RoomCentre && i < runs.front().second) {
        corners.push_back(at);
        names.push_back(p->Name);
      } else {
        CornerText(c, at.X + u, at.Y + u, p->Name, u);
      }
    }
    if (d.RoomCentre) c.RoundOutlineNames(corners, names, {}, MapPoint(d, y2, *d.RoomCentre), u, true);
  }
  c.TextOpaque = true;
}

// Rows of every panel: its text block and its drawing, kept on one page.
// A block that fills more than half a page would leave its drawing too
// small for the panel's names: its lines flow on alone, and the drawing
// follows under the panel's number, on the next page when it does not fit
// under them. So the common scale is what a page gives every drawing with
// the text that shares its page.
void AddPanels(const SheetDocument& doc, vx::Canvas& canvas, const PageGeometry& page, const SheetFrame& f,
               const LineMetrics& m, int start, int bottom, PageFlow& flow) {
  const CFloatPointArrayArray& panels = *doc.Panels;
  if (panels.Empty()) return;
  CFloatPoint lo, hi;
  panels.GetBounds(lo, hi);
  const double width = hi.X - lo.X;
  if (!(width > 0)) return;
  const int leftIn = f.L + CmToPixels(1, canvas);
  const int rightIn = f.R - 2 * CmToPixels(1, canvas);
  const int least = CmToPixels(2, canvas);
  // The panels of a round room together are the room: the middle of their
  // box is its centre. Its names stand in rows around it, most where its
  // points crowd: the drawing leaves them a margin above and below.
  std::optional<CFloatPoint> roomCentre;
  if (FindArcs(*doc.CutContour).Round.Round) roomCentre = CFloatPoint((lo.X + hi.X) / 2, (lo.Y + hi.Y) / 2);
  const int margin = roomCentre ? CmToPixels(1, canvas) : 0;
  const int area = bottom - start - 2 * margin;
  double scale = (f.R - 4 * f.L) / width;
  const auto limit = [&](double height, int below) {
    const int avail = std::max(bottom - below - 3 * m.H - 2 * margin, least);
    if (height > 0) scale = std::min(scale, avail / height);
  };
  CFloatPoint clo, chi;
  doc.CutContour->GetBounds(clo, chi);
  limit(chi.Y - clo.Y, start);
  std::vector<TextBlock> texts, heads;
  std::vector<bool> apart;
  for (int i = 0; i < panels.Count(); ++i) {
    texts.push_back(PanelText(doc, canvas, i, leftIn, rightIn, m, true));
    apart.push_back(2 * texts.back().Height > area - 3 * m.H);
    heads.push_back(apart.back() ? PanelText(doc, canvas, i, leftIn, rightIn, m, false) : texts.back());
    CFloatPoint plo, phi;
    panels.GetContour(i)->GetBounds(plo, phi);
    limit(phi.Y - plo.Y, start + heads.back().Height);
  }
  if (!(scale > 0) || !std::isfinite(scale)) return;

  for (int i = 0; i < panels.Count(); ++i) {
    const CFloatPointArray* panel = panels.GetContour(i);
    PanelDrawing d{&doc, panel, {}, {}, scale, 0, page.Printer, doc.Options.DrawLengthLine, doc.Options.WritePoint,
                   {f.L, f.T, f.R, f.B}, roomCentre, margin};
    panel->GetBounds(d.Min, d.Max);
    d.X1 = static_cast<int>(leftIn + (d.Min.X - lo.X) * scale);
    const std::size_t at = static_cast<std::size_t>(i);
    const TextBlock& text = heads[at];
    const double h = d.Max.Y - d.Min.Y;
    // Room for the length under the drawing.
    const int dims = 2 * m.H;
    int drawHeight = static_cast<int>(h * scale);
    // Only the least drawing height, on a page too short for it, leaves a
    // drawing taller than the page: it is drawn smaller.
    if (text.Height + drawHeight + dims > area && h > 0) {
      const int room = std::max(area - std::min(text.Height, area) - dims, least);
      d.Scale = std::min(scale, room / h);
      drawHeight = static_cast<int>(h * d.Scale);
    }
    // A panel drawn thinner than two lines of text leaves the names and
    // lengths at its ends no room beside them: its labels get a round
    // room's margin above and below too.
    if (drawHeight < 2 * m.H) d.Margin = CmToPixels(1, canvas);
    int gap = i == 0 ? 0 : m.H;
    if (apart[at]) {
      // The points without the notes, which stay with the drawing.
      const std::size_t notes = heads[at].Lines.size() - 1;
      AddTextLines(flow, texts[at], texts[at].Lines.size() - notes, gap, m);
      gap = m.H;
    }
    PageFlow::Row row;
    row.Height = text.Height + drawHeight + dims + 2 * d.Margin;
    row.Gap = gap;
    row.Draw = [text, d, m](vx::Canvas& c, int y, int) {
      for (std::size_t k = 0; k < text.Lines.size(); ++k) DrawCells(c, y + text.Ys[k], text.Lines[k]);
      DrawPanel(c, d, m, y + text.Height + d.Margin);
    };
    flow.Add(std::move(row));
  }
}

}  // namespace

int DrawPanelsPages(const SheetDocument& doc, vx::Canvas& canvas, const PageGeometry& page, int pageIndex,
                    const SheetFrame& f, const std::function<int(bool)>& header, const std::string& harpoon) {
  const LineMetrics m = SheetMetrics(canvas);
  const int top = header(false);
  const int bottom = WorkshopBottom(doc, f, m, false);
  PageFlow head(top, top, bottom);
  AddOrderRows(doc, canvas, f, m, harpoon, head);
  // Every page repeats the order rows: the panels start under them.
  const int start = head.EndY();
  PageFlow flow(start, start, bottom);
  AddPanels(doc, canvas, page, f, m, start, bottom, flow);
  // The order rows on every page, drawn with the header.
  const int count = DrawPageWith(doc, canvas, page, f, flow, pageIndex, f.B, header, [](int) {});
  if (pageIndex >= 0 && pageIndex < count) head.DrawPage(canvas, 0);
  return count;
}

int DrawPanelsSheet(const SheetDocument& doc, vx::Canvas& canvas, const PageGeometry& page, int pageIndex) {
  if (doc.Firm.Edition) return DrawFirmPanelsSheet(doc, canvas, page, pageIndex);
  if (!doc.CutContour) return 0;
  const SheetFrame f = MakeFrame(page, canvas);
  return DrawPanelsPages(
      doc, canvas, page, pageIndex, f,
      [&](bool draw) { return DrawProducerHeader(doc, canvas, page, f, "Раскрой по полотнам", draw); },
      doc.Order.Harpoon);
}

}  // namespace print
