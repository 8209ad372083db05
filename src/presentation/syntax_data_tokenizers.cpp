#include "platform/ascii_text.h"
#include "presentation/token_scanner.h"

namespace Tarnwell {
namespace {

TokenKind YamlValueKind(std::string_view value) {
  const std::string lower = AsciiLower(std::string(value));
  const bool constant = lower == "true" || lower == "false" || lower == "null" || lower == "yes" || lower == "no";
  return constant ? TokenKind::Constant : TokenKind::Plain;
}

TokenKind IniValueKind(std::string_view) { return TokenKind::Plain; }

// How a configuration family reads "key: value" or "key = value".
struct EntryForm {
  std::string_view stops;  // the separator, then the line feed
  bool trimsTrailingSpaces;  // spaces only: tabs and carriage returns stay
  TokenKind (*valueKind)(std::string_view value);
};

constexpr EntryForm yamlEntry{":\n", false, YamlValueKind};
constexpr EntryForm iniEntry{"=\n", true, IniValueKind};

// A run from a letter, '_' or '-' up to the first separator or line feed: before the separator
// it is a key, followed by the separator as an Operator; otherwise a value, whatever quotes,
// '#' or ';' it holds.
bool Entry(TokenScanner& scanner, const EntryForm& form) {
  if (scanner.AtEnd() || !(IsWordStart(scanner.Current()) || scanner.Current() == '-')) return false;
  const size_t start = scanner.Position();
  std::string_view run = scanner.TakeUntilAny(form.stops);
  if (form.trimsTrailingSpaces) run.remove_suffix(run.size() - (run.find_last_not_of(' ') + 1));
  if (scanner.At(form.stops[0])) {
    scanner.Emit(TokenKind::Keyword, run, start);
    return scanner.Single(TokenKind::Operator);
  }
  scanner.Emit(form.valueKind(run), run, start);
  return true;
}

}  // namespace

// No whitespace rule: text and tags together cover every byte.
void SyntaxHighlighter::TokenizeMarkup(TokenScanner& scanner) {
  while (!scanner.AtEnd()) {
    if (scanner.Delimited("<!--", "-->", TokenKind::Comment) || scanner.Delimited("<", ">", TokenKind::Keyword))
      continue;
    const size_t start = scanner.Position();
    scanner.Emit(TokenKind::Plain, scanner.TakeUntilAny("<"), start);
  }
}

void SyntaxHighlighter::TokenizeJson(TokenScanner& scanner) {
  while (!scanner.AtEnd()) {
    scanner.SkipWhitespace() ||
        scanner.Quoted('"', TokenKind::String) ||
        scanner.Number(/*alsoAtMinus=*/true) ||
        scanner.Exactly("true", TokenKind::Constant) ||  // bytes only: "truex" is true and x
        scanner.Exactly("false", TokenKind::Constant) ||
        scanner.Exactly("null", TokenKind::Constant) ||
        scanner.Single(TokenKind::Operator);
  }
}

void SyntaxHighlighter::TokenizeSql(TokenScanner& scanner) {
  // Exactly as written: the list holds every keyword in upper case and some in lower case.
  const auto wordKind = [](std::string_view word) { return ListedWordKind(word, SyntaxLanguage::Sql); };
  while (!scanner.AtEnd()) {
    scanner.SkipWhitespace() ||
        scanner.LineComment("--", TokenKind::Comment) ||
        scanner.Delimited("/*", "*/", TokenKind::Comment) ||
        scanner.Quoted('\'', TokenKind::String) ||  // 'it''s' is two texts, which touch: one token
        scanner.Quoted('"', TokenKind::String) ||
        scanner.Number() ||
        scanner.Word(wordKind) ||
        scanner.Operator() ||
        scanner.Skip();
  }
}

void SyntaxHighlighter::TokenizeYaml(TokenScanner& scanner) {
  while (!scanner.AtEnd()) {
    scanner.SkipWhitespace() ||
        scanner.LineComment("#", TokenKind::Comment) ||
        scanner.Exactly("---", TokenKind::Keyword) ||
        scanner.Exactly("...", TokenKind::Keyword) ||
        scanner.Quoted('"', TokenKind::String) ||
        scanner.Quoted('\'', TokenKind::String) ||
        scanner.Number() ||
        (scanner.At('-') && (scanner.Rest().size() == 1 || scanner.FollowedBy(IsAsciiSpace)) &&
         scanner.Single(TokenKind::Operator)) ||  // a sequence entry
        Entry(scanner, yamlEntry) ||
        scanner.Skip();
  }
}

void SyntaxHighlighter::TokenizeIni(TokenScanner& scanner) {
  while (!scanner.AtEnd()) {
    scanner.SkipWhitespace() ||
        scanner.LineComment("#", TokenKind::Comment) ||
        scanner.LineComment(";", TokenKind::Comment) ||
        scanner.LineComment("[", TokenKind::Preprocessor) ||  // a section header, to the line end
        scanner.Quoted('"', TokenKind::String) ||
        scanner.Quoted('\'', TokenKind::String) ||
        scanner.Number() ||
        Entry(scanner, iniEntry) ||
        scanner.Skip();
  }
}

}  // namespace Tarnwell
