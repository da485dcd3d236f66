// The firm's single-layout sheet: a working drawing for the firm's workshop.
// The firm's header on every page; the order's data on the first; the
// contour and the panel layout side by side after them, on the next page
// when they do not fit; the corners' coordinates in a column at the right.
// The data, the diagonal list and the column continue on further pages,
// counted and drawn like the rest.
#include <algorithm>
#include <cmath>

#include "firm/firmsheets.h"
#include "platform/numbers.h"
#include "print/clientrows.h"
#include "print/labelcanvas.h"
#include "print/layoutdrawing.h"
#include "print/sheetrows.h"
#include "print/sheets.h"

namespace print {

namespace {

// A line of cells with an empty box to fill in by hand and its unit after
// it, `drop` lower than the line.
int BoxLeft(const vx::Canvas& canvas) { return CmToPixels(9.3, canvas); }

PageFlow::Row BoxRow(vx::Canvas& canvas, const LineMetrics& m, std::vector<Cell> cells, const std::string& unit,
                     int drop) {
  const int x = BoxLeft(canvas);
  const vx::PixelRect box{x, drop, x + CmToPixels(2.5, canvas), drop + m.H};
  const int unitX = x + CmToPixels(2.7, canvas);
  PageFlow::Row row;
  row.Height = m.H;
  row.Draw = [cells = std::move(cells), box, unit, unitX](vx::Canvas& c, int y, int) {
    DrawCells(c, y, cells);
    c.Pen = {vx::kBlack, HairWidth(c)};
    c.Brush = {vx::kWhite, vx::BrushStyle::Clear};
    c.Rectangle({box.Left, y + box.Top, box.Right, y + box.Bottom});
    DrawCells(c, y + box.Top, {{unitX, unit}});
  };
  return row;
}

// The sides a tenth under the notes above them, or under the rule when
// there are none, then the diagonals a blank line lower, running up to the
// right edge.
void AddSidesAndDiagonals(const SheetDocument& doc, vx::Canvas& canvas, const SheetFrame& f, const LineMetrics& m,
                          int v, bool noted, PageFlow& flow) {
  const PrintLabels& t = doc.Labels;
  const int g = CmToPixels(0.1, canvas);
  // The sides of the contour at film size, each to the next corner.
  const CPointArray& contour = *doc.CutContour;
  std::vector<std::string> sides;
  const int n = contour.Count();
  for (int i = 0; i < n; ++i) {
    const int j = i + 1 < n ? i + 1 : 0;
    sides.push_back(contour.GetPoint(i)->Name + contour.GetPoint(j)->Name + "=" +
                    RoundedTenth(contour.DistanceBetween(i, j)) + ";");
  }
  AddItemListRows(flow, canvas, m, f.L, t.BlankLines + ":", v, f.R, sides, noted ? g : g - m.H);
  flow.AddSpace(m.H);
  if (doc.Firm.Diagonals)
    AddItemListRows(flow, canvas, m, f.L, t.BlankDiagon + ":", v, f.R, FirmDiagonalItems(doc), 0, true);
  else
    flow.Add(TextRow(m.H, {{f.L, t.BlankDiagon + ":"}}));
  if (!doc.Firm.CalcError.empty()) flow.Add(TextRow(m.H, {{f.L, doc.Firm.CalcError}}, m.H));
}

// The forms with their sizes at film size, when the film stretches alike
// across and along (else their sizes would be neither), a line under the
// rule above, then a rule.
void AddFilmFormRows(const SheetDocument& doc, vx::Canvas& canvas, const SheetFrame& f, const LineMetrics& m, int v,
                     PageFlow& flow) {
  const std::vector<std::string>& forms = doc.Firm.FilmForms;
  if (forms.empty() || doc.CutStretchX != doc.CutStretchY) return;
  for (std::size_t i = 0; i < forms.size(); ++i)
    AddLabelled(flow, canvas, m.H, {f.L, i == 0 ? doc.Labels.BlankDopForms + ":" : std::string()}, v, f.R, forms[i],
                false);
  flow.Add(RuleRow(m, f.L, f.R));
}

// The order's data: material and harpoon with boxes to fill in, the last
// corner, the base figure, the sides and diagonals, the forms, the seams,
// the areas, the perimeters and the corners.
void AddDataRows(const SheetDocument& doc, vx::Canvas& canvas, const SheetFrame& f, const LineMetrics& m,
                 PageFlow& flow) {
  const PrintLabels& t = doc.Labels;
  const int v = CmToPixels(4.55, canvas);
  const int g = CmToPixels(0.1, canvas);
  // The texture and colour wrap before the box; the lines after the first
  // stand under it.
  SetSheetFont(canvas, 10, true);
  const std::vector<std::string> texture =
      WrapWords(canvas, FirmTextureText(doc), BoxLeft(canvas) - v - CmToPixels(0.2, canvas));
  SetSheetFont(canvas);
  flow.Add(BoxRow(canvas, m, {{f.L, t.BlankFactura + ":", true}, {v, texture.empty() ? "" : texture[0], true}},
                  doc.UnitMetr2, 0));
  for (std::size_t i = 1; i < texture.size(); ++i) flow.Add(TextRow(m.H, {{v, texture[i], true}}));
  flow.Add(BoxRow(canvas, m, {{f.L, t.BlankGarpun + ":", true}, {v, doc.Firm.Harpoon, true}}, t.UnitPogMetr, 3 * g));
  flow.Add(TextRow(m.H, {{f.L, t.BlankEndPoint + ":"}, {v, doc.Order.LastCorner}}));
  flow.Add(RuleRow(m, f.L, f.R));
  const bool noted = AddBaseFigureRows(doc, canvas, f, m, v, flow, g);
  AddSidesAndDiagonals(doc, canvas, f, m, v, noted, flow);
  flow.Add(RuleRow(m, f.L, f.R));
  AddFilmFormRows(doc, canvas, f, m, v, flow);
  // The seam direction a tenth under the rule, the areas a line under theirs.
  AddSeamRows(doc, canvas, f, m, flow, g - m.H);
  AddTextureAreaRows(doc, canvas, f, m, flow);
  // The film's own area, without the cut-outs; no profile on this sheet.
  const CPointArray& contour = *doc.CutContour;
  const double holes = contour.Holes ? contour.Holes->GetArea() : 0;
  FigureRowsStyle figures{SquareMetres(contour.GetArea() - holes), false, false};
  figures.FilmSizeCurves = true;
  AddProductionFigureRows(doc, canvas, f, m, flow, figures);
}

// The corners' coordinates from the zero corner under an "X" and "Y"
// heading that every page of the column repeats.
void AddCoordinateColumn(const SheetDocument& doc, vx::Canvas& canvas, const LineMetrics& m, int h, int right,
                         PageFlow& column) {
  // The values centred so that the widest (-1234.5) ends within the page.
  const int x1 = h + CmToPixels(1.1, canvas);
  const int x2 = h + CmToPixels(2.3, canvas);
  const auto smallRow = [](std::vector<Cell> cells) {
    return [cells = std::move(cells)](vx::Canvas& c, int y, int) {
      c.TextOpaque = false;
      SetSheetFont(c, 8);
      for (const Cell& cell : cells) {
        c.TextAlign = cell.Align;
        c.TextOut(cell.X, y, cell.Text);
      }
      SetSheetFont(c);
    };
  };
  const int center = vx::kAlignCenter | vx::kAlignTop;
  const int heading = column.AddHeading(m.H, smallRow({{x1, "X", false, center}, {x2, "Y", false, center}}));
  PageFlow::Row first;
  first.Height = m.H;
  first.Draw = smallRow({{x1, "X", false, center}, {x2, "Y", false, center}});
  first.KeepWithNext = true;
  column.Add(std::move(first));
  for (const ListedCorner& corner : ListedCorners(doc, false)) {
    // A name ends clear of its X, centred at x1; a curve's label too long
    // for that wraps within the column, its centre's coordinates on a line
    // of their own.
    SetSheetFont(canvas, 8);
    const int room = corner.X.empty() ? right - h : x1 - (canvas.TextWidth(corner.X) + 1) / 2 - h - CmToPixels(0.1, canvas);
    const bool label = canvas.TextWidth(corner.Name) > room;
    std::vector<std::string> names =
        label ? WrapWords(canvas, corner.Name, right - h) : std::vector<std::string>{corner.Name};
    if (label && !corner.X.empty()) names.emplace_back();
    SetSheetFont(canvas);
    for (std::size_t i = 0; i < names.size(); ++i) {
      PageFlow::Row row;
      row.Height = m.H;
      row.Heading = heading;
      row.Draw = i + 1 < names.size() ? smallRow({{h, names[i]}})
                                      : smallRow({{h, names[i]}, {x1, corner.X, false, center},
                                                  {x2, corner.Y, false, center}});
      column.Add(std::move(row));
    }
  }
}

// Where the two drawings stand: side by side, each a square as wide as the
// page leaves it; or one under the other, each as wide as the frame and as
// tall as a page leaves.
struct DrawingsPlace {
  bool Stacked = false;
  int Side = 0;  // the square's, or the height of each when stacked
  int Width = 0;
};

// The contour drawing (`which` 0), the panel layout (1) or both (-1) at
// their place, `y` the top of their row; a round room's names are placed
// with both in view.
void DrawDrawings(const SheetDocument& doc, vx::Canvas& c, const DrawingsPlace& place, int left, int y, int gap,
                  int which, bool printing) {
  const int c1 = CmToPixels(1, c);
  if (!place.Stacked) {
    DrawFirmContourDrawing(doc, c, left, y + gap, place.Side, place.Side, printing);
    DrawFirmPanelLayout(doc, c, left + place.Side + c1, y + gap, place.Side - c1, place.Side - c1, printing, true);
    return;
  }
  if (which != 1) DrawFirmContourDrawing(doc, c, left, y + gap, place.Width, place.Side, printing);
  // The panel layout reaches a centimetre below its box, as beside the other.
  const int below = which == 1 ? 0 : gap + place.Side;
  if (which != 0) DrawFirmPanelLayout(doc, c, left, y + below + gap, place.Width, place.Side - c1, printing, true);
}

// How many of a round room's corner names would find no place in rows out
// of its outline with the drawings side by side at `place`: a trial on the
// sheet's canvas that draws nothing.
int NamesWithin(const SheetDocument& doc, vx::Canvas& canvas, const DrawingsPlace& place, int left, int right,
                int gap, bool printing) {
  return TrialNamesWithin(canvas, {left, 0, right, gap + place.Side},
                          [&](vx::Canvas& c) { DrawDrawings(doc, c, place, left, 0, gap, -1, printing); });
}

// The contour drawing and the panel layout after the data: side by side,
// narrower when the coordinate column stands beside them (the panel
// layout's contour reaches a little past its width, and would run into the
// column). A round room's corners, all listed, are named out of its
// outline: where side by side some names would find no place out of it,
// the drawings stand one under the other, each as large as the frame and a
// page leave, for their rows of names.
void AddDrawingRows(const SheetDocument& doc, vx::Canvas& canvas, const SheetFrame& f, const LineMetrics& m, int top,
                    int bottom, bool printing, PageFlow& flow) {
  const int room = f.R - f.L - (doc.Firm.Coordinates ? CmToPixels(1, canvas) : 0);
  const int gap = m.H + CmToPixels(0.6, canvas);
  // As far down as either drawing reaches below its box.
  const int reach = std::max(FirmContourDrawingReach(doc, canvas, printing),
                             FirmPanelLayoutReach(canvas) - CmToPixels(1, canvas));
  DrawingsPlace place{false, std::min(CmToPixels(9.31, canvas), room / 2), 0};
  // Only a round outline's names are placed as one group, which a crowd
  // pushes inside.
  if (FindArcs(*doc.CutContour).Round.Round &&
      NamesWithin(doc, canvas, place, f.L, f.R, gap, printing) > 0) {
    // As tall as the contour is across the frame's width, and the names'
    // margins and the dimensions round it, as far as a page goes.
    const int width = f.R - f.L;
    CFloatPoint lo, hi;
    doc.CutContour->GetBounds(lo, hi);
    const double across = hi.X - lo.X > 0 ? (hi.Y - lo.Y) / (hi.X - lo.X) : 1;
    const int tall =
        static_cast<int>(std::min<double>(bottom - top - gap - reach, width * across + CmToPixels(4, canvas)));
    place = {true, tall, width};
  }
  const int left = f.L, right = f.R;
  for (int which : place.Stacked ? std::vector<int>{0, 1} : std::vector<int>{-1}) {
    PageFlow::Row drawings;
    drawings.Height = gap + place.Side + reach;
    drawings.Draw = [&doc, place, gap, left, right, which, printing, reach](vx::Canvas& target, int y, int) {
      // The drawings keep their labels apart from each other's too, and
      // within the page left of the coordinate column.
      LabelCanvas c(target);
      c.KeepWithin({left, y, right, y + gap + place.Side + reach});
      DrawDrawings(doc, c, place, left, y, gap, which, printing);
      SetSheetFont(c);
    };
    flow.Add(std::move(drawings));
  }
}

}  // namespace

int DrawFirmSingleLayoutSheet(const SheetDocument& doc, vx::Canvas& canvas, const PageGeometry& page,
                              int pageIndex) {
  if (!doc.CutContour) return 0;
  SheetFrame f = MakeFrame(page, canvas);
  const LineMetrics m = SheetMetrics(canvas);
  // The coordinate column takes the last 3 cm of the width.
  int h = f.R - CmToPixels(3, canvas);
  if (doc.Firm.Coordinates) {
    f.R = h;
    h += CmToPixels(0.1, canvas);
  }
  const std::string& title = doc.Firm.WorkImg;
  const int top = DrawFirmHeader(doc, canvas, page, f, title, false, false, FirmRuleSpacing::Millimetre, true);
  // The column starts at the header's rule, a line and a tenth above the rows.
  const int ruleY = top - m.H - CmToPixels(0.1, canvas);
  const int bottom = WorkshopBottom(doc, f, m, true);
  PageFlow flow(top, top, bottom);
  AddDataRows(doc, canvas, f, m, flow);

  AddDrawingRows(doc, canvas, f, m, top, bottom, page.Printer, flow);

  PageFlow column(ruleY, ruleY, bottom);
  if (doc.Firm.Coordinates) AddCoordinateColumn(doc, canvas, m, h, MakeFrame(page, canvas).R, column);
  // The column's pages are the sheet's pages too.
  while (flow.PageCount() < column.PageCount()) {
    PageFlow::Row more;
    more.NewPage = true;
    more.Draw = [](vx::Canvas&, int, int) {};
    flow.Add(std::move(more));
  }
  const int notes = static_cast<int>(doc.ProducerLines.size());
  return DrawPageWith(
      doc, canvas, page, f, flow, pageIndex, f.B - notes * m.H,
      [&](bool draw) {
        return DrawFirmHeader(doc, canvas, page, f, title, false, draw, FirmRuleSpacing::Millimetre, true);
      },
      [&](int p) {
        if (doc.Firm.Coordinates) column.DrawPage(canvas, p);
        DrawNoteLines(doc, canvas, f);
      });
}

}  // namespace print
