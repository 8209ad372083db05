// The results view's rows, columns, summaries and the view filter, without a window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mainwindow/model/identity_rows.h"
#include "mainwindow/model/result_columns.h"
#include "mainwindow/model/result_node.h"
#include "mainwindow/model/summary_rows.h"
#include "mainwindow/model/view_filter.h"
#include "mainwindow/result_rows.h"

namespace Tarnwell {
namespace {

using TestKit::Row;

// Builds a source whose displayName may be left empty, so that the column titles have to derive a
// short name from the location or fall back to a numbered one.
SourceLocation Named(const std::string& location, const std::string& displayName) {
  SourceLocation source(location);
  source.displayName = displayName;
  return source;
}

// Each of the four sources adds a Size and a Modified column to the four fixed ones, so 4 + 2 × 4
// = 12. "/data/proj/" yields "proj" despite its trailing slash, and the display name "release\\v2"
// yields "v2". An empty location and "/" give no usable name, so they become "S3" and "S4" by
// their 1-based index.
TEST(ResultColumnsTest, TitlesNameEachSourceShortly) {
  std::vector<SourceLocation> sources = {Named("/data/proj/", ""), Named("/x", "release\\v2"), Named("", ""),
                                         Named("/", "")};
  std::vector<ResultColumn> columns = ResultColumns(sources);
  ASSERT_EQ(columns.size(), 12u);
  std::vector<std::string> titles;
  for (const auto& column : columns) titles.push_back(column.title);
  EXPECT_EQ(titles, (std::vector<std::string>{"Path", "Filename", "Status", "Actions", "Size (proj)", "Modified (proj)",
                                              "Size (v2)", "Modified (v2)", "Size (S3)", "Modified (S3)", "Size (S4)",
                                              "Modified (S4)"}));
  EXPECT_EQ(columns[0].width, 110);  // narrower beside more than two sources
  // With only two sources the Path column widens to 250.
  EXPECT_EQ(ResultColumns({Named("/a", ""), Named("/b", "")})[0].width, 250);
  EXPECT_TRUE(columns[3].centred);
  EXPECT_FALSE(columns[3].sortable);
  EXPECT_TRUE(columns[4].rightAligned);
}

// In flat mode there is one node per row, in input order; path holds the folder part and name the
// last segment, and a file at the top gets an empty path. In tree mode the folders are built from
// '/' segments, and a file node keeps its folder's full path while parent links it to that folder
// node.
TEST(ResultTreeTest, FlatAndTreeModes) {
  std::vector<ComparisonResult> rows = {Row("a/b/x.txt", {1, 1}), Row("a/c.txt", {1, 1}), Row("top.txt", {1, -1}),
                                        Row("A/y.txt", {2, 2})};
  ResultTree flat = BuildResultTree(rows, true, {});
  ASSERT_EQ(flat.topLevel.size(), 4u);
  EXPECT_EQ(flat.topLevel[0]->path, "a/b");
  EXPECT_EQ(flat.topLevel[0]->name, "x.txt");
  EXPECT_EQ(flat.topLevel[2]->path, "");

  ResultTree tree = BuildResultTree(rows, false, {});
  ASSERT_EQ(tree.topLevel.size(), 3u);  // a, top.txt, A (case-sensitive folders)
  const ResultNode* a = tree.topLevel[0];
  EXPECT_TRUE(a->isFolder);
  EXPECT_EQ(a->path, "a");
  ASSERT_EQ(a->children.size(), 2u);
  EXPECT_EQ(a->children[0]->path, "a/b");
  EXPECT_EQ(a->children[0]->children[0]->name, "x.txt");
  EXPECT_EQ(a->children[0]->children[0]->path, "a/b");
  EXPECT_EQ(a->children[0]->children[0]->parent, a->children[0]);
  EXPECT_EQ(a->children[1]->name, "c.txt");
  EXPECT_EQ(tree.topLevel[1]->name, "top.txt");
  EXPECT_EQ(tree.topLevel[2]->name, "A");
}

// FoldersOfRows lists each ancestor folder once, so "d/e/f.txt" gives both "d" and "d/e", and a
// backslash is not a separator. Folders passed to BuildResultTree are created even when no shown
// row lies under them, and here they are placed before the file row.
TEST(ResultTreeTest, AlwaysShownFoldersComeFirstAndStayWhenEmpty) {
  std::vector<ComparisonResult> all = {Row("z.txt", {1, 1}), Row("d/e/f.txt", {1, 2}), Row("g/h\\i.txt", {1, 1})};
  std::vector<std::string> folders = FoldersOfRows(all);
  EXPECT_EQ(folders, (std::vector<std::string>{"d", "d/e", "g"}));  // "\\" is part of the name "h\\i.txt"
  std::vector<ComparisonResult> shown = {all[0]};
  ResultTree tree = BuildResultTree(shown, false, folders);
  ASSERT_EQ(tree.topLevel.size(), 3u);
  EXPECT_EQ(tree.topLevel[0]->name, "d");
  EXPECT_EQ(tree.topLevel[0]->children[0]->name, "e");
  EXPECT_TRUE(tree.topLevel[0]->children[0]->children.empty());
  EXPECT_EQ(tree.topLevel[1]->name, "g");
  EXPECT_EQ(tree.topLevel[2]->name, "z.txt");
  // Column 4 is the first source's size. The empty folder "d" has no rows, so its status cell
  // (column 2) is blank.
  EXPECT_EQ(ResultCellText(*tree.topLevel[2], 4), "1");
  EXPECT_EQ(ResultCellText(*tree.topLevel[0], 2), "");
}

// rows is built first and kept const because the tree's nodes point into it; it must outlive the
// tree and must not reallocate. Source 2 lacks the file, so both of its cells (6 and 7) read "-".
TEST(ResultCellsTest, SizesTimesAndTheSyncArrow) {
  const std::vector<ComparisonResult> rows = {Row("x", {5, -1}, false, false, {"2026-02-03 04:05:06"})};
  const ComparisonResult& onlyLeft = rows[0];
  ResultTree tree = BuildResultTree(rows, true, {});  // the nodes point into rows
  const ResultNode& node = *tree.topLevel[0];
  EXPECT_EQ(ResultCellText(node, 2), onlyLeft.status);
  EXPECT_EQ(ResultCellText(node, 3), "\xE2\x86\x92");
  EXPECT_EQ(ResultCellText(node, 4), "5");
  EXPECT_EQ(ResultCellText(node, 5), "2026-02-03 04:05:06");
  EXPECT_EQ(ResultCellText(node, 6), "-");
  EXPECT_EQ(ResultCellText(node, 7), "-");
}

// SortedRowOrder returns row indices in display order. By name (column 1) "a", "b", "c" gives 1,
// 0, 2.
TEST(ResultCellsTest, FlatRowsSortByTextOrBySize) {
  const std::vector<ComparisonResult> rows = {Row("b", {100, 1}), Row("a", {-1, 1}), Row("c", {9, 1})};
  ResultTree tree = BuildResultTree(rows, true, {});
  EXPECT_EQ(SortedRowOrder(tree, 1, true), (std::vector<uint32_t>{1, 0, 2}));
  EXPECT_EQ(SortedRowOrder(tree, 4, true), (std::vector<uint32_t>{1, 2, 0}));  // "-" first, then 9, 100
  EXPECT_EQ(SortedRowOrder(tree, 4, false), (std::vector<uint32_t>{0, 2, 1}));
  // Row "a" is missing in source 1, so it sorts first. Rows "b" and "c" share the default time and
  // stay in input order: 1, 0, 2.
  EXPECT_EQ(SortedRowOrder(tree, 5, true), (std::vector<uint32_t>{1, 0, 2}));  // equal times keep their order
}

// There are three sources, so the summary has four fixed rows plus one "Only in Source n" row per
// source: 4 + 3 = 7, and index 5 is source 2.
TEST(SummaryRowsTest, CountsAnNWayRun) {
  std::vector<SourceLocation> sources = {Named("/a", "left"), Named("/b", "middle"), Named("/c", "right")};
  std::vector<ComparisonResult> rows = {
      Row("same", {1, 1, 1}, false, false, {"2026-01-01 00:00:00", "2025-01-01 00:00:00", "x"}),
      Row("sizes", {1, 2, 1}),
      Row("minor", {1, 1, 1}, true, true),
      Row("only-b", {-1, 3, -1}),
      Row("two", {1, 1, -1}),
      Row("none", {-1, -1, -1}),
  };
  std::vector<SummaryRow> summary = ComparisonSummaryRows(rows, sources);
  ASSERT_EQ(summary.size(), 7u);
  auto count = [&](size_t i) { return summary[i].count; };
  EXPECT_EQ(summary[0].title, "Total Files");
  EXPECT_EQ(count(0), "6");
  // The counts do not have to add up to the total: 1 + 2 + 2 = 5 of the 6 rows. A time of "x"
  // still does not break identity.
  EXPECT_EQ(count(1), "1");  // identical although the times differ
  EXPECT_EQ(count(2), "2");  // sizes and the minor difference
  EXPECT_EQ(count(3), "2");  // partial existence, none in any source included
  EXPECT_EQ(summary[5].title, "Only in Source 2");
  EXPECT_EQ(count(5), "1");
  // The description uses the source's display name, while the title uses its number.
  EXPECT_EQ(summary[5].description, "Files only in middle");
}

// "both" is held by each source, and source 2 holds it at two paths, which counts under "Multiple
// Locations". "first" is only in source 1, so it counts under "In Some Sources". The per-source
// file counts count each group once per source that holds it: 2 and 1.
TEST(SummaryRowsTest, CountsAnIdentityRunAndListsHashRowsOnlyWhenHashed) {
  std::vector<SourceLocation> sources = {Named("/a", "one"), Named("/b", "two")};
  IdentityResult both;
  both.name = "x.txt";
  both.perSource = {{IdentityEntry{0, "x.txt"}}, {IdentityEntry{1, "x.txt"}, IdentityEntry{1, "old/x.txt"}}};
  IdentityResult first;
  first.perSource = {{IdentityEntry{0, "y.txt"}}, {}};
  std::vector<SummaryRow> plain = IdentitySummaryRows({both, first}, sources);
  std::vector<std::string> titles;
  for (const auto& row : plain) titles.push_back(row.title + "=" + row.count);
  EXPECT_EQ(titles, (std::vector<std::string>{"Total Unique Files=2", "In All Sources=1", "In Some Sources=1",
                                              "Multiple Locations=1", "Files in Source 1=2", "Files in Source 2=1"}));
  // Once a group is hashed, rows 3 and 4 become "Verified Identical" and "Different Content". A
  // hashed group whose contents differ counts as different and not as verified, giving 0 and 1.
  both.hashed = true;
  both.contentDiffers = true;
  std::vector<SummaryRow> hashed = IdentitySummaryRows({both, first}, sources);
  EXPECT_EQ(hashed[3].title, "Verified Identical");
  EXPECT_EQ(hashed[3].count, "0");
  EXPECT_EQ(hashed[4].title, "Different Content");
  EXPECT_EQ(hashed[4].count, "1");
  EXPECT_EQ(hashed.back().description, "two");
}

// The columns are Filename, Status, Size, then one "S<n> Paths" column per source.
TEST(IdentityRowsTest, APlaceListedTwiceGetsChildRows) {
  IdentityResult group;
  group.name = "x.txt";
  group.size = 12;
  group.summary = "Same name+size";
  group.perSource = {{IdentityEntry{0, "x.txt"}}, {IdentityEntry{1, "a/x.txt"}, IdentityEntry{1, "b/x.txt"}}, {}};
  EXPECT_EQ(IdentityListColumns(3),
            (std::vector<std::string>{"Filename", "Status", "Size", "S1 Paths", "S2 Paths", "S3 Paths"}));
  std::vector<IdentityListRow> rows = IdentityListRows({group}, 3);
  ASSERT_EQ(rows.size(), 1u);
  // A source with one path shows that path, and one with several shows "[N paths]" and the first
  // path. An empty source shows "-".
  EXPECT_EQ(rows[0].cells,
            (std::vector<std::string>{"x.txt", "Same name+size", "12", "x.txt", "[2 paths] a/x.txt", "-"}));
  ASSERT_EQ(rows[0].children.size(), 2u);
  // The group gets two child rows. The second puts source 2's second path under that source's
  // column and leaves every other cell blank.
  EXPECT_EQ(rows[0].children[1], (std::vector<std::string>{"", "", "", "", "b/x.txt", ""}));
}

// The rows cover each case the filter separates; minor is 10 vs 11 bytes, big is 3000 bytes apart
// and small is 1000 apart.
TEST(ViewFilterTest, DecidesInItsOrder) {
  const ComparisonResult identical = Row("same", {10, 10});
  const ComparisonResult missing = Row("missing", {10, -1});
  const ComparisonResult different = Row("diff", {10, 20}, true);
  const ComparisonResult minor = Row("minor", {10, 11}, true, true);
  const ComparisonResult big = Row("big", {1000, 4000}, true);
  const ComparisonResult small = Row("small", {1000, 2000}, true);
  const ComparisonResult leftNewer = Row("ln", {1, 2}, true, false, {"2026-05-01 00:00:00", "2026-04-01 00:00:00"});
  const ComparisonResult sameTime = Row("st", {1, 2}, true, false, {"2026-05-01 00:00:00", "2026-05-01 00:00:00"});
  const std::vector<const ComparisonResult*> rows = {&identical, &missing, &different, &minor,
                                                     &big,       &small,   &leftNewer, &sameTime};
  // Every state is checked as a two-source run, and the names of the rows that pass are joined
  // with trailing spaces.
  auto shown = [&](ViewFilterState state) {
    state.sourceCount = 2;
    std::string names;
    for (const ComparisonResult* row : rows) {
      if (PassesViewFilter(*row, state)) names += row->relativePath + " ";
    }
    return names;
  };
  ViewFilterState all;
  EXPECT_EQ(shown(all), "same missing diff minor big small ln st ");
  ViewFilterState quick;
  quick.quickFilter = QuickFilter::Differences;
  // The Differences quick filter drops only the identical row and the minor row.
  EXPECT_EQ(shown(quick), "missing diff big small ln st ");
  quick.quickFilter = QuickFilter::Identical;
  EXPECT_EQ(shown(quick), "same ");
  quick.quickFilter = QuickFilter::Minor;
  EXPECT_EQ(shown(quick), "minor ");
  ViewFilterState toolbar;
  toolbar.toolbarMode = ResultFilterMode::Same;
  toolbar.filterIdentical = true;  // ignored once the toolbar decides
  // A toolbar mode decides on its own, so the filterIdentical box has no effect.
  EXPECT_EQ(shown(toolbar), "same ");
  toolbar.toolbarMode = ResultFilterMode::Diffs;
  toolbar.sizeToleranceKb = 100;
  // A tolerance of 100 KB would hide big and small, but they still show, so the toolbar mode
  // decides before the tolerance is applied.
  EXPECT_EQ(shown(toolbar), "missing diff big small ln st ");  // the rows quick filter Differences shows
  ViewFilterState boxes;
  boxes.filterIdentical = true;
  boxes.filterOnlyInOne = true;
  // filterIdentical removes "same" and filterOnlyInOne removes "missing".
  EXPECT_EQ(shown(boxes), "diff minor big small ln st ");
  ViewFilterState tolerance;
  tolerance.sizeToleranceKb = 2;
  // With a 2 KB tolerance, big (3000 bytes apart) passes but small (1000 apart) does not. The
  // identical and missing rows are dropped too.
  EXPECT_EQ(shown(tolerance), "big ");
  ViewFilterState newer;
  newer.showLeftNewer = true;
  EXPECT_EQ(shown(newer), "ln ");
  newer.showLeftNewer = false;
  newer.showRightNewer = true;
  // Right-newer keeps every row whose left side is not newer, including equal times, but it drops
  // the missing row and ln.
  EXPECT_EQ(shown(newer), "same diff minor big small st ");
  newer.showLeftNewer = true;
  EXPECT_EQ(shown(newer), "");
  ViewFilterState suppressed = newer;
  suppressed.filtersSuppressed = true;
  suppressed.quickFilter = QuickFilter::Minor;
  // filtersSuppressed overrides everything else in the state, even a quick filter and both newer
  // flags that would otherwise show nothing.
  EXPECT_EQ(shown(suppressed), "same missing diff minor big small ln st ");
  ViewFilterState onlyDiffs;
  onlyDiffs.showOnlyDiffs = true;
  EXPECT_EQ(shown(onlyDiffs).find("same"), std::string::npos);
}

}  // namespace
}  // namespace Tarnwell
