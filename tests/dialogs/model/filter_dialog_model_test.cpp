#include "dialogs/model/filter_dialog_model.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/regex_guard.h"
#include "dialogs/model/filter_quick_add.h"

namespace Tarnwell {
namespace {

using Kind = CustomPatternOutcome::Kind;

std::vector<std::string> Rows(const FilterDialogModel& model) {
  std::vector<std::string> rows;
  for (const FilterRule& rule : model.Rules()) rows.push_back(FilterRuleRowText(rule));
  return rows;
}

int QuickAddEntryOf(const std::string& item) {
  const std::vector<std::string>& items = QuickAddItems();
  return static_cast<int>(std::find(items.begin(), items.end(), item) - items.begin()) + 1;
}

TEST(FilterDialogModelTest, QuickAddOffersNineteenExcludeWildcardsInOrder) {
  const std::vector<std::string>& items = QuickAddItems();
  ASSERT_EQ(items.size(), 19u);
  EXPECT_EQ(items.front(), "*.log (Log files)");
  EXPECT_EQ(items[4], ".git (Git folder)");
  EXPECT_EQ(items.back(), "dist/ (Distribution)");
  std::vector<std::string> patterns;
  for (const std::string& item : items) patterns.push_back(QuickAddPattern(item));
  EXPECT_EQ(patterns, (std::vector<std::string>{"*.log", "*.tmp", "*.bak", "*.swp", ".git", ".svn", ".hg",
                                                "node_modules", "__pycache__", ".DS_Store", "Thumbs.db", "*.pyc",
                                                "*.class", "*.o", "*.obj", "bin/", "obj/", "build/", "dist/"}));
  // An item that starts with a blank falls back to the text before its "(".
  EXPECT_EQ(QuickAddPattern(" odd (x)"), " odd");
  EXPECT_EQ(QuickAddPattern("whole"), "whole");
}

TEST(FilterDialogModelTest, QuickAddAppendsExcludeRulesAndAllowsDuplicates) {
  FilterDialogModel model({});
  EXPECT_FALSE(model.QuickAdd(0));  // the placeholder
  EXPECT_FALSE(model.QuickAdd(-1));
  EXPECT_FALSE(model.QuickAdd(20));
  EXPECT_TRUE(model.QuickAdd(QuickAddEntryOf(".git (Git folder)")));
  EXPECT_TRUE(model.QuickAdd(QuickAddEntryOf("bin/ (Binary output)")));
  EXPECT_TRUE(model.QuickAdd(QuickAddEntryOf("bin/ (Binary output)")));
  EXPECT_EQ(Rows(model), (std::vector<std::string>{"Exclude: .git", "Exclude: bin/", "Exclude: bin/"}));
  for (const FilterRule& rule : model.Rules()) {
    EXPECT_TRUE(rule.isExclude);
    EXPECT_FALSE(rule.isRegex);
  }
}

TEST(FilterDialogModelTest, CustomPatternsKeepLeadingBlanksAndDropTrailingOnes) {
  FilterDialogModel model({});
  EXPECT_EQ(model.AddCustom("  *.log  ", false, true).kind, Kind::Added);
  EXPECT_EQ(model.AddCustom("^src/", true, false).kind, Kind::Added);
  EXPECT_EQ(model.AddCustom("[", false, true).kind, Kind::Added);  // wildcards are taken as typed
  ASSERT_EQ(model.Rules().size(), 3u);
  EXPECT_EQ(model.Rules()[0].pattern, "  *.log");
  EXPECT_EQ(Rows(model), (std::vector<std::string>{"Exclude:   *.log", "Include: ^src/ (regex)", "Exclude: ["}));

  for (const char* blank : {"", "   ", " \t "}) {
    const CustomPatternOutcome outcome = model.AddCustom(blank, true, true);
    EXPECT_EQ(outcome.kind, Kind::EmptyPattern);
    EXPECT_EQ(outcome.message, "Please enter a pattern");
    EXPECT_EQ(outcome.caption, "Info");
  }
  EXPECT_EQ(model.Rules().size(), 3u);
}

TEST(FilterDialogModelTest, AnInvalidRegularExpressionIsRefusedWithTheLibrarysReason) {
  FilterDialogModel model({});
  const CustomPatternOutcome outcome = model.AddCustom("[", true, true);
  EXPECT_EQ(outcome.kind, Kind::InvalidRegex);
  EXPECT_EQ(outcome.caption, "Regex Error");
  ASSERT_EQ(outcome.message.rfind("Invalid regular expression:\n", 0), 0u);
  EXPECT_GT(outcome.message.size(), std::string("Invalid regular expression:\n").size());
  EXPECT_TRUE(model.Rules().empty());
}

TEST(FilterDialogModelTest, LiveCheckColoursRegularExpressionsOnly) {
  const std::optional<RgbColour> red = RgbColour{255, 200, 200}, green = RgbColour{200, 255, 200};
  EXPECT_EQ(PatternFieldColour("(", true), red);
  EXPECT_EQ(PatternFieldColour("(a)", true), green);
  EXPECT_EQ(PatternFieldColour("", true), std::nullopt);
  EXPECT_EQ(PatternFieldColour("(", false), std::nullopt);
  EXPECT_EQ(PatternFieldColour("a{2,1}", true), red);
}

TEST(FilterDialogModelTest, DeeplyNestedGroupsAreRefusedInsteadOfExhaustingTheStack) {
  const std::string deep = std::string(200000, '(') + "a" + std::string(200000, ')');
  ASSERT_TRUE(RegexProblem(deep).has_value());
  EXPECT_EQ(*RegexProblem(deep), "Groups are nested more than 1000 levels deep");
  EXPECT_EQ(PatternFieldColour(deep, true), (RgbColour{255, 200, 200}));
  const std::string fine = std::string(kMaxRegexNesting, '(') + "a" + std::string(kMaxRegexNesting, ')');
  EXPECT_FALSE(RegexProblem(fine).has_value());
  // Escaped and bracketed parentheses are no groups.
  std::string escaped;
  for (int i = 0; i < 3000; ++i) escaped += "\\(";
  EXPECT_FALSE(RegexProblem(escaped).has_value());
  EXPECT_FALSE(RegexProblem(std::string("[") + std::string(3000, '(') + "]").has_value());
}

TEST(FilterDialogModelTest, RemoveAndClearChangeTheWorkingCopyOnly) {
  const std::vector<FilterRule> callers = {{"a", false, true}, {"b", true, false}, {"c", false, true}};
  FilterDialogModel model(callers);
  EXPECT_FALSE(model.Remove(-1));
  EXPECT_FALSE(model.Remove(3));
  EXPECT_TRUE(model.Remove(1));
  EXPECT_EQ(Rows(model), (std::vector<std::string>{"Exclude: a", "Exclude: c"}));
  EXPECT_TRUE(model.HasRules());
  model.Clear();
  EXPECT_FALSE(model.HasRules());
  EXPECT_TRUE(FilterDialogModel({}).Rules().empty());
}

}  // namespace
}  // namespace Tarnwell
