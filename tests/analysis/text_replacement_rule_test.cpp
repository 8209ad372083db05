// Text replacement rules rewrite a text literally or by regular expressions, rule after rule.
#include "analysis/text_replacement_rule.h"

#include <gtest/gtest.h>

#include "support/log_capture.h"

namespace Tarnwell {
namespace {

// Rules built here ignore case and are enabled unless a test says otherwise.
TextReplacementRule Rule(const std::string& pattern, const std::string& replacement, bool isRegex,
                         bool caseSensitive = false, bool enabled = true) {
  TextReplacementRule rule;
  rule.pattern = pattern;
  rule.replacement = replacement;
  rule.isRegex = isRegex;
  rule.caseSensitive = caseSensitive;
  rule.enabled = enabled;
  return rule;
}

TEST(TextReplacementRuleTest, ReplacesAsTheRulesSay) {
  struct Case {
    const char* what;
    std::vector<TextReplacementRule> rules;
    const char* text;
    const char* expected;
  };
  // The replacement is not rescanned: "a" to "aa" turns "aa" into "aaaa". Matches do not overlap,
  // scanning left to right, so "aa" to "" leaves one 'a' of "aaaaa". In the regex replacement, $&
  // is the match, $` the text before it and $$ a dollar: matching b in "ab" gives "a[ba$]".
  // Per-line anchors keep each "\r\n" and "\n" as it was.
  const std::vector<Case> cases = {
      {"no rules", {}, "abc", "abc"},
      {"disabled rule", {Rule("a", "b", false, true, false)}, "aaa", "aaa"},
      {"empty pattern", {Rule("", "b", true)}, "aaa", "aaa"},
      {"literal, case-sensitive", {Rule("aa", "b", false, true)}, "aaaa", "bb"},
      {"literal, replacement holds the pattern", {Rule("a", "aa", false, true)}, "aa", "aaaa"},
      {"literal, ignoring case", {Rule("ABC", "x", false)}, "abcABCaBc", "xxx"},
      {"literal, case-sensitive keeps other case", {Rule("ABC", "x", false, true)}, "abcABCaBc", "abcxaBc"},
      {"literal, shorter replacement", {Rule("aa", "", false, true)}, "aaaaa", "a"},
      {"regex, ignoring case by default", {Rule("build [0-9]+", "build N", true)}, "Build 1234", "build N"},
      {"regex, case-sensitive", {Rule("build [0-9]+", "build N", true, true)}, "Build 1234", "Build 1234"},
      {"regex group", {Rule("ver([0-9]+)", "VER$1", true)}, "ver12", "VER12"},
      {"regex whole match, prefix and dollar", {Rule("b", "[$&$`$$]", true)}, "ab", "a[ba$]"},
      {"rules apply in order", {Rule("2024", "YEAR", false), Rule("YEAR", "Y", false)}, "2024", "Y"},
      {"anchors match at every line", {Rule("^#.*$", "#", true)}, "#one\nkeep\r\n#two\r\n", "#\nkeep\r\n#\r\n"},
      {"a match never spans a line end", {Rule("a\\s+b", "X", true)}, "a\nb a b", "a\nb X"},
      {"empty lines and no final line feed", {Rule("x", "y", true)}, "\n\nx", "\n\ny"},
  };
  for (const Case& c : cases) EXPECT_EQ(ApplyTextReplacements(c.rules, c.text), c.expected) << c.what;
}

TEST(TextReplacementRuleTest, ABadExpressionLogsOnEveryCallAndLaterRulesStillRun) {
  // "(" cannot compile as a regular expression, so only the literal rule rewrites the text.
  const std::vector<TextReplacementRule> rules = {Rule("(", "x", true), Rule("b", "c", false)};
  TestKit::LogCapture log;
  EXPECT_EQ(ApplyTextReplacements(rules, "(ab"), "(ac");
  EXPECT_EQ(ApplyTextReplacements(rules, "(ab"), "(ac");
  // Two messages for two calls: the failure is reported on each call, not remembered.
  EXPECT_EQ(log.Count("TextReplacementRule::Apply failed: "), 2u) << log.Text();
  EXPECT_TRUE(log.HasLine("WARNING", "TextReplacementRule::Apply failed: ")) << log.Text();
}

TEST(TextReplacementRuleTest, LargeInputsNeitherCrashNorHang) {
  // One 1 MiB line is never handed to the recursive matcher; many short lines are all rewritten.
  const std::string longLine(1 << 20, 'a');
  // The regex rule returns the long line unchanged.
  EXPECT_EQ(Rule("a+", "b", true).Apply(longLine), longLine);
  std::string manyLines;
  for (int i = 0; i < 20000; ++i) manyLines += "build 4711 at 12:00:00\n";
  const std::string rewritten = Rule("[0-9]+", "N", true).Apply(manyLines);
  // Every digit run becomes N, including each part of the time.
  EXPECT_EQ(rewritten.substr(0, 20), "build N at N:N:N\nbui");
  // The line count is unchanged, so no line end was consumed or added.
  EXPECT_EQ(std::count(rewritten.begin(), rewritten.end(), '\n'), 20000);
  // A literal rule still rewrites the long line in full.
  EXPECT_EQ(Rule("a", "b", false).Apply(longLine), std::string(1 << 20, 'b'));
}

}  // namespace
}  // namespace Tarnwell
