// The contour the rest of the program works with: the base corners with
// every form applied in list order, and its tidied copy.
#pragma once

#include <memory>
#include <vector>

#include "forms/figure.h"
#include "model/pointarray.h"

struct ResultContour {
  std::unique_ptr<CPointArray> Contour;
  // The tidied contour's copy for the cutting layout and the sheets.
  std::unique_ptr<CPointArray> CutContour;
  // Outline area less the holes, in cm², of the tidied contour.
  double Area = 0;
  // Curves the forms put on the outline, and those inside holes.
  double FormCurveLength = 0;
  double CutOutCurveLength = 0;
  // Corners that curves add to the outline.
  int CurvePointCount = 0;
  // Former wall lines of levels and wall shifts, for drawing.
  COptionPointArray LevelLines;
  // Forms that could not be applied at their turn; each left the contour as
  // it found it.
  std::vector<FormFailure> Failures;
  // Polygons the tidying left as they were, since merging their corners
  // would have left no room (or no film cut).
  int TidyingRefused = 0;
};

// `tidy` and `tolerance` are the producer's setting for merging vertices
// that lie closer than the tolerance.
ResultContour RebuildResultContour(const CPointArray& base, const CFigureArray& figures, bool tidy,
                                   double tolerance);

// Removes every vertex that lies within `tolerance` (cm, bounds included) of
// the one before it, and a last vertex near the first, in the outline and in
// each hole; then names the vertices anew after the first. A polygon that
// the merging would flatten, fold or cross (or a film cut it would shrink
// to a point) is left whole; returns how many were.
int RemoveNearDuplicatePoints(CPointArray& contour, double tolerance);
