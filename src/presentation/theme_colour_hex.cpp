#include "presentation/theme_colour_hex.h"

#include <cstdio>

namespace Tarnwell {

wxColour HexToColour(const std::string& text) {
  if (text.size() < 6) return wxColour();
  unsigned int red = 0, green = 0, blue = 0;
  // The count of scanned components is not tested: the ones that did not scan stay 0.
  (void)std::sscanf(text.c_str(), "%02X%02X%02X", &red, &green, &blue);
  return wxColour(static_cast<unsigned char>(red % 256), static_cast<unsigned char>(green % 256),
                  static_cast<unsigned char>(blue % 256));
}

std::string ColourToHex(const wxColour& colour) {
  char text[8];
  std::snprintf(text, sizeof text, "%02X%02X%02X", static_cast<unsigned int>(colour.Red()),
                static_cast<unsigned int>(colour.Green()), static_cast<unsigned int>(colour.Blue()));
  return text;
}

}  // namespace Tarnwell
