// The firm edition's twins of the printed sheets. A sheet whose document has
// the firm switch set hands its whole call, with the same arguments, to its
// twin; each twin lays its sheet out as the sheets of src/print do.
#pragma once

#include <string>

#include "print/sheet.h"
#include "print/sheetdocument.h"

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
// number and date (with the construction error when `error`). Gives the y
// under the order line; `draw` false only measures.
int DrawFirmHeader(const SheetDocument& doc, vx::Canvas& canvas, const PageGeometry& page, const SheetFrame& f,
                   const std::string& title, bool error, bool draw);

// "texture / colour /" of the firm's order panel; empty without a material.
std::string FirmTextureText(const SheetDocument& doc);

// The manufacturer drawing sheet of the firm: the firm's header, its
// texture, colour and harpoon, the area to pay per texture and in all, and
// the ceiling alone.
int DrawFirmDrawingSheet(const SheetDocument& doc, vx::Canvas& canvas, const PageGeometry& page, int pageIndex);

// The per-panel sheet under the firm's header, with the harpoon of the
// firm's order panel.
int DrawFirmPanelsSheet(const SheetDocument& doc, vx::Canvas& canvas, const PageGeometry& page, int pageIndex);

// --- end of the firm's header, drawing sheet and per-panel sheet

}  // namespace print
