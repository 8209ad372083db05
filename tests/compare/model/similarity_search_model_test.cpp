// What the similarity search window shows and checks: sizes, percentages, labels, row cells,
// folders of paths and the order of the input checks.
#include "compare/model/similarity/similarity_search_model.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::ScopedTempDir;
using TestKit::WriteFile;

// Each size is divided by 1024 and the unit moves up one step, B to KB to MB and so on, until the
// value is below 1024 or the unit is TB. The value is then printed with two decimals. For example,
// 1536 / 1024 = 1.5 gives "1.50 KB". TB is the last unit, so 2^50 stays at 1024.00 TB, and
// UINT64_MAX, just under 2^64, gives 2^24 = 16777216.00 TB.
TEST(SimilaritySearchModelTest, FormatSizeStaysBelow1024UpToTerabytes) {
  const struct {
    uint64_t bytes;
    const char* text;
  } cases[] = {{0, "0.00 B"},
               {1023, "1023.00 B"},
               {1024, "1.00 KB"},
               {1536, "1.50 KB"},
               {1048576, "1.00 MB"},
               {uint64_t{1} << 40, "1.00 TB"},
               {uint64_t{1} << 50, "1024.00 TB"},
               {UINT64_MAX, "16777216.00 TB"}};
  // The streamed byte count names the failing case in the gtest message.
  for (const auto& c : cases) EXPECT_EQ(FormatSize(c.bytes), c.text) << c.bytes;
}

// The count label has its own text for zero and a singular form for one. A score is multiplied by
// 100 and rounded to one decimal, so 0.8549 gives 85.49 and prints as 85.5.
TEST(SimilaritySearchModelTest, LabelsCountPairsAndRoundScoresToOneDecimal) {
  EXPECT_EQ(ResultCountText(0), "No similar files found");
  EXPECT_EQ(ResultCountText(1), "Found 1 similar file");
  EXPECT_EQ(ResultCountText(2), "Found 2 similar files");
  EXPECT_EQ(SimilarityPercentText(1.0), "100.0%");
  EXPECT_EQ(SimilarityPercentText(0.8549), "85.5%");
  EXPECT_EQ(SimilarityPercentText(0.0), "0.0%");
  // The threshold and progress labels take whole percentages and print them with no decimals.
  EXPECT_EQ(ThresholdText(72), "72%");
  EXPECT_EQ(ProgressText(42), "Searching... 42%");
  EXPECT_EQ(ScanErrorText("Permission denied"), "Error scanning directory: Permission denied");
}

// The name is what follows the last slash. The folder is what comes before it, with repeated
// slashes dropped: "/x//a.txt" gives "/x", and a file right under the root gives "/". A path with
// no slash has an empty folder. A leading dot stays part of the name.
TEST(SimilaritySearchModelTest, NamesAndFoldersOfPaths) {
  const struct {
    const char* path;
    const char* name;
    const char* folder;
  } cases[] = {{"/x/y/a.txt", "a.txt", "/x/y"},
               {"/a.txt", "a.txt", "/"},
               {"/x//a.txt", "a.txt", "/x"},
               {"//a", "a", "/"},
               {"a.txt", "a.txt", ""},
               {"/x/.hidden", ".hidden", "/x"}};
  for (const auto& c : cases) {
    EXPECT_EQ(FileNameOf(c.path), c.name) << c.path;
    EXPECT_EQ(ParentFolderOf(c.path), c.folder) << c.path;
  }
}

// The sizes come from the files on disk when the row is built, so each file is written first with
// a known length: 100, 1536 and 100 bytes.
TEST(SimilaritySearchModelTest, RowsShowTheCandidateOrBothFilesWithSizesReadNow) {
  ScopedTempDir dir;
  WriteFile(dir / "target.txt", std::string(100, 't'));
  WriteFile(dir / "sub/candidate.txt", std::string(1536, 'c'));
  WriteFile(dir / "same.txt", std::string(100, 's'));
  // Similar mode gives five cells: the candidate's name, the score, the method, the candidate's
  // size and the candidate's folder.
  const SimilarityResult similar{dir / "target.txt", dir / "sub/candidate.txt", 0.8549, "Jaccard", ""};
  EXPECT_EQ(ResultRowCells(kFindSimilarMode, similar),
            (std::vector<std::string>{"candidate.txt", "85.5%", "Jaccard", "1.50 KB", dir / "sub"}));

  // Duplicates mode shows both names, and its last cell is the size difference: |100 - 1536| =
  // 1436 bytes, and 1436 / 1024 = 1.402, printed as "1.40 KB".
  EXPECT_EQ(ResultRowCells(kFindDuplicatesMode, similar),
            (std::vector<std::string>{"target.txt", "candidate.txt", "85.5%", "Jaccard", "1.40 KB"}));
  const SimilarityResult equalSizes{dir / "target.txt", dir / "same.txt", 1.0, "Line-based", ""};
  // Two 100-byte files differ by zero, which prints as "0.00 B" and not as a blank.
  EXPECT_EQ(ResultRowCells(kFindDuplicatesMode, equalSizes)[4], "0.00 B");

  // A file gone since the search still gets its row; a candidate right under the root shows it.
  const SimilarityResult gone{dir / "target.txt", "/tarnwell-no-such-file.txt", 1.0, "Jaccard", ""};
  // The size of a path that cannot be read shows as "N/A", while its name and folder still come
  // from the path text.
  EXPECT_EQ(ResultRowCells(kFindSimilarMode, gone),
            (std::vector<std::string>{"tarnwell-no-such-file.txt", "100.0%", "Jaccard", "N/A", "/"}));
  // In duplicates mode, one unreadable file is enough to turn the difference into "N/A".
  EXPECT_EQ(ResultRowCells(kFindDuplicatesMode, gone)[4], "N/A");
}

// In similar mode the target is checked first, for emptiness and then for existence as a file, so
// a folder given as the target fails. The folder is checked after that, and a file given as the
// folder fails. Duplicates mode never looks at the target. Each case expects only the first
// failing message.
TEST(SimilaritySearchModelTest, InputChecksStopAtTheFirstFailure) {
  ScopedTempDir dir;
  WriteFile(dir / "target.txt", "x");
  const std::string file = dir / "target.txt";
  const std::string folder = dir.Path();
  const std::string missing = dir / "missing";
  const struct {
    int mode;
    std::string target;
    std::string folder;
    const char* error;  // null: the search may start
  } cases[] = {
      {kFindSimilarMode, "", "", "Please select a target file"},
      {kFindSimilarMode, missing, "", "Target file does not exist"},
      {kFindSimilarMode, folder, folder, "Target file does not exist"},
      {kFindSimilarMode, file, "", "Please select a directory to search"},
      {kFindSimilarMode, file, missing, "Search directory does not exist"},
      {kFindSimilarMode, file, file, "Search directory does not exist"},
      {kFindSimilarMode, file, folder, nullptr},
      {kFindDuplicatesMode, "", "", "Please select a directory to search"},
      {kFindDuplicatesMode, "", missing, "Search directory does not exist"},
      {kFindDuplicatesMode, "", folder, nullptr},
      {kFindSimilarMode, " " + file, folder, "Target file does not exist"},  // never trimmed
  };
  for (const auto& c : cases) {
    // An empty optional means every check passed.
    const std::optional<std::string> error = SearchInputError(c.mode, c.target, c.folder);
    if (c.error == nullptr) {
      // value_or("") puts any unexpected message into the failure output.
      EXPECT_FALSE(error) << c.target << " | " << c.folder << ": " << error.value_or("");
    } else {
      // "(none)" stands in for a missing error, so an absent message fails the comparison visibly.
      EXPECT_EQ(error.value_or("(none)"), c.error) << c.target << " | " << c.folder;
    }
  }
}

}  // namespace
}  // namespace Tarnwell
