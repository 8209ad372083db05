#include "viewer/model/code_text.h"

#include <gtest/gtest.h>

namespace Tarnwell {
namespace {

SyntaxToken Token(TokenKind kind, int32_t start, int32_t length) { return {kind, "", start, length}; }

std::vector<int32_t> StartsOf(const std::vector<std::string>& lines, const DisplayCharacters& characters) {
  std::vector<int32_t> starts{0};
  for (const std::string& line : lines) starts.push_back(starts.back() + characters.Length(line) + 1);
  return starts;
}

// The pane text of lines: each followed by a line feed.
std::string TextOf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST(ViewerCodeText, JoinsTheCodePartsAfterTheLinePrefix) {
  const std::vector<std::string> lines{"    1 | int a;", "      | ", "        --- 3 identical lines ---", "ab"};
  const DisplayCharacters characters(true);
  const CodeText code = JoinCodeParts(TextOf(lines), StartsOf(lines, characters), characters);
  EXPECT_EQ(code.text, "int a;\n\n        --- 3 identical lines ---\nab\n");
  ASSERT_EQ(code.lines.size(), 4u);
  EXPECT_EQ(code.lines[0].codeColumn, 8);
  EXPECT_EQ(code.lines[1].codeStart, 7u);
  EXPECT_EQ(code.lines[1].codeColumn, 15 + 8);
  EXPECT_EQ(code.lines[2].codeColumn, 15 + 9);  // no prefix: the whole line is code
}

TEST(ViewerCodeText, PlacesTokensOnTheirFirstLineInDisplayCharacters) {
  const std::vector<std::string> lines{"    1 | /* one", "    2 | two */ x", "    3 | é = 1;"};
  const DisplayCharacters characters(true);
  const std::vector<int32_t> starts = StartsOf(lines, characters);
  const CodeText code = JoinCodeParts(TextOf(lines), starts, characters);
  ASSERT_EQ(code.text, "/* one\ntwo */ x\né = 1;\n");
  const std::vector<TokenRange> ranges = TokenRangesInPane(
      code, {Token(TokenKind::Comment, 0, 13), Token(TokenKind::Identifier, 14, 1), Token(TokenKind::Plain, 15, 1), Token(TokenKind::Operator, 19, 1),
             Token(TokenKind::Number, 21, 1), Token(TokenKind::Plain, 6, 1)});
  EXPECT_EQ(ranges, (std::vector<TokenRange>{
                        {TokenKind::Comment, {8, 14}},                      // cut at the end of line 1
                        {TokenKind::Identifier, {starts[1] + 8 + 7, starts[1] + 8 + 8}},
                        {TokenKind::Operator, {starts[2] + 8 + 2, starts[2] + 8 + 3}},  // after 'é', 2 bytes, 1 character
                        {TokenKind::Number, {starts[2] + 8 + 4, starts[2] + 8 + 5}},
                    }));  // a token on a line feed and one behind the walk are dropped

  // A pane that is not UTF-8 counts one character per byte.
  const DisplayCharacters bytes(false);
  const std::vector<std::string> latin{"    1 | \xE9 = 1;"};
  const CodeText latinCode = JoinCodeParts(TextOf(latin), StartsOf(latin, bytes), bytes);
  EXPECT_EQ(TokenRangesInPane(latinCode, {Token(TokenKind::Operator, 2, 1)}),
            (std::vector<TokenRange>{{TokenKind::Operator, {10, 11}}}));
}

}  // namespace
}  // namespace Tarnwell
