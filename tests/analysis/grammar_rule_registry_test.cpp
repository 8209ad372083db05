// Grammar rules rate lines by the rules of the language their file extension names.
#include "analysis/grammar_rule_registry.h"

#include <gtest/gtest.h>

#include "support/log_capture.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

// Action is a plain int so that cases can pass values outside the named actions; by default a rule
// has weight 5 and is enabled.
GrammarRule Rule(const std::string& name, const std::string& pattern, int32_t action, uint32_t weight = 5,
                 bool enabled = true) {
  GrammarRule rule;
  rule.name = name;
  rule.pattern = pattern;
  rule.action = action;
  rule.weight = weight;
  rule.enabled = enabled;
  return rule;
}

// A registry over a file that does not exist, with one language listing ".cpp" and one listing
// "cpp" without the dot.
struct ScoringRegistry {
  // folder is declared before registry, so it is constructed first and its path exists when
  // registry is built from it.
  ScoringRegistry() : registry(folder / "grammar_rules.conf") {
    registry.AddLanguage("C++", {".cpp"});
    // This entry is pushed directly instead of through AddLanguage, so its extension keeps no dot.
    registry.Languages().push_back({"Undotted", {"cpp"}, {}});
  }
  std::vector<GrammarRule>& Rules() { return registry.FindLanguage("C++")->rules; }

  TestKit::ScopedTempDir folder;
  GrammarRuleRegistry registry;
};

TEST(GrammarRuleRegistryTest, NormaliseExtensionAddsTheDotAndLowerCases) {
  EXPECT_EQ(GrammarRuleRegistry::NormaliseExtension("CPP"), ".cpp");
  EXPECT_EQ(GrammarRuleRegistry::NormaliseExtension(".H"), ".h");
  EXPECT_EQ(GrammarRuleRegistry::NormaliseExtension(""), "");
}

TEST(GrammarRuleRegistryTest, ScoreLineTakesTheHighestOpinionOfTheLanguage) {
  struct Case {
    const char* what;
    std::vector<GrammarRule> rules;
    const char* extension;
    const char* line;
    int32_t score;
  };
  const std::vector<Case> cases = {
      {"no rules", {}, "CPP", "int x;", 5},
      {"unknown extension", {Rule("r", "x", Highlight)}, ".py", "x", 5},
      {"disabled, empty and unmatched rules",
       {Rule("a", "x", Highlight, 5, false), Rule("b", "", Highlight), Rule("c", "zzz", Highlight)}, "cpp", "x", 5},
      {"weight 3 beats ignore", {Rule("w", "TODO", Weight, 3), Rule("i", "TODO", Ignore)}, "cpp", "// TODO", 3},
      {"ignore alone", {Rule("i", "^\\s*//", Ignore)}, ".CPP", "  // note", 0},
      {"highlight", {Rule("h", "delete", Highlight)}, "cpp", "delete p;", 10},
      {"weight zero still has an opinion", {Rule("w", "x", Weight, 0)}, "cpp", "x", 0},
      {"case-sensitive", {Rule("e", "error", Highlight)}, "cpp", "ERROR here", 5},
      {"search, not whole-line match", {Rule("s", "mid", Weight, 7)}, "cpp", "in the middle", 7},
      {"any other action value counts as weight", {Rule("u", "x", 9, 4)}, "cpp", "x", 4},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh fixture so that no compiled state carries over from one case's rules
    // to the next.
    ScoringRegistry fixture;
    fixture.Rules() = c.rules;
    EXPECT_EQ(fixture.registry.ScoreLine(c.extension, c.line), c.score) << c.what;
  }
}

TEST(GrammarRuleRegistryTest, ALanguageListingAnUndottedExtensionIsNeverFound) {
  TestKit::ScopedTempDir folder;
  GrammarRuleRegistry registry(folder / "grammar_rules.conf");
  // The lookup normalises "cpp" and "CPP" to ".cpp", which never equals the stored "cpp", so the
  // rule never applies and both calls return the neutral 5.
  registry.Languages().push_back({"Undotted", {"cpp"}, {Rule("h", "x", Highlight)}});
  EXPECT_EQ(registry.ScoreLine("cpp", "x"), 5);
  EXPECT_EQ(registry.ScoreLine("CPP", "x"), 5);
}

TEST(GrammarRuleRegistryTest, ABadPatternLogsOnceAndHasNoOpinionUntilEdited) {
  ScoringRegistry fixture;
  fixture.Rules() = {Rule("rule_1", "(", Highlight)};
  TestKit::LogCapture log;
  // Rule::Score returns -1 for a pattern that fails to compile; repeating the call must not log
  // again.
  for (int call = 0; call < 3; ++call) EXPECT_EQ(fixture.Rules()[0].Score("( x"), -1);
  // ScoreLine treats -1 as no opinion and falls back to 5.
  EXPECT_EQ(fixture.registry.ScoreLine("cpp", "( x"), 5);
  EXPECT_EQ(log.Count("GrammarRule 'rule_1' bad regex: "), 1u) << log.Text();
  EXPECT_TRUE(log.HasLine("WARNING", "GrammarRule 'rule_1' bad regex: ")) << log.Text();

  // An edit clears `compiled`; a good pattern then scores, a bad one never scores by the old one.
  GrammarRule& rule = fixture.Rules()[0];
  rule.pattern = "x";
  // Clearing compiled makes the next Score compile the new pattern.
  rule.compiled = false;
  EXPECT_EQ(rule.Score("( x"), 10);
  rule.pattern = "x(";
  rule.compiled = false;
  EXPECT_EQ(rule.Score("( x"), -1);
  // The first bad pattern logged once and the edited bad pattern once more, giving two.
  EXPECT_EQ(log.Count("bad regex"), 2u);
}

TEST(GrammarRuleRegistryTest, PathologicalPatternsAndLinesNeitherCrashNorMatch) {
  ScoringRegistry fixture;
  // Compiling this pattern fails with a nesting error, so only the second rule can score.
  const std::string deep = std::string(5000, '(') + "a" + std::string(5000, ')');
  fixture.Rules() = {Rule("deep", deep, Highlight), Rule("any", ".*x", Weight, 6)};
  TestKit::LogCapture log;
  // "a x" matches ".*x", so the score is that rule's weight of 6.
  EXPECT_EQ(fixture.registry.ScoreLine("cpp", "a x"), 6);
  EXPECT_TRUE(log.HasLine("WARNING", "GrammarRule 'deep' bad regex: Groups are nested more than 1000")) << log.Text();
  // A line of 1 MiB is never handed to the recursive matcher.
  EXPECT_EQ(fixture.registry.ScoreLine("cpp", std::string(1 << 20, 'a') + "x"), 5);
}

TEST(GrammarRuleRegistryTest, CopiesCarryTheCompiledExpression) {
  GrammarRule rule = Rule("r", "abc", Highlight);
  EXPECT_EQ(rule.Score("abc"), 10);
  // The copy keeps compiled set and the built expression, so it still scores by "abc" after its
  // pattern text changes, because compiled is never cleared.
  GrammarRule copy = rule;
  EXPECT_TRUE(copy.compiled);
  copy.pattern = "changed, but not recompiled";
  EXPECT_EQ(copy.Score("abc"), 10);
}

TEST(GrammarRuleRegistryTest, AddLanguageMergesByName) {
  TestKit::ScopedTempDir folder;
  GrammarRuleRegistry registry(folder / "grammar_rules.conf");
  // Extensions are normalised as they are added and merged into the existing language; ".cpp",
  // given twice, appears once.
  registry.AddLanguage("C++", {"CPP", ".h"});
  registry.AddLanguage("C++", {".cpp", "hpp"});
  registry.AddLanguage("Python", {"py"});
  ASSERT_EQ(registry.Languages().size(), 2u);
  EXPECT_EQ(registry.Languages()[0].extensions, (std::vector<std::string>{".cpp", ".h", ".hpp"}));
  EXPECT_EQ(registry.FindLanguage("Python")->extensions, std::vector<std::string>{".py"});
  // Language names are matched case-sensitively.
  EXPECT_EQ(registry.FindLanguage("python"), nullptr);
}

}  // namespace
}  // namespace Tarnwell
