// The client's order sheet and the installers' sheet with its coordinate
// listings. Each call lays the whole sheet out on the canvas it is given
// (the preview's or the printer's, whose fonts and page may differ), draws
// the page asked for and gives the number of pages of that same layout; a
// page of -1 only counts.
#pragma once

#include "forms/lamp.h"
#include "model/floatpoint.h"
#include "platform/canvas.h"
#include "print/sheet.h"
#include "print/sheetdocument.h"

namespace print {

int DrawClientSheet(const SheetDocument& doc, vx::Canvas& canvas, const PageGeometry& page, int pageIndex);

// The installers' sheet of a document whose zero corner is placed.
int DrawInstallersSheet(const SheetDocument& doc, vx::Canvas& canvas, const PageGeometry& page, int pageIndex);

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
                           bool installers);

}  // namespace print
