/*
 * Maps file extensions and language codes to names and tokenizer families, and runs one scan per
 * call. DetectLanguage and ExtensionsOf read the same extension table, so a row added there
 * changes both. LanguageName indexes a name array by the enum's integer value. TokenizeLine and
 * ScanTokens share ScanByFamily: the first collects tokens and returns them, the second hands them
 * to a sink and then calls Finish. GetTokenColour is the only member that reads the instance's
 * colours.
 */
#include "presentation/syntax_highlighter.h"

#include "platform/ascii_text.h"
#include "presentation/token_scanner.h"

namespace Tarnwell {
namespace {

// One row of the extension table. The extension is lower case without its dot, because
// DetectLanguage lowers the name before an exact comparison, so an upper-case entry would never
// match.
struct ExtensionLanguage {
  std::string_view extension;
  SyntaxLanguage language;
};

// Every extension occurs once, so the order of the table decides nothing.
constexpr ExtensionLanguage extensionTable[] = {
    {"cpp", SyntaxLanguage::Cpp},        {"cxx", SyntaxLanguage::Cpp},          {"cc", SyntaxLanguage::Cpp},
    {"hpp", SyntaxLanguage::Cpp},        {"hxx", SyntaxLanguage::Cpp},          {"h", SyntaxLanguage::Cpp},
    {"c", SyntaxLanguage::C},            {"py", SyntaxLanguage::Python},        {"pyw", SyntaxLanguage::Python},
    {"js", SyntaxLanguage::JavaScript},  {"jsx", SyntaxLanguage::JavaScript},   {"mjs", SyntaxLanguage::JavaScript},
    {"cjs", SyntaxLanguage::JavaScript}, {"ts", SyntaxLanguage::TypeScript},    {"tsx", SyntaxLanguage::TypeScript},
    {"mts", SyntaxLanguage::TypeScript}, {"java", SyntaxLanguage::Java},        {"cs", SyntaxLanguage::CSharp},
    {"go", SyntaxLanguage::Go},          {"rs", SyntaxLanguage::Rust},          {"kt", SyntaxLanguage::Kotlin},
    {"kts", SyntaxLanguage::Kotlin},     {"swift", SyntaxLanguage::Swift},      {"dart", SyntaxLanguage::Dart},
    {"php", SyntaxLanguage::Php},        {"php3", SyntaxLanguage::Php},         {"php4", SyntaxLanguage::Php},
    {"phtml", SyntaxLanguage::Php},      {"rb", SyntaxLanguage::Ruby},          {"rake", SyntaxLanguage::Ruby},
    {"gemspec", SyntaxLanguage::Ruby},   {"html", SyntaxLanguage::Html},        {"htm", SyntaxLanguage::Html},
    {"css", SyntaxLanguage::Css},        {"scss", SyntaxLanguage::Css},         {"sass", SyntaxLanguage::Css},
    {"less", SyntaxLanguage::Css},       {"xml", SyntaxLanguage::Xml},          {"xaml", SyntaxLanguage::Xml},
    {"csproj", SyntaxLanguage::Xml},     {"vbproj", SyntaxLanguage::Xml},       {"fsproj", SyntaxLanguage::Xml},
    {"resx", SyntaxLanguage::Xml},       {"config", SyntaxLanguage::Xml},       {"props", SyntaxLanguage::Xml},
    {"json", SyntaxLanguage::Json},      {"jsonc", SyntaxLanguage::Json},       {"geojson", SyntaxLanguage::Json},
    {"md", SyntaxLanguage::Markdown},    {"markdown", SyntaxLanguage::Markdown}, {"mdx", SyntaxLanguage::Markdown},
    {"sql", SyntaxLanguage::Sql},        {"ddl", SyntaxLanguage::Sql},          {"dml", SyntaxLanguage::Sql},
    {"sh", SyntaxLanguage::Shell},       {"bash", SyntaxLanguage::Shell},       {"zsh", SyntaxLanguage::Shell},
    {"fish", SyntaxLanguage::Shell},     {"bashrc", SyntaxLanguage::Shell},     {"profile", SyntaxLanguage::Shell},
    {"ps1", SyntaxLanguage::PowerShell}, {"psm1", SyntaxLanguage::PowerShell},  {"psd1", SyntaxLanguage::PowerShell},
    {"yaml", SyntaxLanguage::Yaml},      {"yml", SyntaxLanguage::Yaml},         {"toml", SyntaxLanguage::Toml},
    {"ini", SyntaxLanguage::Ini},        {"cfg", SyntaxLanguage::Ini},          {"conf", SyntaxLanguage::Ini},
    {"properties", SyntaxLanguage::Ini}, {"lua", SyntaxLanguage::Lua},          {"pl", SyntaxLanguage::Perl},
    {"pm", SyntaxLanguage::Perl},        {"perl", SyntaxLanguage::Perl},
};

// Indexed by language code; 0 (Unset) has no name.
constexpr std::string_view languageNames[] = {
    "",      "C++",   "C",    "Python", "JavaScript", "TypeScript", "Java", "C#",   "Go",   "Rust",
    "Kotlin", "Swift", "Dart", "PHP",    "Ruby",       "HTML",       "CSS",  "XML",  "JSON", "Markdown",
    "SQL",   "Shell", "PowerShell", "YAML", "TOML",    "INI",        "Lua",  "Perl",
};

// The rules of language's tokenizer family, run over the text of scanner.
void ScanByFamily(TokenScanner& scanner, SyntaxLanguage language) {
  // Every case returns straight from its family's tokenizer; a language in the default case leaves
  // the scanner without tokens.
  switch (language) {
    case SyntaxLanguage::Cpp:
    case SyntaxLanguage::C:
    case SyntaxLanguage::Java:
    case SyntaxLanguage::CSharp:
      // C, Java and C# share the C-family rules, which classify words by the C++ lists.
      return SyntaxHighlighter::TokenizeCFamily(scanner);
    case SyntaxLanguage::TypeScript:
    case SyntaxLanguage::Go:
    case SyntaxLanguage::Rust:
    case SyntaxLanguage::Kotlin:
    case SyntaxLanguage::Swift:
    case SyntaxLanguage::Dart:
    case SyntaxLanguage::Php:
      // The C-like family receives language so that it can turn on the PHP and TypeScript rules
      // and choose that language's word lists.
      return SyntaxHighlighter::TokenizeCLike(scanner, language);
    case SyntaxLanguage::Python:
      return SyntaxHighlighter::TokenizePython(scanner);
    case SyntaxLanguage::JavaScript:
      return SyntaxHighlighter::TokenizeJavaScript(scanner);
    case SyntaxLanguage::Ruby:
    case SyntaxLanguage::Lua:
    case SyntaxLanguage::Perl:
      // Ruby, Lua and Perl share one family that is told which language it scans.
      return SyntaxHighlighter::TokenizeScript(scanner, language);
    case SyntaxLanguage::Shell:
    case SyntaxLanguage::PowerShell:
      return SyntaxHighlighter::TokenizeShell(scanner);
    case SyntaxLanguage::Html:
    case SyntaxLanguage::Xml:
      return SyntaxHighlighter::TokenizeMarkup(scanner);
    case SyntaxLanguage::Json:
      return SyntaxHighlighter::TokenizeJson(scanner);
    case SyntaxLanguage::Sql:
      return SyntaxHighlighter::TokenizeSql(scanner);
    case SyntaxLanguage::Yaml:
      return SyntaxHighlighter::TokenizeYaml(scanner);
    case SyntaxLanguage::Toml:
    case SyntaxLanguage::Ini:
      // TOML goes through the INI rules.
      return SyntaxHighlighter::TokenizeIni(scanner);
    default:  // Css, Markdown, None, Unset and codes outside the table
      return;
  }
}

}  // namespace

std::string_view SyntaxHighlighter::LanguageName(SyntaxLanguage language) {
  const auto code = static_cast<size_t>(language);
  // The array has 28 entries, so a code of 8 reads languageNames[8], "Go", while a code of 28 or
  // more gives an empty view instead of reading past the end.
  return code < std::size(languageNames) ? languageNames[code] : std::string_view();
}

std::vector<std::string> SyntaxHighlighter::ExtensionsOf(SyntaxLanguage language) {
  std::vector<std::string> extensions;
  // The whole table is scanned and its order kept, so Cpp gives cpp, cxx, cc, hpp, hxx, h; a
  // language without rows gives an empty vector.
  for (const ExtensionLanguage& entry : extensionTable)
    if (entry.language == language) extensions.emplace_back(entry.extension);
  return extensions;
}

SyntaxLanguage SyntaxHighlighter::DetectLanguage(std::string_view fileName) {
  // rfind finds the last dot anywhere in the string: "dir.v2/readme" yields "v2/readme" and
  // "archive.tar.gz" yields "gz", both giving None.
  const size_t dot = fileName.rfind('.');
  if (dot == std::string_view::npos) return SyntaxLanguage::None;
  // Lowering first lets "Main.CPP" match the "cpp" row; a trailing dot leaves an empty extension,
  // which matches no row.
  const std::string extension = AsciiLower(std::string(fileName.substr(dot + 1)));
  for (const ExtensionLanguage& entry : extensionTable)
    if (entry.extension == extension) return entry.language;
  return SyntaxLanguage::None;
}

std::vector<SyntaxToken> SyntaxHighlighter::TokenizeLine(std::string_view text, SyntaxLanguage language) {
  // This scanner is built without a sink; TakeTokens returns what it gathered.
  TokenScanner scanner(text);
  ScanByFamily(scanner, language);
  return scanner.TakeTokens();
}

void SyntaxHighlighter::ScanTokens(std::string_view text, SyntaxLanguage language, const TokenSink& sink) {
  TokenScanner scanner(text, sink);
  ScanByFamily(scanner, language);
  // Finish follows the scan so that the last token, which nothing after it completed, still
  // reaches the sink.
  scanner.Finish();
}

wxColour SyntaxHighlighter::GetTokenColour(TokenKind kind) const {
  switch (kind) {
    case TokenKind::Keyword:
      return colours.keywordColour;
    case TokenKind::Type:
      return colours.typeColour;
    case TokenKind::String:
    case TokenKind::Character:
      return colours.stringColour;
    case TokenKind::Number:
      return colours.numberColour;
    case TokenKind::Comment:
      return colours.commentColour;
    case TokenKind::Preprocessor:
      return colours.preprocessorColour;
    case TokenKind::Operator:
      return colours.operatorColour;
    case TokenKind::Function:
      return colours.functionColour;
    case TokenKind::Constant:
      return colours.constantColour;
    // Kinds without a case of their own fall here, so a new TokenKind shows in plainColour until
    // it gets a case.
    default:  // Plain, Identifier and values outside the enumeration
      return colours.plainColour;
  }
}

}  // namespace Tarnwell
