#pragma once
#include <wx/colour.h>

#include "viewer/model/rgb_colour.h"

namespace Tarnwell {

// A model's colour as the toolkit's.
inline wxColour ToWxColour(RgbColour colour) { return wxColour(colour.red, colour.green, colour.blue); }

}  // namespace Tarnwell
