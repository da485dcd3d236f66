// The client's order sheet and the installers' sheet with its coordinate
// listings. Each call lays the whole sheet out on the canvas it is given
// (the preview's or the printer's, whose fonts and page may differ), draws
// the page asked for and gives the number of pages of that same layout; a
// page of -1 only counts.
#pragma once

#include <functional>
#include <string>

#include "forms/lamp.h"
#include "model/floatpoint.h"
#include "platform/canvas.h"
#include "print/sheet.h"
#include "print/sheetdocument.h"

namespace print {

int DrawClientSheet(const SheetDocument& doc, vx::Canvas& canvas, const PageGeometry& page, int pageIndex);

// The installers' sheet of a document whose zero corner is placed.
int DrawInstallersSheet(const SheetDocument& doc, vx::Canvas& canvas, const PageGeometry& page, int pageIndex);

// The workshop sheets. Each takes a copy of the document made by
// ToFilmSize (the manufacturer drawing excepted, which stays at room size)
// and lays the whole sheet out, as the two sheets above do.
//
// The coordinate table: the producer's header and the corner and diagonal
// listings in film coordinates.
int DrawCoordinateTableSheet(const SheetDocument& doc, vx::Canvas& canvas, const PageGeometry& page, int pageIndex);
// The manufacturer drawing: the order, the production figures and the
// ceiling (beside the base drawing when the settings ask for it).
int DrawManufacturerDrawingSheet(const SheetDocument& doc, vx::Canvas& canvas, const PageGeometry& page,
                                 int pageIndex);
// The cutting sheet: the order, the cutting parameters and figures at film
// size and the drawing on page 0, the corners of every panel after it (under
// the drawing in the one-page form, when they fit there).
int DrawCuttingSheet(const SheetDocument& doc, vx::Canvas& canvas, const PageGeometry& page, int pageIndex);
// Whether the panels' listing fits under a readable drawing on page 0.
bool CuttingSheetFitsOnePage(const SheetDocument& doc, vx::Canvas& canvas, const PageGeometry& page);
// Every panel on its own, its corners and its drawing with its length and
// width, all panels at one scale.
int DrawPanelsSheet(const SheetDocument& doc, vx::Canvas& canvas, const PageGeometry& page, int pageIndex);
// Its pages under the header `header` draws (or, with false, measures: it
// gives the header's foot), the order rows after it naming `harpoon`.
int DrawPanelsPages(const SheetDocument& doc, vx::Canvas& canvas, const PageGeometry& page, int pageIndex,
                    const SheetFrame& f, const std::function<int(bool)>& header, const std::string& harpoon);
// The single layout: the ceiling with its panels at film size and the
// corner and diagonal listings.
int DrawSingleLayoutSheet(const SheetDocument& doc, vx::Canvas& canvas, const PageGeometry& page, int pageIndex);
// The single layout's drawing in the rectangle: the largest y of the
// contour's outer corners, or 0 (and nothing drawn) without lines or
// corners. `draw` false only measures. `namesMargin`: the ring a round
// room's names take round it, the least one when negative. `above`: the
// room left free over the rectangle, which its labels may take.
int DrawSingleLayoutDrawing(const SheetDocument& doc, vx::Canvas& canvas, int x, int y, int width, int height,
                            bool printing, bool draw = true, int namesMargin = -1, int above = 0);
// The room the single layout's names take under its lowest corner (a
// mark's offset and a line, or the ring round a round room): the sheet's
// rows go on under it, and the names keep above them.
int SingleLayoutNameRoom(const SheetDocument& doc, vx::Canvas& canvas, int width, int height, bool printing,
                         int namesMargin = -1);

// Any sheet of a document whose drawing is not built: one page with the
// line that says so.
int DrawNotBuiltSheet(const SheetDocument& doc, vx::Canvas& canvas, const PageGeometry& page, int pageIndex);
// Any sheet whose header leaves no room on a page: one page that says so.
int DrawTooLongSheet(const SheetDocument& doc, vx::Canvas& canvas, const PageGeometry& page, int pageIndex);

// Moves the copy so that the zero corner lies at the origin and the side
// after it runs straight up; a name that is no corner leaves it as it is.
void PlaceZeroCorner(SheetDocument& doc);

// The coordinates a listing prints for (x, y): from the corner of the
// contour's bounding box that PositionXY chooses (0 left bottom, 1 left top,
// 2 right bottom, 3 right top; any other value counts as 0). On the workshop
// sheets (installers false) X counts from the other side when the film is
// cut mirrored.
void CalcOffsetFromZeroPoint(double x, double y, const CFloatPoint& min, const CFloatPoint& max, bool installers,
                             const SheetDocument& doc, double& dx, double& dy);

// The rows of the coordinate listings (corners, then lamps on the
// installers' form, or diagonals on the workshop form) added to a flow of
// the sheet between `left` and `right`.
class PageFlow;
void AddCoordinateListings(PageFlow& flow, const SheetDocument& doc, vx::Canvas& canvas, int left, int right,
                           bool installers, bool asDrawn = true);

}  // namespace print
