/*
 * Turns ACF text into flattened path/value pairs. AcfTokenizer yields one token per call (a text,
 * a brace or the end) and tracks the line for messages. ParseAcfText reads the tokens as key then
 * value, keeping a stack of open block paths so that each key is joined onto the innermost one.
 * ReadAcfFile reads the file within kMaxAcfFileBytes and hands it to ParseAcfText. Every failure
 * goes through Failure, so a result that is not ok has an empty map and an error starting
 * "AcfReader: ".
 */
#include "compare/model/acf_reader.h"

#include <optional>
#include <vector>

#include "platform/atomic_file.h"

namespace Tarnwell {
namespace {

enum class TokenKind { Text, Open, Close, End };

// End is the default kind, so the token returned at the end of the text needs no further setting;
// line is where the token starts, for error messages.
struct Token {
  TokenKind kind = TokenKind::End;
  std::string text;
  int line = 1;
};

bool IsBlankByte(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// Splits the text into texts and braces; an unclosed quote is reported through error.
class AcfTokenizer {
 public:
  explicit AcfTokenizer(std::string_view text) : text_(text) {}

  // Returns nullopt only for an unclosed quote, with error set; otherwise a token, and End once
  // the text is used up and on every later call. An unquoted word stops before a blank, quote or
  // brace, so a"b" yields the texts a and b.
  std::optional<Token> Next(std::string& error) {
    SkipBlanksAndComments();
    Token token;
    token.line = line_;
    if (pos_ >= text_.size()) return token;
    const char c = text_[pos_];
    if (c == '{' || c == '}') {
      ++pos_;
      token.kind = c == '{' ? TokenKind::Open : TokenKind::Close;
      return token;
    }
    token.kind = TokenKind::Text;
    if (c == '"') {
      if (!ReadQuoted(token.text)) {
        error = "line " + std::to_string(token.line) + ": the quoted text is not closed";
        return std::nullopt;
      }
      return token;
    }
    while (pos_ < text_.size() && !IsBlankByte(text_[pos_]) && text_[pos_] != '"' && text_[pos_] != '{' &&
           text_[pos_] != '}')
      token.text += text_[pos_++];
    return token;
  }

 private:
  // A comment is skipped up to its line feed but not past it, so the loop still counts that feed
  // into line_.
  void SkipBlanksAndComments() {
    while (pos_ < text_.size()) {
      if (text_[pos_] == '\n') {
        ++line_;
        ++pos_;
      } else if (IsBlankByte(text_[pos_])) {
        ++pos_;
      } else if (text_.substr(pos_, 2) == "//") {
        while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
      } else {
        return;
      }
    }
  }

  // Called with pos_ on the opening quote; true leaves pos_ past the closing one. A backslash
  // before n, t, a backslash or a quote yields the decoded byte. Before anything else the
  // backslash is kept and the next byte is read as usual, so "\x" gives \x. false means the text
  // ended inside the quote.
  bool ReadQuoted(std::string& out) {
    ++pos_;  // the opening quote
    while (pos_ < text_.size()) {
      const char c = text_[pos_++];
      if (c == '"') return true;
      if (c == '\n') ++line_;
      if (c == '\\' && pos_ < text_.size()) {
        const char next = text_[pos_];
        const char* decoded = next == 'n' ? "\n" : next == 't' ? "\t" : next == '\\' ? "\\" : next == '"' ? "\"" : nullptr;
        if (decoded != nullptr) {
          out += decoded;
          ++pos_;
          continue;
        }
      }
      out += c;
    }
    return false;
  }

  std::string_view text_;
  size_t pos_ = 0;
  int line_ = 1;
};

AcfReadResult Failure(const std::string& error) {
  AcfReadResult result;
  result.error = "AcfReader: " + error;
  return result;
}

std::string LineText(int line) { return "line " + std::to_string(line) + ": "; }

}  // namespace

AcfReadResult ParseAcfText(std::string_view text) {
  AcfTokenizer tokenizer(text);
  AcfReadResult result;
  std::vector<std::string> prefixes;  // one per open block: the path that its keys extend
  size_t flattenedBytes = 0;
  std::string error;
  for (;;) {
    std::optional<Token> key = tokenizer.Next(error);
    if (!key) return Failure(error);
    if (key->kind == TokenKind::End) {
      if (!prefixes.empty()) return Failure(LineText(key->line) + "a block is not closed");
      break;
    }
    if (key->kind == TokenKind::Close) {
      if (prefixes.empty()) return Failure(LineText(key->line) + "'}' closes no block");
      prefixes.pop_back();
      continue;
    }
    if (key->kind == TokenKind::Open) return Failure(LineText(key->line) + "a block has no key");

    // Example: inside AppState and InstalledDepots, prefixes.back() is "AppState/InstalledDepots",
    // and key 228981 gives "AppState/InstalledDepots/228981".
    std::string path = prefixes.empty() ? key->text : prefixes.back() + "/" + key->text;
    std::optional<Token> value = tokenizer.Next(error);
    if (!value) return Failure(error);
    // A Close or End after a key means it has no value, and this includes a key that is the last
    // token of the text.
    if (value->kind != TokenKind::Open && value->kind != TokenKind::Text)
      return Failure(LineText(key->line) + "the key \"" + key->text + "\" has no value");
    // Block paths count too: each is copied into every path below it.
    flattenedBytes += path.size() + (value->kind == TokenKind::Text ? value->text.size() : 0);
    if (flattenedBytes > kMaxAcfFlattenedBytes) return Failure("the keys and values take more than 64 MiB");
    if (value->kind == TokenKind::Open) {
      // prefixes.size() is the current depth, so at most kMaxAcfDepth (64) blocks are open at
      // once; the next one is refused before it is pushed.
      if (static_cast<int>(prefixes.size()) >= kMaxAcfDepth)
        return Failure(LineText(value->line) + "blocks are nested deeper than " + std::to_string(kMaxAcfDepth) +
                       " levels");
      prefixes.push_back(std::move(path));
      continue;
    }
    // Plain assignment, so a repeated path keeps the later value; a block path never gets an entry
    // of its own.
    result.values[std::move(path)] = std::move(value->text);
  }
  result.ok = true;
  return result;
}

// Files above kMaxAcfFileBytes are refused before any parsing; kUnreadable breaks out to the
// shared failure after the switch.
AcfReadResult ReadAcfFile(const std::string& path) {
  std::string content;
  switch (ReadWholeFileBytesUpTo(path, content, kMaxAcfFileBytes)) {
    case BoundedReadStatus::kRead:
      return ParseAcfText(content);
    case BoundedReadStatus::kTooLarge:
      return Failure("the file is larger than 16 MiB");
    case BoundedReadStatus::kUnreadable:
      break;
  }
  return Failure("the file cannot be read");
}

}  // namespace Tarnwell
