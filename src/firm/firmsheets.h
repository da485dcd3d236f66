// The firm edition's twins of the printed sheets. A sheet whose document has
// the firm switch set hands its whole call, with the same arguments, to its
// twin; each twin lays its sheet out as the sheets of src/print do.
#pragma once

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

}  // namespace print
