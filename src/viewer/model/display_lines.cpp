#include "viewer/model/display_lines.h"

#include <cstdio>

namespace Tarnwell {

std::string FormatDisplayLine(int32_t lineNumber, const std::string& text) {
  char number[16];
  std::snprintf(number, sizeof number, "%5d", static_cast<int>(lineNumber));
  return std::string(number) + " | " + text;
}

std::string CollapsedMarkerLine(int32_t hiddenRowCount) {
  return "        --- " + std::to_string(hiddenRowCount) + " identical line" + (hiddenRowCount == 1 ? "" : "s") +
         " ---";
}

}  // namespace Tarnwell
