#pragma once
#include <wx/colour.h>

namespace Tarnwell {

// The ten token colours of a highlighter, a plain value with the light defaults; windows replace
// it as a whole (with dark colours under a dark theme).
struct SyntaxColours {
  wxColour keywordColour{0, 0, 255};
  wxColour typeColour{43, 145, 175};
  wxColour stringColour{163, 21, 21};  // strings and characters
  wxColour commentColour{0, 128, 0};
  wxColour preprocessorColour{100, 60, 140};
  wxColour numberColour{9, 134, 88};
  wxColour functionColour{121, 94, 38};
  wxColour constantColour{0, 112, 193};
  wxColour operatorColour{50, 50, 50};
  wxColour plainColour{0, 0, 0};  // plain text, identifiers and every kind without a colour of its own
};

}  // namespace Tarnwell
