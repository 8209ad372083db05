#pragma once
#include <wx/colour.h>

namespace Tarnwell {

// The text of a disabled control: its enabled text halfway towards its background, so it reads
// as unavailable in every theme.
wxColour DisabledTextColour(const wxColour& text, const wxColour& background);

// Black or white, whichever stands out more on background (a pressed toggle on the accent).
wxColour ReadableTextOn(const wxColour& background);

// The WCAG 2 contrast ratio of two opaque colours, from 1 (the same) to 21 (black on white).
double ContrastRatio(const wxColour& first, const wxColour& second);

}  // namespace Tarnwell
