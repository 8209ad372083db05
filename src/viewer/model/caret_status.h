#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Tarnwell {

// What the status line says of the character under the caret: "  [TAB]  U+0009" for a tab,
// "  [EOL]" for a line feed or carriage return, "  'x'  U+0078" for printable ASCII, "  U+00E9"
// (upper-case hex, at least four digits) for anything else, and "" at the end of the text.
std::string DescribeCaretCharacter(std::optional<char32_t> character);

// "  <diffs> diffs | Ln <line>, Col <column><description>", line and column 1-based.
std::string FormatCaretStatus(int32_t diffCount, long line, long column, const std::string& description);

// The structure path of the caret's line of a pane's display text (split at line feeds,
// carriage returns kept, each line's " | " prefix dropped): the keys of the lines above it
// that are less indented, each less than the one below it, outermost first, as
// "Path: outer > inner"; "" when there are none. A key is the text between the double quotes of
// a quoted line, the tag name of a line opening an XML tag, or else the text before the first
// ':' (the whole text without one). Nothing for a caret line outside the text.
std::optional<std::string> StructurePathLabel(const std::string& paneText, size_t caretLine);

// The same for a pane read a line at a time: lineCount lines, lineAt(k) line k without its line
// feed. Only the caret's line and the lines above it up to the outermost key are read.
std::optional<std::string> StructurePathLabel(size_t lineCount, const std::function<std::string(size_t)>& lineAt,
                                              size_t caretLine);

}  // namespace Tarnwell
