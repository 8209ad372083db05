/*
 * Runs the scanning loop the syntax tokenizers share. Each rule tests the byte at position_,
 * advances past what it recognises and passes the covered range to Emit. Emit holds one pending
 * token and merges into it a following token of the same kind that starts exactly where it ends.
 * Flush either hands the pending token to the sink or stores it with an empty text in tokens_, and
 * TakeTokens fills in the texts at the end. TakeTokens or Finish must run last, or the pending
 * token is never delivered.
 */
#include "presentation/token_scanner.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/logger.h"

namespace Tarnwell {
namespace {

// Token starts and lengths are int32_t, so a text longer than its maximum is refused.
constexpr size_t maxTokenizedBytes = std::numeric_limits<int32_t>::max();

std::string_view RefuseTooLarge(std::string_view text) {
  if (text.size() <= maxTokenizedBytes) return text;
  Logger::Instance().Warning("SyntaxHighlighter: a text of " + std::to_string(text.size()) +
                             " bytes is too large to highlight");
  // An empty view makes AtEnd true at once, so the scan yields no tokens.
  return {};
}

}  // namespace

TokenScanner::TokenScanner(std::string_view text) : text_(RefuseTooLarge(text)) {
  // Source code holds one token per four to eight bytes; reserving for the denser end saves the
  // copies and page faults of growing the vector, and untouched capacity costs no memory.
  tokens_.reserve(text_.size() / 4);
}

// In sink mode tokens_ stays empty and nothing is reserved.
TokenScanner::TokenScanner(std::string_view text, const TokenSink& sink) : text_(RefuseTooLarge(text)), sink_(&sink) {}

bool TokenScanner::SkipWhitespace() {
  // Returns false without moving when not at whitespace, so the caller tries its next rule.
  if (AtEnd() || !IsAsciiSpace(Current())) return false;
  while (!AtEnd() && IsAsciiSpace(Current())) ++position_;
  return true;
}

bool TokenScanner::Quoted(char quote, TokenKind kind) {
  // The SyntaxHighlighter scan helpers advance position_ themselves. start keeps where the token
  // began, because position_ has already moved when Emit runs.
  const size_t start = position_;
  std::string out;
  if (!SyntaxHighlighter::ScanQuoted(text_, position_, quote, out)) return false;
  Emit(kind, out, start);
  return true;
}

bool TokenScanner::LineComment(std::string_view opener, TokenKind kind) {
  const size_t start = position_;
  std::string out;
  if (!SyntaxHighlighter::ScanLineComment(text_, position_, opener, out)) return false;
  Emit(kind, out, start);
  return true;
}

bool TokenScanner::Delimited(std::string_view opener, std::string_view closer, TokenKind kind) {
  const size_t start = position_;
  std::string out;
  if (!SyntaxHighlighter::ScanDelimited(text_, position_, opener, closer, out)) return false;
  Emit(kind, out, start);
  return true;
}

bool TokenScanner::Exactly(std::string_view bytes, TokenKind kind) {
  // An empty bytes would match at every position and consume nothing, which breaks the rule
  // contract, so it is refused.
  if (bytes.empty() || !At(bytes)) return false;
  Emit(kind, bytes, position_);
  position_ += bytes.size();
  return true;
}

bool TokenScanner::Number(bool alsoAtMinus) {
  if (AtEnd() || !(IsAsciiDigit(Current()) || (alsoAtMinus && Current() == '-'))) return false;
  const size_t start = position_;
  std::string out;
  SyntaxHighlighter::ScanNumber(text_, position_, out);
  Emit(TokenKind::Number, out, start);
  return true;
}

bool TokenScanner::Operator() { return !AtEnd() && IsOperatorByte(Current()) && Single(TokenKind::Operator); }

bool TokenScanner::Sigil(TokenKind kind) {
  if (AtEnd()) return false;
  // The current byte is taken whatever it is, then any name bytes after it. For example, "$ab+"
  // gives "$ab" and stops at '+'.
  const size_t start = position_++;
  while (!AtEnd() && IsSigilNameByte(Current())) ++position_;
  Emit(kind, text_.substr(start, position_ - start), start);
  return true;
}

bool TokenScanner::Single(TokenKind kind) {
  if (AtEnd()) return false;
  Emit(kind, text_.substr(position_, 1), position_);
  ++position_;
  return true;
}

bool TokenScanner::Skip() {
  if (AtEnd()) return false;
  ++position_;
  return true;
}

std::string_view TokenScanner::TakeUntilAny(std::string_view stops) {
  if (AtEnd()) return {};
  const size_t start = position_;
  // The search starts one past the current byte, so a stop byte at the position is still consumed;
  // npos becomes the text's size. For example, "ab,c" with stops "," from 0 returns "ab" and
  // leaves the position on ','.
  position_ = std::min(text_.find_first_of(stops, start + 1), text_.size());
  return text_.substr(start, position_ - start);
}

void TokenScanner::Emit(TokenKind kind, std::string_view text, size_t start) {
  const auto length = static_cast<int32_t>(text.size());
  // The adjacency sum is done in size_t, so start plus length cannot overflow int32_t. For
  // example, a pending Identifier at 4 of length 3 absorbs an Identifier starting at 7.
  if (hasPending_ && pending_.kind == kind &&
      static_cast<size_t>(pending_.start) + static_cast<size_t>(pending_.length) == start) {
    pending_.length += length;  // a run of one kind is one token, however many rules made it
    return;
  }
  Flush();
  pending_ = {kind, static_cast<int32_t>(start), length};
  hasPending_ = true;
}

void TokenScanner::Flush() {
  if (!hasPending_) return;
  // Cleared first, so a second Flush (TakeTokens after Finish, for example) delivers nothing
  // twice.
  hasPending_ = false;
  if (sink_ != nullptr)
    (*sink_)(pending_);
  else  // the texts are copied once the runs are complete (TakeTokens), each at its final size
    tokens_.push_back(SyntaxToken{pending_.kind, std::string(), pending_.start, pending_.length});
}

std::vector<SyntaxToken> TokenScanner::TakeTokens() {
  Flush();
  for (SyntaxToken& token : tokens_) token.text.assign(text_.substr(token.start, token.length));
  // tokens_ is moved out, which is why the scanner counts as spent afterwards.
  return std::move(tokens_);
}

void TokenScanner::Finish() { Flush(); }

TokenKind ListedWordKind(std::string_view word, SyntaxLanguage language) {
  if (SyntaxHighlighter::IsKeyword(word, language)) return TokenKind::Keyword;
  if (SyntaxHighlighter::IsLiteralWord(word, language)) return TokenKind::Constant;
  return TokenKind::Identifier;
}

TokenKind CallableWordKind(std::string_view word, SyntaxLanguage language, const TokenScanner& after) {
  const TokenKind kind = ListedWordKind(word, language);
  // At('(') looks only at the byte right after the word, so "f (x)" with a space stays an
  // Identifier.
  return kind == TokenKind::Identifier && after.At('(') ? TokenKind::Function : kind;
}

}  // namespace Tarnwell
