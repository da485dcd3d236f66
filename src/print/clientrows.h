// The steps of the client's order sheet that the firm edition's client
// sheet shares. Labels at the left edge, values at 4.55 cm.
#pragma once

#include "print/sheetrows.h"

namespace print {

// The additional forms, one a line, then a rule; nothing without forms.
void AddFormRows(const SheetDocument& doc, vx::Canvas& canvas, const SheetFrame& f, const LineMetrics& m,
                 PageFlow& flow);

// The seam direction (`gap` further down than a line under the rule), the
// notes on a centred seam and (with `multiNote`) on several materials, then a
// rule.
void AddSeamRows(const SheetDocument& doc, vx::Canvas& canvas, const SheetFrame& f, const LineMetrics& m,
                 PageFlow& flow, int gap = 0, bool multiNote = true);

// With several materials chosen: one line of area per material laid (its
// panels summed), the base material's sum, then a rule.
void AddTextureAreaRows(const SheetDocument& doc, vx::Canvas& canvas, const SheetFrame& f, const LineMetrics& m,
                        PageFlow& flow);

// The base drawing beside the ceiling (or the ceiling alone) under the rows,
// with the template lines at the foot of the page; a drawing without the
// base one that would be too small to read takes a page of its own.
void AddClientDrawings(const SheetDocument& doc, vx::Canvas& canvas, const PageGeometry& page, const SheetFrame& f,
                       const LineMetrics& m, int restartTop, PageFlow& flow);

}  // namespace print
