#include "viewer/model/code_text.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace Tarnwell {
namespace {

constexpr std::string_view kPrefixEnd = " | ";

}  // namespace

CodeText JoinCodeParts(std::string_view paneText, const std::vector<int32_t>& lineStarts,
                       const DisplayCharacters& characters) {
  CodeText code;
  code.characters = characters;
  code.lines.reserve(lineStarts.empty() ? 0 : lineStarts.size() - 1);
  size_t next = 0;  // where the next line begins in paneText
  for (size_t i = 0; i + 1 < lineStarts.size() && next < paneText.size(); ++i) {
    const size_t feed = std::min(paneText.find('\n', next), paneText.size());
    const std::string_view line = paneText.substr(next, feed - next);
    next = feed + 1;
    const size_t bar = line.size() >= 3 ? line.find(kPrefixEnd) : std::string_view::npos;
    const size_t prefix = bar == std::string_view::npos ? 0 : bar + kPrefixEnd.size();
    const std::string_view part = line.substr(prefix);
    code.lines.push_back({code.text.size(), part.size(), lineStarts[i] + characters.Length(line.substr(0, prefix))});
    code.text.append(part);
    code.text.push_back('\n');
  }
  return code;
}

std::vector<TokenRange> TokenRangesInPane(const CodeText& code, const std::vector<SyntaxToken>& tokens) {
  std::vector<TokenRange> ranges;
  ranges.reserve(tokens.size());
  size_t line = 0;
  // Counts the current line's characters along its tokens; made again for each line.
  std::optional<CharacterCursor> cursor;
  auto partOf = [&](size_t index) {
    const CodeText::Line& where = code.lines[index];
    return std::string_view(code.text).substr(where.codeStart, where.codeLength);
  };
  for (const SyntaxToken& token : tokens) {
    if (token.start < 0 || token.length <= 0) continue;
    const size_t start = static_cast<size_t>(token.start);
    while (line + 1 < code.lines.size() && start >= code.lines[line + 1].codeStart) {
      ++line;
      cursor.reset();
    }
    if (line >= code.lines.size()) break;
    const CodeText::Line& where = code.lines[line];
    if (start < where.codeStart) continue;
    const size_t offset = start - where.codeStart;
    if (offset >= where.codeLength) continue;  // the line feed itself
    if (!cursor) cursor.emplace(code.characters, partOf(line));
    const size_t end = std::min(offset + static_cast<size_t>(token.length), where.codeLength);
    const int32_t first = cursor->CharacterOfByte(offset);
    const int32_t last = cursor->CharacterOfByte(end);
    ranges.push_back({token.kind, {where.codeColumn + first, where.codeColumn + last}});
  }
  return ranges;
}

}  // namespace Tarnwell
