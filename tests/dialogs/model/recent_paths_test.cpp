/*
 * Checks the recent-paths list over a file in a temporary folder. Loading reads the stored lines
 * once, and each addition moves a path to the front and rewrites the file at once. Further cases
 * cover the twelve-entry cap, a missing folder, an empty file path, a line break in a path, a
 * failed write, and the shared instance under the user's configuration folder.
 */
#include "dialogs/model/recent_paths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/private_user_folders.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

// Installed for the whole program, so every test here runs with the user folders redirected.
[[maybe_unused]] const auto* const kPrivateUserFolders =
    ::testing::AddGlobalTestEnvironment(new TestKit::PrivateUserFolders);

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using TestKit::ReadFile;
using TestKit::WriteFile;

class RecentPathsTest : public ::testing::Test {
 protected:
  TestKit::ScopedTempDir dir_;
  // The Tarnwell subfolder does not exist at first, so the first save must create it.
  const std::string file_ = dir_ / "Tarnwell/mru_paths.txt";
};

TEST_F(RecentPathsTest, AnAddedPathMovesToTheFrontAndTheFileFollows) {
  // Carriage returns and blank lines are dropped on load, leaving only A and B.
  WriteFile(file_, "A\r\n\nB\n\n");
  RecentPaths recent(file_);
  recent.LoadMru();
  EXPECT_THAT(recent.MruPaths(), ElementsAre("A", "B"));
  recent.AddToMru("B");
  EXPECT_THAT(recent.MruPaths(), ElementsAre("B", "A"));
  EXPECT_EQ(ReadFile(file_), "B\nA\n");
  recent.AddToMru("a");  // letter case makes another path
  EXPECT_THAT(recent.MruPaths(), ElementsAre("a", "B", "A"));
  // An empty path is ignored, and the file keeps its three lines.
  recent.AddToMru("");
  EXPECT_EQ(ReadFile(file_), "a\nB\nA\n");
}

// Loading keeps all twenty stored lines. The cap of twelve only applies when a path is added:
// "/new" plus /old/1 to /old/11.
TEST_F(RecentPathsTest, KeepsTwelveAndLoadsOnlyOnce) {
  std::string twenty;
  for (int i = 1; i <= 20; ++i) twenty += "/old/" + std::to_string(i) + "\n";
  WriteFile(file_, twenty);
  RecentPaths recent(file_);
  recent.LoadMru();
  EXPECT_EQ(recent.MruPaths().size(), 20u);  // no limit while loading
  // This rewrite of the file goes unseen, because the second load does nothing once a load has
  // happened.
  WriteFile(file_, "changed meanwhile\n");
  recent.LoadMru();
  EXPECT_EQ(recent.MruPaths().size(), 20u);

  recent.AddToMru("/new");
  ASSERT_EQ(recent.MruPaths().size(), RecentPaths::kMaxEntries);
  EXPECT_EQ(recent.MruPaths().front(), "/new");
  EXPECT_EQ(recent.MruPaths().back(), "/old/11");
  EXPECT_EQ(TestKit::Lines(ReadFile(file_)).size(), 12u);
}

// Stored entries are merged in behind an addition made before the load, and the file then holds
// both.
TEST_F(RecentPathsTest, AnAdditionBeforeTheFirstReadKeepsTheStoredEntries) {
  WriteFile(file_, "/stored\n");
  RecentPaths recent(file_);
  recent.AddToMru("/new");
  recent.LoadMru();
  EXPECT_THAT(recent.MruPaths(), ElementsAre("/new", "/stored"));
  EXPECT_EQ(ReadFile(file_), "/new\n/stored\n");
}

TEST_F(RecentPathsTest, AMissingFolderIsMadeAndAMissingFileIsAnEmptyList) {
  RecentPaths recent(file_);
  recent.LoadMru();
  EXPECT_THAT(recent.MruPaths(), IsEmpty());
  recent.AddToMru("/x");
  EXPECT_EQ(ReadFile(file_), "/x\n");
}

TEST_F(RecentPathsTest, WithoutAFileTheListLivesInMemory) {
  // With an empty file path the list works in memory only, and saving reports failure.
  RecentPaths recent("");
  recent.LoadMru();
  recent.AddToMru("/x");
  EXPECT_THAT(recent.MruPaths(), ElementsAre("/x"));
  EXPECT_FALSE(recent.SaveMru());
}

// The path holding a line break stays first in memory, but the file still reads "/one" alone.
TEST_F(RecentPathsTest, APathWithALineBreakIsNotWrittenAsTwoEntries) {
  RecentPaths recent(file_);
  recent.AddToMru("/one");
  recent.AddToMru("/two\nlines");
  EXPECT_EQ(recent.MruPaths().front(), "/two\nlines");
  EXPECT_EQ(ReadFile(file_), "/one\n");
}

TEST_F(RecentPathsTest, AFailedWriteIsReported) {
  // A folder sits where the file should be, so the write fails and the folder is left as it was.
  std::filesystem::create_directories(file_ + "/occupied");  // a folder where the file belongs
  RecentPaths recent(file_);
  recent.AddToMru("/x");
  EXPECT_FALSE(recent.SaveMru());
  EXPECT_TRUE(std::filesystem::is_directory(file_ + "/occupied"));
  // The failed save does not undo the addition made in memory.
  EXPECT_THAT(recent.MruPaths(), ElementsAre("/x"));
}

TEST(RecentPathsInstanceTest, LivesInTheUsersConfigurationFolder) {
  // PrivateUserFolders points XDG_CONFIG_HOME at this program's own folder.
  RecentPaths& recent = RecentPaths::Instance();
  const std::string expected = std::string(std::getenv("XDG_CONFIG_HOME")) + "/Tarnwell/mru_paths.txt";
  EXPECT_EQ(recent.MruFilePath(), expected);
  recent.LoadMru();
  // Thirteen additions leave twelve lines, from /src/13 down to /src/2.
  for (int i = 1; i <= 13; ++i) recent.AddToMru("/src/" + std::to_string(i));
  TestKit::CommandOutput cat = TestKit::RunShell("cat " + TestKit::ShellQuote(expected));
  std::vector<std::string> lines = TestKit::Lines(cat.out);
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines.front(), "/src/13");
  EXPECT_EQ(lines.back(), "/src/2");
}

}  // namespace
}  // namespace Tarnwell
