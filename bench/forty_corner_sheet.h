// The client sheet of the 40-corner room with 30 forms: what the sheet
// benchmarks draw and the picture tests compare.
#pragma once

#include <algorithm>
#include <memory>

#include "app/messagetables.h"
#include "forms/resultcontour.h"
#include "forty_corners.h"
#include "platform/numbers.h"
#include "print/sheets.h"

// Fills a sheet document with the 40-corner room: each side rounded by vx::RoundTo(…, -1), the cut
// contour and area after the 30 forms, one row per form, and fixed order, seam and template texts.
inline print::SheetDocument FortyCornerSheet() {
  print::SheetDocument doc;
  doc.BasePoints = std::make_unique<CPointArray>(FortyCorners());
  const int n = doc.BasePoints->Count();
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    // The lower index comes first in each side's name, so the closing side (i = 39, j = 0) is
    // named from index 0 then index 39.
    doc.Lines->AddLine(CPointArray::PointNameByIndex(std::min(i, j)) + CPointArray::PointNameByIndex(std::max(i, j)),
                       vx::RoundTo(doc.BasePoints->DistanceBetween(i, j), -1));
  }
  doc.CornerCount = n;
  const CFigureArray figures = ThirtyForms();
  ResultContour result = RebuildResultContour(*doc.BasePoints, figures, false, 0);
  doc.CutContour = std::move(result.CutContour);
  doc.Area = result.Area;
  const CMessageTextArray names = BuiltinMessageTable(kDopLineNamesSection);
  // Each row copies only a form's description, kind, count and RoundPlace, so the rows stay valid
  // after `figures` goes out of scope.
  for (const CFigure* f : figures)
    doc.Forms.push_back({f->GetDescription(names), f->Kind, f->Count, f->RoundPlace()});
  doc.Order.Number = "2026-417";
  doc.Order.Date = "12.12.2026";
  doc.Order.Client = "Сидоров П. П.";
  doc.Seam.Segment = "AB";
  doc.TemplateLines = {"Подпись заказчика ______________", "Гарантия 10 лет"};
  return doc;
}
