// Another ceiling's outline, with that ceiling's own forms applied, as the
// shape of a cut-out; nothing of the current document is read or changed.
#pragma once

#include "model/pointarray.h"
#include "platform/textio.h"

enum class OutlineRead {
  Read,
  // The file is not a ceiling file or is damaged.
  Damaged,
  // The drawing was never built: fewer corner coordinates than corners.
  NotBuilt,
};

// Fills the empty `polygon` with the stored corners, named A, B, ... in file
// order, and applies the file's forms to it (their cut-outs become holes).
OutlineRead ReadOutlineFromCeiling(vx::LineReader& file, CPointArray& polygon);
