// The fonts a printed page is measured with in the page tests: the Qt font
// machinery the printer's canvas uses where the tests are built with Qt,
// else the recording canvas's fixed metrics.
#pragma once

#include <memory>

#include "platform/canvas.h"

namespace printfonts {

// A canvas that measures text at `ppi` as a printer's page does; one per
// resolution, kept for the whole run.
std::shared_ptr<vx::Canvas> TextMeasure(int ppi);

}  // namespace printfonts
