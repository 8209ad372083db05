/*
 * Tests the browsing commands results, search and navigate, and how they work with filter. Most
 * tests run over rows placed in the shared AutomationState by StoreRows and executed by a
 * CommandProcessor; the last test is one interactive console run after a real compare. results
 * shows pages of 50 rows in a table whose status column is cut to 13 characters. search matches
 * paths regardless of case and lists at most 50 matches. navigate moves between rows that differ,
 * within the current selection, and each command falls back to every row when the selection is
 * empty.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>

#include "cli/automation_state.h"
#include "cli/cli_test_support.h"
#include "cli/command_processor.h"
#include "cli/result_rows.h"

namespace Tarnwell {
namespace {

using TestKit::CliRun;
using TestKit::CliSandbox;
using TestKit::CountOf;
using TestKit::Lines;
using TestKit::MakeRow;
using TestKit::RunCli;
using TestKit::StoreRows;
using TestKit::WriteFile;

// The status column holds 13 characters, so longer statuses are cut, e.g. "missing in so" and
// "Only in Sourc".
const char* kTableHead =
    "  #    Status        Filename\n"
    "  ---- ------------- ----------------------------------------\n";
const char* kPageHint = "  Use: results next  OR  results <page>\n";

class BrowseCommandsTest : public testing::Test {
 protected:
  // AutomationState is one shared instance, so rows left by an earlier test are cleared first.
  void SetUp() override { StoreRows({}); }

  CommandResult Run(const std::string& line) { return processor.Execute(line); }

  CommandProcessor processor{nullptr, nullptr};
};

// Rows f1..fN, all with status "identical".
std::vector<ComparisonResult> NumberedRows(int count) {
  std::vector<ComparisonResult> rows;
  for (int i = 1; i <= count; ++i) rows.push_back(MakeRow("f" + std::to_string(i), "11", false, "identical"));
  return rows;
}

// The first and last listed position of a results page.
std::string PageSpan(const std::string& output) {
  std::vector<std::string> lines = Lines(output);
  std::vector<std::string> rows;
  for (const std::string& line : lines)
    if (line.rfind("  ", 0) == 0 && line.size() > 2 && std::isdigit(static_cast<unsigned char>(line[2])))
      rows.push_back(line.substr(2, line.find(' ', 2) - 2));
  return rows.empty() ? "" : rows.front() + "-" + rows.back();
}

TEST_F(BrowseCommandsTest, WithoutRows) {
  CommandResult results = Run("results");
  EXPECT_EQ(results.output, "No results. Run a comparison first: compare <path1> <path2>\n");
  EXPECT_EQ(results.exitCode, 0);
  CommandResult navigate = Run("navigate bogus");  // the rows are checked before the word
  EXPECT_EQ(navigate.output, "No results to navigate.\n");
  EXPECT_EQ(navigate.exitCode, 1);
  // search without rows answers with no matches rather than an error.
  EXPECT_EQ(Run("search x").output, "No matches for \"x\"\n");
  CommandResult usage = Run("search");
  EXPECT_EQ(usage.output, "Usage: search <text>\n");
  EXPECT_EQ(usage.exitCode, 1);
}

// 120 rows make three pages: 1-50, 51-100 and 101-120.
TEST_F(BrowseCommandsTest, PagesOf50) {
  StoreRows(NumberedRows(120));
  CommandResult first = Run("results");
  EXPECT_EQ(first.exitCode, 0);
  EXPECT_EQ(first.output.rfind("Results (page 1/3, filter: all, total: 120):\n" + std::string(kTableHead) +
                                   "  1    identical     f1\n  2    identical     f2\n",
                               0),
            0u);
  EXPECT_EQ(PageSpan(first.output), "1-50");
  EXPECT_EQ(first.output.substr(first.output.size() - std::strlen(kPageHint)), kPageHint);

  // "next" stops at the last page. Out-of-range numbers are clamped (0 and -4 give page 1, 9 gives
  // page 3), bare "results" returns to page 1, and "2x" is read as 2.
  const std::pair<const char*, const char*> steps[] = {
      {"results next", "51-100"}, {"results NEXT", "101-120"}, {"results next", "101-120"},
      {"results 0", "1-50"},      {"results -4", "1-50"},      {"results 9", "101-120"},
      {"results 2", "51-100"},    {"results", "1-50"},         {"results  2x", "51-100"},
  };
  for (const auto& [line, span] : steps) {
    CommandResult result = Run(line);
    EXPECT_EQ(PageSpan(result.output), span) << line;
  }
  EXPECT_EQ(Run("results 3").output.rfind("Results (page 3/3,", 0), 0u);
  // A page word that is no number answers the usage and keeps the page.
  CommandResult bad = Run("results last");
  EXPECT_EQ(bad.output, "Usage: results [page|next]\n");
  EXPECT_EQ(bad.exitCode, 1);
  // "results last" kept page 3, so next stays on 101-120.
  EXPECT_EQ(PageSpan(Run("results next").output), "101-120");

  // With a single page, next stays on page 1 and no page hint is printed.
  StoreRows(NumberedRows(50));
  CommandResult one = Run("results next");
  EXPECT_EQ(PageSpan(one.output), "1-50");
  EXPECT_EQ(CountOf(one.output, "Use:"), 0u);
}

TEST_F(BrowseCommandsTest, StatusColumnAndSearch) {
  // search prints the row's status as stored, which is empty for y/ABC.md, while the results table
  // shows "different" for that row.
  StoreRows({MakeRow("x/abc.txt", "10", false, "missing in some sources"), MakeRow("y/ABC.md", "11", true),
             MakeRow("z.txt", "11")});
  CommandResult results = Run("results");
  EXPECT_EQ(results.output, "Results (page 1/1, filter: all, total: 3):\n" + std::string(kTableHead) +
                                "  1    missing in so x/abc.txt\n"
                                "  2    different     y/ABC.md\n"
                                "  3    identical     z.txt\n");
  CommandResult search = Run("search ABC");
  EXPECT_EQ(search.output, "  x/abc.txt  [missing in some sources]\n  y/ABC.md  []\n2 match(es) for \"ABC\"\n");
  EXPECT_EQ(search.exitCode, 0);
  // The quotes around the search text are stripped.
  EXPECT_EQ(Run("search \"c.t\"").output, "  x/abc.txt  [missing in some sources]\n1 match(es) for \"c.t\"\n");
}

TEST_F(BrowseCommandsTest, SearchStopsAt50Matches) {
  StoreRows(NumberedRows(60));
  // Both 50 and 60 matches print the "showing first 50" line, and the count is capped at 50.
  for (int rows : {50, 60}) {
    StoreRows(NumberedRows(rows));
    std::string output = Run("search F").output;
    EXPECT_EQ(CountOf(output, "  [identical]\n"), 50u);
    EXPECT_NE(output.find("  f50  [identical]\n  ... (showing first 50 matches)\n50 match(es) for \"F\"\n"),
              std::string::npos)
        << rows;
  }
}

TEST_F(BrowseCommandsTest, AnEmptySelectionFallsBackToEveryRow) {
  StoreRows({MakeRow("a", "11"), MakeRow("b", "11", true, "different")});
  // No row is missing, so the selection is empty; the header still names the filter, but results,
  // search and navigate use every row.
  Run("filter missing");
  EXPECT_EQ(Run("results").output.rfind("Results (page 1/1, filter: missing, total: 2):\n", 0), 0u);
  EXPECT_EQ(Run("search b").output, "  b  [different]\n1 match(es) for \"b\"\n");
  EXPECT_EQ(Run("navigate next-diff").output, "[2/2] b  [different]\n");
}

TEST_F(BrowseCommandsTest, NavigateFromDifferenceToDifference) {
  // Identical rows are skipped. The output counts from 1, while the position counts from 0:
  // "absent" is [4/5] at position 3.
  StoreRows({MakeRow("same1", "111"), MakeRow("changed", "111", true, "different"), MakeRow("same2", "111"),
             MakeRow("absent", "101", false, "missing"), MakeRow("same3", "111")});
  AutomationState& state = AutomationState::Instance();
  const std::pair<const char*, const char*> steps[] = {
      {"navigate next-diff", "[2/5] changed  [different]\n"},
      {"NAVIGATE Next-Diff", "[4/5] absent  [missing]\n"},
      {"navigate next-diff", "No more differences (at end).\n"},
      {"navigate prev-diff", "[2/5] changed  [different]\n"},
      {"navigate prev-diff", "No previous differences (at start).\n"},
      {"navigate top", "[1/5] same1  []\n"},
      {"navigate", "[1/5] same1  []\n"},
  };
  for (const auto& [line, output] : steps) {
    CommandResult result = Run(line);
    EXPECT_EQ(result.output, output) << line;
    EXPECT_EQ(result.exitCode, 0) << line;
  }
  // From the top (position 0), the two steps reach positions 1 and 3.
  Run("navigate next-diff");
  Run("navigate next-diff");
  EXPECT_EQ(state.GetNavPosition(), 3);
  Run("navigate next-diff");  // at the end: the position stays
  EXPECT_EQ(state.GetNavPosition(), 3);
  CommandResult usage = Run("navigate sideways");
  EXPECT_EQ(usage.output, "Usage: navigate next-diff|prev-diff|top\n");
  EXPECT_EQ(usage.exitCode, 1);

  // Within a selection the positions count the selected rows.
  Run("filter identical");
  EXPECT_EQ(Run("navigate next-diff").output, "No more differences (at end).\n");
  Run("filter missing");
  EXPECT_EQ(Run("navigate next-diff").output, "No more differences (at end).\n");  // position 0 is the difference
  EXPECT_EQ(Run("navigate top").output, "[1/1] absent  [missing]\n");
}

// The browsing commands in one interactive run of the console program, after a compare.
TEST(BrowseConsoleTest, OneInteractiveRun) {
  // a has file1000..file1119, and b has the even-numbered ones plus a changed file1001. That
  // leaves 59 odd files only in a and one that differs, so row 51 of the missing rows is file1103.
  CliSandbox sandbox;
  for (int i = 0; i < 120; ++i) WriteFile(sandbox / ("a/file" + std::to_string(1000 + i) + ".txt"), "same");
  for (int i = 0; i < 120; i += 2) WriteFile(sandbox / ("b/file" + std::to_string(1000 + i) + ".txt"), "same");
  WriteFile(sandbox / "b/file1001.txt", "changed");
  // search runs within the selection: under "missing", FILE101 matches file1011, 1013, 1015, 1017
  // and 1019, which makes 5. After "filter all", next-diff goes to file1001 ([2/120]) and then
  // skips the identical file1002 to file1003 ([4/120]). Under "different", the only row is already
  // at position 0, so there is no next difference.
  CliRun run = RunCli({}, "compare a b\nfilter missing\nresults\nresults next\nsearch FILE101\nfilter all\n"
                          "navigate next-diff\nnavigate next-diff\nfilter different\nnavigate next-diff\n");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.out.find("> Filter \"missing\" applied: 59 items.\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("> Results (page 1/2, filter: missing, total: 59):\n"), std::string::npos);
  EXPECT_NE(run.out.find("  51   Only in Sourc file1103.txt\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("  file1011.txt  [Only in Source 1]\n"), std::string::npos);
  EXPECT_NE(run.out.find("5 match(es) for \"FILE101\"\n"), std::string::npos);
  EXPECT_NE(run.out.find("> [2/120] file1001.txt  ["), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("> [4/120] file1003.txt  ["), std::string::npos);
  EXPECT_NE(run.out.find("> Filter \"different\" applied: 1 items.\n> No more differences (at end).\n"),
            std::string::npos);
}

}  // namespace
}  // namespace Tarnwell
