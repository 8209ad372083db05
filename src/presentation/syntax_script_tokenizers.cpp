/*
 * Drives TokenScanner through one rule chain per language: Python, JavaScript, the Lua, Perl and
 * Ruby family, and shell. Each pass of a loop evaluates a single || chain. The rules are tried in
 * the written order, and the chain stops at the first one that reports a match, so an earlier rule
 * claims any text a later one could also read. Words are classified through a lambda handed to
 * scanner.Word.
 */
#include "presentation/token_scanner.h"

namespace Tarnwell {

void SyntaxHighlighter::TokenizePython(TokenScanner& scanner) {
  const auto wordKind = [](std::string_view word) { return ListedWordKind(word, SyntaxLanguage::Python); };
  while (!scanner.AtEnd()) {
    // The triple-quote rule must come before the single '"' rule; otherwise `"""` would read as an
    // empty "" string followed by a new one.
    scanner.SkipWhitespace() ||
        scanner.LineComment("#", TokenKind::Comment) ||
        scanner.Delimited("\"\"\"", "\"\"\"", TokenKind::String) ||  // three apostrophes have no rule
        scanner.Quoted('"', TokenKind::String) ||
        scanner.Quoted('\'', TokenKind::String) ||
        scanner.Number() ||
        scanner.Word(wordKind) ||
        scanner.Operator() ||
        scanner.Single(TokenKind::Plain);
  }
}

void SyntaxHighlighter::TokenizeJavaScript(TokenScanner& scanner) {
  const auto wordKind = [](std::string_view word) { return ListedWordKind(word, SyntaxLanguage::JavaScript); };
  while (!scanner.AtEnd()) {
    scanner.SkipWhitespace() ||
        scanner.LineComment("//", TokenKind::Comment) ||
        scanner.Delimited("/*", "*/", TokenKind::Comment) ||
        scanner.Quoted('"', TokenKind::String) ||
        scanner.Quoted('\'', TokenKind::String) ||
        scanner.Quoted('`', TokenKind::String) ||
        scanner.Number() ||
        scanner.Word(wordKind, /*alsoAtDollar=*/true) ||
        scanner.Operator() ||  // a slash always, so a regular expression is operators and words
        scanner.Single(TokenKind::Plain);
  }
}

// The lua, perl and ruby flags switch on the rules that only one of those languages uses.
void SyntaxHighlighter::TokenizeScript(TokenScanner& scanner, SyntaxLanguage language) {
  const bool lua = language == SyntaxLanguage::Lua;
  const bool perl = language == SyntaxLanguage::Perl;
  const bool ruby = language == SyntaxLanguage::Ruby;
  const auto wordKind = [&](std::string_view word) { return CallableWordKind(word, language, scanner); };
  const auto atPerlSigil = [&] { return scanner.At('$') || scanner.At('@') || scanner.At('%'); };
  while (!scanner.AtEnd()) {
    // "--[[" is tried before "--" so that a Lua block comment runs to its "]]" rather than
    // stopping at the line end. A Ruby ':' counts as a symbol only when a letter follows, which
    // leaves "a ? b : c" to Operator.
    scanner.SkipWhitespace() ||
        scanner.LineComment("#", TokenKind::Comment) ||  // in Lua too ("#t")
        (lua && scanner.Delimited("--[[", "]]", TokenKind::Comment)) ||
        (lua && scanner.LineComment("--", TokenKind::Comment)) ||
        (perl && atPerlSigil() && scanner.Sigil(TokenKind::Identifier)) ||
        (ruby && scanner.At(':') && scanner.FollowedBy(IsAsciiLetter) && scanner.Sigil(TokenKind::Constant)) ||
        scanner.Quoted('"', TokenKind::String) ||
        scanner.Quoted('\'', TokenKind::String) ||
        scanner.Number() ||
        scanner.Word(wordKind) ||
        scanner.Operator() ||
        scanner.Skip();
  }
}

void SyntaxHighlighter::TokenizeShell(TokenScanner& scanner) {
  // One list serves shell and PowerShell; its entries with a '-' never match, since '-' ends a word.
  const auto wordKind = [&](std::string_view word) { return CallableWordKind(word, SyntaxLanguage::Shell, scanner); };
  while (!scanner.AtEnd()) {
    // The "${" rule comes before the bare '$' sigil rule, so a braced expansion becomes one
    // Identifier token that ends at its closing brace.
    scanner.SkipWhitespace() ||
        scanner.LineComment("#", TokenKind::Comment) ||
        scanner.Delimited("${", "}", TokenKind::Identifier) ||
        (scanner.At('$') && scanner.Sigil(TokenKind::Identifier)) ||
        scanner.Quoted('"', TokenKind::String) ||
        scanner.Quoted('\'', TokenKind::String) ||
        scanner.Number() ||
        scanner.Word(wordKind) ||
        scanner.Operator() ||
        scanner.Skip();
  }
}

}  // namespace Tarnwell
