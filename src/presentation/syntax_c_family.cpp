/*
 * Runs ordered scanner rules at each position for the C family and for the C-like languages. Every
 * rule returns true only on a match, so the || chain stops at the first rule that took bytes and
 * the loop resumes after them. The C family classifies words by the C++ keyword, type and constant
 * lists and emits unclaimed bytes as Plain. The C-like loop asks CallableWordKind with the
 * language and skips unclaimed bytes.
 */
#include "presentation/syntax_keywords.h"
#include "presentation/token_scanner.h"

namespace Tarnwell {
namespace {

// C, C++, Java and C# share the C++ lists; they tell types apart but mark no calls.
TokenKind CFamilyWordKind(std::string_view word) {
  // The checks run in this order, so a word on both the keyword and the type lists is a Keyword.
  if (SyntaxHighlighter::IsKeyword(word, SyntaxLanguage::Cpp)) return TokenKind::Keyword;
  if (IsCppTypeName(word)) return TokenKind::Type;
  if (SyntaxHighlighter::IsLiteralWord(word, SyntaxLanguage::Cpp)) return TokenKind::Constant;
  return TokenKind::Identifier;
}

}  // namespace

void SyntaxHighlighter::TokenizeCFamily(TokenScanner& scanner) {
  while (!scanner.AtEnd()) {
    scanner.SkipWhitespace() ||
        scanner.LineComment("#", TokenKind::Preprocessor) ||  // a '#' anywhere, to the line end
        scanner.LineComment("//", TokenKind::Comment) ||
        scanner.Delimited("/*", "*/", TokenKind::Comment) ||
        scanner.Quoted('"', TokenKind::String) ||
        scanner.Quoted('\'', TokenKind::Character) ||
        scanner.Number() ||
        scanner.Word(CFamilyWordKind) ||
        scanner.Operator() ||
        scanner.Single(TokenKind::Plain);
  }
}

void SyntaxHighlighter::TokenizeCLike(TokenScanner& scanner, SyntaxLanguage language) {
  const bool php = language == SyntaxLanguage::Php;
  const bool typeScript = language == SyntaxLanguage::TypeScript;
  const auto wordKind = [&](std::string_view word) { return CallableWordKind(word, language, scanner); };
  while (!scanner.AtEnd()) {
    // The '$' and '#' rules apply only under their flags: for TypeScript a '#' runs to the line
    // end as Preprocessor, for PHP a '#' becomes a comment.
    scanner.SkipWhitespace() ||
        (php && scanner.At('$') && scanner.Sigil(TokenKind::Identifier)) ||
        (typeScript && scanner.LineComment("#", TokenKind::Preprocessor)) ||  // "#!" and private names
        scanner.LineComment("//", TokenKind::Comment) ||
        (php && scanner.LineComment("#", TokenKind::Comment)) ||
        scanner.Delimited("/*", "*/", TokenKind::Comment) ||
        scanner.Quoted('"', TokenKind::String) ||
        scanner.Quoted('\'', TokenKind::Character) ||  // Rust lifetimes too
        (typeScript && scanner.Quoted('`', TokenKind::String)) ||
        scanner.Number() ||
        scanner.Word(wordKind) ||
        scanner.Operator() ||
        scanner.Skip();
  }
}

}  // namespace Tarnwell
