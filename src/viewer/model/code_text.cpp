/*
 * Joins the code parts of a pane's display lines into one text for a tokenizer, then maps token
 * byte offsets back to pane character positions. JoinCodeParts records, for each line, where its
 * code part sits in the joined text and in the pane. TokenPlacer moves forward through those
 * records as tokens arrive in ascending order, so each line is counted once.
 */
#include "viewer/model/code_text.h"

#include <algorithm>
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
  // The loop stops when either lineStarts runs out (its last entry is the text length, hence i +
  // 1) or the pane text runs out.
  for (size_t i = 0; i + 1 < lineStarts.size() && next < paneText.size(); ++i) {
    // A last line without a line feed ends at the end of the text.
    const size_t feed = std::min(paneText.find('\n', next), paneText.size());
    const std::string_view line = paneText.substr(next, feed - next);
    next = feed + 1;
    // For example, "12 | int x;" gives the code part "int x;", and its codeColumn is lineStarts[i]
    // plus the 5 characters of the prefix.
    const size_t bar = line.size() >= 3 ? line.find(kPrefixEnd) : std::string_view::npos;
    const size_t prefix = bar == std::string_view::npos ? 0 : bar + kPrefixEnd.size();
    const std::string_view part = line.substr(prefix);
    code.lines.push_back({code.text.size(), part.size(), lineStarts[i] + characters.Length(line.substr(0, prefix))});
    code.text.append(part);
    code.text.push_back('\n');
  }
  return code;
}

std::optional<TextRange> TokenPlacer::Place(int32_t start, int32_t length) {
  if (start < 0 || length <= 0) return std::nullopt;
  const auto first = static_cast<size_t>(start);
  // The placer only moves forward. A token starting before the current line's code part is then
  // refused below.
  while (line_ + 1 < code_.lines.size() && first >= code_.lines[line_ + 1].codeStart) {
    ++line_;
    // The cursor counts characters within a single line, so it must start again on each new line.
    cursor_.reset();
  }
  if (line_ >= code_.lines.size()) return std::nullopt;
  const CodeText::Line& where = code_.lines[line_];
  if (first < where.codeStart) return std::nullopt;
  const size_t offset = first - where.codeStart;
  if (offset >= where.codeLength) return std::nullopt;  // the line feed itself
  if (!cursor_) cursor_.emplace(code_.characters, std::string_view(code_.text).substr(where.codeStart, where.codeLength));
  const size_t end = std::min(offset + static_cast<size_t>(length), where.codeLength);
  // The cursor turns byte offsets into character counts. For a token at offset 4 with length 10 on
  // a 6-byte line, end is cut to 6.
  const int32_t from = cursor_->CharacterOfByte(offset);
  const int32_t to = cursor_->CharacterOfByte(end);
  return TextRange{where.codeColumn + from, where.codeColumn + to};
}

std::vector<TokenRange> TokenRangesInPane(const CodeText& code, const std::vector<SyntaxToken>& tokens) {
  std::vector<TokenRange> ranges;
  ranges.reserve(tokens.size());
  TokenPlacer placer(code);
  for (const SyntaxToken& token : tokens)
    if (const std::optional<TextRange> range = placer.Place(token.start, token.length))
      ranges.push_back({token.kind, *range});
  return ranges;
}

}  // namespace Tarnwell
