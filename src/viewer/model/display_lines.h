#pragma once
#include <cstdint>
#include <string>

namespace Tarnwell {

// The display line of a source line: its 1-based number right-aligned in five characters
// (longer numbers in full), " | " and the text.
std::string FormatDisplayLine(int32_t lineNumber, const std::string& text);

// The display line of a row where the source has no line: five blanks and " | ".
inline constexpr const char* kNoLineDisplayLine = "      | ";

// The line that stands for a run of hidden identical rows:
// "        --- 7 identical lines ---" ("line" for a run of 1).
std::string CollapsedMarkerLine(int32_t hiddenRowCount);

}  // namespace Tarnwell
