// The firm edition's twins of the printed sheets. A sheet whose document has
// the firm switch set hands its whole call, with the same arguments, to its
// twin; each twin lays its sheet out as the sheets of src/print do.
#pragma once

#include <string>
#include <vector>

#include "print/sheet.h"
#include "print/sheetdocument.h"
#include "print/sheetrows.h"

namespace print {

// --- the firm client sheet and the firm coordinate table

// The client sheet under the firm's header (picture, web address, version,
// fax line and the ordering company), with the firm's texture, colour and
// harpoon type, no client rows and the firm's paid area.
int DrawFirmClientSheet(const SheetDocument& doc, vx::Canvas& canvas, const PageGeometry& page, int pageIndex);

// The corner coordinates of the film to cut under a short header (company,
// order, stretch), in as many pages as the table needs.
int DrawFirmCoordinateTableSheet(const SheetDocument& doc, vx::Canvas& canvas, const PageGeometry& page,
                                 int pageIndex);

// The table's rows added to `flow`: a header row ("X", "Y") at the top of
// every page, then the outer corners and the corners of every cut-out, each
// on a band shaded white and grey in turn from white on every page. Gives
// where the last row ends.
int DrawFirmCoordinateTableRows(const SheetDocument& doc, vx::Canvas& canvas, PageFlow& flow, int left);

// --- end of the firm client sheet and the firm coordinate table

// --- the firm's header, its drawing sheet and its per-panel sheet

// The firm's header on every page of its sheets: its picture at the top left
// with the web address and the version under it, the bold `title` and
// "Заказ от:" with the company right of the picture, a rule, then the order
// number and date (with the construction error when `error`; the number
// bold when `numberBold`). Gives the y under the order line; `draw` false
// only measures.
// The rule stands a millimetre under the address line with the order line a
// millimetre under it, or, on the per-panel sheet, right under the address
// line with the order line a whole line under it.
enum class FirmRuleSpacing { Millimetre, Line };
int DrawFirmHeader(const SheetDocument& doc, vx::Canvas& canvas, const PageGeometry& page, const SheetFrame& f,
                   const std::string& title, bool error, bool draw,
                   FirmRuleSpacing spacing = FirmRuleSpacing::Millimetre, bool numberBold = false);

// "texture / colour /" of the firm's order panel; empty without a material.
std::string FirmTextureText(const SheetDocument& doc);

// The firm's order rows its client and drawing sheets open with: its
// texture and colour, its harpoon type and the last corner, then a rule.
void AddFirmOrderRows(const SheetDocument& doc, vx::Canvas& canvas, const SheetFrame& f, const LineMetrics& m,
                      PageFlow& flow);

// The manufacturer drawing sheet of the firm: the firm's header, its
// texture, colour and harpoon, the area to pay per texture and in all, and
// the ceiling alone.
int DrawFirmDrawingSheet(const SheetDocument& doc, vx::Canvas& canvas, const PageGeometry& page, int pageIndex);

// The per-panel sheet under the firm's header, with the harpoon of the
// firm's order panel.
int DrawFirmPanelsSheet(const SheetDocument& doc, vx::Canvas& canvas, const PageGeometry& page, int pageIndex);

// --- end of the firm's header, drawing sheet and per-panel sheet

// --- the firm single-layout sheet and its two drawings

// The workshop's working drawing: the firm's header, on the first page the
// order's data, then the contour and the panel layout side by side, with
// the corners' coordinates in a column at the right when asked for.
int DrawFirmSingleLayoutSheet(const SheetDocument& doc, vx::Canvas& canvas, const PageGeometry& page, int pageIndex);

// The contour with its side lengths, corner names, cut-outs, seams and (when
// asked for) diagonals; the largest y of its outer corners, or 0 (and
// nothing drawn) without lines or corners.
int DrawFirmContourDrawing(const SheetDocument& doc, vx::Canvas& canvas, int x, int y, int width, int height,
                           bool printing);
// How far below its box the contour drawing's labels reach: scaled by the
// whole box from its inset frame, a room as tall as the box allows has its
// lowest corners an inset past the box, and their names a name's room
// under them. The sheet leaves it that room.
int FirmContourDrawingReach(const SheetDocument& doc, vx::Canvas& canvas, bool printing);

// The panels as rectangles over the contour, with the overall width and
// height, the film's edge lengths and a chain of the panels' widths over
// them ("LL=" the first, "RR=" the last), each panel's length turned
// upright. sheetMirror: mirrored as the film is cut, else only when the
// ceiling is shown mirrored. The largest y of the contour's corners, or 0.
int DrawFirmPanelLayout(const SheetDocument& doc, vx::Canvas& canvas, int x, int y, int width, int height,
                        bool printing, bool sheetMirror);
// How far below its box the panel layout draws: its contour is mapped a
// centimetre and an inset down into the room kept for the dimensions, and
// its dimensions' values reach as far. The sheet leaves it that room.
int FirmPanelLayoutReach(const vx::Canvas& canvas);

// The diagonals as the list prints them: "AC=512.3;".
std::vector<std::string> FirmDiagonalItems(const SheetDocument& doc);

// `text` turned `angle` degrees counter-clockwise at (x, y), in the sheet
// font sized to a line height of `height` pixels, over no brush. The
// canvas keeps that font until the caller sets another.
void TextOutRotated(vx::Canvas& canvas, const std::string& text, int x, int y, int angle, int height);

// --- end of the firm single-layout sheet

}  // namespace print
