#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "presentation/syntax_colours.h"
#include "presentation/syntax_token.h"

namespace Tarnwell {

class TokenScanner;

// Takes the tokens of a text one by one as they are found (SyntaxHighlighter::ScanTokens).
using TokenSink = std::function<void(const TokenSpan& token)>;

// Language detection by file extension, syntax tokens of a whole text and the colour of each
// token kind. Owns no window: callers colour their own text controls. Everything but
// GetTokenColour is a pure function of its arguments, safe on any thread.
//
// Every tokenizer returns tokens in ascending order of start that never overlap, each holding
// exactly the bytes of the text at start (never empty). Whitespace and the bytes a family
// skips get no token. Spans left open (strings, block comments, tags) run to the end of the
// text, and tokens of one kind that touch are one token (operators "::", a run of bytes outside
// every class), so a text never costs a token per byte.
// A text of 2 GiB or more is not tokenized (empty result, one log line): offsets are int32.
class SyntaxHighlighter {
 public:
  SyntaxHighlighter() = default;
  virtual ~SyntaxHighlighter() = default;

  // The language of a file name or path by the bytes after its last "." (folder names
  // included), ASCII letters matched in either case; None without a dot, with nothing after
  // it, or for an extension outside the table.
  static SyntaxLanguage DetectLanguage(std::string_view fileName);

  // The name of language as users know it ("C++", "C#", "PowerShell", ...); empty for None,
  // Unset and every code outside 1..27.
  static std::string_view LanguageName(SyntaxLanguage language);

  // The extensions DetectLanguage gives language for, in lower case without their dots.
  static std::vector<std::string> ExtensionsOf(SyntaxLanguage language);

  // The tokens of text (one line or many separated by line feeds) by the tokenizer family of
  // language; empty for Css, Markdown, None and every code outside 1..28.
  static std::vector<SyntaxToken> TokenizeLine(std::string_view text, SyntaxLanguage language);
  // The same tokens without their texts, handed to sink in order as each is complete, so that a
  // caller that only places them never holds every token of a long text.
  static void ScanTokens(std::string_view text, SyntaxLanguage language, const TokenSink& sink);

  // The colour of kind in colours: String and Character share stringColour; Plain, Identifier
  // and every value outside 1..10 give plainColour.
  wxColour GetTokenColour(TokenKind kind) const;

  // Whether word is, byte for byte, an entry of the keyword list of language
  // (presentation/syntax_keywords.h). False for a language without a list, C, Java, C# and
  // PowerShell included (their tokenizers ask with Cpp and Shell).
  static bool IsKeyword(std::string_view word, SyntaxLanguage language);

  // Whether word is, byte for byte, a built-in constant word of language ("nullptr" for Cpp,
  // "None" for Python, "nil" for Go, ...); false for a language without constant words.
  static bool IsLiteralWord(std::string_view word, SyntaxLanguage language);

  // Scanning operations of the tokenizers. Each reads text at position; on a match (true) out
  // holds exactly the bytes consumed and position stands on the byte after them. Without a
  // match position and out are unchanged, except that ScanIdentifier and ScanNumber empty out.

  // Text opened and closed by quote; a backslash takes the next byte with it, line feeds are
  // part of the text, and an unclosed text runs to the end.
  static bool ScanQuoted(std::string_view text, size_t& position, char quote, std::string& out);
  // opener and every byte after it up to, not including, the next line feed.
  static bool ScanLineComment(std::string_view text, size_t& position, std::string_view opener, std::string& out);
  // opener up to and including the first closer after it (never sharing the opener's bytes),
  // across lines, or to the end of the text.
  static bool ScanDelimited(std::string_view text, size_t& position, std::string_view opener, std::string_view closer,
                            std::string& out);
  // A run of letters, digits, '_' and '$' that begins with a letter, '_' or '$'.
  static bool ScanIdentifier(std::string_view text, size_t& position, std::string& out);
  // An optional '-', then digits, '.', 'e', 'E', 'x', 'X' and hex letters, then at most one of
  // 'L', 'l', 'U', 'u'. The form is not checked ("1.2.3" is one number, "1e-5" stops at "1e").
  static bool ScanNumber(std::string_view text, size_t& position, std::string& out);

  // Tokenizer families (rule tables in their .cpp files), each running its rules over the text of
  // scanner; TokenizeLine and ScanTokens pick one by language.
  // Cpp, C, Java and C#: words by the C++ lists, bytes outside every class as Plain tokens.
  static void TokenizeCFamily(TokenScanner& scanner);
  // TypeScript, Go, Rust, Kotlin, Swift, Dart and PHP: words by the lists of language, calls
  // as Function tokens, bytes outside every class skipped.
  static void TokenizeCLike(TokenScanner& scanner, SyntaxLanguage language);
  static void TokenizePython(TokenScanner& scanner);
  static void TokenizeJavaScript(TokenScanner& scanner);
  // Ruby, Lua and Perl.
  static void TokenizeScript(TokenScanner& scanner, SyntaxLanguage language);
  // Shell and PowerShell.
  static void TokenizeShell(TokenScanner& scanner);
  // HTML and XML.
  static void TokenizeMarkup(TokenScanner& scanner);
  static void TokenizeJson(TokenScanner& scanner);
  static void TokenizeSql(TokenScanner& scanner);
  static void TokenizeYaml(TokenScanner& scanner);
  // TOML and INI.
  static void TokenizeIni(TokenScanner& scanner);

  SyntaxColours colours;
};

}  // namespace Tarnwell
