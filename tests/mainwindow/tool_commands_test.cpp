// What the tool window commands hand their windows: the patch generator's rows and the three
// folders of the three-way folder merge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mainwindow/model/patch_rows.h"
#include "mainwindow/model/three_way_folders.h"
#include "mainwindow/result_rows.h"

namespace Tarnwell {
namespace {

using TestKit::Row;

// PatchRowsOf keeps, in input order, every row present in at least two sources, whether the copies
// are identical or not. A -1 in Row's list marks a source that lacks the file, as the row names
// show. The row with one copy among three sources is dropped.
TEST(PatchRowsTest, EveryRowThatTwoSourcesHoldIsOfferedInOrder) {
  const std::vector<ComparisonResult> rows = {
      Row("same.txt", {3, 3}),  // identical rows count too
      Row("left-only.txt", {3, -1}),
      Row("changed.txt", {3, 4}, true),
      Row("third-and-fourth.txt", {-1, -1, 5, 5}),
      Row("one-of-three.txt", {-1, 2, -1}),
  };
  std::vector<std::string> offered;
  for (const ComparisonResult& row : PatchRowsOf(rows)) offered.push_back(row.relativePath);
  EXPECT_EQ(offered, (std::vector<std::string>{"same.txt", "changed.txt", "third-and-fourth.txt"}));

  // When no row has two present copies the result is empty.
  EXPECT_TRUE(PatchRowsOf({Row("a", {1, -1}), Row("b", {-1, 1})}).empty());
  EXPECT_EQ(NoPatchRowsBox().message, "No differing files found in the current comparison.");
  EXPECT_EQ(NoPatchRowsBox().caption, "Generate Patch");
}

// Builds a source with the given location and kind.
SourceLocation Source(int32_t type, const std::string& location) {
  SourceLocation source(location);
  source.type = type;
  return source;
}

// LocalFolderLocations keeps the LOCAL_PATH sources in order and skips the repository and the
// archive; all four local folders are kept. With three or more, ThreeWayFolderQuestions returns no
// questions.
TEST(ThreeWayFoldersTest, TheFirstThreeLocalFoldersAreTakenWithoutAsking) {
  const std::vector<SourceLocation> sources = {Source(LOCAL_PATH, "/base"),   Source(GIT_REPO, "/repo"),
                                               Source(LOCAL_PATH, "/ours"),   Source(ARCHIVE_FILE, "/a.zip"),
                                               Source(LOCAL_PATH, "/theirs"), Source(LOCAL_PATH, "/fourth")};
  const std::vector<std::string> folders = LocalFolderLocations(sources);
  EXPECT_EQ(folders, (std::vector<std::string>{"/base", "/ours", "/theirs", "/fourth"}));
  EXPECT_TRUE(ThreeWayFolderQuestions(folders).empty());
}

// With fewer than three local folders all three questions are asked, in the order BASE, OURS,
// THEIRS. BASE and OURS start at the first and second local folder when those exist and at ""
// otherwise, and THEIRS starts at "" in every case here.
TEST(ThreeWayFoldersTest, FewerLocalFoldersAreWhereTheQuestionsStart) {
  const struct {
    std::vector<std::string> local;
    std::string baseStart;
    std::string oursStart;
  } cases[] = {{{"/a", "/b"}, "/a", "/b"}, {{"/a"}, "/a", ""}, {{}, "", ""}};
  for (const auto& c : cases) {
    const std::vector<FolderQuestion> questions = ThreeWayFolderQuestions(c.local);
    ASSERT_EQ(questions.size(), 3u);
    EXPECT_EQ(questions[0].message, "Select BASE directory");
    EXPECT_EQ(questions[0].defaultPath, c.baseStart);
    EXPECT_EQ(questions[1].message, "Select OURS directory");
    EXPECT_EQ(questions[1].defaultPath, c.oursStart);
    EXPECT_EQ(questions[2].message, "Select THEIRS directory");
    EXPECT_EQ(questions[2].defaultPath, "");
  }
}

}  // namespace
}  // namespace Tarnwell
