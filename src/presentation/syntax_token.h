#pragma once
#include <cstdint>
#include <string>

namespace Tarnwell {

// The highlighter's language codes, chosen by file extension. Unset is never detected and reads
// as None; so does every value outside 0..28 that a caller may hold.
enum class SyntaxLanguage : int32_t {
  Unset = 0,
  Cpp = 1,
  C = 2,
  Python = 3,
  JavaScript = 4,
  TypeScript = 5,
  Java = 6,
  CSharp = 7,
  Go = 8,
  Rust = 9,
  Kotlin = 10,
  Swift = 11,
  Dart = 12,
  Php = 13,
  Ruby = 14,
  Html = 15,
  Css = 16,
  Xml = 17,
  Json = 18,
  Markdown = 19,
  Sql = 20,
  Shell = 21,
  PowerShell = 22,
  Yaml = 23,
  Toml = 24,
  Ini = 25,
  Lua = 26,
  Perl = 27,
  None = 28,
};

// What a token is; the colour of each kind comes from SyntaxColours.
enum class TokenKind : int32_t {
  Plain = 0,  // text a family gives no class, such as markup text between tags
  Keyword = 1,  // also markup tags and the keys of configuration entries
  Type = 2,
  String = 3,
  Character = 4,
  Number = 5,
  Comment = 6,
  Preprocessor = 7,  // also section headers of configuration files
  Operator = 8,
  Function = 9,  // a word directly followed by "("
  Constant = 10,  // true, false, null and the like
  Identifier = 11,
};

// One token of a text by its place alone: kind and bytes [start, start + length).
struct TokenSpan {
  TokenKind kind = TokenKind::Plain;
  int32_t start = 0;
  int32_t length = 0;
  bool operator==(const TokenSpan&) const = default;
};

// One token of a tokenized text. Offsets are bytes into exactly the text that was tokenized.
struct SyntaxToken {
  TokenKind kind = TokenKind::Plain;
  std::string text;  // a copy of the token's bytes
  int32_t start = 0;
  int32_t length = 0;  // always text.size()
};

}  // namespace Tarnwell
