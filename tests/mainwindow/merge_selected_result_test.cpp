// The merge commands' rules without a window: which versions a three-way merge takes, what an
// N-way merge is given, and how the merged file is written.
#include "mainwindow/model/merge_selected_result.h"

#include <gtest/gtest.h>
#include <filesystem>

#include "mainwindow/result_rows.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

namespace fs = std::filesystem;
using TestKit::ReadFile;
using TestKit::WriteFile;

class MergeSelectedResultTest : public ::testing::Test {
 protected:
  // Sources s1…sN; the row has notes.txt in the sources of `present` (1-based) with the
  // paths a scan records, written with content "v<n>\r\n".
  ComparisonResult RowIn(size_t count, std::vector<size_t> present) {
    // Clearing first keeps `sources` the same length as `row.instances` when one test calls RowIn
    // once per case. Without it, the case loop below would pile up sources from earlier cases.
    sources.clear();
    std::vector<int64_t> sizes(count, -1);
    // `present` is 1-based, so n - 1 is the slot. Size -1 marks the source as absent in the row. 4
    // is the byte count of "v<n>\r\n" for a one-digit n.
    for (size_t n : present) sizes[n - 1] = 4;
    ComparisonResult row = TestKit::Row("notes.txt", sizes);
    for (size_t i = 0; i < count; ++i) {
      // Every source gets a folder, even one where the file is absent, so each SourceLocation
      // names a real directory.
      const std::string root = dir / ("s" + std::to_string(i + 1));
      fs::create_directories(root);
      sources.emplace_back(root);
      sources.back().displayName = "Source " + std::to_string(i + 1);
      // Absent instances keep empty paths and get no file on disk.
      if (!row.instances[i].exists) continue;
      row.instances[i].absolutePath = root + "/notes.txt";
      row.instances[i].listedPath = "notes.txt";
      // Each version's text is different, so a test can tell which source's file was chosen. The
      // CRLF ending lets the bytes be checked unchanged.
      WriteFile(row.instances[i].absolutePath, "v" + std::to_string(i + 1) + "\r\n");
    }
    return row;
  }

  TestKit::ScopedTempDir dir;
  std::vector<SourceLocation> sources;
};

// The cases show how versions are picked. Only files that are in the row and still on disk count,
// and the first two in source order win. In case {1, 2, 3} with 2 gone, source 2 is skipped and
// the pick is 1 and 3. With one readable version (cases 3 and 5) there is no pick at all.
TEST_F(MergeSelectedResultTest, ThreeWayTakesTheFirstTwoPresentVersionsInSourceOrder) {
  struct Case {
    size_t count;
    std::vector<size_t> present;
    std::vector<size_t> gone;  // present in the row, deleted since the run
    std::optional<std::pair<size_t, size_t>> expected;
  };
  const std::vector<Case> cases = {
      {3, {1, 3}, {}, std::make_pair(1, 3)},
      {4, {1, 2, 3, 4}, {}, std::make_pair(1, 2)},
      {3, {2}, {}, std::nullopt},
      {3, {1, 2, 3}, {2}, std::make_pair(1, 3)},
      {2, {1, 2}, {1}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.present) + " gone " + ::testing::PrintToString(c.gone));
    const ComparisonResult row = RowIn(c.count, c.present);
    // The file is removed after the row is built. The row still marks the instance as existing, so
    // only the disk copy is missing.
    for (size_t n : c.gone) fs::remove(row.instances[n - 1].absolutePath);
    // Providers are made fresh for each case, after the removal, so they see the current disk
    // state.
    SourceCopies providers(sources);
    const std::optional<ThreeWayVersions> versions = PickThreeWayVersions(row, providers);
    // ASSERT rather than EXPECT, so a mismatch stops this case before `versions` is dereferenced
    // below.
    ASSERT_EQ(versions.has_value(), c.expected.has_value());
    if (!versions) continue;
    EXPECT_EQ(versions->left, row.instances[c.expected->first - 1].absolutePath);
    EXPECT_EQ(versions->right, row.instances[c.expected->second - 1].absolutePath);
  }
  const BoxText box = TooFewVersionsBox();
  EXPECT_EQ(box.message, "Need at least 2 file versions for merge.");
  EXPECT_EQ(box.caption, "Error");
  EXPECT_EQ(box.icon, BoxIcon::Error);
}

TEST_F(MergeSelectedResultTest, ThreeWayReadsBaseLeftAndRightAsBytesAndNamesTheFirstItCannotOpen) {
  WriteFile(dir / "base.txt", "b\r\n");
  WriteFile(dir / "left.txt", "l\r\n");
  WriteFile(dir / "right.txt", "r\r\n");
  // The base path comes first and left and right follow in the vector. The texts and labels come
  // back in that same order: base, left, right.
  MergeInputs inputs = ReadThreeWayInputs(dir / "base.txt", {dir / "left.txt", dir / "right.txt"});
  EXPECT_FALSE(inputs.refusal);
  // The bytes are returned as read: the CRLF endings are not converted.
  EXPECT_EQ(inputs.texts, (std::vector<std::string>{"b\r\n", "l\r\n", "r\r\n"}));
  EXPECT_EQ(inputs.labels, (std::vector<std::string>{"Base", "Left", "Right"}));

  struct Case {
    std::string base, left, right, message;
  };
  const std::string none = dir / "missing.txt";
  // The refusal names the first file that cannot be opened, checked in the order base, left,
  // right. That is why the all-missing case reports BASE.
  for (const Case& c : std::vector<Case>{
           {none, none, none, "Could not open the BASE file."},
           {dir / "base.txt", none, none, "Could not open the LEFT file."},
           {dir / "base.txt", dir / "left.txt", none, "Could not open the RIGHT file."},
       }) {
    inputs = ReadThreeWayInputs(c.base, {c.left, c.right});
    ASSERT_TRUE(inputs.refusal) << c.message;
    EXPECT_EQ(inputs.refusal->message, c.message);
    EXPECT_EQ(inputs.refusal->caption, "File Access Error");
  }
}

TEST_F(MergeSelectedResultTest, NWayGivesAMissingSourceAnEmptyTextButRefusesAnUnreadableVersion) {
  // Sources 1, 3 and 4 have the file and source 2 does not.
  ComparisonResult row = RowIn(4, {1, 3, 4});
  {
    SourceCopies providers(sources);
    const MergeInputs inputs = GatherNWayInputs(row, sources, providers);
    ASSERT_FALSE(inputs.refusal);
    EXPECT_EQ(inputs.labels, (std::vector<std::string>{"Source 1", "Source 2", "Source 3", "Source 4"}));
    // An absent source keeps its slot with an empty path and an empty text. Its label still comes
    // from its displayName, so all four vectors stay aligned by source index.
    EXPECT_EQ(inputs.paths, (std::vector<std::string>{row.instances[0].absolutePath, "", row.instances[2].absolutePath,
                                                      row.instances[3].absolutePath}));
    EXPECT_EQ(inputs.texts, (std::vector<std::string>{"v1\r\n", "", "v3\r\n", "v4\r\n"}));
  }
  // Source 3 is still marked present in the row, so a missing disk file is a read failure, not an
  // absence. The message uses the 1-based number 3.
  fs::remove(row.instances[2].absolutePath);  // deleted since the run: no copy to be had
  SourceCopies providers(sources);
  const MergeInputs inputs = GatherNWayInputs(row, sources, providers);
  ASSERT_TRUE(inputs.refusal);
  EXPECT_EQ(inputs.refusal->message, "Could not read the version of source 3.");
  EXPECT_EQ(inputs.refusal->caption, "File Access Error");
  EXPECT_EQ(inputs.refusal->icon, BoxIcon::Error);
}

TEST_F(MergeSelectedResultTest, TheMergedFileTakesCrLfWhenAVersionHasThemAndIsWrittenWhole) {
  // One version with CRLF is enough to turn the merged LF text into CRLF. In the second call no
  // version has CRLF, so the text is returned as it came, even though "a\nc" lacks a final
  // newline.
  EXPECT_EQ(MergedFileBytes("a\nb\n", {"a\r\nb\r\n", "a\nc\n"}), "a\r\nb\r\n");
  EXPECT_EQ(MergedFileBytes("a\nb\n", {"a\nb\n", "a\nc"}), "a\nb\n");

  // The "older" content is there to show the save replaces the file whole: the read-back must
  // equal the new bytes exactly, with nothing appended.
  WriteFile(dir / "out/merged.txt", "older");
  // On success, SaveMergedFile hands back the box it was given: here the N-way done box naming 4
  // sources and the output path.
  BoxText box = SaveMergedFile(dir / "out/merged.txt", "a\r\nb\r\n", NWayMergeDoneBox(4, dir / "out/merged.txt"));
  EXPECT_EQ(box.caption, "Success");
  EXPECT_EQ(box.message, "N-Way Merge completed successfully!\n\nMerged 4 sources into: " + dir / "out/merged.txt");
  EXPECT_EQ(ReadFile(dir / "out/merged.txt"), "a\r\nb\r\n");
  EXPECT_EQ(ThreeWayMergeDoneBox().message, "Merge completed successfully!");

  // The missing parent folders are not created. The given success box is replaced by an error box.
  box = SaveMergedFile(dir / "no/such/folder/merged.txt", "x", ThreeWayMergeDoneBox());
  EXPECT_EQ(box.caption, "Error");
  EXPECT_EQ(box.message, "Failed to save merged file");
  EXPECT_EQ(box.icon, BoxIcon::Error);
  EXPECT_EQ(TooFewSourcesBox().message, "N-Way Merge requires at least 2 sources.");
}

}  // namespace
}  // namespace Tarnwell
