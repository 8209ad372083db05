#pragma once
#include <wx/colour.h>

#include "viewer/model/rgb_colour.h"

namespace Tarnwell {

// A model colour as the toolkit's colour.
inline wxColour ToWxColour(const RgbColour& colour) { return wxColour(colour.red, colour.green, colour.blue); }

}  // namespace Tarnwell
