#pragma once
#include <wx/colour.h>

#include "viewer/model/pane_styles.h"
#include "viewer/model/rgb_colour.h"

namespace Tarnwell {

// A model colour as the toolkit's colour.
inline wxColour ToWxColour(const RgbColour& colour) { return wxColour(colour.red, colour.green, colour.blue); }

// A shaded theme colour, changed to its lightness by the toolkit's own rule.
inline wxColour ToWxColour(const ShadedColour& colour) {
  return ToWxColour(colour.base).ChangeLightness(colour.lightness);
}

// A toolkit colour as the model names it.
inline RgbColour ToRgbColour(const wxColour& colour) { return {colour.Red(), colour.Green(), colour.Blue()}; }

}  // namespace Tarnwell
