/*
 * Writes display rows and reads them back: numbered prefixes, filler rows and collapsed markers.
 * ParsePaneRow undoes FormatDisplayLine and kNoLineDisplayLine. It uses IsDisplayPrefix to tell a
 * prefix the viewer wrote from typed text that merely contains " | ".
 */
#include "viewer/model/display_lines.h"

#include <algorithm>
#include <cstdio>

namespace Tarnwell {
namespace {

constexpr std::string_view kPrefixEnd = " | ";
constexpr size_t kNumberWidth = 5;

// A prefix as FormatDisplayLine or kNoLineDisplayLine writes it: five blanks, or a number
// right-aligned in five characters (longer numbers in full, without blanks).
bool IsDisplayPrefix(std::string_view prefix) {
  const size_t digits = prefix.find_first_not_of(' ');
  // A prefix of blanks only counts when it is exactly five long.
  if (digits == std::string_view::npos) return prefix.size() == kNumberWidth;
  for (size_t i = digits; i < prefix.size(); ++i)
    if (prefix[i] < '0' || prefix[i] > '9') return false;
  const size_t numberLength = prefix.size() - digits;
  // The digits must be padded to five characters, or be the bare number when it is longer, and
  // must not start with 0. Examples: "   42" is accepted, "  042" is rejected, and "123456" is
  // accepted without blanks.
  return prefix.size() == std::max(kNumberWidth, numberLength) && prefix[digits] != '0';
}

}  // namespace

std::string FormatDisplayLine(int32_t lineNumber, const std::string& text) {
  char number[16];
  // %5d pads to five characters; 123456 is written as six digits with no blank.
  std::snprintf(number, sizeof number, "%5d", static_cast<int>(lineNumber));
  return std::string(number) + " | " + text;
}

std::string CollapsedMarkerLine(int32_t hiddenRowCount) {
  // A count of 1 gives "line"; any other count, 0 included, gives "lines".
  return "        --- " + std::to_string(hiddenRowCount) + " identical line" + (hiddenRowCount == 1 ? "" : "s") +
         " ---";
}

PaneRowText ParsePaneRow(std::string_view row) {
  // This test must come before the search for " | ". Otherwise the filler row's five blanks would
  // parse as a prefix, and the row would be read as an empty line rather than a filler.
  if (row == kNoLineDisplayLine) return {true, {}};
  const size_t end = row.find(kPrefixEnd);
  // Only the first " | " can end a prefix. A row without a valid prefix is returned whole.
  if (end == std::string_view::npos || !IsDisplayPrefix(row.substr(0, end))) return {false, row};
  return {false, row.substr(end + kPrefixEnd.size())};
}

}  // namespace Tarnwell
