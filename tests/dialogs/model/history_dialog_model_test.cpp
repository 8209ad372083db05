// The cells of the recent-comparisons window, and the same cells over a real shared state
// file written by the console's writer, computed once more by jq.
#include "dialogs/model/history_dialog_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/private_user_folders.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

[[maybe_unused]] const auto* const kPrivateUserFolders =
    ::testing::AddGlobalTestEnvironment(new TestKit::PrivateUserFolders);

using TestKit::RunShell;
using TestKit::ShellQuote;

TEST(HistoryDialogModelTest, PathsDropTheBracketsCollapseDoubledBackslashesAndAreCut) {
  const std::string long120 = "\"" + std::string(118, 'a') + "\"";  // exactly 120: kept
  const std::string long121 = "\"" + std::string(119, 'b') + "\"";
  const struct {
    std::string sources, shown;
  } cases[] = {
      {"[]", ""},
      {"", ""},
      {"[\"/a\", \"/b\"]", "\"/a\", \"/b\""},
      {"[\"C:\\\\dir\\\\x\"]", "\"C:\\dir\\x\""},
      {"[\"\\\\\\\\\\\\\"]", "\"\\\\\\\""},  // six backslashes show as three
      {"[\"a\\\\\\\"]", "\"a\\\\\""},       // three: the first two are one, the third stays
      {"[\"no close\"", "\"no close\""},
      {"\"no open\"]", "\"no open\""},
      {"[" + long120 + "]", long120},
      {"[" + long121 + "]", long121.substr(0, 117) + "..."},
      // A two-byte character across byte 117 is not split: the cut falls before it.
      {"[\"" + std::string(115, 'c') + "\xC3\xA9" + std::string(10, 'd') + "\"]",
       "\"" + std::string(115, 'c') + "..."},
  };
  for (const auto& test : cases) EXPECT_EQ(HistoryPathsText(test.sources), test.shown) << test.sources;
}

TEST(HistoryDialogModelTest, StatisticsAndTimeCells) {
  SharedStateEntry entry;
  EXPECT_EQ(HistoryStatisticsText(entry), "0 identical, 0 diff, 0 missing");
  entry.identical = 12;
  entry.different = 3;
  entry.missing = 2147483647;
  EXPECT_EQ(HistoryStatisticsText(entry), "12 identical, 3 diff, 2147483647 missing");

  for (int64_t timestamp : {int64_t{1}, int64_t{1700000000}, int64_t{1767225599}}) {
    const std::string local = RunShell("date -d @" + std::to_string(timestamp) + " +'%m/%d %H:%M'").out;
    EXPECT_EQ(HistoryTimeText(timestamp) + "\n", local);
  }
}

TEST(HistoryDialogModelTest, RowsOfTheWritersFileMatchJq) {
  SharedStateFile& state = SharedStateFile::Instance();
  ASSERT_TRUE(state.WriteComparison({"/srv/left", "/srv/right"}, 10, 7, 2, 1, "CLI", 1.5));
  ASSERT_TRUE(state.WriteComparison({"C:\\Users\\me\\a", "D:\\b"}, 3, 0, 0, 0, "GUI", 0.25));
  ASSERT_TRUE(state.WriteComparison({"/" + std::string(150, 'x'), "/y"}, 1, 1, 0, 0, "CLI", 2));
  ASSERT_TRUE(state.WriteComparison({}, 0, 0, 0, 0, "GUI", 0));

  // Time, run by, paths and statistics of each entry in the file's order, one cell a line.
  const std::string jq =
      "jq -r '.history[] | select(.timestamp > 0) | "
      "(.timestamp | strflocaltime(\"%m/%d %H:%M\")), .runBy, "
      "((.sources | map(tojson) | join(\", \") | gsub(\"\\\\\\\\\\\\\\\\\"; \"\\\\\")) as $p "
      "| if ($p | length) > 120 then $p[0:117] + \"...\" else $p end), "
      "\"\\(.statistics.identical) identical, \\(.statistics.different) diff, \\(.statistics.missing) missing\"' " +
      ShellQuote(state.FilePath());
  const TestKit::CommandOutput expected = RunShell(jq);
  ASSERT_EQ(expected.exitCode, 0) << jq;

  std::string cells;
  for (const SharedStateEntry& entry : state.ReadHistory(kHistoryEntriesShown))
    for (const std::string& cell : HistoryRowOf(entry)) cells += cell + "\n";
  EXPECT_EQ(cells, expected.out);
  EXPECT_NE(cells.find("\"C:\\Users\\me\\a\", \"D:\\b\""), std::string::npos);
}

}  // namespace
}  // namespace Tarnwell
