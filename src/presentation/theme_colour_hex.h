#pragma once
#include <string>

#include <wx/colour.h>

namespace Tarnwell {

// The theme file's colour notation. Text of fewer than six bytes gives an invalid colour.
// Otherwise red, green and blue are scanned in turn as by sscanf "%02X%02X%02X" (one or two
// hex digits of either case each, blanks before them skipped); the first component that does
// not scan leaves it and the rest at 0, later bytes are ignored, and the result is always a
// valid opaque colour ("#FF0000" is black).
wxColour HexToColour(const std::string& text);

// Six upper-case hex digits, red, green, blue; alpha is dropped.
std::string ColourToHex(const wxColour& colour);

}  // namespace Tarnwell
