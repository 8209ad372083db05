#pragma once
#include <cstdint>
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

// Where each token of code.text (byte offsets, ascending) lies in the pane: on the line holding
// its first byte, cut at that line's end, so a token spanning lines colours its first line only.
// Byte offsets become the positions of the characters holding them.
std::vector<TokenRange> TokenRangesInPane(const CodeText& code, const std::vector<SyntaxToken>& tokens);

}  // namespace Tarnwell
