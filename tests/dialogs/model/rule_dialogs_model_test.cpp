// What the two rule dialogs show, propose and do with the stores, without a window.
#include <gtest/gtest.h>

#include <set>

#include "dialogs/model/grammar_rules_dialog_model.h"
#include "dialogs/model/text_replacement_dialog_model.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using Cells6 = std::array<std::string, kGrammarRuleColumns>;
using Cells5 = std::array<std::string, kReplacementRuleColumns>;

// The cells are, in order: enabled, name, description, action, weight and pattern. A rule with no
// action set shows "Weight".
TEST(GrammarRulesDialogModelTest, RowsShowEveryFieldOfTheRule) {
  GrammarRule rule;
  rule.name = "rule_1";
  rule.description = "TODO notes";
  rule.pattern = "TODO";
  rule.weight = 3;
  EXPECT_EQ(GrammarRuleRowTexts(rule), (Cells6{"Yes", "rule_1", "TODO notes", "Weight", "3", "TODO"}));
  rule.enabled = false;
  rule.action = GrammarAction::Ignore;
  EXPECT_EQ(GrammarRuleRowTexts(rule)[0], "No");
  EXPECT_EQ(GrammarRuleRowTexts(rule)[3], "Ignore");
  EXPECT_EQ(GrammarActionLabel(GrammarAction::Highlight), "Highlight");
  // The plain integer 7 is also labelled "Weight".
  EXPECT_EQ(GrammarActionLabel(7), "Weight");
}

TEST(GrammarRulesDialogModelTest, TheProposedNameCountsTheRules) {
  GrammarLanguage language{"C++", {".cpp"}, std::vector<GrammarRule>(3)};
  for (size_t i = 0; i < 3; ++i) language.rules[i].name = "rule_" + std::to_string(i + 1);
  // The proposed name is "rule_" followed by the rule count plus one, so three rules give rule_4.
  GrammarRule proposed = NewGrammarRule(language);
  EXPECT_EQ(proposed.name, "rule_4");
  // A new rule starts at weight 5 with the Weight action, enabled and not compiled.
  EXPECT_EQ(proposed.weight, 5u);
  EXPECT_EQ(proposed.action, GrammarAction::Weight);
  EXPECT_TRUE(proposed.enabled);
  EXPECT_FALSE(proposed.compiled);
  language.rules.erase(language.rules.begin());
  EXPECT_EQ(NewGrammarRule(language).name, "rule_3");  // even though rule_3 exists
  // The question wraps the rule's name in single quotes.
  EXPECT_EQ(RemoveGrammarRuleQuestion(language.rules[0]), "Remove rule 'rule_2'?");
}

TEST(GrammarRulesDialogModelTest, SaveMessagesSayWhetherTheFileWasWritten) {
  const BoxText saved = GrammarRulesSaveMessage(true, "/x/grammar_rules.conf");
  EXPECT_EQ(saved.message, "Grammar rules saved.");
  EXPECT_EQ(saved.caption, "Saved");
  EXPECT_EQ(saved.icon, BoxIcon::Information);
  const BoxText failed = GrammarRulesSaveMessage(false, "/x/grammar_rules.conf");
  EXPECT_EQ(failed.caption, "Save Failed");
  EXPECT_EQ(failed.icon, BoxIcon::Error);
  // The failure message names the file that could not be written.
  EXPECT_NE(failed.message.find("/x/grammar_rules.conf"), std::string::npos) << failed.message;
}

TEST(TextReplacementDialogModelTest, RowsShowTheSwitchesAndTexts) {
  TextReplacementRule rule{"rule_1", "Dates", "[0-9]+", "N", true, false, true};
  // An enabled rule shows a check mark (U+2714), and a disabled one shows an empty cell. The last
  // cell reads "Regex" or "Text".
  EXPECT_EQ(ReplacementRuleRowTexts(rule), (Cells5{"\u2714", "Dates", "[0-9]+", "N", "Regex"}));
  rule.enabled = false;
  rule.isRegex = false;
  EXPECT_EQ(ReplacementRuleRowTexts(rule), (Cells5{"", "Dates", "[0-9]+", "N", "Text"}));
}

TEST(TextReplacementDialogModelTest, NewRulesGetDistinctIdsAndEditedOnesKeepTheirs) {
  std::set<std::string> ids;
  // A thousand fresh rules must receive a thousand different ids, all starting with "rule_".
  for (int i = 0; i < 1000; ++i) {
    TextReplacementRule rule;
    AssignReplacementRuleId(rule);
    ASSERT_TRUE(rule.id.starts_with("rule_")) << rule.id;
    ids.insert(rule.id);
  }
  EXPECT_EQ(ids.size(), 1000u);
  TextReplacementRule edited;
  edited.id = "rule_7";
  // A rule that already has an id keeps it.
  AssignReplacementRuleId(edited);
  EXPECT_EQ(edited.id, "rule_7");
}

TEST(TextReplacementDialogModelTest, AcceptReplacesTheStoreAndSaves) {
  TestKit::ScopedTempDir folder;
  TextReplacementStore store(folder / "Tarnwell/text_replacements.txt");
  const std::vector<TextReplacementRule> working = {{"rule_1", "a", "x", "y", false, false, true}};
  ASSERT_TRUE(AcceptReplacementRules(store, working));
  // The file holds one line per rule, with tab-separated fields and the switches written as 0 or
  // 1.
  EXPECT_EQ(TestKit::ReadFile(store.FilePath()), "rule_1\ta\tx\ty\t0\t0\t1\n");
  // An unchanged list is written again.
  std::remove(store.FilePath().c_str());
  // The store's own list is passed back unchanged, and the file is still written again.
  ASSERT_TRUE(AcceptReplacementRules(store, store.Rules()));
  EXPECT_EQ(TestKit::ReadFile(store.FilePath()), "rule_1\ta\tx\ty\t0\t0\t1\n");

  // A plain file named "blocker" cannot serve as a folder, so saving under it fails.
  TestKit::WriteFile(folder / "blocker", "");
  TextReplacementStore blocked(folder / "blocker/text_replacements.txt");
  EXPECT_FALSE(AcceptReplacementRules(blocked, working));
  // The store keeps the new rules in memory even though the save failed.
  EXPECT_EQ(blocked.Rules().size(), 1u);
  // The failure text includes the path that could not be written.
  EXPECT_NE(ReplacementSaveFailureText(blocked).find(folder / "blocker/text_replacements.txt"), std::string::npos);
}

}  // namespace
}  // namespace Tarnwell
