// The automatic film layout: the finished contour turned so that the seams
// run horizontally, cut into strips of the roll width, each strip's panels
// moved to their own origin at the size of the film to cut.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "forms/lamp.h"
#include "model/floatpoint.h"
#include "model/pointarray.h"
#include "model/records.h"

namespace cutting {

// The layout buttons, in ribbon order; None when no button is down.
enum class LayoutKind {
  None = 0,
  PanelsParallel = 1,
  PanelsPerpendicular = 2,
  PanelOnSegmentCentre = 3,
  SeamOnSegmentCentre = 4,
  PanelOnRoomCentre = 5,
  SeamOnRoomCentre = 6,
};

struct LayoutParams {
  std::string Segment = "AB";  // two corner names joined
  double Width = 0;            // roll width of the material, cm
  double KoefX = 0;            // stretch, fractions
  double KoefY = 0;
  int StretchMethod = 0;       // 0: size x (1 + k); otherwise size / (1 - k)
  double Shift = 0;            // of the first seam from the segment
  bool ShiftUp = true;
  double OffsetP1 = 0;         // of the segment ends along the outline
  double OffsetP2 = 0;
  LayoutKind Kind = LayoutKind::PanelsParallel;

  // Several materials: one per strip, strips as high as their WorkWidth.
  bool Multi = false;
  bool BottomUp = false;       // the bottom strip takes the first material
  const CMaterialArray* MultiMaterials = nullptr;

  bool Optimize = true;        // turn narrow panels to save roll length
  double OptimizeStretchY = 0; // the committed stretch the turn works with
  bool RotatePanels = true;
  bool IgnoreNarrow = false;
  double MinPanelWidth = 0;
  int TypeRaskroy = 0;         // 0 cut from the face side, 1 from the back
  int TypeNamePolotna = 0;     // 1 numbers the panels from the bottom
  int TypeLineVector = 0;      // 1 shows the layout a quarter turn on
  bool Mirrored = false;

  // Where the result is wanted: the workshop sheets' buttons and pages.
  bool WorkshopSheetDown = false;
  bool CuttingPageShown = true;
  bool PanelSheetShown = false;
  std::vector<bool> TurnedPanels;  // ticked panels of the per-panel sheet

  // The firm edition: the frame is turned so that the segment's first end
  // lies in the upper half, and the firm's film marks are made.
  bool Firm = false;
};

enum class LayoutStatus {
  Done,
  NotPossible,    // no contour or no usable roll width: nothing made
  BadStretch,     // a stretch that makes a size zero or negative: refused
  MissingCorner,  // a segment end is no corner: see MissingCorner
  TooManyStrips,  // the roll is so narrow against the room that it would not end
};

struct CutLayout {
  LayoutStatus Status = LayoutStatus::NotPossible;
  std::string MissingCorner;

  // Set when Done; CutContour and CutPoints also with MissingCorner (the
  // contour then not yet turned, the points empty).
  std::unique_ptr<CPointArray> CutContour;
  std::unique_ptr<CPointArray> CutPoints;
  std::unique_ptr<CFloatPointArrayArray> CutPointRows;
  std::unique_ptr<CFloatPointArrayArray> Panels;
  std::unique_ptr<CIndexMultiFactureArray> TextureAreas;
  std::unique_ptr<CFloatPointArray> LayoutMarks;
  std::unique_ptr<COptionPointArray> TextureContours;

  // The turn into the layout frame (degrees, clockwise), and whether the
  // quarter turn back followed; companions such as lamps take both.
  double Angle = 0;
  bool QuarterTurn = false;
  double CutStretchX = 0;
  double CutStretchY = 0;
  double FilmArea = 0;    // cm2
  double FilmLength = 0;  // cm

  // Firm edition only: the edge marks named with the film's lengths, and
  // per panel its left end, right end and middle at mid height, the middle
  // named with the film's width; the contour's area at film size (holes
  // not subtracted).
  std::unique_ptr<CFloatPointArray> FirmFilmMarks;
  std::unique_ptr<CFloatPointArrayArray> FirmWidthMarks;
  double FilmContourArea = 0;
};

// The distance between p and q with each coordinate stretched (enlarge) or
// shrunk by its own coefficient; 0 for a method that is neither 0 nor 1.
double StretchedSegmentLength(const CFloatPoint& p, const CFloatPoint& q, double kx, double ky, int method,
                              bool enlarge);

// The area the firm's client pays for, in m2 rounded to 0.01: the room's
// area plus the share `procPay` percent of the film left over beyond the
// free `notPayS` m2. Areas in cm2.
double FirmPaidArea(double area, double filmArea, double filmContourArea, double notPayS, double procPay);

// `contour` is the outline after the forms, with holes; `levelLines` the
// level lines of the forms (may be null).
CutLayout BuildLayout(const CPointArray& contour, const COptionPointArray* levelLines, const LayoutParams& params);

// A copy of the lamp groups turned as the layout turned the contour.
std::unique_ptr<CLampArrayArray> LampsInLayoutFrame(const CLampArrayArray& lamps, const CutLayout& layout);

// A segment end moved `offset` along the outline towards the next vertex.
CFloatPoint SegmentEnd(const CPointArray& contour, const CPoint& v, double offset);

// Panels are measured from their right edge when the film is cut from the
// face side of a drawing that is not mirrored, or the other way round.
bool CutFromRight(int typeRaskroy, bool mirrored);

// False when a stretch would make a size zero or negative (the layout
// refuses it).
bool UsableStretch(double k, int method);

}  // namespace cutting
