// The installers' sheet: what the crew needs on site, the ceiling turned so
// that the zero corner is the origin and the side after it runs up the
// sheet, and the coordinates of the corners and lamps.
#include <algorithm>
#include <cmath>

#include "cutting/rows.h"
#include "platform/numbers.h"
#include "print/drawings.h"
#include "print/sheetrows.h"
#include "print/sheets.h"

namespace print {

namespace {

// The hand-drawn film pieces and seams lie on the contour and move with it.
void MoveUserSeams(SheetDocument& doc, double dx, double dy, double angle) {
  const auto move = [&](CFloatPointArrayArray& contours) {
    for (CFloatPointArray* c : contours) {
      c->Shift(dx, dy);
      c->Rotate(angle, false);
    }
  };
  for (const auto& piece : doc.UserPanels)
    if (piece) move(*piece);
  if (doc.UserSeamLines) move(*doc.UserSeamLines);
}

}  // namespace

void PlaceZeroCorner(SheetDocument& doc) {
  if (!doc.CutContour) return;
  const CPoint* zero = doc.CutContour->FindByName(doc.Options.ZeroCorner);
  if (!zero) {
    // The sheet stays in the layout's own frame, and so do its mounting seams.
    if (!doc.MountPointRows && doc.CutPointRows) doc.MountPointRows = CopyContours(*doc.CutPointRows);
    return;
  }
  if (doc.Settings.TypeLineVector == 1) {
    // Undo the layout's quarter turn, so that the contour agrees with the
    // seam points again, which the layout leaves unturned.
    std::swap(doc.CutStretchX, doc.CutStretchY);
    doc.CutContour->Rotate(90, false);
    if (doc.PrintLamps) doc.PrintLamps->Rotate(90, false);
    doc.LayoutMarks->Rotate(90, false);
    MoveUserSeams(doc, 0, 0, 90);
  }
  const double zx = zero->X;
  const double zy = zero->Y;
  if (doc.PrintLamps) doc.PrintLamps->Shift(zx, zy);
  if (doc.CutPoints) {
    doc.CutPoints->Shift(zx, zy);
    doc.MountPointRows = cutting::GroupPointsIntoRows(*doc.CutPoints);
  }
  doc.LayoutMarks->Shift(zx, zy);
  doc.CutContour->Shift(zx, zy);
  MoveUserSeams(doc, zx, zy, 0);

  const CPoint* z = doc.CutContour->FindByName(doc.Options.ZeroCorner);
  const CPoint* next = doc.CutContour->NextOf(z);
  const CFloatPoint zp(z->X, z->Y);
  const CFloatPoint np(next->X, next->Y);
  const CFloatPoint up(z->X, std::max(z->Y, next->Y) + 50);
  const double theta = CPointArray::GetAngleBetween(zp, np, up, false);
  const double turn = np.X >= zp.X ? theta : 360 - theta;
  if (turn == 0) return;
  doc.CutContour->Rotate(-turn, false);
  doc.LayoutMarks->Rotate(-turn, false);
  if (doc.PrintLamps) doc.PrintLamps->Rotate(-turn, false);
  if (doc.MountPointRows) doc.MountPointRows->Rotate(-turn, false);
  MoveUserSeams(doc, 0, 0, -turn);
}

namespace {

void AddDataRows(const SheetDocument& doc, vx::Canvas& canvas, const SheetFrame& f, const LineMetrics& m,
                 PageFlow& flow) {
  const PrintLabels& t = doc.Labels;
  const int x45 = CmToPixels(4.55, canvas);
  const int x73 = CmToPixels(7.3, canvas);
  const auto row = [&](std::string label, const std::string& value, bool bold = false, int x = -1, int gap = 0) {
    AddLabelled(flow, canvas, m.H, {f.L, std::move(label), bold}, x < 0 ? x45 : x, f.R, value, bold, gap);
  };
  const auto rule = [&] { flow.Add(RuleRow(m, f.L, f.R)); };

  row(t.BlankAdres + ":", doc.Order.Address);
  row(t.BlankTel + ":", doc.Order.Phone);
  std::string material = MaterialText(doc);
  if (doc.Material) material += StretchText(doc);
  AddLabelled(flow, canvas, m.H, {f.L, t.BlankFactura + ":"}, x45, f.R, material, true);
  rule();

  AddBaseDrawingRows(doc, canvas, f, m, x45, flow, false);

  bool centred = false;
  const std::vector<std::string> seam = SeamLines(doc, centred);
  for (std::size_t i = 0; i < seam.size(); ++i) row(i == 0 ? t.BlankVectorShov + ":" : std::string(), seam[i]);

  if (!doc.Order.Comment.empty()) {
    const int c = CmToPixels(15.5, canvas);
    const int w = static_cast<int>(c - c * 0.1);
    SetSheetFont(canvas);
    const std::vector<std::string> comment = WrapWords(canvas, doc.Order.Comment, w);
    for (std::size_t i = 0; i < comment.size(); ++i)
      row(i == 0 ? t.BlankUserComment + ": " : std::string(), comment[i], false, -1, i == 0 ? m.D : 0);
  }
  rule();

  double perimeter = doc.CutContour->GetPerimeter();
  if (!(perimeter >= 0)) perimeter = 0;
  const double cutOut = vx::RoundTo(doc.CutContour->GetHolesPerimeter(), -2);
  // The area the client sheet prints, at its rounding.
  row(t.BlankS + ":", PaidAreaText(doc) + " " + doc.UnitMetr2, false, x73);
  row(t.BlankPPom + ":", Metres(perimeter) + " " + doc.UnitMetr, false, x73);
  if (cutOut > 0) row(t.BlankPVirez + ":", Metres(cutOut) + " " + doc.UnitMetr, false, x73);
  if (doc.FormCurveLength > 0 || doc.BaseCurveLength > 0)
    row(t.BlankPCurv + ":", Metres(doc.BaseCurveLength + doc.FormCurveLength) + " " + doc.UnitMetr, false, x73);
  const double p = perimeter + cutOut;
  std::string profile = Metres(p) + " " + t.UnitPogMetr;
  // Bars of no length cannot be counted: the length alone is printed.
  if (doc.Settings.LenBaget > 0) {
    const double bars = std::ceil(vx::RoundTo(p / (doc.Settings.LenBaget * 100), -2));
    profile += " (" + vx::FormatFloat(bars) + " " + t.UnitShtuk + ")";
  }
  row(t.BlankProfMontage + ":", profile, true, x73);
}

}  // namespace

int DrawInstallersSheet(const SheetDocument& doc, vx::Canvas& canvas, const PageGeometry& page, int pageIndex) {
  if (!doc.CutContour) return 0;
  const SheetFrame f = MakeFrame(page, canvas);
  const LineMetrics m = SheetMetrics(canvas);
  const int top = DrawSheetHeader(doc, canvas, page, f, true, false);
  // The page number takes the last line of every page.
  PageFlow flow(top, top + m.H, f.B - m.H - m.D);
  AddDataRows(doc, canvas, f, m, flow);

  // The ceiling in a square as wide as the page allows; when too little of
  // the page is left it starts the next page.
  // A round room's listed names stand in rows around it: the sheet, free
  // to choose its scale, leaves them a margin round the drawing.
  const bool round = doc.Options.ListCoordinates && doc.CutContour && FindArcs(*doc.CutContour).Round.Round;
  const int margin = round ? CmToPixels(1.2, canvas) : 0;
  const int gap = m.H + CmToPixels(0.6, canvas) + margin;
  const int width = f.R - 2 * f.L;
  const int least = CmToPixels(8, canvas);
  PageFlow::Row drawing;
  // Room for the names under the lowest corner and for the page number.
  const int floor = f.B - 2 * m.H - m.D - margin;
  const int room = width - 2 * margin;
  int drawTop = flow.EndY() + gap;
  int side = std::min(room, floor - drawTop);
  if (side < least) {
    drawing.NewPage = true;
    drawTop = top + m.H + gap;
    side = std::min(room, floor - drawTop);
  }
  const int drawLeft = f.L + margin;
  const int drawBottom = CeilingDrawingBottom(doc, canvas, drawLeft, drawTop, side, side, false, true);
  // Corner names hang below the lowest corner.
  drawing.Height = std::max(drawBottom + m.H + margin - (drawTop - gap), gap);
  const bool thin = page.Printer;
  // The labels keep within the row, clear of the listing under it, and may
  // use the page's width beside a drawing squeezed by the rows above.
  drawing.Draw = [&doc, gap, side, thin, drawLeft, left = f.L, right = f.R](vx::Canvas& c, int y, int h) {
    DrawCeilingForPrint(doc, c, drawLeft, y + gap, side, side, thin, false, true,
                        vx::PixelRect{left, y, right, y + h});
  };
  flow.Add(std::move(drawing));
  if (doc.Options.ListCoordinates) AddCoordinateListings(flow, doc, canvas, f.L, f.R, true);

  return DrawSheetPage(doc, canvas, page, f, flow, pageIndex, true);
}

}  // namespace print
