/*
 * Runs boolean operations on polygon sets with the Clipper library and puts the result into a
 * fixed form. Paths of fewer than three vertices are dropped both before and after the operation.
 * NormalizePaths then sets each path's winding by how deeply it nests, rotates it to start at its
 * least vertex and sorts the paths. Depth, StartAtLeast and Usable serve only these two functions.
 */
#include "cutting/clip.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace cutting {

namespace {

bool Usable(const ClipperLib::Path& path) { return path.size() >= 3; }

// Depth of nesting: how many of the other paths hold this one's first vertex.
int Depth(const ClipperLib::Paths& paths, std::size_t index) {
  int depth = 0;
  for (std::size_t j = 0; j < paths.size(); ++j) {
    if (j == index) continue;
    // On the boundary counts as outside: touching paths are siblings.
    bool inside = false;
    for (const ClipperLib::IntPoint& p : paths[index]) {
      const int where = ClipperLib::PointInPolygon(p, paths[j]);
      if (where == 0) continue;
      inside = where == 1;
      break;
    }
    if (inside) ++depth;
  }
  return depth;
}

void StartAtLeast(ClipperLib::Path& path) {
  // Least by X, then Y; among equal vertices the first found is taken.
  const auto least = std::min_element(path.begin(), path.end(), [](const auto& a, const auto& b) {
    return std::tie(a.X, a.Y) < std::tie(b.X, b.Y);
  });
  std::rotate(path.begin(), least, path.end());
}

}  // namespace

void NormalizePaths(ClipperLib::Paths& paths) {
  std::vector<bool> hole(paths.size());
  // Odd nesting marks a hole: a path inside one other is a hole, inside two it is an outer path
  // again.
  for (std::size_t i = 0; i < paths.size(); ++i) hole[i] = Depth(paths, i) % 2 == 1;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    ClipperLib::Path& path = paths[i];
    // Orientation() is true for a positive area, counter-clockwise with Y up.
    if (ClipperLib::Orientation(path) == hole[i]) ClipperLib::ReversePath(path);
    StartAtLeast(path);
  }
  std::stable_sort(paths.begin(), paths.end(), [](const ClipperLib::Path& a, const ClipperLib::Path& b) {
    if (a.front().X != b.front().X) return a.front().X < b.front().X;
    if (a.front().Y != b.front().Y) return a.front().Y < b.front().Y;
    // On the same start vertex the larger area comes first; stable_sort keeps the input order on
    // full ties.
    return std::fabs(ClipperLib::Area(a)) > std::fabs(ClipperLib::Area(b));
  });
}

ClipperLib::Paths ClipPolygons(const ClipperLib::Paths& subject, const ClipperLib::Paths& clip,
                               ClipperLib::ClipType operation) {
  ClipperLib::Clipper clipper;
  // Collinear vertices stay in the output instead of being merged away.
  clipper.PreserveCollinear(true);
  ClipperLib::Paths result;
  try {
    for (const ClipperLib::Path& path : subject)
      if (Usable(path)) clipper.AddPath(path, ClipperLib::ptSubject, true);
    for (const ClipperLib::Path& path : clip)
      if (Usable(path)) clipper.AddPath(path, ClipperLib::ptClip, true);
    // Even-odd on both sides, so a path inside another is a hole whatever its winding; a failed
    // Execute gives an empty result.
    if (!clipper.Execute(operation, result, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd)) return {};
  } catch (const ClipperLib::clipperException&) {
    // Clipper throws on coordinates beyond its range; that also gives an empty result.
    return {};
  }
  // The operation can leave paths of under three vertices; they are dropped before normalizing.
  std::erase_if(result, [](const ClipperLib::Path& path) { return !Usable(path); });
  NormalizePaths(result);
  return result;
}

}  // namespace cutting
