// Users' regular expressions run in bounded time: patterns that backtrack without end give up
// at the match limit, count as no match, and are reported once per pattern and run, in a
// filter of a comparison, a grammar rule and a text replacement rule alike.
#include "core/regex_guard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "analysis/grammar_rule.h"
#include "analysis/text_replacement_rule.h"
#include "engine/nway_comparison_engine.h"
#include "sources/filter_rules.h"
#include "support/log_capture.h"
#include "support/private_user_folders.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using Clock = std::chrono::steady_clock;
using TestKit::LogCapture;
using TestKit::ScopedSetting;
using TestKit::ScopedTempDir;
using TestKit::WriteFile;

// A pattern that backtracks exponentially and a name of 34 letters and what it then fails on:
// std::regex took over 30 s on the first. The last name holds a 'y', so that no quick scan for
// the pattern's last letter can refuse it before the backtracking starts.
struct CostlyCase {
  std::string pattern;
  std::string name;
};
const std::vector<CostlyCase>& CostlyCases() {
  static const std::vector<CostlyCase> cases = {
      {"(a+)+$", std::string(34, 'a') + "!"},
      {"(a|aa)+$", std::string(34, 'a') + "!"},
      {"(x+x+)+y", std::string(34, 'x') + "!y"},
  };
  return cases;
}

std::string SkipLine(const std::string& pattern) { return "Regular expression too costly, skipped: " + pattern; }

// Runs work, prints how long it took (the tests assert only that it ends) and returns it.
template <typename Work>
void Timed(const std::string& what, Work work) {
  const Clock::time_point start = Clock::now();
  work();
  std::printf("[ time     ] %s: %.3f s\n", what.c_str(), std::chrono::duration<double>(Clock::now() - start).count());
}

TEST(RegexGuardTest, CostlyPatternsInAComparisonFilterAreSkippedOncePerRun) {
  ScopedTempDir dir;
  for (const CostlyCase& c : CostlyCases()) {
    SCOPED_TRACE(c.pattern);
    for (const char* side : {"left", "right"}) WriteFile(dir / (std::string(side) + "/" + c.name), "same\n");
    ComparisonOptions options;
    options.enableAlignment = false;
    options.filters = {FilterRule{c.pattern, true, true}};
    LogCapture log;
    for (int run = 0; run < 2; ++run) {
      std::vector<ComparisonResult> rows;
      Timed("compare with exclude " + c.pattern, [&] {
        rows = NWayComparisonEngine().RunNWayComparison({SourceLocation(dir / "left"), SourceLocation(dir / "right")},
                                                        options, nullptr, nullptr);
      });
      // The skipped exclude matched nothing, so the file stays; both listings tried it.
      ASSERT_EQ(rows.size(), 1u);
      EXPECT_EQ(rows[0].relativePath, c.name);
    }
    EXPECT_EQ(log.Count(SkipLine(c.pattern)), 2u) << log.Text();  // once in each run of two sources
    EXPECT_TRUE(log.HasLine("WARNING", SkipLine(c.pattern)));
    std::filesystem::remove_all(dir.Path());
  }
}

TEST(RegexGuardTest, CostlyPatternsInGrammarAndReplacementRulesAreSkipped) {
  for (const CostlyCase& c : CostlyCases()) {
    SCOPED_TRACE(c.pattern);
    ResetCostlyRegexReports();
    LogCapture log;
    GrammarRule grammar;
    grammar.name = "costly";
    grammar.pattern = c.pattern;
    grammar.action = GrammarAction::Highlight;
    TextReplacementRule replacement;
    replacement.pattern = c.pattern;
    replacement.replacement = "X";
    replacement.isRegex = true;
    const std::string text = "ok aaa\n" + c.name + "\nxxy\n";
    std::string replaced;
    Timed("grammar and replacement rule " + c.pattern, [&] {
      for (int call = 0; call < 3; ++call) EXPECT_EQ(grammar.Score(c.name), -1);
      replaced = replacement.Apply(text);
    });
    EXPECT_EQ(grammar.Score("aaa"), c.pattern == "(x+x+)+y" ? -1 : 10);  // other lines still match
    // The costly line stays as it was; the others are rewritten.
    const std::string expected =
        c.pattern == "(x+x+)+y" ? "ok aaa\n" + c.name + "\nX\n" : "ok X\n" + c.name + "\nxxy\n";
    EXPECT_EQ(replaced, expected);
    EXPECT_EQ(log.Count(SkipLine(c.pattern)), 1u) << log.Text();
  }
}

TEST(RegexGuardTest, TheMatchLimitIsASetting) {
  const std::string name = "abcabcabcabcabcabcabcabcabcabcabcabcd";
  std::string error;
  std::optional<GuardedRegex> regex = CompileGuardedRegex("(a|b|c)*d", RegexCase::Sensitive, error);
  ASSERT_TRUE(regex) << error;
  EXPECT_TRUE(regex->Search(name));
  {
    ScopedSetting tight("Regex/MatchLimit", "5");
    ResetCostlyRegexReports();
    LogCapture log;
    std::optional<GuardedRegex> limited = CompileGuardedRegex("(a|b|c)*d", RegexCase::Sensitive, error);
    ASSERT_TRUE(limited);
    EXPECT_FALSE(limited->Search(name));
    EXPECT_EQ(limited->Replace(name, "X"), name);
    EXPECT_TRUE(regex->Search(name));  // compiled before: its limits stay
    EXPECT_EQ(log.Count(SkipLine("(a|b|c)*d")), 1u);
  }
  {
    ScopedSetting shallow("Regex/DepthLimit", "3");
    std::optional<GuardedRegex> limited = CompileGuardedRegex("(a|b|c)*d", RegexCase::Sensitive, error);
    ASSERT_TRUE(limited);
    EXPECT_FALSE(limited->Search(name));
  }
}

// What ECMAScript patterns of existing rules mean keeps its meaning on the new engine.
TEST(RegexGuardTest, EcmaScriptMeaningsAreKept) {
  struct Case {
    const char* pattern;
    const char* text;
    bool whole;  // MatchWhole rather than Search
    bool matches;
  };
  const Case cases[] = {
      {"a.b", "a\nb", false, false},
      {"a.b", "a\rb", false, false},
      {"a.b", "a\u00e9b", false, false},
      {"a..b", "a\u00e9b", false, true},  // bytes (UTF-8 C3 A9), not characters
      {"x$", "x\n", false, false},
      {"^x", "x", false, true},
      {"[^]", "\n", false, true},
      {"a[]b", "ab", false, false},
      {"\\x41\\u0042", "AB", true, true},
      {"\\d+\\.log", "12.log", true, true},
      {"src/.*", "lib/src/x.c", true, false},
      {"a|ab", "ab", true, true},
      {"(?=a)a", "a", true, true},
      {"\\bword\\b", "a word here", false, true},
  };
  for (const Case& c : cases) {
    std::string error;
    std::optional<GuardedRegex> regex = CompileGuardedRegex(c.pattern, RegexCase::Sensitive, error);
    ASSERT_TRUE(regex) << c.pattern << ": " << error;
    EXPECT_EQ(c.whole ? regex->MatchWhole(c.text) : regex->Search(c.text), c.matches) << c.pattern << " ~ " << c.text;
  }
  std::string error;
  std::optional<GuardedRegex> folded = CompileGuardedRegex("abc\xC3\xA9", RegexCase::Ignore, error);
  ASSERT_TRUE(folded);
  EXPECT_TRUE(folded->Search("xABC\xC3\xA9"));
  EXPECT_FALSE(folded->Search("xABC\xC3\x89"));  // only ASCII letters fold

  // The start of a longer text: '$' does not match where it was cut.
  std::optional<GuardedRegex> atEnd = CompileGuardedRegex("x$", RegexCase::Sensitive, error);
  ASSERT_TRUE(atEnd);
  EXPECT_TRUE(atEnd->Search("abx"));
  EXPECT_FALSE(atEnd->SearchStart("abx"));
  EXPECT_TRUE(CompileGuardedRegex("b", RegexCase::Sensitive, error)->SearchStart("abx"));
}

TEST(RegexGuardTest, ReplacementFollowsTheEcmaScriptFormat) {
  struct Case {
    const char* pattern;
    const char* format;
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"x*", "-", "abc", "-a-b-c-"},
      {"b", "[$&|$`|$'|$$|$]", "abc", "a[b|a|c|$|$]c"},
      {"(a)(b)?", "<$1$2$3$0>", "ac", "<aa>c"},  // $2 took no part; $3 is no group
      {"(a)", "[$01$10]", "a", "[a]"},           // two digits are one number; group 10 is none
      {"o", "0", "foo boo", "f00 b00"},
      {"^", ">", "line", ">line"},
  };
  for (const Case& c : cases) {
    std::string error;
    std::optional<GuardedRegex> regex = CompileGuardedRegex(c.pattern, RegexCase::Sensitive, error);
    ASSERT_TRUE(regex) << error;
    EXPECT_EQ(regex->Replace(c.text, c.format), c.expected) << c.pattern << " / " << c.format;
  }
}

TEST(RegexGuardTest, InvalidPatternsSayWhy) {
  for (const char* pattern : {"(", "a{2,1}", "[z-a]", "*a"}) {
    SCOPED_TRACE(pattern);
    ASSERT_TRUE(RegexProblem(pattern).has_value());
    EXPECT_FALSE(RegexProblem(pattern)->empty());
  }
  EXPECT_FALSE(MatchesFilterPattern("anything", "(", true));
}

}  // namespace
}  // namespace Tarnwell
