// The duplicates mode's tools without a window: only byte-identical files count, one file of
// each identical set is kept (the same one in the preview and in the deletion), the checks
// before each removal, and a folder of real copies, edited copies and resized images after
// Delete All Duplicates.
#include "compare/model/similarity/duplicate_tools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "engine/similarity/similarity_engine.h"
#include "similarity/image_fixtures.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

namespace fs = std::filesystem;
using TestKit::RunShell;
using TestKit::ScopedTempDir;
using TestKit::ShellQuote;
using TestKit::WriteFile;

// Builds a result for two paths with the given score and the method name "Jaccard".
SimilarityResult Pair(std::string path1, std::string path2, double similarity = 1.0) {
  return {std::move(path1), std::move(path2), similarity, "Jaccard", ""};
}

const std::string kText = "the same words in every copy\n";

TEST(DuplicateToolsTest, OnlyByteIdenticalPairsAtNinetyNinePercentFormTheGroups) {
  ScopedTempDir dir;
  for (const char* name : {"b.txt", "a.txt", "c.txt", "low1.txt", "low2.txt"}) WriteFile(dir / name, kText);
  WriteFile(dir / "edited.txt", "the same words in every copy!\n");
  WriteFile(dir / "empty1.txt", "");
  WriteFile(dir / "empty2.txt", "");
  // Three pairs among a, b and c are identical and score at least 0.99, but the NaN one does not
  // count, so there are two identical pairs. Only the edited pair counts as skipped. The 0.98
  // pair, the empty files and the missing gone.txt are neither grouped nor counted.
  const std::vector<SimilarityResult> results = {
      Pair(dir / "b.txt", dir / "a.txt"),         Pair(dir / "b.txt", dir / "c.txt", 0.99),
      Pair(dir / "a.txt", dir / "edited.txt", 0.995),  // near, but the bytes differ
      Pair(dir / "low1.txt", dir / "low2.txt", 0.98),  // identical, but below 99 %
      Pair(dir / "a.txt", dir / "c.txt", std::nan("")),
      Pair(dir / "empty1.txt", dir / "empty2.txt"),     // nothing to keep a copy of
      Pair(dir / "a.txt", dir / "gone.txt"),
  };
  const DuplicatePlan plan = PlanDuplicates(results);
  EXPECT_EQ(plan.identicalPairs, 2u);
  EXPECT_EQ(plan.skippedFiles, 1u);
  ASSERT_EQ(plan.groups.size(), 1u);
  // The pairs join a, b and c into one group. The group is ordered by path, so a is kept and b and
  // c are removable.
  EXPECT_EQ(plan.groups[0].kept, dir / "a.txt") << "identical files tie on size: the smallest path stays";
  EXPECT_EQ(plan.groups[0].size, kText.size());
  EXPECT_EQ(plan.groups[0].removable, (std::vector<std::string>{dir / "b.txt", dir / "c.txt"}));
  // The score must be at least 0.99, and NaN never passes.
  EXPECT_FALSE(IsNearDuplicate(Pair("/a", "/b", std::nan(""))));
  EXPECT_TRUE(IsNearDuplicate(Pair("/a", "/b", 0.99)));
  EXPECT_FALSE(IsNearDuplicate(Pair("/a", "/b", 0.9899)));
}

TEST(DuplicateToolsTest, AChainOfSimilarPairsLosesNoContent) {
  // Each file differs from the next by one word; pairs of the first file before the later one
  // would otherwise delete every file but the first.
  ScopedTempDir dir;
  WriteFile(dir / "v1.txt", "one two three four\n");
  WriteFile(dir / "v2.txt", "one two three five\n");
  WriteFile(dir / "v3.txt", "one two three six\n");
  const std::vector<SimilarityResult> results = {Pair(dir / "v1.txt", dir / "v2.txt", 0.995),
                                                 Pair(dir / "v2.txt", dir / "v3.txt", 0.995)};
  const DuplicatePlan plan = PlanDuplicates(results);
  // Both pairs fail the byte comparison, so no group forms, both are counted as skipped, and
  // deleting the plan removes nothing.
  EXPECT_TRUE(plan.groups.empty());
  EXPECT_EQ(plan.skippedFiles, 2u);
  const DeletionCounts counts = DeleteDuplicates(plan);
  // The skipped line appears in the report only when files were skipped, unlike the report further
  // down.
  EXPECT_EQ(DeletionReportText(counts), "Deleted: 0 files\nFailed: 0 files\nSkipped (not identical): 2 files");
  for (const char* name : {"v1.txt", "v2.txt", "v3.txt"}) EXPECT_TRUE(fs::exists(dir / name)) << name;
}

TEST(DuplicateToolsTest, ThePreviewNamesTheFilesThatDeletionKeeps) {
  ScopedTempDir dir;
  WriteFile(dir / "A.txt", kText);
  WriteFile(dir / "B.txt", kText);
  WriteFile(dir / "C.txt", kText);
  WriteFile(dir / "x/big.dat", std::string(300, 'x'));
  WriteFile(dir / "y/big.dat", std::string(300, 'x'));
  // The three pairs of A, B and C make one group. The two big.dat files make another, which keeps
  // x/big.dat, the smaller path, even though the pair names y first.
  const std::vector<SimilarityResult> results = {Pair(dir / "A.txt", dir / "B.txt"), Pair(dir / "A.txt", dir / "C.txt"),
                                                 Pair(dir / "B.txt", dir / "C.txt"),
                                                 Pair(dir / "y/big.dat", dir / "x/big.dat")};
  const DuplicatePlan plan = PlanDuplicates(results);
  // The preview lists each kept file with its size, then counts the groups (2) and the removable
  // files (2 + 1 = 3).
  EXPECT_EQ(KeepBestPreviewText(plan), "Kept: " + dir / "A.txt" + " (" + std::to_string(kText.size()) + " bytes)\n" +
                                           "Kept: " + dir / "x/big.dat" + " (300 bytes)\n" +
                                           "\nSummary:\n2 best quality files identified\n3 duplicates would be removed\n\n"
                                           "Note: This is a preview. No files were actually deleted.");
  EXPECT_TRUE(fs::exists(dir / "B.txt")) << "the preview touches nothing";
  // The confirmation counts the four pairs, not the three files that are removed.
  EXPECT_EQ(ConfirmDeleteDuplicatesText(plan),
            "Found 4 duplicate file pairs.\n\nThis will delete the second file in each pair, keeping the first.\n"
            "This operation cannot be undone!\n\nContinue?");

  const DeletionCounts counts = DeleteDuplicates(plan);
  EXPECT_EQ(DeletionReportText(counts), "Deleted: 3 files\nFailed: 0 files");
  std::set<std::string> left;
  for (const auto& entry : fs::recursive_directory_iterator(dir.Path()))
    if (entry.is_regular_file()) left.insert(entry.path().string());
  // Exactly one file of each group remains.
  EXPECT_EQ(left, (std::set<std::string>{dir / "A.txt", dir / "x/big.dat"}));
}

TEST(DuplicateToolsTest, EachRemovalIsCheckedAgainstTheKeptFileRightBefore) {
  ScopedTempDir dir;
  for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt", "k2.txt", "r2.txt"}) WriteFile(dir / name, kText);
  const DuplicatePlan plan =
      PlanDuplicates({Pair(dir / "a.txt", dir / "b.txt"), Pair(dir / "a.txt", dir / "c.txt"),
                      Pair(dir / "a.txt", dir / "d.txt"), Pair(dir / "k2.txt", dir / "r2.txt")});
  ASSERT_EQ(plan.groups.size(), 2u);
  // After planning, b is changed, c is removed and the second group's kept file k2 is removed.
  // Each removable file is compared with its kept file again just before removal. Only d still
  // matches and is deleted; b, c and r2 each count as failed.
  WriteFile(dir / "b.txt", "changed since the search\n");
  fs::remove(dir / "c.txt");
  fs::remove(dir / "k2.txt");  // the kept file of the second group
  const DeletionCounts counts = DeleteDuplicates(plan);
  EXPECT_EQ(counts.deleted, 1);
  EXPECT_EQ(counts.failed, 3);
  EXPECT_TRUE(fs::exists(dir / "a.txt"));
  EXPECT_TRUE(fs::exists(dir / "b.txt"));
  EXPECT_FALSE(fs::exists(dir / "d.txt"));
  EXPECT_TRUE(fs::exists(dir / "r2.txt")) << "the last copy of its content stays";
}

TEST(DuplicateToolsTest, LinksToOneFileAreNeverDuplicatesOfEachOther) {
  ScopedTempDir dir;
  WriteFile(dir / "real.txt", kText);
  fs::create_symlink(dir / "real.txt", dir / "alias.txt");
  fs::create_hard_link(dir / "real.txt", dir / "hard.txt");
  // A symbolic link, a hard link and a file paired with itself are all names of one file. They
  // form no group and are not counted as skipped either.
  const DuplicatePlan plan =
      PlanDuplicates({Pair(dir / "alias.txt", dir / "real.txt"), Pair(dir / "hard.txt", dir / "real.txt"),
                      Pair(dir / "real.txt", dir / "real.txt")});
  EXPECT_TRUE(plan.groups.empty());
  EXPECT_EQ(plan.skippedFiles, 0u);
  // Two names of one file are not reported as same bytes, but a separate copy with equal content
  // is.
  EXPECT_FALSE(SameBytes(dir / "alias.txt", dir / "real.txt"));
  WriteFile(dir / "copy.txt", kText);
  EXPECT_TRUE(SameBytes(dir / "copy.txt", dir / "real.txt"));
}

// Every content of the folder's files, as sha256sum sees them.
std::set<std::string> DigestsOf(const std::string& folder) {
  // Takes the distinct sha256 digests of the regular files under the folder through the shell. A
  // failing pipeline fails the test.
  const TestKit::CommandOutput out =
      RunShell("find " + ShellQuote(folder) + " -type f -exec sha256sum {} + | cut -d' ' -f1 | sort -u");
  EXPECT_EQ(out.exitCode, 0);
  std::set<std::string> digests;
  for (const std::string& line : TestKit::Lines(out.out))
    if (!line.empty()) digests.insert(line);
  return digests;
}

TEST(DuplicateToolsTest, AfterDeletingDuplicatesEveryContentOfTheFolderIsStillThere) {
  ScopedTempDir dir;
  const std::string base = dir / "set";
  std::string lines;
  for (int i = 0; i < 200; ++i) lines += "line " + std::to_string(i) + " of the report with shared words\n";
  WriteFile(base + "/report.txt", lines);
  TestKit::MakePhotoTrio(base);
  const std::string q = ShellQuote(base);
  // Three exact copies are made with cp: two of the report and one of the photo. Two edited
  // reports are made with sed, one with a word replaced and one with its last line dropped. Two
  // resized photos are added below.
  ASSERT_EQ(RunShell("cd " + q + " && mkdir -p copies && cp report.txt copies/report.txt && cp report.txt report-2.txt"
                     " && cp photo.png copies/photo.png"
                     " && sed 's/line 7 /line seven /' report.txt > report-edited.txt"
                     " && sed '$d' report.txt > report-short.txt")
                .exitCode,
            0);
  TestKit::Convert(ShellQuote(base + "/photo.png") + " -resize 50% " + ShellQuote(base + "/photo-half.png"));
  TestKit::Convert(ShellQuote(base + "/photo.png") + " -resize 120% " + ShellQuote(base + "/photo-large.png"));
  const std::set<std::string> before = DigestsOf(base);

  std::vector<std::string> paths;
  for (const auto& entry : fs::recursive_directory_iterator(base))
    if (entry.is_regular_file()) paths.push_back(entry.path().string());
  SimilarityEngine engine;
  // The threshold of 0.9 lets the edited and resized near matches into the results, so keeping
  // them depends only on the plan's byte comparison.
  const std::vector<SimilarityResult> results = engine.FindDuplicates(paths, 0.9);
  const DuplicatePlan plan = PlanDuplicates(results);
  const DeletionCounts counts = DeleteDuplicates(plan);

  EXPECT_EQ(counts.deleted, 3) << "the three cp copies";
  EXPECT_EQ(counts.failed, 0);
  EXPECT_GT(counts.skipped, 0) << "the resized and edited copies scored as near-identical";
  // The set of distinct contents is unchanged, so every deletion removed a second copy of
  // something that remains.
  EXPECT_EQ(DigestsOf(base), before) << "every distinct content survives";
  for (const char* kept : {"report-edited.txt", "report-short.txt", "photo-half.png", "photo-large.png",
                           "photo_small.jpg", "unrelated.png"}) {
    EXPECT_TRUE(fs::exists(base + "/" + kept)) << kept;
  }
}

}  // namespace
}  // namespace Tarnwell
