// The user guide's pages without a window: their order, banners and section frames, the key
// table line for line, and no word of features this program does not have.
#include "dialogs/model/help_pages.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::Lines;

// Each page must match the tab label and heading at the same index in the expected list. Its text
// opens with a three-line banner: a rule of 63 '=' signs, the heading, and the same rule again. No
// line of any page may be wider than 80 characters.
TEST(HelpPages, SevenPagesInOrderEachOpeningWithItsBanner) {
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Getting Started", "GETTING STARTED WITH TARNWELL"},
      {"Bookmarks", "BOOKMARKS - SAVE YOUR FAVORITE COMPARISONS"},
      {"Source Types", "SOURCE TYPES"},
      {"Features", "FEATURES GUIDE"},
      {"Git Integration", "GIT INTEGRATION GUIDE"},
      {"Tools", "TOOLS GUIDE"},
      {"Tips & Tricks", "TIPS & TRICKS"},
  };
  // The count is asserted first, so the loop below cannot read past the end of the page list.
  ASSERT_EQ(HelpPages().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const HelpPage& page = HelpPages()[i];
    EXPECT_EQ(page.tabLabel, expected[i].first);
    EXPECT_EQ(page.heading, expected[i].second);
    const std::vector<std::string> lines = Lines(page.text);
    // This guard ensures the banner checks below never index past a page that has fewer than three
    // lines.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], std::string(63, '='));
    EXPECT_EQ(lines[1], expected[i].second);
    EXPECT_EQ(lines[2], std::string(63, '='));
    // The page label and the offending line are streamed into the message, so a failure points
    // straight at the line that is too wide.
    for (const std::string& line : lines) EXPECT_LE(line.size(), 80u) << page.tabLabel << ": " << line;
  }
}

// The heading lines of a page: those right above a rule of 64 c (the blank line above a
// section's closing rule aside), or framed by two.
std::vector<std::string> HeadingsUnder(const std::string& text, char c) {
  // The banner rule is 63 wide and this rule is 64, so a page's own banner is never mistaken for a
  // section heading.
  const std::vector<std::string> lines = Lines(text);
  const std::string rule(64, c);
  std::vector<std::string> headings;
  // The loop starts at 1 and stops one short of the end, so both neighbours of lines[i] exist. For
  // '=' the heading must sit between two rules. For '-' a single underline is enough. Empty lines
  // and rule lines are skipped, so two stacked rules never count as a heading.
  for (size_t i = 1; i + 1 < lines.size(); ++i)
    if (lines[i + 1] == rule && !lines[i].empty() && lines[i] != rule && (c == '-' || lines[i - 1] == rule)) headings.push_back(lines[i]);
  return headings;
}

TEST(HelpPages, SectionsAreUnderlinedOrFramedAsTheirPageWants) {
  // Index 5 is the Tools page in the order checked by the first test.
  const std::string& tools = HelpPages()[5].text;
  const std::vector<std::string> toolSections = HeadingsUnder(tools, '=');
  ASSERT_GE(toolSections.size(), 30u);
  EXPECT_EQ(toolSections.front(), "HEX COMPARE MODE");
  EXPECT_EQ(toolSections.back(), "PDF COMPARISON");
  // The Tools page frames its sections with '=' only and has no dash underlines.
  EXPECT_TRUE(HeadingsUnder(tools, '-').empty());

  // Index 1 is the Bookmarks page, which must have exactly these four framed sections, in this
  // order.
  EXPECT_EQ(HeadingsUnder(HelpPages()[1].text, '='),
            (std::vector<std::string>{"BOOKMARKS", "MANAGING BOOKMARKS", "PRO TIPS", "BOOKMARK STORAGE"}));
  // Index 4 is the Git Integration page, whose sections are underlined with dashes rather than
  // framed.
  const std::vector<std::string> gitSections = HeadingsUnder(HelpPages()[4].text, '-');
  EXPECT_EQ(gitSections.front(), "WHY USE GIT INTEGRATION?");
  EXPECT_EQ(gitSections.back(), "PERFORMANCE NOTES");
}

TEST(HelpPages, TipsPageShowsTheKeyTableLineForLine) {
  const std::string& tips = HelpPages()[6].text;
  // Every later search starts from the last match. This makes the rows appear after this heading
  // and in the same order as the key table.
  size_t from = tips.find("KEYBOARD SHORTCUTS");
  ASSERT_NE(from, std::string::npos);
  std::string group;
  for (const HelpKeyLine& line : HelpKeyTable()) {
    if (!line.group.empty()) {
      // The group name must fill a whole line. Moving the search point to it makes each following
      // row belong under that group.
      from = tips.find("\n" + std::string(line.group) + "\n", from);
      ASSERT_NE(from, std::string::npos) << line.group;
    }
    // Framing the text with line breaks makes the match a complete line rather than part of a
    // longer one.
    const std::string shown = "\n" + HelpKeyLineText(line) + "\n";
    from = tips.find(shown, from);
    ASSERT_NE(from, std::string::npos) << line.keys << " " << line.description;
    // The shown line carries the keys followed by a space before the description.
    EXPECT_NE(shown.find(std::string(line.keys) + " "), std::string::npos);
  }
  // The context menu notes must come after the last key row.
  EXPECT_NE(tips.find("Context Menu:", from), std::string::npos);

  // Two keys carry two meanings, in different groups.
  for (const char* keys : {"Ctrl+Shift+C", "Ctrl+Shift+O"}) {
    std::vector<std::string> descriptions;
    for (const HelpKeyLine& line : HelpKeyTable())
      if (line.keys == keys) descriptions.emplace_back(line.description);
    // Each of these key combinations appears in exactly two rows, and the two descriptions must
    // differ.
    ASSERT_EQ(descriptions.size(), 2u) << keys;
    EXPECT_NE(descriptions[0], descriptions[1]);
  }
  // The table holds 35 rows in all.
  EXPECT_EQ(HelpKeyTable().size(), 35u);
}

// Each absent phrase is checked page by page, so a failure names the page. Present phrases only
// need to appear somewhere across all pages.
TEST(HelpPages, DescribeOnlyWhatThisProgramDoes) {
  for (const char* absent : {"analytics", "notification banner", "-m BASE", "mergetool", "Windows and Linux",
                             "Windows Explorer", "Explorer Context", "Run in Terminal", "run in terminal", "histogram", "bookmarks_v2.json",
                             "static executable"}) {
    for (const HelpPage& page : HelpPages())
      EXPECT_EQ(page.text.find(absent), std::string::npos) << page.tabLabel << " mentions " << absent;
  }
  // The pages are joined into one text, so a required phrase may be found on any page.
  const std::string all = [] {
    std::string text;
    for (const HelpPage& page : HelpPages()) text += page.text;
    return text;
  }();
  for (const char* present : {"nway_bookmarks.json", "$XDG_CONFIG_HOME/Tarnwell", "history.db", "./sessions",
                              "./git_cache/<blob id>/<file name>", "port 990", "\"Jaccard\"", "\"dHash\"",
                              "\"aHash\"", "Auto-Resolve Non-Conflicts", "\"Skip (exclude)\"", "Compare with Tarnwell"})
    EXPECT_NE(all.find(present), std::string::npos) << present;
}

}  // namespace
}  // namespace Tarnwell
