/*
 * Answers the keyword and literal queries of the highlighter. Keyword lists are turned into hash
 * sets once, in a static array indexed by language code, so each IsKeyword call costs a range
 * check and one hash lookup. Literal words live in small constant arrays that are searched
 * linearly. IsCppTypeName keeps its own static set. A transparent hash lets a std::string_view
 * probe these sets without first building a std::string.
 */
#include <algorithm>
#include <array>
#include <functional>
#include <span>
#include <unordered_set>

#include "presentation/syntax_highlighter.h"
#include "presentation/syntax_keywords.h"

namespace Tarnwell {
namespace {

// This is 29: one slot per code, from Unset (0) through None (28).
constexpr int32_t languageCount = static_cast<int32_t>(SyntaxLanguage::None) + 1;

struct WordHash {
  using is_transparent = void;
  // Stored strings, converted implicitly, and probe views both go through this one operator, so
  // equal text always hashes alike.
  size_t operator()(std::string_view word) const { return std::hash<std::string_view>{}(word); }
};

// A word list as a hash set, so that a lookup costs no list building and no walk.
class WordSet {
 public:
  WordSet() = default;
  // Every word is copied, and duplicates collapse into a single entry.
  explicit WordSet(const std::vector<std::string>& words) : words_(words.begin(), words.end()) {}
  bool Contains(std::string_view word) const { return words_.find(word) != words_.end(); }

 private:
  std::unordered_set<std::string, WordHash, std::equal_to<>> words_;
};

using WordListFunction = std::vector<std::string> (*)();

// The list function of language; null for the languages without a list of their own.
WordListFunction KeywordListOf(SyntaxLanguage language) {
  switch (language) {
    case SyntaxLanguage::Cpp:
      return GetCppKeywords;
    case SyntaxLanguage::Python:
      return GetPythonKeywords;
    case SyntaxLanguage::JavaScript:
    case SyntaxLanguage::Dart:
      return GetJavaScriptKeywords;
    case SyntaxLanguage::TypeScript:
      return GetTypeScriptKeywords;
    case SyntaxLanguage::Go:
      return GetGoKeywords;
    case SyntaxLanguage::Rust:
      return GetRustKeywords;
    case SyntaxLanguage::Kotlin:
      return GetKotlinKeywords;
    case SyntaxLanguage::Swift:
      return GetSwiftKeywords;
    case SyntaxLanguage::Php:
      return GetPhpKeywords;
    case SyntaxLanguage::Ruby:
      return GetRubyKeywords;
    case SyntaxLanguage::Sql:
      return GetSqlKeywords;
    case SyntaxLanguage::Shell:
      return GetShellKeywords;
    case SyntaxLanguage::Lua:
      return GetLuaKeywords;
    // Every other code lands here, among them C, Java, CSharp, PowerShell and Perl, so IsKeyword
    // is false for each of them.
    default:
      return nullptr;
  }
}

// The keyword sets of all codes 0..28, built once (thread-safe static initialisation); a code
// without a list has an empty set.
const std::array<WordSet, languageCount>& KeywordSets() {
  static const std::array<WordSet, languageCount> sets = [] {
    std::array<WordSet, languageCount> built;
    for (int32_t code = 0; code < languageCount; ++code)
      if (WordListFunction list = KeywordListOf(static_cast<SyntaxLanguage>(code))) built[code] = WordSet(list());
    return built;
  }();
  return sets;
}

// Each literal array holds at most six words, so lookups search them linearly.
constexpr std::string_view cppLiterals[] = {"true", "false", "NULL", "nullptr"};
constexpr std::string_view pythonLiterals[] = {"True", "False", "None"};
constexpr std::string_view scriptLiterals[] = {"true", "false", "null", "undefined", "NaN", "Infinity"};
constexpr std::string_view goLiterals[] = {"true", "false", "nil", "iota"};
constexpr std::string_view rustLiterals[] = {"true", "false", "None", "Some", "Ok", "Err"};
constexpr std::string_view nullLiterals[] = {"true", "false", "null"};
constexpr std::string_view rubyLiterals[] = {"true", "false", "nil", "self", "__FILE__", "__LINE__"};
constexpr std::string_view luaLiterals[] = {"true", "false", "nil"};

std::span<const std::string_view> LiteralWordsOf(SyntaxLanguage language) {
  switch (language) {
    case SyntaxLanguage::Cpp:
      return cppLiterals;
    case SyntaxLanguage::Python:
      return pythonLiterals;
    case SyntaxLanguage::JavaScript:
    case SyntaxLanguage::TypeScript:
      return scriptLiterals;
    case SyntaxLanguage::Go:
      return goLiterals;
    case SyntaxLanguage::Rust:
      return rustLiterals;
    case SyntaxLanguage::Kotlin:
    case SyntaxLanguage::Dart:
      return nullLiterals;
    case SyntaxLanguage::Ruby:
      return rubyLiterals;
    case SyntaxLanguage::Lua:
      return luaLiterals;
    default:
      // Languages without an array, Swift and PHP among them, get an empty span, so IsLiteralWord
      // returns false.
      return {};
  }
}

}  // namespace

bool SyntaxHighlighter::IsKeyword(std::string_view word, SyntaxLanguage language) {
  const auto code = static_cast<int32_t>(language);
  // The range test comes first, so an out-of-range code such as 40 or -1 returns false instead of
  // indexing past the array.
  return code >= 0 && code < languageCount && KeywordSets()[code].Contains(word);
}

bool SyntaxHighlighter::IsLiteralWord(std::string_view word, SyntaxLanguage language) {
  const std::span<const std::string_view> words = LiteralWordsOf(language);
  // Comparison is byte for byte, so "TRUE" is not a Cpp literal word.
  return std::find(words.begin(), words.end(), word) != words.end();
}

bool IsCppTypeName(std::string_view word) {
  // The set is built from one list call on first use and is kept for the life of the program.
  static const WordSet typeNames(GetCppTypeNames());
  return typeNames.Contains(word);
}

}  // namespace Tarnwell
