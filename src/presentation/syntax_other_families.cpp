/*
 * Defines the string_view overloads of the non-C tokenizers, and each one ignores its input and
 * returns an empty vector. The TokenScanner overloads of TokenizePython, TokenizeJavaScript,
 * TokenizeScript and TokenizeShell are separate functions.
 */
#include "presentation/syntax_highlighter.h"

namespace Tarnwell {

// The scripting, data and markup families give no tokens yet.

std::vector<SyntaxToken> SyntaxHighlighter::TokenizePython(std::string_view) { return {}; }
std::vector<SyntaxToken> SyntaxHighlighter::TokenizeJavaScript(std::string_view) { return {}; }
// The language argument goes unused here as well.
std::vector<SyntaxToken> SyntaxHighlighter::TokenizeScript(std::string_view, SyntaxLanguage) { return {}; }
std::vector<SyntaxToken> SyntaxHighlighter::TokenizeShell(std::string_view) { return {}; }
std::vector<SyntaxToken> SyntaxHighlighter::TokenizeMarkup(std::string_view) { return {}; }
std::vector<SyntaxToken> SyntaxHighlighter::TokenizeJson(std::string_view) { return {}; }
std::vector<SyntaxToken> SyntaxHighlighter::TokenizeSql(std::string_view) { return {}; }
std::vector<SyntaxToken> SyntaxHighlighter::TokenizeYaml(std::string_view) { return {}; }
std::vector<SyntaxToken> SyntaxHighlighter::TokenizeIni(std::string_view) { return {}; }

}  // namespace Tarnwell
