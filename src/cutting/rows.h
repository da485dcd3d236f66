// Seam points grouped by seam line.
#pragma once

#include <memory>

#include "model/floatpoint.h"
#include "model/pointarray.h"

namespace cutting {

// One row per run of equal Y (exact) in the points' order, each point copied
// once per place (at 0.01). The layout sorts the points top to bottom first,
// so every row is one seam line from left to right.
std::unique_ptr<CFloatPointArrayArray> GroupPointsIntoRows(const CPointArray& seamPoints);

}  // namespace cutting
