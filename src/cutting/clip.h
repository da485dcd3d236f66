// Boolean operations on polygons with holes for the film layout. Paths are
// in clipper units (see model/clipperpath.h) and filled even-odd, so a
// hole is any path inside another; collinear vertices are kept.
//
// Results come out in one fixed form, since the coordinate listings print
// them as they stand: an outer path runs counter-clockwise (Y up) and a
// hole clockwise; every path starts at its vertex of least X, then least Y;
// the paths are ordered by that start vertex (X, then Y), larger first on a
// tie.
#pragma once

#include <clipper.hpp>

namespace cutting {

// Paths of fewer than three vertices take no part. Coordinates the clipper
// cannot take give an empty result.
ClipperLib::Paths ClipPolygons(const ClipperLib::Paths& subject, const ClipperLib::Paths& clip,
                               ClipperLib::ClipType operation);

// Puts paths into the fixed form above (holes are the paths inside an odd
// number of others).
void NormalizePaths(ClipperLib::Paths& paths);

}  // namespace cutting
