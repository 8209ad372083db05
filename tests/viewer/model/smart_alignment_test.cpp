/*
 * Tests AlignSourcesSmart: which rows inserted, changed and missing lines get, and when it gives
 * up and returns no rows. On files from the source tree's git history, it checks that a two-source
 * comparison keeps as many equal rows as diff --minimal keeps unchanged lines. A row holds one
 * line index per source, with X where a source has no line.
 */
#include "viewer/model/smart_alignment.h"

#include <gtest/gtest.h>

#include "support/test_support.h"
#include "viewer/model/line_key.h"
#include "viewer/model/nway_diff_viewer_model.h"
#include "viewer/model/text_transforms.h"
#include "viewer_sources.h"

namespace Tarnwell {
namespace {

using LineLists = std::vector<std::vector<std::string>>;
// X is a short name for kNoLine that keeps the row tables readable.
constexpr int32_t X = kNoLine;

// Gives count distinct lines: stem followed by 0 to count - 1.
std::vector<std::string> Numbered(const std::string& stem, int count) {
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) lines.push_back(stem + std::to_string(i));
  return lines;
}

TEST(AlignSourcesSmart, GivesInsertedAndChangedLinesTheirRows) {
  const struct {
    LineLists sources;
    bool ignoreWhitespace;
    std::vector<AlignedRow> rows;
  } cases[] = {
      {{{"a", "b", "c"}, {"a", "x", "b", "c"}}, false, {{0, 0}, {X, 1}, {1, 2}, {2, 3}}},
      {{{"a", "b", "c"}, {"a", "x", "c"}}, false, {{0, 0}, {1, 1}, {2, 2}}},  // the gap pairs b with x
      {{{"a", "b", "c"}, {"a", "c", "d", "e"}}, false, {{0, 0}, {1, X}, {2, 1}, {X, 2}, {X, 3}}},
      {{{"a  b", "c", "d"}, {" a b ", "c", "d"}}, true, {{0, 0}, {1, 1}, {2, 2}}},
      {{{"a", "b", "c"}, {}, {"a", "b", "z"}}, false, {{0, X, 0}, {1, X, 1}, {2, X, 2}}},  // an empty source changes nothing
      // Sharing one line with the rows: the third source goes below, one row per line.
      {{{"a", "b"}, {"a", "b"}, {"a", "q", "r"}}, false, {{0, 0, X}, {1, 1, X}, {X, X, 0}, {X, X, 1}, {X, X, 2}}},
  };
  // Keys come from ComparisonKeys, so with ignoreWhitespace "a  b" and " a b " count as equal.
  for (const auto& c : cases) EXPECT_EQ(AlignSourcesSmart(ComparisonKeys(c.sources, c.ignoreWhitespace)), c.rows);
}

TEST(AlignSourcesSmart, GivesUpWhereTooLittleIsShared) {
  // A single source, no shared line, or a single shared row all give no rows.
  EXPECT_TRUE(AlignSourcesSmart({{"a", "b"}}).empty());
  EXPECT_TRUE(AlignSourcesSmart({{"one"}, {"two"}}).empty());
  EXPECT_TRUE(AlignSourcesSmart({{"same", "x"}, {"same", "y"}}).empty());  // one shared row

  // Of 100 rows, 4 shared ones are under 5 %; 5 are enough.
  auto sharing = [](int shared) {
    // first has 60 lines of its own, then the shared ones. second has the shared ones, then 40 -
    // shared of its own. Rows therefore always total 60 + shared + 40 - shared = 100.
    std::vector<std::string> first = Numbered("only first ", 60), second = Numbered("shared ", shared);
    for (const std::string& line : second) first.push_back(line);
    for (const std::string& line : Numbered("only second ", 40 - shared)) second.push_back(line);
    return LineLists{first, second};
  };
  EXPECT_TRUE(AlignSourcesSmart(sharing(4)).empty());
  // Once enough is shared, the whole alignment comes back: all 100 rows.
  EXPECT_EQ(AlignSourcesSmart(sharing(5)).size(), 100u);
}

// The commits of the source tree's own history that changed path, newest first.
std::vector<std::string> CommitsChanging(const std::string& path) {
  // -n 2 keeps the two newest commits. stderr is dropped, and a failing git gives an empty list.
  const auto log = TestKit::RunShell("git -C " + TestKit::ShellQuote(TARNWELL_SOURCE_DIR) +
                                     " log --format=%H -n 2 -- " + TestKit::ShellQuote(path) + " 2>/dev/null");
  return log.exitCode == 0 ? TestKit::Lines(log.out) : std::vector<std::string>{};
}

std::string FileAt(const std::string& commit, const std::string& path) {
  // Gives path's content at commit, as git show prints it to standard output.
  return TestKit::RunShell("git -C " + TestKit::ShellQuote(TARNWELL_SOURCE_DIR) + " show " + commit + ":" +
                           TestKit::ShellQuote(path))
      .out;
}

// The number of lines GNU diff --minimal leaves unchanged between two texts.
size_t UnchangedLinesOfDiff(const std::string& older, const std::string& newer) {
  TestKit::ScopedTempDir dir;
  TestKit::WriteFile(dir / "old", older);
  TestKit::WriteFile(dir / "new", newer);
  // Old-only and new-only lines print nothing, and each unchanged line prints one '.', so the
  // output's length is the count.
  const auto diff = TestKit::RunShell(
      "diff --minimal --old-line-format= --new-line-format= --unchanged-line-format=. " +
      TestKit::ShellQuote(dir / "old") + " " + TestKit::ShellQuote(dir / "new"));
  return diff.out.size();
}

// Rows whose two lines are equal: with exact keys that is a longest common subsequence, as
// many lines as a minimal diff keeps.
TEST(AlignSourcesSmart, SharesAsManyRowsAsDiffMinimalKeepsOnRealHistory) {
  const auto changed = TestKit::RunShell("git -C " + TestKit::ShellQuote(TARNWELL_SOURCE_DIR) +
                                         " log --format= --name-only -- 'src/*.cpp' 2>/dev/null | sort | uniq -c | "
                                         "sort -rn | awk '{print $2}' | head -n 4");
  int compared = 0;
  for (const std::string& path : TestKit::Lines(changed.out)) {
    const std::vector<std::string> commits = CommitsChanging(path);
    if (commits.size() < 2) continue;
    const std::string newer = FileAt(commits[0], path), older = FileAt(commits[1], path);
    // Skips paths where a version could not be read or nothing changed between the two commits.
    if (newer.empty() || older.empty() || newer == older) continue;

    ViewerOptions options;
    options.ignoreWhitespace = false;
    // With nothing collapsed, every row is present to count, and exact whitespace keeps the
    // comparison line for line as diff's.
    options.collapseIdentical = false;
    const ViewerComparison result = NWayDiffViewerModel().RunComparison(TestKit::SourcesWith({older, newer}), options);
    size_t equalRows = 0;
    for (size_t row = 0; row < result.panes[0].rows.size(); ++row) {
      // A row counts when both panes have a line there (number above 0) and the texts match once
      // each line-number prefix is stripped.
      const int32_t n0 = result.panes[0].rows.lineNumbers[row], n1 = result.panes[1].rows.lineNumbers[row];
      equalRows += n0 > 0 && n1 > 0 &&
                   StripLineNumberPrefix(result.panes[0].rows.lines[row]) ==
                       StripLineNumberPrefix(result.panes[1].rows.lines[row]);
    }
    EXPECT_EQ(equalRows, UnchangedLinesOfDiff(older, newer)) << path << " " << commits[1] << ".." << commits[0];
    ++compared;
  }
  // When neither git nor a history was found, nothing was compared, so the test is skipped rather
  // than passed.
  if (compared == 0) GTEST_SKIP() << "the source tree has no git history with two versions of a C++ file";
}

}  // namespace
}  // namespace Tarnwell
