#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "presentation/syntax_token.h"
#include "viewer/model/display_characters.h"
#include "viewer/model/moved_blocks.h"

namespace Tarnwell {

// The code parts of a pane's display lines joined into one text, so that a tokenizer sees
// constructs that span lines (block comments, long strings) whole. A line's code part is what
// follows its first " | " when it has one (and at least 3 bytes), else the whole line.
struct CodeText {
  struct Line {
    size_t codeStart = 0;    // byte offset of the line's code part in text
    size_t codeLength = 0;   // its bytes (its line feed not counted)
    int32_t codeColumn = 0;  // pane position of the code part's first character
  };
  std::string text;  // every code part followed by a line feed
  std::vector<Line> lines;
  DisplayCharacters characters{true};
};

// paneText: a pane's text, every display line followed by a line feed; lineStarts: where each
// line starts in the pane (display characters), plus the text's length; characters: how the
// pane counts them.
CodeText JoinCodeParts(std::string_view paneText, const std::vector<int32_t>& lineStarts,
                       const DisplayCharacters& characters);

// A token's place in the pane.
struct TokenRange {
  TokenKind kind = TokenKind::Plain;
  TextRange range;
  bool operator==(const TokenRange&) const = default;
};

// Where tokens of code.text, asked in ascending order of start, lie in the pane: on the line
// holding a token's first byte, cut at that line's end, so a token spanning lines colours its
// first line only. Byte offsets become the positions of the characters holding them.
class TokenPlacer {
 public:
  // code must outlive the placer.
  explicit TokenPlacer(const CodeText& code) : code_(code) {}

  // The token's range in the pane; none for an empty token, one on a line feed or past the
  // last line.
  std::optional<TextRange> Place(int32_t start, int32_t length);

 private:
  const CodeText& code_;
  size_t line_ = 0;
  // Counts the current line's characters along its tokens; made again for each line.
  std::optional<CharacterCursor> cursor_;
};

// TokenPlacer over every token, those without a place left out.
std::vector<TokenRange> TokenRangesInPane(const CodeText& code, const std::vector<SyntaxToken>& tokens);

}  // namespace Tarnwell
