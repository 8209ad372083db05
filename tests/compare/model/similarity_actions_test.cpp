// The similarity search's result list without a window: sorting by a column, the grouped
// list, which file a row's actions use, what View Diff may open, copying and deleting.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "compare/model/similarity/similarity_file_actions.h"
#include "compare/model/similarity/similarity_list_rows.h"
#include "compare/model/similarity/similarity_search_model.h"
#include "compare/model/similarity/similarity_sort.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::ReadFile;
using TestKit::ScopedTempDir;
using TestKit::WriteFile;

SimilarityResult Pair(std::string path1, std::string path2, double similarity, std::string matcher = "Jaccard") {
  // The fifth member is left as an empty string.
  return {std::move(path1), std::move(path2), similarity, std::move(matcher), ""};
}

// Only the name of path2 is kept, which is enough to tell the four results apart in the sort
// cases.
std::vector<std::string> SecondNames(const std::vector<SimilarityResult>& results) {
  std::vector<std::string> names;
  for (const SimilarityResult& result : results) names.push_back(FileNameOf(result.path2));
  return names;
}

TEST(SimilarityActionsTest, ColumnClicksSortByTheColumnsKeyAndTheSecondClickReverses) {
  const std::vector<SimilarityResult> found = {Pair("/t", "/d/b.txt", 0.90, "dHash"),
                                               Pair("/t", "/d/B.txt", 0.95, "Line-based"),
                                               Pair("/t", "/d/a.txt", 0.85, "Jaccard"),
                                               Pair("/t", "/d/c.txt", std::nan(""), "aHash")};
  const struct {
    int mode;
    std::vector<int> clicks;
    // In find-similar mode, column 1 sorts by similarity (first click puts the highest first, NaN
    // last), column 0 by name bytes, and column 2 by matcher bytes ("Jaccard" < "Line-based" <
    // "aHash" < "dHash"); column 3 leaves the order as found. In duplicates mode the similarity
    // and matcher columns are 2 and 3.
    std::vector<std::string> order;
  } cases[] = {
      {kFindSimilarMode, {1}, {"B.txt", "b.txt", "a.txt", "c.txt"}},     // highest first, no number last
      {kFindSimilarMode, {1, 1}, {"c.txt", "a.txt", "b.txt", "B.txt"}},  // least similar first
      {kFindSimilarMode, {0}, {"B.txt", "a.txt", "b.txt", "c.txt"}},     // names by bytes, case-sensitive
      {kFindSimilarMode, {1, 1, 2}, {"a.txt", "B.txt", "c.txt", "b.txt"}},  // a new column starts ascending
      {kFindSimilarMode, {2, 2}, {"b.txt", "c.txt", "B.txt", "a.txt"}},
      {kFindSimilarMode, {3}, {"b.txt", "B.txt", "a.txt", "c.txt"}},     // "Size" has no key
      {kFindDuplicatesMode, {2}, {"B.txt", "b.txt", "a.txt", "c.txt"}},
      {kFindDuplicatesMode, {3}, {"a.txt", "B.txt", "c.txt", "b.txt"}},
      {kFindDuplicatesMode, {0, 1, 4}, {"b.txt", "B.txt", "a.txt", "c.txt"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", clicks " << testing::PrintToString(c.clicks));
    std::vector<SimilarityResult> results = found;
    // A fresh SimilaritySort per case, so no click carries over between cases.
    SimilaritySort sort;
    for (int column : c.clicks) {
      sort.Click(column);
      // The list is resorted after every click, so a click on a column with no key keeps whatever
      // order the previous click left.
      SortResults(c.mode, sort.column, sort.ascending, results);
    }
    EXPECT_EQ(SecondNames(results), c.order);
  }
}

TEST(SimilarityActionsTest, GroupingOpensA10PointBandBeforeTheFirstResultBelowTheCurrentOne) {
  // Out of order on purpose: the rows refer to positions in results, which stays as it is.
  const std::vector<SimilarityResult> results = {Pair("/a", "/b", 0.80), Pair("/a", "/c", 1.0),
                                                 Pair("/a", "/d", 0.62), Pair("/a", "/e", 0.95),
                                                 Pair("/a", "/f", 0.85), Pair("/a", "/g", 0.8996)};
  // Rows are ordered by similarity from the highest; results at 90% or more get no header, and a
  // band header is added only before the first result of a lower band, so the empty 70-80 band
  // gets none. Banding uses the raw value: 0.8996 falls below 90.
  const std::vector<SimilarityListRow> rows = GroupedListRows(results);
  struct Row {
    std::optional<size_t> result;
    std::string second;  // the header text, or the file 2 name
  };
  const std::vector<Row> expected = {{1, "c"}, {3, "e"}, {std::nullopt, "--- 80-90% Similarity ---"},
                                     {5, "g"}, {4, "f"}, {0, "b"},
                                     {std::nullopt, "--- 60-70% Similarity ---"}, {2, "d"}};
  ASSERT_EQ(rows.size(), expected.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].result, expected[i].result);
    ASSERT_GE(rows[i].cells.size(), 2u);
    // A header row has an empty first cell and its text in the second cell; a result row's second
    // cell is the file 2 name.
    EXPECT_EQ(rows[i].cells[1], expected[i].second);
    if (rows[i].result) {
      // Grouped result rows use exactly the duplicates-mode cells of the result they point to.
      EXPECT_EQ(rows[i].cells, ResultRowCells(kFindDuplicatesMode, results[*rows[i].result]));
    } else {
      EXPECT_EQ(rows[i].cells[0], "");
    }
  }
  EXPECT_EQ(rows[3].cells[2], "90.0%") << "0.8996 shows as 90.0% in the band below 90";

  const std::vector<SimilarityListRow> high = GroupedListRows({Pair("/a", "/b", 0.90), Pair("/a", "/c", 0.99)});
  ASSERT_EQ(high.size(), 2u);
  EXPECT_TRUE(high[0].result && high[1].result) << "no header above 90 %";
  EXPECT_EQ(GroupedStatusText(6), "Grouped 6 results by similarity");
  // The plain list keeps the positions of results: row 4 refers to result 4.
  EXPECT_EQ(ResultListRows(kFindSimilarMode, results)[4].result, 4u);
}

TEST(SimilarityActionsTest, ARowsActionsUseTheCandidateOrTheFirstFileAndNeverAHeader) {
  const std::vector<SimilarityResult> results = {Pair("/x/first", "/x/second", 1.0)};
  // Find-similar mode acts on the candidate (path2), duplicates mode on path1; no selection or an
  // index past the results gives an empty path.
  EXPECT_EQ(SelectedResultPath(kFindSimilarMode, results, 0), "/x/second");
  EXPECT_EQ(SelectedResultPath(kFindDuplicatesMode, results, 0), "/x/first");
  EXPECT_EQ(SelectedResultPath(kFindDuplicatesMode, results, std::nullopt), "");
  EXPECT_EQ(SelectedResultPath(kFindDuplicatesMode, results, 1), "");
}

TEST(SimilarityActionsTest, ViewDiffOpensOnlyTwoPathsThatExist) {
  ScopedTempDir dir;
  WriteFile(dir / "one.txt", "1");
  WriteFile(dir / "two.txt", "2");
  const std::vector<SimilarityResult> results = {Pair(dir / "one.txt", dir / "two.txt", 1.0),
                                                 Pair(dir / "gone.txt", dir / "two.txt", 1.0),
                                                 Pair(dir / "one.txt", dir / "gone.txt", 1.0)};
  const struct {
    std::optional<size_t> index;
    std::string message;
    std::string caption;
  } refused[] = {
      {std::nullopt, "Please select a file to view differences.", "Info"},
      {7, "Invalid selection. Index: 7, Size: 3", "Error"},
      {1, "File 1 does not exist: " + dir / "gone.txt", "Error"},
      {2, "File 2 does not exist: " + dir / "gone.txt", "Error"},
  };
  for (const auto& c : refused) {
    const DiffRequest request = ViewDiffRequest(results, c.index);
    EXPECT_TRUE(request.paths.empty());
    EXPECT_EQ(request.message, c.message);
    EXPECT_EQ(request.caption, c.caption);
  }
  const DiffRequest request = ViewDiffRequest(results, 0);
  EXPECT_EQ(request.paths, (std::vector<std::string>{dir / "one.txt", dir / "two.txt"}));
  // The labels are the bare file names of the two paths.
  EXPECT_EQ(request.labels, (std::vector<std::string>{"one.txt", "two.txt"}));
  EXPECT_EQ(DiffViewerErrorText("bad"), "Could not open the diff viewer for these files.\n\nDetails: bad");
}

TEST(SimilarityActionsTest, CopyReplacesTheDestinationButNeverCopiesAFileOntoItself) {
  ScopedTempDir dir;
  WriteFile(dir / "a.txt", "content of a");
  WriteFile(dir / "old.txt", "old");
  // nullopt means success, and the existing destination is overwritten with the source's content.
  EXPECT_EQ(CopyResultFile(dir / "a.txt", dir / "old.txt"), std::nullopt);
  EXPECT_EQ(ReadFile(dir / "old.txt"), "content of a");

  // The symlink, the plain path and the "./" path all lead to a.txt; each is refused with the same
  // reason, and a.txt keeps its content.
  std::filesystem::create_symlink(dir / "a.txt", dir / "alias.txt");
  for (const std::string& self : {dir / "a.txt", dir / "alias.txt", dir.Path() + "/./a.txt"}) {
    const std::optional<std::string> why = CopyResultFile(dir / "a.txt", self);
    ASSERT_TRUE(why.has_value()) << self;
    EXPECT_NE(why->find("the destination is the file itself"), std::string::npos) << *why;
    EXPECT_EQ(ReadFile(dir / "a.txt"), "content of a");
  }
  // A destination whose folders do not exist fails with a non-empty reason.
  const std::optional<std::string> why = CopyResultFile(dir / "a.txt", dir / "no/such/folder/a.txt");
  ASSERT_TRUE(why.has_value());
  EXPECT_FALSE(why->empty());
  EXPECT_EQ(CopyFailedText("disk full"),
            "Could not copy the file.\n\nCheck that the destination is writable and has enough space.\n\nDetails: disk full");
}

TEST(SimilarityActionsTest, DeleteTakesAFileAlreadyGoneAsDoneAndReportsARefusal) {
  ScopedTempDir dir;
  WriteFile(dir / "a.txt", "a");
  EXPECT_EQ(DeleteResultFile(dir / "a.txt"), std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(dir / "a.txt"));
  // Deleting a file that is already gone also returns nullopt.
  EXPECT_EQ(DeleteResultFile(dir / "a.txt"), std::nullopt);
  EXPECT_EQ(ConfirmDeleteText("/x/a.txt"), "Are you sure you want to delete this file?\n\n/x/a.txt");
  EXPECT_EQ(RemainingCountText(3), "Found 3 similar files");

  WriteFile(dir / "locked/b.txt", "b");
  // Mode 0500 removes write permission from the folder, so removing b.txt inside it should fail
  // with "Permission denied".
  ASSERT_EQ(::chmod((dir / "locked").c_str(), 0500), 0);
  // Root ignores the folder's permissions and the delete would succeed, so write permission is
  // restored and the test is skipped.
  if (::geteuid() == 0) {
    ::chmod((dir / "locked").c_str(), 0700);
    GTEST_SKIP() << "root removes files from a read-only folder: the refusal cannot be checked";
  }
  // Permissions go back to 0700 right after the call, before any ASSERT can return, so the folder
  // stays removable.
  const std::optional<std::string> why = DeleteResultFile(dir / "locked/b.txt");
  ::chmod((dir / "locked").c_str(), 0700);
  ASSERT_TRUE(why.has_value());
  EXPECT_NE(why->find("Permission denied"), std::string::npos) << *why;
  EXPECT_TRUE(std::filesystem::exists(dir / "locked/b.txt"));
  // rfind(prefix, 0) == 0 checks that the text starts with this fixed prefix, whatever details
  // follow.
  EXPECT_EQ(DeleteFailedText(*why).rfind(
                "Could not delete the file.\n\nThe file may be read-only or in use by another program.\n\nDetails: ", 0),
            0u);
}

}  // namespace
}  // namespace Tarnwell
