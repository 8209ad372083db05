/*
 * Derives text colours from theme colours. Disabled text is the per-channel midpoint of text and
 * background, and text on a background is white or black, whichever has the higher WCAG contrast
 * ratio against it.
 */
#include "presentation/theme_state_colours.h"

#include <algorithm>
#include <cmath>

namespace Tarnwell {
namespace {

double Linear(unsigned char channel) {
  const double value = channel / 255.0;
  // Converts an sRGB channel to linear light. For example, 128 gives 0.502, above the 0.03928 cut,
  // so ((0.502+0.055)/1.055)^2.4 ≈ 0.216.
  return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(const wxColour& colour) {
  return 0.2126 * Linear(colour.Red()) + 0.7152 * Linear(colour.Green()) + 0.0722 * Linear(colour.Blue());
}

// The sum is taken in int, so it cannot wrap, and the +1 rounds the midpoint up: 0 and 255 give
// 256/2 = 128.
unsigned char Halfway(unsigned char from, unsigned char to) { return static_cast<unsigned char>((from + to + 1) / 2); }

}  // namespace

wxColour DisabledTextColour(const wxColour& text, const wxColour& background) {
  return wxColour(Halfway(text.Red(), background.Red()), Halfway(text.Green(), background.Green()),
                  Halfway(text.Blue(), background.Blue()));
}

wxColour ReadableTextOn(const wxColour& background) {
  const wxColour white(255, 255, 255);
  const wxColour black(0, 0, 0);
  // On a tie, white wins.
  return ContrastRatio(background, white) >= ContrastRatio(background, black) ? white : black;
}

double ContrastRatio(const wxColour& first, const wxColour& second) {
  const double a = RelativeLuminance(first);
  const double b = RelativeLuminance(second);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

}  // namespace Tarnwell
