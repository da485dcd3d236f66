// The coordinate listings under a drawing: every corner of the contour
// (outline, then cut-outs), then the lamps or the diagonals. They are rows of
// the sheet's page flow, so a listing continues on the next page where the
// page ends and the pages are counted from the very rows that are drawn.
#include <cmath>

#include "platform/numbers.h"
#include "print/sheetrows.h"
#include "print/sheets.h"

namespace print {

namespace {

constexpr vx::Color kBand = vx::Rgb(214, 214, 214);

std::string CoordText(double v) { return vx::FormatFloat(vx::RoundTo(v, -1)); }

struct Corner {
  std::string Name;
  std::string X;
  std::string Y;
};

std::vector<Corner> ListedCorners(const SheetDocument& doc, bool installers) {
  std::vector<Corner> corners;
  const CPointArray& contour = *doc.CutContour;
  CFloatPoint lo, hi;
  contour.GetBounds(lo, hi);
  const auto add = [&](const CPoint& v) {
    // A corner without a place has no coordinates to print.
    if (v.X == vx::kNoValue || v.Y == vx::kNoValue) {
      corners.push_back({v.Name, "-", "-"});
      return;
    }
    double dx = 0, dy = 0;
    CalcOffsetFromZeroPoint(v.X, v.Y, lo, hi, installers, doc, dx, dy);
    corners.push_back({v.Name, CoordText(dx), CoordText(dy)});
  };
  for (const CPoint* v : contour) add(*v);
  if (contour.Holes)
    for (const CPointArray* hole : *contour.Holes)
      for (const CPoint* v : *hole) add(*v);
  return corners;
}

// Items "name (x;y)" or "name=length;" flowing over lines two lines apart;
// the name in bold.
struct FlowItem {
  std::string Name;
  std::string Text;
};

void AddFlowingItems(PageFlow& flow, vx::Canvas& canvas, const LineMetrics& m, int left, int right,
                     const std::vector<FlowItem>& items, int gap) {
  std::vector<std::vector<std::pair<int, FlowItem>>> lines(1);
  int x = left;
  for (const FlowItem& item : items) {
    SetSheetFont(canvas, 10, true);
    const int nameWidth = canvas.TextWidth(item.Name + " ");
    SetSheetFont(canvas);
    const int width = nameWidth + canvas.TextWidth(item.Text);
    if (x > left && x + width > right) {
      lines.emplace_back();
      x = left;
    }
    lines.back().push_back({x, item});
    x += width;
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    PageFlow::Row row;
    row.Height = 2 * m.H;
    row.Gap = i == 0 ? gap : 0;
    row.Draw = [line = lines[i], h = 2 * m.H](vx::Canvas& c, int y, int) {
      c.TextOpaque = false;
      c.TextAlign = vx::kAlignLeft | vx::kAlignBottom;
      for (const auto& [at, item] : line) {
        SetSheetFont(c, 10, true);
        c.TextOut(at, y + h, item.Name);
        const int shift = c.TextWidth(item.Name + " ");
        SetSheetFont(c);
        c.TextOut(at + shift, y + h, item.Text);
      }
      c.TextAlign = vx::kAlignLeft | vx::kAlignTop;
    };
    flow.Add(std::move(row));
  }
}

void AddCornerTable(PageFlow& flow, vx::Canvas& canvas, const SheetDocument& doc, const LineMetrics& m,
                    const std::vector<Corner>& corners, int gap) {
  const int x5 = CmToPixels(5, canvas);
  const int x6 = CmToPixels(6, canvas);
  const int x10 = CmToPixels(10, canvas);
  const int x14 = CmToPixels(14, canvas);
  const int x15 = CmToPixels(15, canvas);
  const int centre = vx::kAlignCenter | vx::kAlignTop;
  const std::vector<Cell> heads = {{x6, doc.Labels.BlankPolotno}, {x10, "X", false, centre}, {x14, "Y", false, centre}};
  const int headHeight = m.H + m.D + 1;
  const auto drawHeads = [=](vx::Canvas& c, int y, int) {
    DrawCells(c, y, heads);
    c.Pen = {vx::kBlack, HairWidth(c)};
    c.Line({x5, y + m.H + m.D / 2}, {x15, y + m.H + m.D / 2});
  };
  // The column heads stand above the rows on every page the table takes.
  const int heading = flow.AddHeading(headHeight, drawHeads);
  PageFlow::Row first;
  first.Height = headHeight;
  first.Gap = gap;
  first.Draw = drawHeads;
  first.KeepWithNext = true;
  flow.Add(std::move(first));
  for (std::size_t i = 0; i < corners.size(); ++i) {
    PageFlow::Row row;
    row.Height = m.H;
    row.Heading = heading;
    const vx::Color band = i % 2 == 0 ? vx::kWhite : kBand;
    row.Draw = [=, c = corners[i]](vx::Canvas& canvas2, int y, int) {
      canvas2.Brush = {band, vx::BrushStyle::Solid};
      canvas2.Pen = {band, 1};
      canvas2.Rectangle({x5, y, x15, y + m.H});
      DrawCells(canvas2, y, {{x6, c.Name}, {x10, c.X, false, centre}, {x14, c.Y, false, centre}});
      canvas2.Brush = {vx::kWhite, vx::BrushStyle::Solid};
      canvas2.Pen = {vx::kBlack, HairWidth(canvas2)};
    };
    flow.Add(std::move(row));
  }
}

}  // namespace

void CalcOffsetFromZeroPoint(double x, double y, const CFloatPoint& min, const CFloatPoint& max, bool installers,
                             const SheetDocument& doc, double& dx, double& dy) {
  int position = doc.Settings.PositionXY;
  if (position < 0 || position > 3) position = 0;
  dy = position == 0 || position == 2 ? y - min.Y : max.Y - y;
  const bool fromLeft = position == 0 || position == 1;
  const int type = doc.Settings.TypeRaskroy;
  const bool mirrored = doc.Options.Mirrored;
  const bool swapped = !installers && ((type == 0 && !mirrored) || (type == 1 && mirrored));
  dx = fromLeft != swapped ? x - min.X : max.X - x;
}

void AddCoordinateListings(PageFlow& flow, const SheetDocument& doc, vx::Canvas& canvas, int left, int right,
                           bool installers) {
  if (!doc.CutContour) return;
  const LineMetrics m = SheetMetrics(canvas);
  const std::vector<Corner> corners = ListedCorners(doc, installers);
  const int gap = 2 * m.H;
  if (!corners.empty()) {
    if (doc.Options.TableListing) {
      AddCornerTable(flow, canvas, doc, m, corners, gap);
    } else {
      std::vector<FlowItem> items;
      for (const Corner& c : corners) items.push_back({c.Name, "(" + c.X + ";" + c.Y + ")   "});
      AddFlowingItems(flow, canvas, m, left, right, items, gap - m.H);
    }
  }

  if (installers) {
    if (!doc.PrintLamps) return;
    CFloatPoint lo, hi;
    doc.CutContour->GetBounds(lo, hi);
    bool firstLamp = true;
    for (const CLampArray* group : *doc.PrintLamps) {
      for (const CLamp* lamp : *group) {
        double dx = 0, dy = 0;
        CalcOffsetFromZeroPoint(lamp->X, lamp->Y, lo, hi, true, doc, dx, dy);
        const std::string text = doc.Labels.BlankLamp + " №" + std::to_string(lamp->Number) + " (" + CoordText(dx) +
                                 "; " + CoordText(dy) + ")";
        flow.Add(TextRow(m.H, {{left, text}}, firstLamp ? gap : 0));
        firstLamp = false;
      }
    }
    return;
  }

  // The workshop form: diagonals with their lengths on the contour.
  const CPointArray& contour = *doc.CutContour;
  std::vector<FlowItem> items;
  const auto item = [&](const CPoint& p, const CPoint& q) {
    const double d = CPointArray::Distance(p.X, p.Y, q.X, q.Y);
    items.push_back({p.Name + q.Name, "=" + vx::FormatFloat(vx::RoundTo(d, -1)) + ";  "});
  };
  if (doc.Options.BaseDiagonals) {
    for (int i = doc.CornerCount; i < doc.Lines->Count(); ++i) {
      const CLine* line = doc.Lines->GetLine(i);
      const CPoint* p = contour.FindByName(line->Point1);
      const CPoint* q = contour.FindByName(line->Point2);
      // A diagonal to a corner the contour no longer has is left out.
      if (p && q) item(*p, *q);
    }
  } else {
    for (const std::string& name : doc.Options.DiagonalCorners) {
      const CPoint* p = contour.FindByName(name);
      if (!p) continue;
      for (const CPoint* q : contour) {
        if (q == p) continue;
        const int side = doc.Lines->IndexOfName(p->Name + q->Name);
        if (side >= 0 && side < doc.CornerCount) continue;
        item(*p, *q);
      }
      if (contour.Holes)
        for (const CPointArray* hole : *contour.Holes)
          for (const CPoint* q : *hole) item(*p, *q);
    }
  }
  const bool any = doc.Options.BaseDiagonals || !doc.Options.DiagonalCorners.empty();
  if (!any) return;
  PageFlow::Row heading = TextRow(m.H, {{left, doc.Labels.BlankDiagon + ":", true}}, gap);
  heading.KeepWithNext = !items.empty();
  flow.Add(std::move(heading));
  AddFlowingItems(flow, canvas, m, left, right, items, 0);
}

}  // namespace print
