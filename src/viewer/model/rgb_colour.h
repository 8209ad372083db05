#pragma once
#include <cstdint>

namespace Tarnwell {

// A colour as the model names it; windows turn it into their toolkit's colour.
struct RgbColour {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  bool operator==(const RgbColour&) const = default;
};

}  // namespace Tarnwell
