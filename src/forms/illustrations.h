// The pictures of the forms tab that show what each dimension of a form
// means: small vector drawings (SVG text), one per tool and offset variant.
#pragma once

#include <string>

namespace forms {

// The picture of that number; the empty text for a number with none.
// 0 triangle and 23 outward triangle, 1 and 14 triangle cut-out from one and
// two corners, 2 rectangle and 24 outward rectangle, 3 and 15 rectangle cut-out, 4 cut corner, 5 deleted corner,
// 6 arc and 25 inward arc, 7 film cut, 8 and 17 circle, 9 level, 10 curved section, 11 and 13
// polygon cut-out, 12 rounded corner and 26 inward one, 16 wall shift, 18 and 19 ellipse from
// two corners and from one, 20 new point, 21 lamps, 22 drawing from a file.
std::string FormIllustration(int index);

}  // namespace forms
