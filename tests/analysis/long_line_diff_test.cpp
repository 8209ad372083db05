// Texts whose line counts multiply to more than the common-subsequence table holds are still
// diffed line by line: the hunks, the matched pairs and the viewer's alignment built on them.
#include <gtest/gtest.h>

#include <random>

#include "analysis/line_diff.h"
#include "analysis/patch_writer.h"
#include "diff_checks.h"
#include "support/log_capture.h"
#include "support/test_support.h"
#include "text_fixtures.h"
#include "viewer/model/nway_diff_viewer_model.h"
#include "viewer/model/smart_alignment.h"
#include "viewer/model/viewer_sources.h"

namespace Tarnwell {
namespace {

using TestKit::CountChanges;
using TestKit::ExpectTilesBothTexts;
using TestKit::JoinLines;
using TestKit::Records;

// Top, middle and end changed, a line inserted and one removed, and a block of 20 lines moved
// from a quarter of the way down to five eighths.
TestKit::LineEdits ScatteredEdits(size_t n) {
  TestKit::LineEdits edits;
  edits.by = "test";
  edits.changed = {1, n / 2, n - 2};
  edits.inserted = {3 * n / 8};
  edits.removed = {3 * n / 4};
  edits.moveFrom = n / 4;
  edits.moveCount = 20;
  edits.moveTo = 5 * n / 8;
  return edits;
}

TEST(LongLineDiff, OneThousandAndOneAgainstTenThousandLinesAreDiffedLineByLine) {
  std::vector<std::string> short1, long2;
  for (int i = 0; i < 1001; ++i) short1.push_back("line " + std::to_string(i * 7));
  for (int i = 0; i < 10000; ++i) long2.push_back("line " + std::to_string(i));
  const auto lines1 = Records(short1), lines2 = Records(long2);
  ASSERT_FALSE(FitsDiffCap(lines1.size(), lines2.size()));

  TestKit::LogCapture log;
  const auto hunks = DiffLineRecords(lines1, lines2);
  ExpectTilesBothTexts(hunks, lines1, lines2);
  // "line 0", "line 7", … "line 7000" all occur, in order, in the long text.
  EXPECT_EQ(CountChanges(hunks).removed, 0);
  EXPECT_EQ(CountChanges(hunks).added, 8999);
  const MatchedPairs pairs = ComputeLcsPairs(lines1, lines2);
  ASSERT_EQ(pairs.size(), 1001u);
  EXPECT_EQ(pairs[1000], std::make_pair(1000, 7000));
  EXPECT_EQ(log.Text(), "");
}

// Past the cap the changes are a minimal diff's while the texts differ by a few edits.
TEST(LongLineDiff, BeyondTheCapTheChangesAreThoseOfDiffMinimal) {
  for (int n : {3200, 20000}) {
    const std::vector<std::string> prose = TestKit::LicenseProse(n);
    const std::vector<std::string> edited = TestKit::Edited(prose, ScatteredEdits(n));
    const auto lines1 = Records(prose), lines2 = Records(edited);
    ASSERT_FALSE(FitsDiffCap(lines1.size(), lines2.size()));
    const auto hunks = DiffLineRecords(lines1, lines2);
    ExpectTilesBothTexts(hunks, lines1, lines2);
    const TestKit::ChangeCounts ours = CountChanges(hunks);
    const TestKit::ChangeCounts gnu = TestKit::GnuMinimalCounts(JoinLines(prose), JoinLines(edited));
    EXPECT_EQ(ours.removed, gnu.removed) << n;
    EXPECT_EQ(ours.added, gnu.added) << n;
    EXPECT_EQ(ours.removed, 3 + 1 + 20) << n;  // the changed lines, the removed one, the moved block
    EXPECT_EQ(ComputeLcsPairs(lines1, lines2).size(), static_cast<size_t>(n - ours.removed)) << n;
  }
}

// Texts that share little, so that the search runs past its cost limit: the diff may not be
// minimal, but its hunks still hold both texts and its patch turns the old file into the new.
TEST(LongLineDiff, PastTheCostLimitTheDiffStillRebuildsTheNewText) {
  std::mt19937 random(17);
  auto randomLines = [&random](int count) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) lines.push_back("line " + std::to_string(random() % 3000));
    return lines;
  };
  const std::vector<std::string> old = randomLines(12000), fresh = randomLines(8000);
  const auto hunks = DiffLineRecords(Records(old), Records(fresh));
  ExpectTilesBothTexts(hunks, Records(old), Records(fresh));

  TestKit::ScopedTempDir dir;
  TestKit::WriteFile(dir / "a/f.txt", JoinLines(old));
  TestKit::WriteFile(dir / "b/f.txt", JoinLines(fresh));
  const FilePatch patch = MakeFilePatch(dir / "a/f.txt", dir / "b/f.txt", "f.txt", 3, PatchForm::Exact);
  TestKit::WriteFile(dir / "f.patch", patch.diffText);
  const auto run = TestKit::RunShell("cd " + TestKit::ShellQuote(dir / "a") +
                                     " && patch -p1 -s --no-backup-if-mismatch -i ../f.patch 2>&1");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_TRUE(TestKit::ReadFile(dir / "a/f.txt") == JoinLines(fresh));
}

// One line put at the top of a long file is one changed row, not a file of changed rows.
TEST(LongLineDiff, TheViewerAlignsALongFileWithALineInsertedAtTheTop) {
  const std::vector<std::string> first = TestKit::LicenseProse(20000);
  std::vector<std::string> second = first;
  second.insert(second.begin(), "inserted");
  ASSERT_EQ(AlignSourcesSmart({first, second}).size(), 20001u);

  const ViewerComparison result =
      NWayDiffViewerModel().RunComparison(TestKit::SourcesWith({JoinLines(first), JoinLines(second)}), ViewerOptions{});
  EXPECT_EQ(result.diffRows.size(), 1u);
  ASSERT_EQ(result.diffBands.size(), 1u);
  EXPECT_EQ(result.diffBands[0], (DiffBand{0, 1}));
}

}  // namespace
}  // namespace Tarnwell
