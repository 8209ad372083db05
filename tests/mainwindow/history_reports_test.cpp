// The texts of the history commands, without a window: the change heatmap's table and the
// diff of diffs between two stored comparisons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mainwindow/model/change_heatmap.h"
#include "mainwindow/model/diff_of_diffs.h"
#include "mainwindow/model/history_command_texts.h"
#include "mainwindow/model/history_text.h"
#include "platform/utf8.h"
#include "result_rows.h"

namespace Tarnwell {
namespace {

using TestKit::Row;

// Joins piece times copies; used to build names of a known length in characters.
std::string Repeat(const std::string& piece, size_t times) {
  std::string text;
  for (size_t i = 0; i < times; ++i) text += piece;
  return text;
}

// Pads to width counted in UTF-8 characters, not bytes, as the table's name column does. The text
// must not be longer than width characters.
std::string Padded(std::string text, size_t width) {
  return text + std::string(width - Utf8CharacterCount(text), ' ');
}

// Each row is the name padded to 50 characters, the count right-aligned in 7 columns, two spaces,
// then a bar scaled to the largest count, 12 here. So 6 gets 10 marks, 4 gets 6 (6.67 rounded
// down) and 1 gets 1. A name of exactly 50 characters gets no padding.
TEST(ChangeHeatmapTest, TheTableHasTheHeaderARuleAndOneBarredLinePerRowInOrder) {
  const std::string fifty = Repeat("abcde", 10);
  const std::vector<FileChangeCount> rows = {{"src/main.cpp", 12}, {fifty, 6}, {"docs/a.md", 4}, {"b", 1}};
  const std::string expected =
      "File                                                Count  Change frequency\n" + std::string(80, '-') + "\n" +
      Padded("src/main.cpp", 50) + "     12  ####################\n" +  // the largest count: 20
      fifty + "      6  ##########\n" +                                  // half: 10
      Padded("docs/a.md", 50) + "      4  ######\n" +                   // a third: 6
      Padded("b", 50) + "      1  #\n";
  EXPECT_EQ(ChangeHeatmapTable(rows), expected);
  // An empty list still yields the header and the 80-dash rule, with no rows.
  EXPECT_EQ(ChangeHeatmapTable({}), "File                                                Count  Change frequency\n" +
                                        std::string(80, '-') + "\n");
  // The number passed in is written into the heading as given.
  EXPECT_EQ(HeatmapHeading(50), "Top 50 files by number of sessions where they appeared as different:");
}

// A name over 50 characters keeps its last 47 characters behind three dots, so it shows exactly
// 50. The cut counts characters, so a multi-byte character is kept or dropped whole. For example,
// "ab" plus 25 e plus 24 snowman is 51 characters and loses "ab" and two e.
TEST(ChangeHeatmapTest, LongNamesKeepTheirLast47CharactersAndAreNeverCutInsideOne) {
  const std::string e = "\xC3\xA9";        // é, two bytes
  const std::string snowman = "\xE2\x98\x83";  // three bytes
  struct Case {
    std::string stored;
    std::string shown;
  };
  const Case cases[] = {
      {Repeat("x", 50), Repeat("x", 50)},
      {"y" + Repeat("x", 50), "..." + Repeat("x", 47)},
      {Repeat(e, 50), Repeat(e, 50)},  // 100 bytes, 50 characters: whole
      {"ab" + Repeat(e, 25) + Repeat(snowman, 24), "..." + Repeat(e, 23) + Repeat(snowman, 24)},
      {"caf\xE9.txt", "caf" + e + ".txt"},  // not UTF-8: read as Windows-1252
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HeatmapFileName(c.stored), c.shown) << c.stored;
    // Whatever the input, the shown name never exceeds kHeatmapNameWidth characters.
    EXPECT_LE(Utf8CharacterCount(HeatmapFileName(c.stored)), kHeatmapNameWidth);
  }
  // The column stays 50 characters wide for a multi-byte name, and the table stays UTF-8.
  const std::string table = ChangeHeatmapTable({{Repeat(e, 60), 3}, {"caf\xE9", 1}});
  // The lone non-UTF-8 byte in the second stored name must be converted before it reaches the
  // table.
  EXPECT_TRUE(IsValidUtf8(table));
  // The 60-character name becomes three dots plus 47 characters, already 50 wide, so no padding
  // follows it. Its count of 3 is the largest and gets all 20 marks.
  EXPECT_NE(table.find("..." + Repeat(e, 47) + "      3  " + Repeat("#", 20) + "\n"), std::string::npos);
  // The converted name is 4 characters padded to 50. A count of 1 against 3 gives 20/3 = 6 marks.
  EXPECT_NE(table.find(Padded("caf" + e, 50) + "      1  ######\n"), std::string::npos);
}

// The bar length is count * 20 / largest, rounded down. So 1 of 3 gives 6, 1 of 21 gives 0 and
// 99999 of 100000 gives 19. A largest of zero or a count of zero gives an empty bar.
TEST(ChangeHeatmapTest, BarsScaleAgainstTheLargestCount) {
  struct Case {
    int64_t count;
    int64_t largest;
    size_t bar;
  };
  const Case cases[] = {{7, 7, 20}, {1, 3, 6}, {1, 21, 0}, {5, 0, 0}, {0, 4, 0}, {99999, 100000, 19}};
  for (const Case& c : cases) EXPECT_EQ(HeatmapBar(c.count, c.largest), std::string(c.bar, '#')) << c.count;
}

// Two stored comparisons of the same folders: every combination of presence and flag.
struct DiffOfDiffsSessions : ::testing::Test {
  std::vector<ComparisonResult> baseline = {
      Row("both-different", {4, 5}, true),
      Row("fixed", {4, 5}, true),
      Row("broke", {4, 4}, false),
      Row("same", {4, 4}, false),
      Row("removed-different", {4, 5}, true),
      Row("removed-same", {4, 4}, false),
      Row("twice", {4, 5}, true),
      Row("twice", {4, 4}, false),  // the later row counts: not different
      Row("minor-only", {4, 5}, false, true),
  };
  std::vector<ComparisonResult> current = {
      Row("both-different", {4, 6}, true),
      Row("fixed", {5, 5}, false),
      Row("broke", {4, 6}, true),
      Row("same", {4, 4}, false),
      Row("new-different", {4, 5}, true),
      Row("new-same", {4, 4}, false),
      Row("twice", {4, 6}, true),
      Row("minor-only", {4, 5}, false, true),
  };
  // SetUp runs after the member initialisers, so it edits the current list built above. Index 3 is
  // the row for "same".
  void SetUp() override {
    current[3].status = "Different across sources";  // neither the status text nor the minor flag counts
  }
};

// A path in both sessions goes to fixed, broke or stillDifferent by its content flag in each
// session. A path different in neither, such as same or minor-only, is listed nowhere. A path in
// only one session goes to newFiles or removed, whatever its flag.
TEST_F(DiffOfDiffsSessions, PathsAreClassifiedByTheirContentFlagInBothSessions) {
  const DiffOfDiffsLists lists = ClassifyDiffOfDiffs(baseline, current);
  using Paths = std::vector<std::string>;
  EXPECT_EQ(lists.fixed, Paths{"fixed"});
  EXPECT_EQ(lists.broke, (Paths{"broke", "twice"}));
  EXPECT_EQ(lists.stillDifferent, Paths{"both-different"});
  EXPECT_EQ(lists.newFiles, (Paths{"new-different", "new-same"}));
  EXPECT_EQ(lists.removed, (Paths{"removed-different", "removed-same"}));

  // Swapping the sessions turns fixes into breaks and new files into removed ones.
  const DiffOfDiffsLists swapped = ClassifyDiffOfDiffs(current, baseline);
  // Swapping the sessions makes broke and fixed trade places.
  EXPECT_EQ(swapped.fixed, (Paths{"broke", "twice"}));
  EXPECT_EQ(swapped.broke, Paths{"fixed"});
  EXPECT_EQ(swapped.newFiles, lists.removed);
  EXPECT_EQ(swapped.removed, lists.newFiles);
}

// The order is by raw bytes: 'B' (0x42) comes before 'a' (0x61), '.' (0x2E) before '/' (0x2F), and
// the byte 0xC3 after 'b'. Paths are not compared by component or by case.
TEST(DiffOfDiffsTest, ListsFollowByteOrderOfThePaths) {
  const std::vector<ComparisonResult> baseline = {};
  const std::vector<ComparisonResult> current = {Row("b", {1, 2}, true), Row("a/b", {1, 2}, true),
                                                 Row("B", {1, 2}, true), Row("a.b", {1, 2}, true),
                                                 Row("\xC3\xA9", {1, 2}, true)};
  EXPECT_EQ(ClassifyDiffOfDiffs(baseline, current).newFiles,
            (std::vector<std::string>{"B", "a.b", "a/b", "b", "\xC3\xA9"}));
}

TEST_F(DiffOfDiffsSessions, TheReportHasTheHeadTheNonEmptySectionsAndTheSummary) {
  // Dropping indexes 4 and 5 leaves 7 baseline rows, including both twice rows.
  baseline.erase(baseline.begin() + 4, baseline.begin() + 6);  // nothing removed
  // The head shows the id, time and count passed in. Here the counts are the row counts 7 and 8,
  // so the duplicate row is counted.
  const std::string report = DiffOfDiffsReport({3, "2026-05-01 09:00:00", baseline.size()},
                                               {7, "2026-05-02 10:30:00", current.size()},
                                               ClassifyDiffOfDiffs(baseline, current));
  const std::string rule50(50, '-');
  const std::string rule70(70, '=');
  // Each non-empty section is a blank line, its title with a count, a 50-dash rule, and
  // two-space-indented paths. Fixed and broke put a plus sign on their count; still different does
  // not. An empty section is left out, but the summary still reports its zero.
  EXPECT_EQ(report,
            "DIFF OF DIFFS\n"
            "Baseline : [3] 2026-05-01 09:00:00  (7 files)\n"
            "Current  : [7] 2026-05-02 10:30:00  (8 files)\n" +
                rule70 + "\n" +
                "\nFIXED — now identical  (+1)\n" + rule50 + "\n  fixed\n" +
                "\nBROKE — now different  (+2)\n" + rule50 + "\n  broke\n  twice\n" +
                "\nSTILL DIFFERENT  (1)\n" + rule50 + "\n  both-different\n" +
                "\nNEW FILES in current  (2)\n" + rule50 + "\n  new-different\n  new-same\n" +  // no REMOVED section
                "\n" + rule70 + "\nSummary: 1 fixed, 2 broke, 1 still different, 2 new, 0 removed\n");
}

TEST(DiffOfDiffsTest, WithNothingToListTheHeadIsFollowedByTheSummaryOfZeros) {
  // A session compared with itself, with no different rows, fills no list. Only the head and the
  // summary remain, with a blank line between the two 70-character rules.
  const std::vector<ComparisonResult> rows = {Row("same", {1, 1}), Row("same2", {1, 1})};
  const std::string report =
      DiffOfDiffsReport({1, "2026-01-01 00:00:00", 2}, {2, "2026-01-02 00:00:00", 2}, ClassifyDiffOfDiffs(rows, rows));
  const std::string rule70(70, '=');
  EXPECT_EQ(report, "DIFF OF DIFFS\nBaseline : [1] 2026-01-01 00:00:00  (2 files)\n"
                    "Current  : [2] 2026-01-02 00:00:00  (2 files)\n" +
                        rule70 + "\n\n" + rule70 +
                        "\nSummary: 0 fixed, 0 broke, 0 still different, 0 new, 0 removed\n");

  // FormatDiffSection appends to the given text. With no paths it adds nothing at all, not even
  // its title.
  std::string section = "before";
  FormatDiffSection(section, "EMPTY  (0)", {});
  EXPECT_EQ(section, "before");
  // A stored path that is not UTF-8 is converted before it is appended, as the heatmap does for
  // names.
  FormatDiffSection(section, "T", {"caf\xE9"});  // a stored path that is not UTF-8
  EXPECT_EQ(section, "before\nT\n" + std::string(50, '-') + "\n  caf\xC3\xA9\n");
}

// Up to three source names follow a dash, joined by "vs". A fourth name is dropped, no names
// leaves the dash out, and names that are not UTF-8 are converted.
TEST(DiffOfDiffsTest, ChoiceLabelsNameAtMostThreeSources) {
  struct Case {
    std::vector<std::string> names;
    std::string label;
  };
  const Case cases[] = {
      {{}, "[12]  2026-03-04 05:06:07  (40 files)"},
      {{"left"}, "[12]  2026-03-04 05:06:07  (40 files)  — left"},
      {{"a", "b", "c", "d"}, "[12]  2026-03-04 05:06:07  (40 files)  — a vs b vs c"},
      {{"caf\xE9", "\xC3\xA9t\xC3\xA9"}, "[12]  2026-03-04 05:06:07  (40 files)  — caf\xC3\xA9 vs \xC3\xA9t\xC3\xA9"},
  };
  for (const Case& c : cases) {
    StoredSession session;
    session.id = 12;
    session.createdAt = "2026-03-04 05:06:07";
    session.resultCount = 40;
    session.sourceCount = static_cast<int32_t>(c.names.size());
    session.sourceNames = c.names;
    EXPECT_EQ(SessionChoiceLabel(session), c.label);
  }
}

// Counts and ids are printed in full, even above 32 bits. The database error follows a newline
// unchanged.
TEST(HistoryCommandTextsTest, CountsAndIdsGoIntoTheirTexts) {
  EXPECT_EQ(RestoredStatusText(0, 5), "Restored 0 results from history (session 5)");
  EXPECT_EQ(RestoredStatusText(1234, 9000000000LL), "Restored 1234 results from history (session 9000000000)");
  EXPECT_EQ(RestoreFailedText("ResultDatabase: no such table: results"),
            "Failed to load session from history:\nResultDatabase: no such table: results");
  EXPECT_EQ(ClearHistoryQuestion(3), "Delete all 3 saved comparison sessions from history?\nThis cannot be undone.");
  // rfind at position 0 checks only that the text starts with this sentence.
  EXPECT_EQ(ClearHistoryFailedText(1, 4).rfind("1 of 4 saved comparison sessions could not be deleted", 0), 0u);
}

}  // namespace
}  // namespace Tarnwell
