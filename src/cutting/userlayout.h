// Strips of film over the regions of hand-drawn pieces: each region along
// its own reference side, with its own roll and stretch.
#pragma once

#include <memory>

#include "model/floatpoint.h"
#include "model/pointarray.h"
#include "model/userpiece.h"

namespace cutting {

struct UserStripParams {
  int StretchMethod = 0;  // 0: size x (1 + k); otherwise size / (1 - k)
  int TypeRaskroy = 0;
  bool Mirrored = false;
  // A workshop sheet's button is down: the panels stay in the room, unshrunk.
  bool WorkshopSheetDown = false;
  // Vertices of the cutting contour: new seam points are named after them.
  int ContourVertexCount = 0;
};

struct UserStripLayout {
  // Seam rows of every region, in the room's frame.
  std::unique_ptr<CFloatPointArrayArray> SeamLines = std::make_unique<CFloatPointArrayArray>();
  // Every region's panels at film size, each at its own origin in its
  // region's film frame (film along X), in piece and region order.
  std::unique_ptr<CFloatPointArrayArray> Panels = std::make_unique<CFloatPointArrayArray>();
  // The seam points of the last region laid, in that region's film frame.
  std::unique_ptr<CPointArray> CutPoints = std::make_unique<CPointArray>();
  // The film the panels take, as for a layout the program makes: each
  // panel's length at film size times its region's roll width (cm2), and
  // the lengths alone (cm).
  double FilmArea = 0;
  double FilmLength = 0;
};

// A region whose reference side is not on its outline is laid along its
// first side, which its seam then names; one whose roll cannot cover
// anything gets no strips.
UserStripLayout LayUserPieces(CUserPolotnoArray& pieces, const UserStripParams& params);

// The region as a polygon: its outer run the outline, its other runs holes.
CPointArray RegionPolygon(const CFloatPointArray& region);

}  // namespace cutting
