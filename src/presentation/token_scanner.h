#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "presentation/syntax_bytes.h"
#include "presentation/syntax_highlighter.h"

namespace Tarnwell {

// The scanning loop every tokenizer runs: the text, the position in it and the tokens found so
// far, with the rules the families share. A tokenizer tries its rules in its fixed order while
// !AtEnd(); a rule returns true when it applied, having consumed at least one byte and appended
// its tokens, and false (consuming nothing) otherwise, so the next rule is tried.
class TokenScanner {
 public:
  // A text of 2 GiB or more, whose offsets would not fit a token, is logged and scanned as empty.
  // The tokens are kept for TakeTokens...
  explicit TokenScanner(std::string_view text);
  // ...or handed to sink one by one, each once no later rule can grow it, the last by Finish.
  TokenScanner(std::string_view text, const TokenSink& sink);

  bool AtEnd() const { return position_ >= text_.size(); }
  // The byte at the position; only while !AtEnd().
  char Current() const { return text_[position_]; }
  // The text from the position on.
  std::string_view Rest() const { return text_.substr(position_); }
  bool At(std::string_view bytes) const { return Rest().starts_with(bytes); }
  bool At(char c) const { return !AtEnd() && Current() == c; }
  size_t Position() const { return position_; }
  // Whether a byte follows the current one and belongs to byteClass.
  bool FollowedBy(bool (*byteClass)(char)) const {
    return position_ + 1 < text_.size() && byteClass(text_[position_ + 1]);
  }

  // A run of whitespace, line feeds included, without a token.
  bool SkipWhitespace();
  // SyntaxHighlighter::ScanQuoted, ScanLineComment and ScanDelimited as one token of kind.
  bool Quoted(char quote, TokenKind kind);
  bool LineComment(std::string_view opener, TokenKind kind);
  bool Delimited(std::string_view opener, std::string_view closer, TokenKind kind);
  // At the bytes themselves: those bytes as one token of kind.
  bool Exactly(std::string_view bytes, TokenKind kind);
  // At a digit (or also at '-'): SyntaxHighlighter::ScanNumber as a Number token.
  bool Number(bool alsoAtMinus = false);
  // At an operator character: that byte as an Operator token.
  bool Operator();
  // The current byte and every following letter, digit and '_' ("$name", "@list") as one token.
  bool Sigil(TokenKind kind);
  // At a letter or '_' (or also at '$'): the word of SyntaxHighlighter::ScanIdentifier as a
  // token of kindOf(word), asked once the word has been consumed (so At('(') sees what follows).
  template <typename KindOfWord>
  bool Word(KindOfWord kindOf, bool alsoAtDollar = false);
  // The current byte as a one-byte token of kind; the current byte passed over without a token.
  bool Single(TokenKind kind);
  bool Skip();
  // Consumes the current byte and every following byte up to, not including, the first byte of
  // stops, or to the end of the text; returns what it consumed (no token).
  std::string_view TakeUntilAny(std::string_view stops);

  // Appends a token of kind (text never empty) whose first byte is at start; a token of the same
  // kind that ends at start grows by text instead, so that touching tokens of one kind are one
  // and no run of bytes outside every class costs a token per byte.
  void Emit(TokenKind kind, std::string_view text, size_t start);
  // The tokens found, in order, with their texts; the scanner is spent.
  std::vector<SyntaxToken> TakeTokens();
  // Hands the last token to the sink; the scanner is spent.
  void Finish();

 private:
  // The token being grown goes to the sink or the kept tokens.
  void Flush();

  std::string_view text_;
  size_t position_ = 0;
  const TokenSink* sink_ = nullptr;
  TokenSpan pending_;
  bool hasPending_ = false;
  std::vector<SyntaxToken> tokens_;
};

// Word classes shared by the families: Keyword by IsKeyword (word, language), else Constant by
// IsLiteralWord (word, language), else Identifier...
TokenKind ListedWordKind(std::string_view word, SyntaxLanguage language);
// ...or, where a family marks calls, Function when the word is followed at once by '('.
TokenKind CallableWordKind(std::string_view word, SyntaxLanguage language, const TokenScanner& after);

template <typename KindOfWord>
bool TokenScanner::Word(KindOfWord kindOf, bool alsoAtDollar) {
  if (AtEnd() || !(IsWordStart(Current()) || (alsoAtDollar && Current() == '$'))) return false;
  const size_t start = position_;
  std::string word;
  SyntaxHighlighter::ScanIdentifier(text_, position_, word);
  const TokenKind kind = kindOf(word);
  Emit(kind, word, start);
  return true;
}

}  // namespace Tarnwell
