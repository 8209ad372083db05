/*
 * Builds the viewer's status line texts: a description of the caret's character, the diff count
 * with the line and column, and a structure path. The path is found by walking up from the caret's
 * line to ever less indented lines and collecting their keys. The string overload splits the pane
 * text and hands off to the line-reader overload, so both share one walk.
 */
#include "viewer/model/caret_status.h"

#include <cstdio>
#include <string_view>

#include "viewer/model/text_transforms.h"

namespace Tarnwell {
namespace {

size_t LeadingBlanks(std::string_view text) {
  // A line of blanks only counts as all indent, so "   " gives 3.
  const size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? text.size() : first;
}

// The key of a line's text after its leading blanks; empty for none. A bracket that opens an
// unnamed object or list names nothing.
std::string KeyOf(std::string_view text) {
  if (!text.empty() && (text[0] == '{' || text[0] == '[')) return {};
  // An unclosed quote gives an empty key. For example, "\"name\": 1" gives name.
  if (text.size() >= 2 && text[0] == '"') {
    const size_t close = text.find('"', 1);
    return close == std::string_view::npos ? std::string() : std::string(text.substr(1, close - 1));
  }
  // For example, "<item id=1>" gives item. A closing tag "</item>" falls through to the ':' rule.
  if (text.size() >= 2 && text[0] == '<' && text[1] != '/') {
    const size_t end = text.find_first_of(" >", 1);
    return std::string(text.substr(1, end == std::string_view::npos ? std::string_view::npos : end - 1));
  }
  // With no ':', find gives npos and the whole text is the key. "size: 4" gives size.
  return std::string(text.substr(0, text.find(':')));
}

}  // namespace

std::string DescribeCaretCharacter(std::optional<char32_t> character) {
  if (!character) return {};
  const char32_t c = *character;
  if (c == U'\t') return "  [TAB]  U+0009";
  if (c == U'\n' || c == U'\r') return "  [EOL]";
  char text[32];
  if (c >= 32 && c <= 126)
    std::snprintf(text, sizeof text, "  '%c'  U+%04X", static_cast<char>(c), static_cast<unsigned>(c));
  else
    std::snprintf(text, sizeof text, "  U+%04X", static_cast<unsigned>(c));
  return text;
}

std::string FormatCaretStatus(int32_t diffCount, long line, long column, const std::string& description) {
  char text[96];
  std::snprintf(text, sizeof text, "  %d diffs | Ln %ld, Col %ld", diffCount, line, column);
  return text + description;
}

std::optional<std::string> StructurePathLabel(const std::string& paneText, size_t caretLine) {
  std::vector<std::string_view> paneLines;
  for (size_t start = 0;;) {
    const size_t end = paneText.find('\n', start);
    // Only line feeds split, so carriage returns stay in the lines. A text ending in a line feed
    // yields a final empty line.
    paneLines.push_back(std::string_view(paneText).substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return StructurePathLabel(paneLines.size(), [&](size_t k) { return std::string(paneLines[k]); }, caretLine);
}

std::optional<std::string> StructurePathLabel(size_t lineCount, const std::function<std::string(size_t)>& lineAt,
                                              size_t caretLine) {
  // Nothing, as opposed to "", marks a caret beyond the text.
  if (caretLine >= lineCount) return std::nullopt;
  std::vector<std::string> keys;
  // limit starts at the caret line's indent. Each accepted line must be strictly less indented and
  // then becomes the new limit, so each level adds at most one key. A caret line with indent 0
  // yields "".
  size_t limit = LeadingBlanks(StripLineNumberPrefix(lineAt(caretLine)));
  // k-- > 0 walks down from caretLine - 1 to 0 without unsigned wrap. The walk stops once a line
  // of indent 0 has been taken.
  for (size_t k = caretLine; k-- > 0 && limit > 0;) {
    const std::string previous = StripLineNumberPrefix(lineAt(k));
    const size_t indent = LeadingBlanks(previous);
    if (indent >= limit) continue;
    std::string key = KeyOf(std::string_view(previous).substr(indent));
    // Lines are visited innermost first, so inserting at the front puts the outermost key first.
    // With lines "\"a\": {", "  \"b\": {" and "    \"c\": 1" and the caret on the third line, the
    // label is "Path: a > b".
    if (!key.empty()) keys.insert(keys.begin(), std::move(key));
    // A less indented line without a key, such as "{", still narrows the limit.
    limit = indent;
  }
  if (keys.empty()) return std::string();
  std::string label = "Path: ";
  for (size_t i = 0; i < keys.size(); ++i) label += (i > 0 ? " > " : "") + keys[i];
  return label;
}

}  // namespace Tarnwell
