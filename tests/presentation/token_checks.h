#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "presentation/syntax_token.h"

namespace Tarnwell::TestKit {

// The tokens as "Kind[text] Kind[text] ...", line feeds and carriage returns shown as \n and
// \r, so a table row states a whole tokenization in one readable string.
std::string TokenSummary(const std::vector<SyntaxToken>& tokens);

// The name of a kind ("Keyword"), or its number for a value outside the enumeration.
std::string KindName(TokenKind kind);

// Whether tokens keep the promises of every tokenizer over text: ascending starts, no overlap,
// no empty token, length equal to the text's size, and text equal to the bytes at start.
// With coverAll, also that the tokens cover every byte (the markup family).
::testing::AssertionResult TokensAreSound(std::string_view text, const std::vector<SyntaxToken>& tokens,
                                          bool coverAll = false);

// Whether SyntaxHighlighter::ScanTokens hands over exactly the kinds and places of tokens, the
// TokenizeLine tokens of text in language, in their order.
::testing::AssertionResult ScannedAsTokenized(std::string_view text, SyntaxLanguage language,
                                              const std::vector<SyntaxToken>& tokens);

// One row of a tokenizer table: a text, its language and the TokenSummary it must give.
struct TokenCase {
  SyntaxLanguage language;
  std::string text;
  std::string tokens;
};

// Expects SyntaxHighlighter::TokenizeLine to give exactly the row's tokens, soundly, and
// ScanTokens the same.
void ExpectTokens(const TokenCase& row);

// The regular files below folder (recursively, symlinks not followed), sorted by path; empty
// when the folder does not exist.
std::vector<std::string> FilesBelow(const std::string& folder);

}  // namespace Tarnwell::TestKit
