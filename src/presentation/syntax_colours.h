#pragma once
#include <wx/colour.h>

#include "presentation/base_theme.h"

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

// The set for dark backgrounds: light keywords (86, 156, 214), types, strings, comments and the
// rest, with operators and plain text in (212, 212, 212).
SyntaxColours MakeDarkSyntaxColours();

// The set a window colours with under theme: the dark set for Dark, the defaults otherwise.
SyntaxColours SyntaxColoursForTheme(BaseTheme theme);

}  // namespace Tarnwell
