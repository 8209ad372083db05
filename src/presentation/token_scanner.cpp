#include "presentation/token_scanner.h"

#include <cstdint>
#include <limits>

#include "core/logger.h"

namespace Tarnwell {
namespace {

constexpr size_t maxTokenizedBytes = std::numeric_limits<int32_t>::max();

std::string_view RefuseTooLarge(std::string_view text) {
  if (text.size() <= maxTokenizedBytes) return text;
  Logger::Instance().Warning("SyntaxHighlighter: a text of " + std::to_string(text.size()) +
                             " bytes is too large to highlight");
  return {};
}

}  // namespace

TokenScanner::TokenScanner(std::string_view text) : text_(RefuseTooLarge(text)) {
  // Source code holds about one token per eight bytes; reserving that saves the copies (and,
  // on a large text, the page faults) of growing the vector step by step.
  tokens_.reserve(text_.size() / 8);
}

bool TokenScanner::SkipWhitespace() {
  if (AtEnd() || !IsAsciiSpace(Current())) return false;
  while (!AtEnd() && IsAsciiSpace(Current())) ++position_;
  return true;
}

bool TokenScanner::Quoted(char quote, TokenKind kind) {
  const size_t start = position_;
  std::string out;
  if (!SyntaxHighlighter::ScanQuoted(text_, position_, quote, out)) return false;
  Emit(kind, std::move(out), start);
  return true;
}

bool TokenScanner::LineComment(std::string_view opener, TokenKind kind) {
  const size_t start = position_;
  std::string out;
  if (!SyntaxHighlighter::ScanLineComment(text_, position_, opener, out)) return false;
  Emit(kind, std::move(out), start);
  return true;
}

bool TokenScanner::Delimited(std::string_view opener, std::string_view closer, TokenKind kind) {
  const size_t start = position_;
  std::string out;
  if (!SyntaxHighlighter::ScanDelimited(text_, position_, opener, closer, out)) return false;
  Emit(kind, std::move(out), start);
  return true;
}

bool TokenScanner::Number(bool alsoAtMinus) {
  if (AtEnd() || !(IsAsciiDigit(Current()) || (alsoAtMinus && Current() == '-'))) return false;
  const size_t start = position_;
  std::string out;
  SyntaxHighlighter::ScanNumber(text_, position_, out);
  Emit(TokenKind::Number, std::move(out), start);
  return true;
}

bool TokenScanner::Operator() { return !AtEnd() && IsOperatorByte(Current()) && Single(TokenKind::Operator); }

bool TokenScanner::Sigil(TokenKind kind) {
  if (AtEnd()) return false;
  const size_t start = position_++;
  while (!AtEnd() && IsSigilNameByte(Current())) ++position_;
  Emit(kind, std::string(text_.substr(start, position_ - start)), start);
  return true;
}

bool TokenScanner::Single(TokenKind kind) {
  if (AtEnd()) return false;
  Emit(kind, std::string(1, Current()), position_);
  ++position_;
  return true;
}

bool TokenScanner::Skip() {
  if (AtEnd()) return false;
  ++position_;
  return true;
}

void TokenScanner::Emit(TokenKind kind, std::string text, size_t start) {
  const auto length = static_cast<int32_t>(text.size());
  tokens_.push_back(SyntaxToken{kind, std::move(text), static_cast<int32_t>(start), length});
}

TokenKind ListedWordKind(std::string_view word, SyntaxLanguage language) {
  if (SyntaxHighlighter::IsKeyword(word, language)) return TokenKind::Keyword;
  if (SyntaxHighlighter::IsLiteralWord(word, language)) return TokenKind::Constant;
  return TokenKind::Identifier;
}

TokenKind CallableWordKind(std::string_view word, SyntaxLanguage language, const TokenScanner& after) {
  const TokenKind kind = ListedWordKind(word, language);
  return kind == TokenKind::Identifier && after.At('(') ? TokenKind::Function : kind;
}

}  // namespace Tarnwell
