// What the ACF comparison window lists: statuses, colours, the differences count and the
// differences-only filter, over files written by hand.
#include "compare/model/acf_compare_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::ScopedTempDir;
using TestKit::WriteFile;

// "key=status" per row, in order.
std::vector<std::string> Statuses(const AcfCompareTable& table) {
  // Joins each row's key and status as "key=status", keeping the row order, so one comparison
  // checks both the sort and the statuses.
  std::vector<std::string> statuses;
  for (const AcfCompareRow& row : table.rows) statuses.push_back(row.key + "=" + row.status);
  return statuses;
}

TEST(AcfCompareModel, StatusAndColourOfEachKindOfKey) {
  ScopedTempDir dir;
  // Keys come out as "block/key" paths, and rows are sorted by key. An empty value in every file
  // counts as Same, while an empty value against a non-empty one counts as Missing, not Different.
  // That gives 1 Different plus 3 Missing, for 4 differences.
  WriteFile(dir / "a.acf",
            "\"AppState\" { \"appid\" \"10\" \"name\" \"Game\" \"onlyfirst\" \"x\" \"emptyfirst\" \"\" "
            "\"emptyall\" \"\" \"build\" \"100\" }");
  WriteFile(dir / "b.acf",
            "\"AppState\" { \"appid\" \"10\" \"name\" \"Game\" \"emptyfirst\" \"y\" \"emptyall\" \"\" "
            "\"build\" \"101\" \"onlysecond\" \"z\" }");
  // File paths and display names are passed as two parallel lists.
  const AcfComparisonInput input = ReadAcfComparison({dir / "a.acf", dir / "b.acf"}, {"a.acf", "b.acf"});
  ASSERT_TRUE(input.failures.empty());
  ASSERT_EQ(input.fileCount, 2u);

  // Passing false keeps the Same rows in the table.
  const AcfCompareTable table = BuildAcfCompareTable(input.entries, input.fileCount, false);
  EXPECT_EQ(Statuses(table), (std::vector<std::string>{
                                 "AppState/appid=Same", "AppState/build=Different", "AppState/emptyall=Same",
                                 "AppState/emptyfirst=Missing", "AppState/name=Same", "AppState/onlyfirst=Missing",
                                 "AppState/onlysecond=Missing"}));
  EXPECT_EQ(table.differences, 4);
  EXPECT_EQ(AcfCompareTitle(table.differences), "ACF Comparison  -  4 differences");
  for (const AcfCompareRow& row : table.rows) {
    // Same rows carry no background at all, which is an empty optional.
    std::optional<RgbColour> expected;
    if (row.status == "Different") expected = RgbColour{255, 220, 220};
    if (row.status == "Missing") expected = RgbColour{240, 225, 255};
    EXPECT_EQ(row.background, expected) << row.key;
  }
  // Sorted order puts onlyfirst at index 5, after appid, build, emptyall, emptyfirst and name; the
  // second file's absent value shows as "".
  EXPECT_EQ(table.rows[5].values, (std::vector<std::string>{"x", ""}));  // onlyfirst: an empty cell
  EXPECT_EQ(table.rows[1].values, (std::vector<std::string>{"100", "101"}));
}

TEST(AcfCompareModel, OneDifferingKeyOfTwoFiles) {
  const AcfEntries entries{{"AppState/buildid", {"1", "2"}}, {"AppState/appid", {"7", "7"}}};
  const AcfCompareTable table = BuildAcfCompareTable(entries, 2, false);
  ASSERT_EQ(table.rows.size(), 2u);
  // appid sorts before buildid, so the differing row is at index 1.
  EXPECT_EQ(table.rows[1].status, "Different");
  EXPECT_EQ(table.rows[1].background, kAcfDifferentColour);
  // The title keeps "differences" even for a count of 1.
  EXPECT_EQ(AcfCompareTitle(table.differences), "ACF Comparison  -  1 differences");
}

TEST(AcfCompareModel, ShortListsComparedAcrossThreeFiles) {
  // Lists shorter than the number of files, as a reader may leave them.
  const AcfEntries entries{{"a", {"1"}},          // only the first file: Missing
                           {"b", {"1", "1"}},     // not in the third: Missing
                           {"c", {}},             // no value at all: Missing
                           {"d", {"1", "2", ""}}, // differs, then missing: Missing wins
                           {"e", {"1", "2", "3"}},
                           {"f", {"", "", ""}}};
  // Lists shorter than the file count are padded with "", and "" counts as missing. Missing wins
  // over Different, so a, b, c, d and e give 5 differences.
  const AcfCompareTable table = BuildAcfCompareTable(entries, 3, false);
  EXPECT_EQ(Statuses(table),
            (std::vector<std::string>{"a=Missing", "b=Missing", "c=Missing", "d=Missing", "e=Different", "f=Same"}));
  EXPECT_EQ(table.differences, 5);
  EXPECT_EQ(table.rows[0].values, (std::vector<std::string>{"1", "", ""}));
  EXPECT_EQ(table.rows[2].values, (std::vector<std::string>{"", "", ""}));
}

TEST(AcfCompareModel, OneFileHasNoDifferences) {
  const AcfEntries entries{{"a", {"1"}}, {"b", {""}}};
  const AcfCompareTable table = BuildAcfCompareTable(entries, 1, false);
  // With a single file there is nothing to compare, so even the empty value of b is Same.
  EXPECT_EQ(Statuses(table), (std::vector<std::string>{"a=Same", "b=Same"}));
  EXPECT_EQ(table.differences, 0);
  EXPECT_EQ(AcfCompareTitle(table.differences), "ACF Comparison  -  0 differences");
}

TEST(AcfCompareModel, DifferencesOnlyHidesSameRowsButKeepsTheCount) {
  const AcfEntries entries{{"a", {"1", "1"}}, {"b", {"1", "2"}}, {"c", {"1", "1"}}, {"d", {"1"}}};
  const AcfCompareTable all = BuildAcfCompareTable(entries, 2, false);
  // Passing true drops the Same rows, but differences still counts the whole table, so both tables
  // report 2.
  const AcfCompareTable differing = BuildAcfCompareTable(entries, 2, true);
  EXPECT_EQ(Statuses(differing), (std::vector<std::string>{"b=Different", "d=Missing"}));
  EXPECT_EQ(differing.differences, 2);
  EXPECT_EQ(all.differences, 2);
  EXPECT_EQ(Statuses(all), (std::vector<std::string>{"a=Same", "b=Different", "c=Same", "d=Missing"}));
}

TEST(AcfCompareModel, KeysInByteOrderAcrossFiles) {
  // Merges per-file key/value lists into one map from key to one value per file, with "" where a
  // file lacks the key. Keys are in byte order: "B" comes before "a", and the key written as
  // escaped bytes comes last.
  const AcfEntries entries = MergeAcfValues({{{"b", "1"}, {"\xC3\xA9", "2"}}, {{"B", "3"}, {"a", "4"}}});
  std::vector<std::string> keys;
  for (const auto& [key, values] : entries) {
    keys.push_back(key);
    EXPECT_EQ(values.size(), 2u) << key;
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"B", "a", "b", "\xC3\xA9"}));
  EXPECT_EQ(entries.at("a"), (std::vector<std::string>{"", "4"}));
}

TEST(AcfCompareModel, AnUnreadableFileIsReportedAndItsKeysCountAsMissing) {
  ScopedTempDir dir;
  WriteFile(dir / "good.acf", "\"k\" \"v\"");
  WriteFile(dir / "bad.acf", "\"k\" {");
  const AcfComparisonInput input =
      ReadAcfComparison({dir / "good.acf", dir / "bad.acf", dir / "gone.acf"}, {"good.acf", "bad.acf", "gone.acf"});
  EXPECT_EQ(input.fileCount, 3u);
  EXPECT_EQ(input.failures, (std::vector<std::string>{"bad.acf: AcfReader: line 1: a block is not closed",
                                                      "gone.acf: AcfReader: the file cannot be read"}));
  EXPECT_EQ(Statuses(BuildAcfCompareTable(input.entries, input.fileCount, false)),
            (std::vector<std::string>{"k=Missing"}));
  const std::string message = AcfLoadFailedMessage(input.failures);
  // The message ends with a blank line, "Details: ", and the failure lines joined by newlines.
  EXPECT_TRUE(message.ends_with("\n\nDetails: " + input.failures[0] + "\n" + input.failures[1])) << message;
}

TEST(AcfCompareModel, ColumnTitlesTellFilesOfTheSameNameApart) {
  // The titles are "Key", one column per file, and "Status". A repeated file name gets its 1-based
  // position in brackets, a file with no name becomes "File N", and zero files leave only Key and
  // Status.
  EXPECT_EQ(AcfColumnTitles(2, {"a.acf", "b.acf"}), (std::vector<std::string>{"Key", "a.acf", "b.acf", "Status"}));
  EXPECT_EQ(AcfColumnTitles(3, {"m.acf", "x.acf", "m.acf"}),
            (std::vector<std::string>{"Key", "m.acf [1]", "x.acf", "m.acf [3]", "Status"}));
  EXPECT_EQ(AcfColumnTitles(2, {"a.acf"}), (std::vector<std::string>{"Key", "a.acf", "File 2", "Status"}));
  EXPECT_EQ(AcfColumnTitles(0, {}), (std::vector<std::string>{"Key", "Status"}));
}

}  // namespace
}  // namespace Tarnwell
