/*
 * Splits seam points into rows that share a Y, and builds a vertex that carries a second position
 * beside its own.
 */
#include "cutting/rows.h"

#include <utility>

namespace cutting {

std::unique_ptr<CFloatPointArrayArray> GroupPointsIntoRows(const CPointArray& seamPoints) {
  auto rows = std::make_unique<CFloatPointArrayArray>();
  auto row = std::make_unique<CFloatPointArray>();
  const CPoint* previous = nullptr;
  for (const CPoint* p : seamPoints) {
    // A row ends wherever Y differs exactly from the point before, so points at Y 300, 300, 150
    // give a row of two points and a row of one. Empty input gives no rows.
    if (previous && p->Y != previous->Y) rows->Add(std::exchange(row, std::make_unique<CFloatPointArray>()));
    row->AddXY(p->X, p->Y, p->Name, true);
    previous = p;
  }
  // The row still open holds the last run.
  if (!row->Empty()) rows->Add(std::move(row));
  return rows;
}

}  // namespace cutting

int CPointArray::AddPointWithAlternative(std::string name, double x, double y, double x2, double y2) {
  auto vertex = std::make_unique<CPoint>(std::move(name), x, y);
  vertex->X2 = x2;
  vertex->Y2 = y2;
  // Marks X2 and Y2 as set. The index comes from Append.
  vertex->HasAlternative = true;
  return Append(std::move(vertex));
}
