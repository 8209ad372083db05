// The rules behind the export, exclusion, review, info, column and parent-folder commands.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "mainwindow/model/column_visibility.h"
#include "mainwindow/model/compare_info.h"
#include "mainwindow/model/folder_exclusion.h"
#include "mainwindow/model/parent_folders.h"
#include "mainwindow/model/result_exports.h"
#include "mainwindow/model/review_walk.h"
#include "mainwindow/result_rows.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

namespace fs = std::filesystem;
using TestKit::Row;
using TestKit::ScopedTempDir;

std::vector<std::string> Paths(const std::vector<ComparisonResult>& rows) {
  std::vector<std::string> paths;
  for (const ComparisonResult& row : rows) paths.push_back(row.relativePath);
  return paths;
}

// Each of the seven rows is built to land in at most one category. The all-ticked case lists six
// paths, each once and in input order, and "two.txt" appears in no case. So a row present in only
// some sources is an orphan only when it exists in exactly one of them, and a minor row is never
// counted among the differences.
TEST(ReportCategories, EachTickedKindTakesItsRowsOnce) {
  const std::vector<ComparisonResult> rows = {
      Row("one.txt", {5, -1, -1}),                   // orphan
      Row("two.txt", {5, 5, -1}),                    // in two of three: no category
      Row("same.txt", {5, 5, 5}),                    // identical
      Row("size.txt", {5, 6, 5}),                    // different by size alone
      Row("content.txt", {5, 5, 5}, true),           // different by content
      Row("minor.txt", {5, 6, 5}, true, true),       // minor only
      Row("minor-partial.txt", {5, 5, -1}, true, true),  // minor though not everywhere
  };
  // Pairs one set of ticked categories with the paths expected back, in the order the rows were
  // given.
  struct Case {
    ReportCategories ticked;
    std::vector<std::string> expected;
  };
  // The first four cases tick exactly one flag each. That pins the field order to differences,
  // identical, orphans, minor: the third flag alone gives the orphan, and the first alone gives
  // both size.txt and content.txt.
  const Case cases[] = {
      {{false, false, true, false}, {"one.txt"}},
      {{true, false, false, false}, {"size.txt", "content.txt"}},
      {{false, true, false, false}, {"same.txt"}},
      {{false, false, false, true}, {"minor.txt", "minor-partial.txt"}},
      {{true, true, true, true},
       {"one.txt", "same.txt", "size.txt", "content.txt", "minor.txt", "minor-partial.txt"}},
      {{false, false, false, false}, {}},
  };
  // The streamed flags identify the failing case in the test output, since the cases themselves
  // have no names.
  for (const Case& c : cases) {
    EXPECT_EQ(Paths(SelectReportRows(rows, c.ticked)), c.expected)
        << c.ticked.differences << c.ticked.identical << c.ticked.orphans << c.ticked.minor;
  }
}

// Each format's texts come from one static table entry, which also carries the writer, so every
// format is exercised the same way. A write reports success with a boolean instead of throwing.
TEST(ExportTexts, EachFormatHasItsOwnTextsAndWriter) {
  ScopedTempDir dir;
  // One row has a nested path and a content difference, and the other is absent from the second
  // source, so each writer must handle both kinds of row.
  const std::vector<ComparisonResult> rows = {Row("a/x.txt", {1, 2}, true), Row("y.txt", {3, -1})};
  const std::vector<SourceLocation> sources = {SourceLocation(dir / "l"), SourceLocation(dir / "r")};
  const ExportTexts& csv = ExportTextsOf(ExportFormat::Csv);
  EXPECT_STREQ(csv.dialogTitle, "Export Results");
  EXPECT_STREQ(csv.defaultFileName, "results.csv");
  EXPECT_STREQ(ExportTextsOf(ExportFormat::Html).failureText,
               "Could not export to HTML.\n\nCheck that the destination is writable.");
  EXPECT_STREQ(ExportTextsOf(ExportFormat::Json).wildcard, "JSON files (*.json)|*.json");
  for (ExportFormat format : {ExportFormat::Csv, ExportFormat::Html, ExportFormat::Json}) {
    const ExportTexts& texts = ExportTextsOf(format);
    // The default file name doubles as the output name, so each format writes its own file in the
    // temporary folder.
    const std::string path = dir / texts.defaultFileName;
    ASSERT_TRUE(texts.write(rows, sources, path)) << texts.defaultFileName;
    const std::string written = TestKit::ReadFile(path);
    EXPECT_NE(written.find("a/x.txt"), std::string::npos) << texts.defaultFileName;
    EXPECT_NE(written.find("y.txt"), std::string::npos) << texts.defaultFileName;
    // The parent folder does not exist, so the writer must return false; the dialog uses that
    // result to choose the failure text.
    EXPECT_FALSE(texts.write(rows, sources, dir / "missing-folder/" + texts.defaultFileName));
  }
}

// The count is inserted without pluralising, so 1 still reads "1 patterns". The boolean appends
// only the reminder to re-run Compare.
TEST(FilterEditTexts, CountSentenceReminderAndNotice) {
  EXPECT_EQ(FilterUpdatedText(3, false), "Filter updated! 3 patterns configured.");
  EXPECT_EQ(FilterUpdatedText(1, true),
            "Filter updated! 1 patterns configured.\n\nFilters apply at scan time. Click Compare to re-run with "
            "the new filter.");
  // The message is compact JSON, and the count passed in appears as the "after" value.
  const std::string message = FilterChangedMessage(42);
  EXPECT_EQ(message, R"({"type":"FILTER_CHANGED","filter":"pattern","value":"updated","after":42})");
}

// Every ancestor folder of a row path becomes a key. For example, "sub/deep/b.txt" yields "sub"
// and "sub/deep", a top-level file yields none, and "win\c.txt" yields "win", so a backslash also
// separates folders.
TEST(FolderExclusion, RowFoldersBuildATreeAndAddEachRuleOnce) {
  const FolderSet folders = FoldersOfResultRows(
      {Row("sub/a.txt", {1}), Row("sub/deep/b.txt", {1}), Row("top.txt", {1}), Row("win\\c.txt", {1})});
  EXPECT_EQ(folders, (FolderSet{"sub", "sub/deep", "win"}));

  // Nodes form a flat vector in which parent is an index into the same vector, with -1 marking a
  // root. The label is the last segment of the key.
  const std::vector<ExclusionTreeNode> tree = BuildExclusionTree(folders);
  ASSERT_EQ(tree.size(), 3u);
  EXPECT_EQ(tree[0].key, "sub");
  EXPECT_EQ(tree[0].parent, -1);
  EXPECT_EQ(tree[1].key, "sub/deep");
  EXPECT_EQ(tree[1].label, "deep");
  EXPECT_EQ(tree[1].parent, 0);

  // A rule reads as pattern, isRegex, isExclude. The existing "*.o" rule stays first, so added
  // rules start at index 1.
  std::vector<FilterRule> filters = {{"*.o", false, true}};
  EXPECT_EQ(AddFolderExclusions(filters, {"sub/deep"}), 1);
  EXPECT_EQ(AddFolderExclusions(filters, {"sub/deep"}), 0);
  EXPECT_EQ(AddFolderExclusions(filters, {"sub", "sub/deep"}), 1);  // a folder and its subfolder: two rules
  ASSERT_EQ(filters.size(), 3u);
  EXPECT_EQ(filters[1].pattern, "sub/deep/*");
  EXPECT_FALSE(filters[1].isRegex);
  EXPECT_TRUE(filters[1].isExclude);
  EXPECT_EQ(filters[2].pattern, "sub/*");
  // The text reports whatever count it is given, not the length of the filter list.
  EXPECT_EQ(FolderExclusionsAddedText(2), "2 folder exclusion(s) added. Run comparison to apply.");
}

TEST(FolderExclusion, OddPathsFallBackToBackslashesOrOneNode) {
  const std::vector<ExclusionTreeNode> tree = BuildExclusionTree({"a//b", "p\\q/", "x\\y"});
  std::vector<std::pair<std::string, int>> keys;
  for (const ExclusionTreeNode& node : tree) keys.emplace_back(node.key, node.parent);
  // "a//b" gives a and a/b, not the whole path, so it comes again split at "\" (one part);
  // "p\q/" is split at "\" as well; "x\y" holds no "/" and is one node.
  const std::vector<std::pair<std::string, int>> expected = {
      {"a", -1}, {"a/b", 0}, {"a//b", -1}, {"p\\q", -1}, {"p", -1}, {"p\\q/", 4}, {"x\\y", -1}};
  // Parent indexes refer to positions in this output. "p\q/" points to 4, the "p" node, while
  // "p\q" at index 3 is a root of its own.
  EXPECT_EQ(keys, expected);
}

// Symlinked folders, sources of a remote type and missing folders must each contribute nothing.
// Local folders are walked down to a fixed depth.
TEST(FolderExclusion, TreeWalkSkipsLinksRemoteSourcesAndUnreadableFolders) {
  ScopedTempDir dir;
  fs::create_directories(dir / "src/a/b");
  fs::create_directories(dir / "src/c");
  fs::create_directories(dir / "elsewhere/hidden");
  fs::create_symlink(dir / "elsewhere", dir / "src/link");
  std::string deep = dir / "src/deep";
  // The chain holds kMaxExclusionWalkDepth + 5 levels below "deep". The walk must therefore stop
  // before reaching the bottom.
  for (int i = 0; i < kMaxExclusionWalkDepth + 5; ++i) deep += "/d";
  fs::create_directories(deep);
  // The remote source points at a real local folder that contains "hidden". If "hidden" is absent
  // from the result, the source was skipped because of its type, not because it was unreadable.
  SourceLocation remote;
  remote.type = GITHUB_REPO;
  remote.location = dir / "elsewhere";
  const FolderSet folders =
      FoldersOfSourceTrees({SourceLocation(dir / "src"), remote, SourceLocation(dir / "no-such-folder")});
  EXPECT_TRUE(folders.count("a/b"));
  EXPECT_TRUE(folders.count("c"));
  EXPECT_FALSE(folders.count("link"));
  EXPECT_FALSE(folders.count("hidden"));
  size_t deepest = 0;
  // Depth is the number of path segments, which is the slash count plus one. The deepest key must
  // equal the limit exactly, so the walk goes that deep and no deeper.
  for (const std::string& folder : folders) deepest = std::max<size_t>(deepest, std::count(folder.begin(), folder.end(), '/') + 1);
  EXPECT_EQ(deepest, static_cast<size_t>(kMaxExclusionWalkDepth));
  // With only the remote source there is nothing to walk, and the set comes back empty rather than
  // failing.
  EXPECT_TRUE(FoldersOfSourceTrees({remote}).empty());

  // Root ignores permission bits, so with chmod 0 the folder would still be readable and the check
  // would mean nothing.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every folder, so an unreadable one cannot be made";
  fs::create_directories(dir / "src/c/locked/inner");
  ::chmod((dir / "src/c/locked").c_str(), 0);
  // The locked folder is still listed under its parent, but it cannot be entered. Permissions are
  // restored before any expectation runs so the temporary folder can still be deleted.
  const FolderSet again = FoldersOfSourceTrees({SourceLocation(dir / "src")});
  ::chmod((dir / "src/c/locked").c_str(), 0755);
  EXPECT_TRUE(again.count("c/locked"));
  EXPECT_FALSE(again.count("c/locked/inner"));
  // The failure to read one folder must not stop the walk of sibling branches.
  EXPECT_TRUE(again.count("a/b"));
}

TEST(SuggestedPatterns, PresentPatternsStartCheckedAndAreNotAddedAgain) {
  std::vector<FilterRule> filters = {{"*.log", false, false}, {"build/*", false, true}};
  EXPECT_EQ(SuggestionsAlreadyPresent(filters, {"*.log", "*.tmp", "build/*"}), (std::vector<bool>{true, false, true}));
  // The return value counts only new patterns. It becomes the argument to the status text.
  EXPECT_EQ(AddSuggestedPatterns(filters, {"*.log", "build/*"}), 0);  // an include rule counts too
  EXPECT_EQ(SuggestedPatternsStatusText(0), "Selected patterns were already in your exclude filters.");
  // Of "*.tmp" and "*.log", only "*.tmp" is new. It is appended at the end as an exclude rule.
  EXPECT_EQ(AddSuggestedPatterns(filters, {"*.tmp", "*.log"}), 1);
  EXPECT_EQ(filters.back().pattern, "*.tmp");
  EXPECT_TRUE(filters.back().isExclude);
  // The wording has three forms: zero gets its own sentence, and one versus several chooses
  // "pattern" or "patterns".
  EXPECT_EQ(SuggestedPatternsStatusText(1), "Added 1 suggested pattern to exclude filters. Click Compare to apply.");
  EXPECT_EQ(SuggestedPatternsStatusText(2), "Added 2 suggested patterns to exclude filters. Click Compare to apply.");
}

// The differences are at indexes 1, 2 and 3: content, orphan and minor. Identical rows are never
// returned. From index 4, nothing lies ahead, so the search wraps to 1.
TEST(ReviewWalk, WalksDifferencesInOrderSkipsReviewedAndWraps) {
  const std::vector<ComparisonResult> rows = {
      Row("same.txt", {1, 1}), Row("diff.txt", {1, 2}, true), Row("gone.txt", {1, -1}),
      Row("minor.txt", {1, 1}, true, true), Row("same2.txt", {1, 1})};
  const std::map<std::string, std::string> none;
  // With no current row, the search starts at the top of the list.
  EXPECT_EQ(FindNextUnreviewed(rows, std::nullopt, none), 1u);
  EXPECT_EQ(FindNextUnreviewed(rows, 1, none), 2u);
  EXPECT_EQ(FindNextUnreviewed(rows, 2, none), 3u);  // a minor row is a difference
  EXPECT_EQ(FindNextUnreviewed(rows, 3, none), 1u);  // wraps round
  EXPECT_EQ(FindNextUnreviewed(rows, 4, none), 1u);

  const std::map<std::string, std::string> marks = {
      {"diff.txt", "reviewed"}, {"gone.txt", "reviewed"}, {"minor.txt", "flagged"}};
  // Only the exact mark "reviewed" counts, so "flagged" leaves minor.txt as the one unreviewed
  // difference.
  EXPECT_EQ(FindNextUnreviewed(rows, std::nullopt, marks), 3u);
  EXPECT_EQ(FindNextUnreviewed(rows, 3, marks), 3u);  // the only one left is the current row
  const std::map<std::string, std::string> all = {
      {"diff.txt", "reviewed"}, {"gone.txt", "reviewed"}, {"minor.txt", "reviewed"}};
  // The result is empty when every difference is marked, or, on the next line, when no row
  // differs.
  EXPECT_EQ(FindNextUnreviewed(rows, 3, all), std::nullopt);
  EXPECT_EQ(FindNextUnreviewed({Row("same.txt", {1, 1})}, std::nullopt, none), std::nullopt);
}

// Each row falls in exactly one class, and both.txt, a minor difference present in two of the
// three sources, counts as minor rather than as missing. Its sizes sum to 1041 bytes, which is
// 1.02 KB and prints as 1.0 KB.
TEST(CompareInfo, ClassesTotalsAndTime) {
  const std::vector<ComparisonResult> rows = {
      Row("only.txt", {1000, -1, -1}), Row("both.txt", {10, 10, -1}, true, true), Row("diff.txt", {5, 6, 7}, true),
      Row("same.txt", {1, 1, 1})};
  // The orphan's 1000 bytes count in the total: 1000 + 20 + 18 + 3 bytes.
  const std::string counts =
      "Sources compared:   3\n"
      "Total items:        4\n\n"
      "  Different:        1\n"
      "  Minor diff:       1\n"
      "  Identical:        1\n"
      "  Missing/orphan:   1\n\n"
      "Total size (all):   1.0 KB\n";
  EXPECT_EQ(CompareInfoText(rows, 3, std::nullopt), counts);
  // The time line is added only when a time is given. Its value is rounded to one decimal, so 1.26
  // prints as 1.3 s.
  EXPECT_EQ(CompareInfoText(rows, 3, 1.26), counts + "Comparison time:    1.3 s\n");
}

// Sizes below 1024 are whole bytes. KB uses one decimal up to 1 MiB, then MB uses two decimals up
// to 1 GiB. GB is the largest unit, so 5 TiB reads 5120.00 GB, and 1048575 bytes rounds up to
// 1024.0 KB.
TEST(CompareInfo, SizeTextAtItsThresholds) {
  const std::pair<uint64_t, const char*> cases[] = {
      {0, "0 bytes"},          {1023, "1023 bytes"},         {1024, "1.0 KB"},
      {1048575, "1024.0 KB"},  {1048576, "1.00 MB"},         {1073741823, "1024.00 MB"},
      {1073741824, "1.00 GB"}, {5ull << 40, "5120.00 GB"},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(CompareInfoSizeText(bytes), text) << bytes;
}

// ColumnHidden returns an optional bool, and an empty result means the column is left as it is.
// The checks cover how columns 4 to 9 alternate and a few single columns.
TEST(ColumnVisibility, ThreeSourcesWithoutSizesHideEvenColumnsOnly) {
  const ColumnSwitches noSizes{true, true, false, true};
  for (unsigned i = 4; i < 10; ++i) EXPECT_EQ(ColumnHidden(i, noSizes), i % 2 == 0) << i;
  const ColumnSwitches nothing{false, false, false, false};
  // With every switch false, columns 0 and 1 get no decision while columns 2 and 3 are hidden.
  EXPECT_EQ(ColumnHidden(0, nothing), std::nullopt);
  EXPECT_EQ(ColumnHidden(1, nothing), std::nullopt);
  EXPECT_EQ(ColumnHidden(2, nothing), true);
  EXPECT_EQ(ColumnHidden(3, nothing), true);
  // Default switches show column 2, so they are not the same as four false values.
  EXPECT_EQ(ColumnHidden(2, ColumnSwitches{}), false);
  EXPECT_EQ(ColumnHidden(9, ColumnSwitches{true, true, true, false}), true);
}

TEST(ParentFolders, ParentRuleAndRefusals) {
  // A trailing slash and a doubled slash are both ignored. The parent of "/a" is "/". The root, a
  // single relative segment and the empty string all have no parent.
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"/work/a", "/work"}, {"/a", "/"},        {"/a/b/", "/a"}, {"/a//b", "/a"},
      {"rel/x", "rel"},     {"/", std::nullopt}, {"a", std::nullopt}, {"a/", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [path, parent] : cases) EXPECT_EQ(ParentFolderPath(path), parent) << path;

  // The password checks that planned sources are built afresh from the parent path and do not
  // carry over a copied password.
  SourceLocation first("/work/a");
  first.ftpPassword = "kept-nowhere";
  const ParentFoldersPlan plan = PlanParentFolders({first, SourceLocation("/copies/a"), SourceLocation("/x")});
  EXPECT_EQ(plan.refusal, "");
  ASSERT_EQ(plan.sources.size(), 3u);
  EXPECT_EQ(plan.sources[0].location, "/work");
  // The display name is the last segment of the parent, or "/" when the parent is the root.
  EXPECT_EQ(plan.sources[0].displayName, "work");
  EXPECT_EQ(plan.sources[0].ftpPassword, "");
  EXPECT_EQ(plan.sources[1].displayName, "copies");
  EXPECT_EQ(plan.sources[2].displayName, "/");

  SourceLocation archive("/work/a.zip");
  archive.type = ARCHIVE_FILE;
  // One bad source refuses the whole plan and leaves it with no sources. The refusals are for no
  // sources at all, any source that is not a local path, and any source without a parent, wherever
  // it sits in the list.
  EXPECT_EQ(PlanParentFolders({}).refusal, "No active sources - run a comparison first.");
  const ParentFoldersPlan remote = PlanParentFolders({first, archive});
  EXPECT_EQ(remote.refusal, "Compare Parent Folders only works with local path sources.");
  EXPECT_TRUE(remote.sources.empty());
  EXPECT_EQ(PlanParentFolders({first, SourceLocation("/")}).refusal, "Already at the root - cannot go up further.");
  EXPECT_EQ(PlanParentFolders({SourceLocation("name"), first}).refusal, "Already at the root - cannot go up further.");
}

}  // namespace
}  // namespace Tarnwell
