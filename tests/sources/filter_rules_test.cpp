/*
 * Tests the filter helpers: matching single wildcard and regex patterns, combining include and
 * exclude rules, excluding folders, and the length cap on regex matching. A randomized test
 * compares the direct wildcard matcher against the regular expression that WildcardToRegex builds.
 * By these cases, wildcards match case-insensitively against either the whole text or its last
 * component, while regexes must match the whole text.
 */
#include "sources/filter_rules.h"

#include <gtest/gtest.h>

#include <random>
#include <regex>

namespace Tarnwell {
namespace {

TEST(FilterRulesTest, PatternTable) {
  struct Case {
    const char* text;
    const char* pattern;
    bool isRegex;
    bool expected;
  };
  // A wildcard pattern containing '/' will not match a path separated by backslashes. A '*'
  // crosses both kinds of separator. Regex specials such as + and ( are literal in wildcards, and
  // a backslash before * makes it literal. The regex cases that fail on logs/12.log and
  // lib/src/x.c show that regexes get no last-component fallback.
  const Case cases[] = {
      {"docs\\readme.txt", "*.TXT", false, true},
      {"docs/readme.txt", "*.TXT", false, true},
      {"sub/readme.md", "read?e.md", false, true},
      {"src/app/main.cpp", "src/*.cpp", false, true},
      {"src\\app\\main.cpp", "src/*.cpp", false, false},
      {"src\\app\\main.cpp", "src*", false, true},
      {"src/app/main.cpp", "src*", false, true},
      {"a+b.txt", "a+b.txt", false, true},
      {"aab.txt", "a+b.txt", false, false},
      {"file*.log", "file\\*.log", false, true},
      {"file1.log", "file\\*.log", false, false},
      {"dir\\x.txt", "dir\\x.txt", false, true},
      {"a.txt", "\\.txt", true, false},
      {"a.txt", ".*\\.txt", true, true},
      {"12.log", "[0-9]+\\.log", true, true},
      {"logs/12.log", "[0-9]+\\.log", true, false},
      {"logs/12.log", ".*[0-9]+\\.log", true, true},
      {"lib/src/x.c", "src/.*", true, false},
      {"anything", "(", true, false},
      {"x(y", "x(y", false, true},
      {"line\nbreak.txt", "*.txt", false, false},  // '.' never matches a line terminator
      {"node_modules", "node_modules", false, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MatchesFilterPattern(c.text, c.pattern, c.isRegex), c.expected) << c.text << " ~ " << c.pattern;
}

TEST(FilterRulesTest, RuleCombination) {
  // The third field marks an exclude rule. Here *.txt includes and old* excludes.
  const std::vector<FilterRule> rules = {{"*.txt", false, false}, {"old*", false, true}};
  // The include rule matches, but the exclude rule still rejects the path, so exclusion wins.
  EXPECT_FALSE(PassesFilterRules("docs/old_notes.txt", rules));
  EXPECT_TRUE(PassesFilterRules("docs/a.TXT", rules));
  // Once any include rule exists, a path that matches none of them fails.
  EXPECT_FALSE(PassesFilterRules("docs/a.md", rules));
  EXPECT_TRUE(PassesFilterRules("anything", {}));
  // With only exclude rules, a path that matches none of them passes.
  EXPECT_TRUE(PassesFilterRules("a.md", {{"*.txt", false, true}}));
  EXPECT_FALSE(PassesFilterRules("a.md", {{"(", true, false}}));  // invalid include drops all
  EXPECT_TRUE(PassesFilterRules("a.md", {{"(", true, true}}));    // invalid exclude drops nothing
}

TEST(FilterRulesTest, FolderExclusionUsesExcludeRulesOnly) {
  const std::vector<FilterRule> rules = {{"node_modules", false, true}, {"*.js", false, false}};
  // The folder's own name matches the exclude rule.
  EXPECT_TRUE(IsFolderExcluded("node_modules", "web/node_modules", rules));
  // The include rule *.js is ignored for folders.
  EXPECT_FALSE(IsFolderExcluded("src", "web/src", rules));
  // The exclude pattern matches against the folder's relative path.
  EXPECT_TRUE(IsFolderExcluded("cache", "build/cache", {{"build/*", false, true}}));
}

TEST(FilterRulesTest, LongTextsAreNotMatchedByRegex) {
  // One byte past the cap, so regex matching is refused.
  std::string longText(kMaxRegexTextLength + 1, 'a');
  EXPECT_FALSE(MatchesFilterPattern(longText, "a*", true));
  EXPECT_TRUE(MatchesFilterPattern(longText, "a*", false));  // wildcards need no regex engine
}

// The direct wildcard matcher must agree with the regular expression it stands for.
TEST(FilterRulesTest, WildcardMatcherAgreesWithRegex) {
  // A fixed seed makes any failure repeat with the same inputs.
  std::mt19937 random(42);
  // The alphabet mixes case pairs, both separators, wildcard and regex metacharacters, and a
  // newline.
  const std::string alphabet = "aAb/.*?\\+\n";
  auto randomText = [&](size_t maxLength) {
    std::string text;
    size_t length = random() % (maxLength + 1);
    for (size_t i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
    return text;
  };
  for (int i = 0; i < 20000; ++i) {
    std::string pattern = randomText(6);
    std::string text = randomText(8);
    // icase mirrors the matcher's case-insensitive wildcards.
    std::regex regex(WildcardToRegex(pattern), std::regex::ECMAScript | std::regex::icase);
    bool expected = std::regex_match(text, regex);
    size_t slash = text.find_last_of("/\\");
    // Falls back to the part after the last / or \, the same fallback the wildcard matcher
    // applies.
    if (!expected && slash != std::string::npos) expected = std::regex_match(text.substr(slash + 1), regex);
    ASSERT_EQ(MatchesFilterPattern(text, pattern, false), expected) << "pattern " << pattern << " text " << text;
  }
}

}  // namespace
}  // namespace Tarnwell
