// The coordinate listings under a drawing: every corner of the contour
// (outline, then cut-outs), then the lamps or the diagonals. They are rows of
// the sheet's page flow, so a listing continues on the next page where the
// page ends and the pages are counted from the very rows that are drawn.
#include <cmath>
#include <memory>

#include "platform/numbers.h"
#include "print/layoutdrawing.h"
#include "print/sheetrows.h"
#include "print/sheets.h"

namespace print {

namespace {

constexpr vx::Color kBand = vx::Rgb(214, 214, 214);

std::string CoordText(double v) { return vx::FormatFloat(vx::RoundTo(v, -1)); }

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

}  // namespace

std::vector<ListedCorner> ListedCorners(const SheetDocument& doc, bool installers, bool asDrawn) {
  std::vector<ListedCorner> corners;
  const CPointArray& contour = *doc.CutContour;
  CFloatPoint lo, hi;
  contour.GetBounds(lo, hi);
  const auto add = [&](const std::string& name, double x, double y) {
    // A corner without a place has no coordinates to print.
    if (x == vx::kNoValue || y == vx::kNoValue) {
      corners.push_back({name, "-", "-"});
      return;
    }
    double dx = 0, dy = 0;
    CalcOffsetFromZeroPoint(x, y, lo, hi, installers, doc, dx, dy);
    corners.push_back({name, CoordText(dx), CoordText(dy)});
  };
  // A corner the drawing leaves unnamed is listed without its name, under
  // the label the drawing gives its arc, or under a round cut-out's size
  // with its centre.
  const std::string zero = installers ? doc.Options.ZeroCorner : std::string();
  const auto addRun = [&](const CPointArray& run, bool hole) {
    const int n = run.Count();
    const std::vector<bool> named = asDrawn ? NamedCorners(run, hole, zero) : std::vector<bool>(n, true);
    const RoundCutOut round = hole && asDrawn ? FindRoundCutOut(run) : RoundCutOut{};
    if (round.Round) add(round.Text, round.Centre.X, round.Centre.Y);
    const PolygonArcs arcs = round.Round || !asDrawn ? PolygonArcs{} : FindArcs(run);
    // One heading an arc: a named corner amid it (the installers' zero
    // corner) does not start it again.
    std::vector<bool> headed(arcs.Arcs.size(), false);
    for (int i = 0; i < n; ++i) {
      const CPoint& v = *run.GetPoint(i);
      const bool shown = named[static_cast<std::size_t>(i)];
      const PolygonArcs::Arc* arc = shown ? nullptr : ArcOf(arcs, i, n);
      if (arc && !headed[static_cast<std::size_t>(arc - arcs.Arcs.data())]) {
        headed[static_cast<std::size_t>(arc - arcs.Arcs.data())] = true;
        corners.push_back({arc->Text, "", ""});
      }
      add(shown ? v.Name : std::string(), v.X, v.Y);
    }
  };
  addRun(contour, false);
  if (contour.Holes)
    for (const CPointArray* hole : *contour.Holes) addRun(*hole, true);
  return corners;
}

void AddCornerTable(PageFlow& flow, const LineMetrics& m, const std::vector<ListedCorner>& corners, int gap,
                    const CornerTableColumns& columns) {
  const int centre = vx::kAlignCenter | vx::kAlignTop;
  const CornerTableColumns k = columns;
  const int headHeight = k.HeadRule ? m.H + m.D + 1 : m.H;
  // Which row of the page is drawn, for the shading that starts anew on
  // every page: the heads, drawn first on every page, start the count.
  auto onPage = std::make_shared<int>(0);
  const auto drawHeads = [=](vx::Canvas& c, int y, int) {
    *onPage = 0;
    DrawCells(c, y, k.Heads);
    if (!k.HeadRule) return;
    c.Pen = {vx::kBlack, HairWidth(c)};
    c.Line({k.BandLeft, y + m.H + m.D / 2}, {k.BandRight, y + m.H + m.D / 2});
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
    // A heading row without a place of its own stays with the points it stands for.
    row.KeepWithNext = corners[i].X.empty() && i + 1 < corners.size();
    row.Draw = [=, c = corners[i]](vx::Canvas& canvas, int y, int) {
      const std::size_t n = k.ShadePerPage ? static_cast<std::size_t>((*onPage)++) : i;
      const vx::Color band = n % 2 == 0 ? vx::kWhite : kBand;
      canvas.Brush = {band, vx::BrushStyle::Solid};
      canvas.Pen = {band, 1};
      canvas.Rectangle({k.BandLeft, y, k.BandRight, y + m.H});
      DrawCells(canvas, y, {{k.Name, c.Name}, {k.X, c.X, false, centre}, {k.Y, c.Y, false, centre}});
      canvas.Brush = {vx::kWhite, vx::BrushStyle::Solid};
      canvas.Pen = {vx::kBlack, HairWidth(canvas)};
    };
    flow.Add(std::move(row));
  }
}

void CalcOffsetFromZeroPoint(double x, double y, const CFloatPoint& min, const CFloatPoint& max, bool installers,
                             const SheetDocument& doc, double& dx, double& dy) {
  int position = doc.Settings.PositionXY;
  if (position < 0 || position > 3) position = 0;
  dy = position == 0 || position == 2 ? y - min.Y : max.Y - y;
  const bool fromLeft = position == 0 || position == 1;
  // X counts from the side of the box the drawing beside the listing shows
  // on the left (or right): a mirrored drawing shows max.X on the left.
  const int type = doc.Settings.TypeRaskroy;
  const bool mirrored = doc.Options.Mirrored;
  const bool swapped = installers ? mirrored : (type == 0 && !mirrored) || (type == 1 && mirrored);
  dx = fromLeft != swapped ? x - min.X : max.X - x;
}

void AddCoordinateListings(PageFlow& flow, const SheetDocument& doc, vx::Canvas& canvas, int left, int right,
                           bool installers, bool asDrawn) {
  if (!doc.CutContour) return;
  const LineMetrics m = SheetMetrics(canvas);
  const std::vector<ListedCorner> corners = ListedCorners(doc, installers, asDrawn);
  const int gap = 2 * m.H;
  if (!corners.empty()) {
    if (doc.Options.TableListing) {
      CornerTableColumns columns;
      columns.Name = CmToPixels(6, canvas);
      columns.X = CmToPixels(10, canvas);
      columns.Y = CmToPixels(14, canvas);
      columns.BandLeft = CmToPixels(5, canvas);
      columns.BandRight = CmToPixels(15, canvas);
      const int centre = vx::kAlignCenter | vx::kAlignTop;
      columns.Heads = {{columns.Name, doc.Labels.BlankPolotno}, {columns.X, "X", false, centre},
                       {columns.Y, "Y", false, centre}};
      AddCornerTable(flow, m, corners, gap, columns);
    } else {
      std::vector<FlowItem> items;
      for (const ListedCorner& c : corners)
        items.push_back(c.X.empty() ? FlowItem{c.Name + ":", "  "} : FlowItem{c.Name, "(" + c.X + ";" + c.Y + ")   "});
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
  std::vector<FlowItem> items;
  const auto item = [&](const CPoint& p, const CPoint& q) {
    const double d = CPointArray::Distance(p.X, p.Y, q.X, q.Y);
    items.push_back({p.Name + q.Name, "=" + vx::FormatFloat(vx::RoundTo(d, -1)) + ";  "});
  };
  ForEachLayoutDiagonal(doc, item);
  const bool any = doc.Options.BaseDiagonals || !doc.Options.DiagonalCorners.empty();
  if (!any) return;
  PageFlow::Row heading = TextRow(m.H, {{left, doc.Labels.BlankDiagon + ":", true}}, gap);
  heading.KeepWithNext = !items.empty();
  flow.Add(std::move(heading));
  AddFlowingItems(flow, canvas, m, left, right, items, 0);
}

}  // namespace print
