#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace Tarnwell {

// The display line of a source line: its 1-based number right-aligned in five characters
// (longer numbers in full), " | " and the text.
std::string FormatDisplayLine(int32_t lineNumber, const std::string& text);

// The display line of a row where the source has no line (a filler row the alignment added
// for lines other panes hold): five blanks and " | ".
inline constexpr const char* kNoLineDisplayLine = "      | ";

// The line that stands for a run of hidden identical rows:
// "        --- 7 identical lines ---" ("line" for a run of 1).
std::string CollapsedMarkerLine(int32_t hiddenRowCount);

// What a row of a pane's text holds for its file, as the viewer wrote it or the user changed
// it: a filler row (exactly kNoLineDisplayLine) holds nothing; a row with a display prefix (a
// line number right-aligned in five characters, or five blanks, then " | ") holds the text
// after it; any other row (typed or pasted) holds itself whole.
struct PaneRowText {
  bool filler = false;
  std::string_view text;
};
PaneRowText ParsePaneRow(std::string_view row);

}  // namespace Tarnwell
