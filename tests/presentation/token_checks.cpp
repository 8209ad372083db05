/*
 * Helpers shared by the tokenizer tests. KindName and TokenSummary render tokens as the Kind[text]
 * strings used in test tables. TokensAreSound checks that spans are in order and match their
 * bytes, and ScannedAsTokenized checks that the callback scanner agrees with TokenizeLine.
 * ExpectTokens runs all three for one table row. FilesBelow lists regular files under a folder in
 * sorted order.
 */
#include "presentation/token_checks.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "presentation/syntax_highlighter.h"

namespace Tarnwell::TestKit {

// The array is indexed by the kind's integer value, so its order must follow TokenKind. A code
// outside the twelve names is printed as its number, for example "12", so a stray kind still shows
// in a summary.
std::string KindName(TokenKind kind) {
  static const char* const names[] = {"Plain",        "Keyword",  "Type",     "String",   "Character", "Number",
                                      "Comment",      "Preprocessor", "Operator", "Function", "Constant", "Identifier"};
  const auto code = static_cast<int32_t>(kind);
  return code >= 0 && code < 12 ? names[code] : std::to_string(code);
}

std::string TokenSummary(const std::vector<SyntaxToken>& tokens) {
  std::string summary;
  for (const SyntaxToken& token : tokens) {
    if (!summary.empty()) summary += ' ';
    summary += KindName(token.kind) + "[";
    // Newline and carriage return are written as two-character escapes so each summary stays on
    // one line and matches the table literals.
    for (char c : token.text) summary += c == '\n' ? "\\n" : c == '\r' ? "\\r" : std::string(1, c);
    summary += "]";
  }
  return summary;
}

::testing::AssertionResult TokensAreSound(std::string_view text, const std::vector<SyntaxToken>& tokens,
                                          bool coverAll) {
  // Tokens must be non-empty, have a length equal to their text, start at or after the previous
  // token's end, and match the source bytes at their start. With coverAll, gaps are also rejected:
  // for "ab c" with tokens at [0,2) and [3,4), token 1 fails because it starts at 3 while end is
  // 2.
  size_t end = 0;  // the byte after the previous token
  for (size_t i = 0; i < tokens.size(); ++i) {
    const SyntaxToken& token = tokens[i];
    const auto failure = [&](const char* what) {
      return ::testing::AssertionFailure() << "token " << i << " at " << token.start << " (" << KindName(token.kind)
                                           << "): " << what;
    };
    if (token.text.empty() || token.length <= 0) return failure("empty");
    if (static_cast<size_t>(token.length) != token.text.size()) return failure("length differs from its text");
    // start is checked for a negative value before the cast, which would otherwise turn it into a
    // huge size.
    if (token.start < 0 || static_cast<size_t>(token.start) < end) return failure("starts before the previous end");
    if (coverAll && static_cast<size_t>(token.start) != end) return failure("leaves bytes before it uncovered");
    if (text.substr(token.start, token.length) != token.text) return failure("text differs from the bytes at start");
    end = static_cast<size_t>(token.start) + token.length;
  }
  if (coverAll && end != text.size()) return ::testing::AssertionFailure() << "the end of the text is uncovered";
  return ::testing::AssertionSuccess();
}

void ExpectTokens(const TokenCase& row) {
  // ExpectTokens passes no coverAll, so the header's default applies to every table row.
  const std::vector<SyntaxToken> tokens = SyntaxHighlighter::TokenizeLine(row.text, row.language);
  EXPECT_EQ(TokenSummary(tokens), row.tokens) << "language " << static_cast<int32_t>(row.language) << ": " << row.text;
  EXPECT_TRUE(TokensAreSound(row.text, tokens)) << row.text;
  EXPECT_TRUE(ScannedAsTokenized(row.text, row.language, tokens)) << row.text;
}

::testing::AssertionResult ScannedAsTokenized(std::string_view text, SyntaxLanguage language,
                                              const std::vector<SyntaxToken>& tokens) {
  std::vector<TokenSpan> scanned;
  SyntaxHighlighter::ScanTokens(text, language, [&](const TokenSpan& token) { scanned.push_back(token); });
  std::vector<TokenSpan> expected;
  for (const SyntaxToken& token : tokens) expected.push_back({token.kind, token.start, token.length});
  // On a mismatch, i stops at the first differing index. If three of four tokens match and the
  // scanner gave only three, i is 3.
  if (scanned == expected) return ::testing::AssertionSuccess();
  size_t i = 0;
  while (i < scanned.size() && i < expected.size() && scanned[i] == expected[i]) ++i;
  return ::testing::AssertionFailure() << "scanned " << scanned.size() << " tokens, tokenized " << expected.size()
                                       << "; the first difference at token " << i;
}

// Any filesystem error, including a missing folder, ends the walk quietly with the files found so
// far. Symlinks are left out, and the list is sorted so the order does not depend on the
// directory.
std::vector<std::string> FilesBelow(const std::string& folder) {
  std::vector<std::string> files;
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
    if (it->is_regular_file(error) && !it->is_symlink(error)) files.push_back(it->path().string());
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace Tarnwell::TestKit
