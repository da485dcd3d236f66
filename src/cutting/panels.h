// Panels of the film layout: a strip cut out of the contour with its holes
// and cut lines, and the turn of a narrow panel that saves roll length.
#pragma once

#include <memory>

#include "model/floatpoint.h"
#include "model/pointarray.h"
#include "model/records.h"

namespace cutting {

// The parts of `subject` (outline and holes) inside `clip`, each a contour
// whose holes wholly inside the strip's height follow as hole runs and whose
// film cuts follow as runs of one or two points. Points take the names of
// the subject's vertices, then of `seamPoints`, found at 0.1.
std::unique_ptr<CFloatPointArrayArray> IntersectPolygons(const CPointArray& subject, const CPointArray& clip,
                                                         const CPointArray* seamPoints);

// Every run of a contour (outer, then holes) as its own clipper path.
ClipperLib::Paths RunPaths(const CFloatPointArray& contour);

// Appends the points of `run` that the contour lacks (at 0.01) as a new run:
// the first point appended starts it, even when the run's own first point
// was already there. Gives the number appended.
int AppendRun(CFloatPointArray& contour, const CFloatPointArray& run);

// Moves each panel to its own origin (from its right edge with `fromRight`:
// the film is cut from the other face) and shrinks it by the stretch to the
// size of the film to cut; each outer run then starts at its lowest left.
void ToFilmSize(CFloatPointArrayArray& panels, double kx, double ky, int method, bool fromRight);

// The rectangle minX..maxX by y1..y2.
CPointArray StripRect(double minX, double maxX, double y1, double y2);

// A roll width made wider by the stretch across the roll, rounded to 0.01.
double StretchedWidth(double width, double ky, int method);

// The film area (length x wst) the panel needs when turned so that the chord
// p0-pj spans the roll, or 10000000 when it then is higher than wst. The
// panel is left turned only with `apply`.
double TryPanelRotation(CFloatPoint p0, CFloatPoint pj, CFloatPointArray& panel, double wst, bool apply);

struct NarrowPanelRoll {
  double Width = 0;  // the material's roll width
  double StretchY = 0;
  int Method = 0;
  // With the multi-material mode on, a panel's own material sets its width.
  const CIndexMultiFactureArray* TextureAreas = nullptr;
  const CMaterialArray* MultiMaterials = nullptr;
};

// Turns every panel lower than its roll by the turn that needs the least
// film, when one needs less than the panel as it lies.
void TurnNarrowPanels(CFloatPointArrayArray& panels, const NarrowPanelRoll& roll);

}  // namespace cutting
