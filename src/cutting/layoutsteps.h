#pragma once

// The steps of BuildLayout, each open to a test of its own.

#include <memory>
#include <vector>

#include "cutting/layout.h"

namespace cutting {

// The contour turned so that the seams run horizontally, and where the
// seam scan starts.
struct LayoutFrame {
  std::unique_ptr<CPointArray> Cut;
  CFloatPoint Lo;
  CFloatPoint Hi;
  double FirstSeam = 0;
  double SeamFromX = 0;
  double SeamToX = 0;
  double StretchedRoll = 0;  // the roll width as it lies on the ceiling
  const CMaterialArray* Materials = nullptr;  // never null once set; empty with one material
  bool Multi = false;
  bool BottomUp = false;
};

// The panels as cut strip by strip: how many each strip kept after the
// narrow ones were left out, whether each strip took a material, and the
// bottom panels turned over.
struct PanelStrips {
  std::vector<int> PanelCounts;
  std::vector<bool> HoldsMaterial;
  std::vector<const CFloatPointArray*> Turned;
};

// A material's working width; the stretched roll when it has none usable.
double StripWorkWidth(const CMaterialArray& materials, int i, double stretchedRoll);

// The contour's parts between seam levels y1 and y2.
std::unique_ptr<CFloatPointArrayArray> ClipStrip(const LayoutFrame& frame, CutLayout& out, double y1, double y2);

// Turns the contour and level lines into the layout frame; false (with the
// status set) when a segment end is no corner.
bool TurnIntoLayoutFrame(const CPointArray& contour, const COptionPointArray* levelLines, const LayoutParams& params,
                         LayoutFrame& frame, CutLayout& out);

// Names the seam points line after line until a line misses the contour;
// false (with the status set) when the strips would not end.
bool ScanStrips(const LayoutFrame& frame, CutLayout& out);

// Cuts the panels strip by strip from the top and leaves out narrow ones.
PanelStrips CutPanelStrips(const LayoutParams& params, const LayoutFrame& frame, CutLayout& out);

// Keys each panel to the material of its strip (several materials only).
void ChargeMaterials(const LayoutFrame& frame, const PanelStrips& strips, CutLayout& out);

// The panels' edge marks, and the firm's film marks.
void MarkPanelEdges(const LayoutParams& params, const std::vector<const CFloatPointArray*>& turned, CutLayout& out);

// Cuts the film pieces and adds up the film they take.
void TotalFilm(const LayoutParams& params, const CMaterialArray& materials, CutLayout& out);

// The quarter turn back for upright seams, and the firm's film contour area.
void TurnOutOfLayoutFrame(const LayoutParams& params, CPointArray& cut, CutLayout& out);

}  // namespace cutting
