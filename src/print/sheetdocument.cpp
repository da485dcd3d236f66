/*
 * Helpers over the sheets' copy of the document: deep copies of line and polygon lists, a
 * conversion of the copy's cut geometry back to film size, a lookup of a base corner on the cut
 * contour, the printed form of a length, and the two one-page message sheets. ToFilmSize changes
 * the document in place and applies the stretch again on each call. The message sheets share
 * DrawMessagePage, which draws only page 0 and reports one page for any index.
 */
#include "print/sheetdocument.h"

#include "model/helpers.h"
#include "platform/numbers.h"
#include "print/sheetrows.h"
#include "print/sheets.h"

namespace print {

// Each line is copied into a new CLine that the new array owns, so the sheets can move or turn the
// copy without touching the source list.
std::unique_ptr<CLineArray> CopyLines(const CLineArray& lines) {
  auto copy = std::make_unique<CLineArray>();
  for (const CLine* line : lines) copy->Add(std::make_unique<CLine>(*line));
  return copy;
}

// Same deep copy for polygons: each point array is copied into a new one owned by the result.
std::unique_ptr<COptionPointArray> CopyPolygons(const COptionPointArray& polygons) {
  auto copy = std::make_unique<COptionPointArray>();
  for (const CPointArray* p : polygons) copy->Add(std::make_unique<CPointArray>(*p));
  return copy;
}

// Every stretched list present in the copy gets the same X and Y factors and the settings' stretch
// method. Null lists and null hand-drawn pieces are skipped. Panels are not in the list, so they
// keep their size.
void ToFilmSize(SheetDocument& doc) {
  const double kx = doc.CutStretchX;
  const double ky = doc.CutStretchY;
  const int method = doc.Settings.TypeCalcUsadca;
  if (doc.CutContour) doc.CutContour->ApplyStretch(kx, ky, method, false);
  if (doc.CutPoints) doc.CutPoints->ApplyStretch(kx, ky, method, false);
  if (doc.CutPointRows) doc.CutPointRows->ApplyStretch(kx, ky, method, false);
  if (doc.UserSeamLines) doc.UserSeamLines->ApplyStretch(kx, ky, method, false);
  for (const auto& piece : doc.UserPanels)
    if (piece) piece->ApplyStretch(kx, ky, method, false);
  if (doc.Firm.FilmMarks) doc.Firm.FilmMarks->ApplyStretch(kx, ky, method, false);
  if (doc.Firm.WidthMarks) doc.Firm.WidthMarks->ApplyStretch(kx, ky, method, false);
  // A round cut-out's distances at the drawing's size, as the firm's form
  // rows give them at film size.
  if (method == 0 || method == 1)
    for (FormLine& f : doc.Forms)
      if (f.RoundPlace)
        for (double* d : {&f.RoundPlace->L1, &f.RoundPlace->L2, &f.RoundPlace->L3})
          *d = StretchSize(*d, kx, method, false);
}

// A null contour (a drawing not built) gives null. With no ContourNames the contour kept the base
// names, so baseName is looked up as it is. Otherwise a missing entry or an empty mapped name
// means forms cut the corner away.
const CPoint* ContourCornerOf(const SheetDocument& doc, const std::string& baseName) {
  if (!doc.CutContour) return nullptr;
  if (doc.ContourNames.empty()) return doc.CutContour->FindByName(baseName);
  const auto it = doc.ContourNames.find(baseName);
  if (it == doc.ContourNames.end() || it->second.empty()) return nullptr;
  return doc.CutContour->FindByName(it->second);
}

// The no-value mark is compared exactly, so only that mark prints as "0"; any other length, zero
// included, goes through FormatFloat.
std::string LengthText(double length) {
  if (length == vx::kNoValue) return "0";
  return vx::FormatFloat(length);
}

namespace {

// One page of one message, wrapped within the frame.
int DrawMessagePage(const std::string& text, vx::Canvas& canvas, const PageGeometry& page, int pageIndex) {
  // Only the first page has content; any other index draws nothing and still reports one page.
  if (pageIndex != 0) return 1;
  const SheetFrame f = MakeFrame(page, canvas);
  SetSheetFont(canvas, 12, true);
  // Line height is measured at the bold 12-point font just set, on a sample with both an ascender
  // and a descender.
  const int h = canvas.TextHeight("Ag");
  int y = f.T;
  for (const std::string& line : WrapWords(canvas, text, f.R - f.L)) {
    canvas.TextOut(f.L, y, line);
    y += h;
  }
  // Restores the default sheet font so later drawing on the same canvas is not left bold.
  SetSheetFont(canvas);
  return 1;
}

}  // namespace

int DrawNotBuiltSheet(const SheetDocument& doc, vx::Canvas& canvas, const PageGeometry& page, int pageIndex) {
  return DrawMessagePage(doc.NotBuilt, canvas, page, pageIndex);
}

int DrawTooLongSheet(const SheetDocument& doc, vx::Canvas& canvas, const PageGeometry& page, int pageIndex) {
  return DrawMessagePage(doc.TooLong, canvas, page, pageIndex);
}

}  // namespace print
