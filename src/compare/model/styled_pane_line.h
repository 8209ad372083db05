#pragma once
#include <optional>
#include <string>

#include "viewer/model/rgb_colour.h"

namespace Tarnwell {

// How one line of a read-only text pane is drawn: no colour where a colour is unset.
struct PaneLineLook {
  std::optional<RgbColour> text;
  std::optional<RgbColour> background;
  bool bold = false;
  bool operator==(const PaneLineLook&) const = default;
};

// One line of a pane, without its line feed, as UTF-8 (or bytes the pane decodes as Windows-1252).
struct StyledLine {
  std::string text;
  PaneLineLook look;
  bool operator==(const StyledLine&) const = default;
};

}  // namespace Tarnwell
