// The rule files are written atomically, read back at the first use of a registry or store, and
// keep every field byte for byte; outside tools read their fields and rewrite texts as we do.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "analysis/grammar_rule_registry.h"
#include "analysis/text_replacement_store.h"
#include "support/log_capture.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::ReadFile;
using TestKit::RunShell;
using TestKit::ScopedTempDir;
using TestKit::ShellQuote;

// Saves GrammarRuleRegistry and TextReplacementStore rules to files in a temporary folder,
// compares the bytes written, and reads them back through a new object to check that every field
// survives pipes, backslashes, tabs and line feeds. Hand-written files check how loading treats
// carriage returns, extra fields and broken lines, each broken line named with its number in a
// WARNING. Shell tools split saved lines on their separators to show outside readers see the same
// fields, and a Python re.sub script run over a build log must agree with ApplyTextReplacements.
// Rule and Replacement build the rules the tests save.
GrammarRule Rule(const std::string& name, const std::string& description, const std::string& pattern,
                 int32_t action, uint32_t weight, bool enabled = true) {
  GrammarRule rule;
  rule.name = name;
  rule.description = description;
  rule.pattern = pattern;
  rule.action = action;
  rule.weight = weight;
  rule.enabled = enabled;
  return rule;
}

// The braces fill TextReplacementRule in member order: id, description, pattern, replacement, then
// the three flags.
TextReplacementRule Replacement(const std::string& id, const std::string& description, const std::string& pattern,
                                const std::string& replacement, bool isRegex, bool caseSensitive, bool enabled) {
  return {id, description, pattern, replacement, isRegex, caseSensitive, enabled};
}

TEST(GrammarRulesFileTest, WritesTheHeaderEveryLanguageAndItsEnabledRules) {
  ScopedTempDir folder;
  const std::string path = folder / "config/Tarnwell/grammar_rules.conf";
  GrammarRuleRegistry registry(path);
  registry.AddLanguage("C++", {".cpp"});
  registry.AddLanguage("Python", {".py"});
  registry.FindLanguage("C++")->rules = {Rule("rule_1", "desc", "pattern", Weight, 5),
                                         Rule("rule_2", "off", "x", Highlight, 7, false),
                                         Rule("rule_3", "comments", "^\\s*//", Ignore, 2),
                                         Rule("rule_4", "calls", "delete", Highlight, 9)};
  ASSERT_TRUE(registry.Save());
  // Only enabled rules are written, actions as lowercase words, the pattern's backslash doubled,
  // and a language with no rules keeps its header line.
  EXPECT_EQ(ReadFile(path),
            "# Tarnwell - Grammar Rules (user overrides)\n"
            "[language:C++]\n"
            "rule=rule_1|desc|pattern|weight|5\n"
            "rule=rule_3|comments|^\\\\s*//|ignore|2\n"
            "rule=rule_4|calls|delete|highlight|9\n"
            "[language:Python]\n");
  struct stat info {};
  ASSERT_EQ(stat((folder / "config/Tarnwell").c_str(), &info), 0);
  // Save creates the missing parent folders; the innermost one must be private to its owner, 0700.
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  // cut reads the five fields of a rule line.
  const auto fields = RunShell("grep '^rule=' " + ShellQuote(path) + " | cut -d'|' -f1,4,5");
  EXPECT_EQ(fields.out, "rule=rule_1|weight|5\nrule=rule_3|ignore|2\nrule=rule_4|highlight|9\n");
}

TEST(GrammarRulesFileTest, SavedRulesComeBackAtTheFirstUseOfANewRegistry) {
  ScopedTempDir folder;
  const std::string path = folder / "grammar_rules.conf";
  // Holds a pipe, a backslash before a pipe, a backslash before d, a line feed and a tab, all of
  // which must come back unchanged.
  const std::string awkward = "a|b\\|c\\d\nnext\ttab";
  {
    GrammarRuleRegistry registry(path);
    registry.AddLanguage("C++", {".cpp"});
    registry.FindLanguage("C++")->rules = {Rule("rule_1", "pipe | and \\", awkward, Highlight, 3),
                                           Rule("rule_2", "", "TODO", Weight, 8)};
    registry.AddLanguage("Saved only", {});
    ASSERT_TRUE(registry.Save());
  }
  // The file is read at the first use of this registry, after its two AddLanguage calls.
  GrammarRuleRegistry registry(path);
  registry.AddLanguage("Python", {".py"});
  registry.AddLanguage("C++", {".cpp", ".h"});
  std::vector<GrammarLanguage>& languages = registry.Languages();
  ASSERT_EQ(languages.size(), 3u);
  // Languages added in code come first in their own order, C++ keeps the extensions given here,
  // and a language found only in the file is appended.
  EXPECT_EQ(languages[0].name, "Python");
  EXPECT_EQ(languages[1].extensions, (std::vector<std::string>{".cpp", ".h"}));
  EXPECT_EQ(languages[2].name, "Saved only");
  ASSERT_EQ(languages[1].rules.size(), 2u);
  const GrammarRule& first = languages[1].rules[0];
  EXPECT_EQ(first.name, "rule_1");
  EXPECT_EQ(first.description, "pipe | and \\");
  EXPECT_EQ(first.pattern, awkward);
  EXPECT_EQ(first.action, Highlight);
  EXPECT_EQ(first.weight, 3u);
  EXPECT_TRUE(first.enabled);
  // Only rule_2 matches this line, so its weight of 8 is the score.
  EXPECT_EQ(registry.ScoreLine("H", "// TODO"), 8);
}

TEST(GrammarRulesFileTest, ReadsFilesWithoutEscapesAndSkipsBrokenLines) {
  ScopedTempDir folder;
  const std::string path = folder / "grammar_rules.conf";
  TestKit::WriteFile(path,
                     "# Tarnwell - Grammar Rules (user overrides)\r\n"
                     "rule=orphan|before any language|x|weight|1\r\n"
                     "[language:C++]\r\n"
                     "rule=rule_1|old|\\d+|foo|bar|highlight|4\r\n"
                     "rule=rule_2|bad weight|x|weight|-1\r\n"
                     "rule=rule_3|too short\r\n"
                     "\r\n");
  TestKit::LogCapture log;
  GrammarRuleRegistry registry(path);
  const GrammarLanguage* language = registry.FindLanguage("C++");
  ASSERT_NE(language, nullptr);
  ASSERT_EQ(language->rules.size(), 1u);
  // With more than five fields, the first two and last two keep their places and the pattern takes
  // every field between them, pipes included.
  EXPECT_EQ(language->rules[0].pattern, "\\d+|foo|bar");
  EXPECT_EQ(language->rules[0].action, Highlight);
  EXPECT_EQ(language->rules[0].weight, 4u);
  for (const char* line : {"line 2 ", "line 5 ", "line 6 "})
    EXPECT_TRUE(log.HasLine("WARNING", std::string("GrammarRuleRegistry: ") + path + ": " + line)) << log.Text();
}

TEST(RuleFilesTest, AFailedSaveIsLoggedAndReported) {
  ScopedTempDir folder;
  // A plain file where the parent folder should be makes both saves fail.
  TestKit::WriteFile(folder / "blocker", "a file where the folder should be");
  GrammarRuleRegistry grammar(folder / "blocker/grammar_rules.conf");
  TextReplacementStore store(folder / "blocker/text_replacements.txt");
  TestKit::LogCapture log;
  EXPECT_FALSE(grammar.Save());
  EXPECT_FALSE(store.Save());
  EXPECT_TRUE(log.HasLine("ERROR", "GrammarRuleRegistry: cannot write " + folder / "blocker/grammar_rules.conf"));
  EXPECT_TRUE(log.HasLine("ERROR", "TextReplacementStore: cannot write " + folder / "blocker/text_replacements.txt"));
}

TEST(RuleFilesTest, ASavedFileThatCannotBeReadIsNeverReplaced) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file, so an unreadable saved file cannot be made";
  ScopedTempDir folder;
  const std::string path = folder / "text_replacements.txt";
  TestKit::WriteFile(path, "rule_1\tkeep me\tx\ty\t0\t0\t1\n");
  // Mode 0 makes the saved file unreadable to its owner.
  chmod(path.c_str(), 0);
  TextReplacementStore unreadable(path);
  EXPECT_TRUE(unreadable.Rules().empty());
  // A store that could not read its file refuses to save, so the unread rule is not overwritten by
  // an empty list.
  EXPECT_FALSE(unreadable.Save());
  // Read permission comes back so the untouched contents can be checked.
  chmod(path.c_str(), 0600);
  EXPECT_EQ(ReadFile(path), "rule_1\tkeep me\tx\ty\t0\t0\t1\n");
}

TEST(TextReplacementsFileTest, WritesEveryRuleAsSevenTabSeparatedFields) {
  ScopedTempDir folder;
  const std::string path = folder / "Tarnwell/text_replacements.txt";
  TextReplacementStore store(path);
  store.ReplaceRules({Replacement("rule_7", "Dates", "[0-9]{4}-[0-9]{2}-[0-9]{2}", "", true, false, true),
                      Replacement("rule_8", "Off", "x", "y", false, true, false)});
  ASSERT_TRUE(store.Save());
  // Flags are written as 1 or 0 in the order isRegex, caseSensitive, enabled, and the empty
  // replacement leaves two tabs side by side.
  EXPECT_EQ(ReadFile(path),
            "rule_7\tDates\t[0-9]{4}-[0-9]{2}-[0-9]{2}\t\t1\t0\t1\n"
            "rule_8\tOff\tx\ty\t0\t1\t0\n");
  const auto fields = RunShell("awk -F'\\t' '{ print NF \" \" $1 \" \" $2 \" [\" $4 \"] \" $5 $6 $7 }' " + ShellQuote(path));
  // awk, splitting on tabs, sees seven fields on each line, the empty fourth field included.
  EXPECT_EQ(fields.out, "7 rule_7 Dates [] 101\n7 rule_8 Off [y] 010\n");
}

TEST(TextReplacementsFileTest, SavedRulesComeBackAtTheFirstUseOfANewStore) {
  ScopedTempDir folder;
  const std::string path = folder / "text_replacements.txt";
  const std::vector<TextReplacementRule> rules = {
      Replacement("rule_1", "tab\there", "a\tb|c\\d", "x\ny", true, true, false),
      Replacement("rule_2", "", "", "", false, false, true)};
  {
    TextReplacementStore store(path);
    store.ReplaceRules(rules);
    ASSERT_TRUE(store.Save());
  }
  TestKit::WriteFile(path, ReadFile(path) + "broken\tline\n");
  TestKit::LogCapture log;
  TextReplacementStore store(path);
  const std::vector<TextReplacementRule>& read = store.Rules();
  ASSERT_EQ(read.size(), 2u);
  for (size_t i = 0; i < rules.size(); ++i) {
    EXPECT_EQ(read[i].id, rules[i].id);
    EXPECT_EQ(read[i].description, rules[i].description);
    EXPECT_EQ(read[i].pattern, rules[i].pattern);
    EXPECT_EQ(read[i].replacement, rules[i].replacement);
    EXPECT_EQ(read[i].isRegex, rules[i].isRegex);
    EXPECT_EQ(read[i].caseSensitive, rules[i].caseSensitive);
    EXPECT_EQ(read[i].enabled, rules[i].enabled);
  }
  EXPECT_TRUE(log.HasLine("WARNING", "TextReplacementStore: " + path + ": line 3 is not a rule, skipped"));
}

// Patterns that mean the same in ECMAScript and Python's re, over a real build log: our
// rewrite equals re.sub's (Python writes a group as \1 where ECMAScript writes $1).
TEST(TextReplacementsOutsideCheckTest, RewritesALogAsPythonsReSubDoes) {
  struct Case {
    const char* pattern;
    const char* ours;
    const char* python;
    bool caseSensitive;
  };
  const std::vector<Case> cases = {
      {"[0-9]{4}-[0-9]{2}-[0-9]{2}[ T][0-9]{2}:[0-9]{2}:[0-9]{2}(\\.[0-9]+)?Z?", "<TIME>", "<TIME>", true},
      {"build ([0-9]+)", "build N($1)", "build N(\\1)", false},
      {"[0-9a-f]{8}-([0-9a-f]{4}-){3}[0-9a-f]{12}", "<GUID>", "<GUID>", false},
      {"\\b(\\d+)\\.(\\d+)\\.(\\d+)\\b", "$1.$2.x", "\\1.\\2.x", true},
      {"^\\[[^\\]\\n]*\\] \\[(\\w+) *\\]", "$1:", "\\1:", true},
      {"(\\d+) ms$", "T ms", "T ms", true},
      {"revision [0-9a-f]+ \\(branch ([\\w./]+)\\)", "revision R ($1)", "revision R (\\1)", true},
      {"attempt \\d of \\d|in \\d+(\\.\\d)? s", "[$&]", "[\\g<0>]", true},
  };
  // The log and the script come from the source tree, found through TARNWELL_SOURCE_DIR.
  const std::string log = std::string(TARNWELL_SOURCE_DIR) + "/tests/analysis/rules/build.log";
  const std::string script = std::string(TARNWELL_SOURCE_DIR) + "/tests/analysis/rules/re_sub.py";
  const std::string text = ReadFile(log);
  ASSERT_FALSE(text.empty());
  for (const Case& c : cases) {
    TextReplacementRule rule = Replacement("r", "", c.pattern, c.ours, true, c.caseSensitive, true);
    // The script gets the pattern, Python's replacement, "-" for case-sensitive or "i" otherwise,
    // and the log path, and prints the rewritten text.
    const auto python = RunShell("/usr/bin/python3 " + ShellQuote(script) + " " + ShellQuote(c.pattern) + " " +
                                 ShellQuote(c.python) + " " + (c.caseSensitive ? "-" : "i") + " " + ShellQuote(log));
    ASSERT_EQ(python.exitCode, 0) << c.pattern;
    const std::string ours = ApplyTextReplacements({rule}, text);
    // A pattern that matched nothing would agree with Python trivially, so each one must change
    // the log.
    EXPECT_NE(ours, text) << c.pattern << ": the case should change the log";
    EXPECT_EQ(ours, python.out) << c.pattern;
  }
}

}  // namespace
}  // namespace Tarnwell
