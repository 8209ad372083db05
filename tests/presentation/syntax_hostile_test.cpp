// The tokenizers over hostile texts: a span left open is one token, runs of one kind are one
// token, so no text costs a token (and some 50 bytes) per byte.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "presentation/syntax_bytes.h"
#include "presentation/syntax_highlighter.h"
#include "presentation/token_checks.h"

namespace Tarnwell {
namespace {

using TestKit::ExpectTokens;
using TestKit::TokenCase;
using TestKit::TokensAreSound;

// A field of /proc/self/status in KiB ("VmRSS", "VmHWM").
long StatusKiB(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
  return -1;
}

// The peak resident memory that work added, in MiB (the kernel's high-water mark is reset first).
template <typename Work>
double PeakMiBOf(Work work) {
  std::ofstream("/proc/self/clear_refs") << "5";
  const long before = StatusKiB("VmRSS");
  work();
  return static_cast<double>(StatusKiB("VmHWM") - before) / 1024.0;
}

// The lines of text plus its words, a word being a run of non-blank bytes of one class: word
// bytes (letters, digits, '_', '$'), operator characters, or any other bytes.
size_t LinesPlusWords(std::string_view text) {
  const auto classOf = [](char c) { return IsAsciiSpace(c) ? 0 : IsWordByte(c) ? 1 : IsOperatorByte(c) ? 2 : 3; };
  size_t count = 1;
  int previous = 0;
  for (char c : text) {
    const int current = classOf(c);
    count += c == '\n' ? 1 : 0;
    count += current != 0 && current != previous ? 1 : 0;
    previous = current;
  }
  return count;
}

// 50 MiB opened by "/*": one comment where the language has such comments; where it has not, a
// few tokens (JSON and Python gave one token per byte of this; 5 MiB of it, since a byte that no
// rule takes costs these languages a pass through all their rules).
TEST(SyntaxHostileTest, AFiftyMegabyteOpenCommentIsAFewTokens) {
  std::string code = "/*", junk = "/*";
  const std::string line = "int main() { return a + b; } // \xC3\xA9 'x' \"y\" <tag>\n";
  while (code.size() < (50u << 20)) code += line;
  while (junk.size() < (5u << 20)) junk += "\xC3\xA9";
  struct Case {
    SyntaxLanguage language;
    const std::string& text;
    size_t mostTokens;
  };
  const Case cases[] = {{SyntaxLanguage::Cpp, code, 1},        {SyntaxLanguage::Go, code, 1},
                        {SyntaxLanguage::JavaScript, code, 1}, {SyntaxLanguage::Sql, code, 1},
                        {SyntaxLanguage::Json, junk, 2},       {SyntaxLanguage::Python, junk, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.language));
    std::vector<SyntaxToken> tokens;
    const double mib = PeakMiBOf([&] { tokens = SyntaxHighlighter::TokenizeLine(c.text, c.language); });
    std::printf("[ memory   ] language %d: %zu tokens, %.1f MiB\n", static_cast<int>(c.language), tokens.size(), mib);
    EXPECT_LE(tokens.size(), c.mostTokens);
    EXPECT_TRUE(TokensAreSound(c.text, tokens, /*coverAll=*/true));
    if (c.mostTokens == 1) EXPECT_EQ(tokens.at(0).kind, TokenKind::Comment);
    EXPECT_LT(mib, 100.0);
  }
}

// Texts of what a tokenizer cannot classify, or of one class only, in every language: spans left
// open run to the end as one token, and runs of one kind are one token.
TEST(SyntaxHostileTest, NoTextGivesMoreTokensThanLinesPlusWords) {
  const std::string junk[] = {
      std::string(100000, '\x80'),                         // bytes outside every class
      std::string(100000, '@'),                            // not an operator in any language
      std::string(100000, '+'),                            // operators
      "\"" + std::string(100000, '\x01'),                  // a string left open
      "'" + std::string(100000, '@'),                      // a quote left open
      "<" + std::string(100000, '='),                      // a tag left open
      "/*" + std::string(100000, '#'),                     // a comment, or '#' comments to the line end
      std::string(50000, '`') + std::string(50000, '\\'),  // two runs
  };
  for (int code = 1; code <= 28; ++code) {
    const auto language = static_cast<SyntaxLanguage>(code);
    for (const std::string& text : junk) {
      SCOPED_TRACE("language " + std::to_string(code) + ", text from " +
                   std::to_string(static_cast<unsigned char>(text[0])));
      const std::vector<SyntaxToken> tokens = SyntaxHighlighter::TokenizeLine(text, language);
      EXPECT_TRUE(TokensAreSound(text, tokens));
      EXPECT_LE(tokens.size(), LinesPlusWords(text));
    }
  }
}

TEST(SyntaxHostileTest, TouchingTokensOfOneKindAreOne) {
  const TokenCase cases[] = {
      {SyntaxLanguage::Cpp, "std::string s;", "Identifier[std] Operator[::] Type[string] Identifier[s] Operator[;]"},
      {SyntaxLanguage::Cpp, "s = \xC3\xA9\xC3\xA9;", "Identifier[s] Operator[=] Plain[\xC3\xA9\xC3\xA9] Operator[;]"},
      {SyntaxLanguage::Python, "\"a\"\"b\" @@", "String[\"a\"\"b\"] Plain[@@]"},
      {SyntaxLanguage::Json, "[[]]", "Operator[[[]]]"},
      {SyntaxLanguage::Html, "<a><b>t</b>", "Keyword[<a><b>] Plain[t] Keyword[</b>]"},
      {SyntaxLanguage::Cpp, "/* a *//* b */ x", "Comment[/* a *//* b */] Identifier[x]"},
      {SyntaxLanguage::Cpp, "a // one\n// two", "Identifier[a] Comment[// one] Comment[// two]"},  // a line feed apart
      {SyntaxLanguage::Ini, "[open section\nkey=1", "Preprocessor[[open section] Keyword[key] Operator[=] Number[1]"},
  };
  for (const TokenCase& c : cases) ExpectTokens(c);
}

}  // namespace
}  // namespace Tarnwell
