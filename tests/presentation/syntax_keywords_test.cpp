/*
 * Pins the keyword lists and SyntaxHighlighter::IsKeyword. It checks each list's size, first and
 * last word and freedom from repeats, how TypeScript extends JavaScript and how SQL adds
 * lower-case copies. It also checks which language codes have no list. Last, the lookup must give
 * the same answer as a linear search of the assigned list for every word and its near misses.
 */
#include "presentation/syntax_keywords.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ascii_text.h"
#include "presentation/syntax_highlighter.h"

namespace Tarnwell {
namespace {

using WordList = std::vector<std::string> (*)();

// One row per list. The expected length and the first and last words together catch an entry that
// was added, dropped or moved to either end.
struct ListCase {
  const char* name;
  WordList list;
  size_t size;
  const char* first;
  const char* last;
};

// The C++ type names are here only for the list checks and the probes below. No language is
// assigned to them, which agrees with "int" not being a C++ keyword. Entries may hold "::", '-' or
// '?'.
const ListCase lists[] = {
    {"Cpp", GetCppKeywords, 75, "alignas", "xor_eq"},
    {"CppTypes", GetCppTypeNames, 34, "void", "std::set"},
    {"Python", GetPythonKeywords, 32, "and", "yield"},
    {"JavaScript", GetJavaScriptKeywords, 61, "abstract", "yield"},
    {"TypeScript", GetTypeScriptKeywords, 76, "abstract", "async"},
    {"Go", GetGoKeywords, 58, "break", "recover"},
    {"Rust", GetRustKeywords, 70, "as", "Vec"},
    {"Kotlin", GetKotlinKeywords, 90, "as", "Set"},
    {"Swift", GetSwiftKeywords, 71, "associatedtype", "Void"},
    {"Php", GetPhpKeywords, 77, "abstract", "false"},
    {"Ruby", GetRubyKeywords, 52, "BEGIN", "fail"},
    {"Sql", GetSqlKeywords, 163, "SELECT", "trigger"},
    {"Shell", GetShellKeywords, 65, "if", "Get-Command"},
    {"Lua", GetLuaKeywords, 47, "and", "utf8"},
};

TEST(SyntaxKeywordsTest, ListsHoldTheirWordsInOrderWithoutRepeats) {
  for (const ListCase& c : lists) {
    const std::vector<std::string> words = c.list();
    // The size is asserted, not expected, so a list of the wrong size stops the test before
    // front() and back() are read.
    ASSERT_EQ(words.size(), c.size) << c.name;
    EXPECT_EQ(words.front(), c.first) << c.name;
    EXPECT_EQ(words.back(), c.last) << c.name;
    std::vector<std::string> sorted = words;
    // Sorting a copy and looking for equal neighbours finds a repeat anywhere in the list, while
    // the list's own order stays untouched for the first and last checks.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << c.name << " repeats a word";
  }
}

// TypeScript's 76 words start with all 61 JavaScript words, and its own begin at index 61 with
// "type". Since the TypeScript list has no repeats, "as" at index 67 cannot be a JavaScript word.
TEST(SyntaxKeywordsTest, TypeScriptAppendsItsWordsToJavaScript) {
  const std::vector<std::string> javaScript = GetJavaScriptKeywords();
  const std::vector<std::string> typeScript = GetTypeScriptKeywords();
  ASSERT_TRUE(std::equal(javaScript.begin(), javaScript.end(), typeScript.begin()));
  EXPECT_EQ(typeScript[61], "type");
  EXPECT_EQ(typeScript[67], "as");
}

// The first all-lower-case entry sits at index 110, so 110 upper-case words are followed by 53
// lower-case ones, 163 in all. Each lower-case word must have an upper-case twin earlier in the
// list. Not every upper-case word has a lower-case copy, as "TOP" and "top" show.
TEST(SyntaxKeywordsTest, SqlListsUpperCaseWordsThenSomeInLowerCase) {
  const std::vector<std::string> words = GetSqlKeywords();
  const auto firstLower = std::find_if(words.begin(), words.end(), [](const std::string& w) { return AsciiLower(w) == w; });
  EXPECT_EQ(firstLower - words.begin(), 110);
  EXPECT_EQ(*firstLower, "select");
  for (auto it = firstLower; it != words.end(); ++it) {
    EXPECT_EQ(AsciiLower(*it), *it);
    EXPECT_NE(std::find(words.begin(), firstLower, AsciiUpper(*it)), firstLower) << *it << " has no upper-case entry";
  }
}

// Membership is exact: no case folding, no trimming and no prefix match, and the empty word is
// never a keyword. Dart uses the JavaScript list. The C++ list leaves out type names and the
// literals true and nullptr.
TEST(SyntaxKeywordsTest, IsKeywordIsExactCaseSensitiveMembershipOfTheLanguagesList) {
  const struct {
    const char* word;
    SyntaxLanguage language;
    bool keyword;
  } cases[] = {
      {"class", SyntaxLanguage::Cpp, true},
      {"Class", SyntaxLanguage::Cpp, false},
      {"int", SyntaxLanguage::Cpp, false},  // a type name, not a keyword
      {"true", SyntaxLanguage::Cpp, false},
      {"nullptr", SyntaxLanguage::Cpp, false},
      {"SELECT", SyntaxLanguage::Sql, true},
      {"select", SyntaxLanguage::Sql, true},
      {"Select", SyntaxLanguage::Sql, false},
      {"TOP", SyntaxLanguage::Sql, true},
      {"top", SyntaxLanguage::Sql, false},
      {"async", SyntaxLanguage::JavaScript, false},
      {"async", SyntaxLanguage::TypeScript, true},
      {"boolean", SyntaxLanguage::Dart, true},  // Dart uses the JavaScript list
      {"Where-Object", SyntaxLanguage::Shell, true},
      {"fi", SyntaxLanguage::Shell, true},
      {"defined?", SyntaxLanguage::Ruby, true},
      {"defined", SyntaxLanguage::Ruby, false},
      {"true", SyntaxLanguage::Kotlin, true},
      {"nil", SyntaxLanguage::Lua, true},
      {"class ", SyntaxLanguage::Cpp, false},  // nothing is trimmed
      {"", SyntaxLanguage::Cpp, false},
      {"", SyntaxLanguage::Sql, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SyntaxHighlighter::IsKeyword(c.word, c.language), c.keyword)
        << '"' << c.word << "\" with " << static_cast<int32_t>(c.language);
}

TEST(SyntaxKeywordsTest, LanguagesWithoutAListHaveNoKeywords) {
  // Every word of every list is tried with each code that has no list, codes outside the
  // enumeration included. ASSERT stops at the first hit instead of failing thousands of times
  // over.
  for (int32_t code : {0, 2, 6, 7, 15, 16, 17, 18, 19, 22, 23, 24, 25, 27, 28, 29, 99, -1})
    for (const ListCase& c : lists)
      for (const std::string& word : c.list())
        ASSERT_FALSE(SyntaxHighlighter::IsKeyword(word, static_cast<SyntaxLanguage>(code))) << word << " with " << code;
}

// The lookup sets must answer exactly as walking the list would, for every listed word and for
// near misses (other case, one byte more or less).
TEST(SyntaxKeywordsTest, LookupAgreesWithTheListsForEveryWord) {
  // Pairs each language with the list its lookup must match. Two languages share the JavaScript
  // getter.
  const std::pair<SyntaxLanguage, WordList> assigned[] = {
      {SyntaxLanguage::Cpp, GetCppKeywords},        {SyntaxLanguage::Python, GetPythonKeywords},
      {SyntaxLanguage::JavaScript, GetJavaScriptKeywords}, {SyntaxLanguage::Dart, GetJavaScriptKeywords},
      {SyntaxLanguage::TypeScript, GetTypeScriptKeywords}, {SyntaxLanguage::Go, GetGoKeywords},
      {SyntaxLanguage::Rust, GetRustKeywords},      {SyntaxLanguage::Kotlin, GetKotlinKeywords},
      {SyntaxLanguage::Swift, GetSwiftKeywords},    {SyntaxLanguage::Php, GetPhpKeywords},
      {SyntaxLanguage::Ruby, GetRubyKeywords},      {SyntaxLanguage::Sql, GetSqlKeywords},
      {SyntaxLanguage::Shell, GetShellKeywords},    {SyntaxLanguage::Lua, GetLuaKeywords},
  };
  // Probes are every word of every list, taken as it is, upper-cased, lower-cased, with a byte
  // appended and with its first byte dropped. Duplicate probes do no harm, since each is checked
  // on its own.
  std::vector<std::string> probes;
  for (const ListCase& c : lists)
    for (const std::string& word : c.list())
      for (const std::string& probe : {word, AsciiUpper(word), AsciiLower(word), word + "x", word.substr(1)})
        probes.push_back(probe);
  // The lookup must answer true exactly when a linear search of this language's own list finds the
  // probe. Words from other lists must therefore come back false unless this list holds them too.
  for (const auto& [language, list] : assigned) {
    const std::vector<std::string> words = list();
    for (const std::string& probe : probes)
      ASSERT_EQ(SyntaxHighlighter::IsKeyword(probe, language),
                std::find(words.begin(), words.end(), probe) != words.end())
          << probe << " with " << static_cast<int32_t>(language);
  }
}

}  // namespace
}  // namespace Tarnwell
