// The two drawings the sheets place: the measured base drawing and the
// finished ceiling with its cut-outs, seams and lamps, scaled into a
// rectangle of device pixels on any canvas.
#pragma once

#include <optional>

#include "platform/canvas.h"
#include "print/sheetdocument.h"

namespace print {

// The base drawing in the rectangle; the largest y of its corners, or 0
// (and nothing drawn) without lines or corners.
// The field a round room's drawing keeps to within `field` when a listing
// names all its corners: they stand in rows around it, most where its points
// crowd, so a sheet free to choose the scale leaves them a margin. Another
// contour keeps the whole field.
vx::PixelRect RoundNamesField(const CPointArray& contour, const vx::PixelRect& field, const vx::Canvas& canvas);

int DrawBaseDrawingForPrint(const SheetDocument& doc, vx::Canvas& canvas, int left, int top, int width, int height,
                            bool thin);

// The finished ceiling in the rectangle; the largest y of the contour's
// outer corners, or 0 (and nothing drawn) without lines, corners or contour.
// thin: the printer's pens, cut-outs not hatched. workshop: the
// manufacturer's view. installers: panel edge lengths, mounting seams, lamps.
// labelArea: the part of the sheet kept for the drawing, where its labels
// may go; the rectangle when not given.
int DrawCeilingForPrint(const SheetDocument& doc, vx::Canvas& canvas, int left, int top, int width, int height,
                        bool thin, bool workshop, bool installers,
                        const std::optional<vx::PixelRect>& labelArea = std::nullopt);

// Where DrawCeilingForPrint would end, without drawing.
int CeilingDrawingBottom(const SheetDocument& doc, const vx::Canvas& canvas, int left, int top, int width, int height,
                         bool workshop, bool installers);

}  // namespace print
