/*
 * Tests the bookmark command on CliStateTest: list, add and remove over a JSON file at
 * CliBookmarksPath(). Subcommand words ignore case, while file names are compared exactly. When
 * result rows are stored, an added name must be one of them. A failed write, or a bookmarks file
 * that cannot be parsed, is an error, and that file is left untouched. Each change that takes
 * effect is handed to the collaboration session when one is set.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "cli/cli_bookmarks.h"
#include "cli/cli_state_fixture.h"
#include "cli/result_rows.h"

namespace Tarnwell {
namespace {

using TestKit::ReadFile;
using TestKit::MakeRow;
using TestKit::StoreRows;
using TestKit::WriteFile;

using BookmarkCommandTest = TestKit::CliStateTest;

TEST_F(BookmarkCommandTest, AddListAndRemove) {
  ExpectAnswer("bookmark", true, "No bookmarks.\n");
  ExpectAnswer("bookmark add docs/a.txt \"check this\"", true, "Bookmark added: docs/a.txt\n");
  // Saved as a compact one-line JSON array followed by a newline.
  EXPECT_EQ(ReadFile(CliBookmarksPath()), "[{\"filename\":\"docs/a.txt\",\"note\":\"check this\"}]\n");
  ExpectAnswer("bookmark ADD b.txt", true, "Bookmark added: b.txt\n");
  const std::string list = "Bookmarks (2):\n  [0] docs/a.txt  -- check this\n  [1] b.txt\n";
  ExpectAnswer("bookmark", true, list);
  ExpectAnswer("bookmark LIST", true, list);
  // Listing stays plain text in JSON mode, and the json field stays empty.
  CommandResult json = Run("--json bookmark list");  // text only, also in JSON mode
  EXPECT_EQ(json.output, list);
  EXPECT_TRUE(json.json.empty());

  // A duplicate add succeeds without replacing the stored note.
  ExpectAnswer("bookmark add docs/a.txt other", true, "Already bookmarked: docs/a.txt\n");
  EXPECT_EQ(LoadCliBookmarks().size(), 2u);
  EXPECT_EQ(LoadCliBookmarks()[0].note, "check this");

  // Removal compares names exactly, so "B.txt" misses "b.txt" and the command fails.
  ExpectAnswer("bookmark remove B.txt", false, "Bookmark not found: B.txt\n");
  ExpectAnswer("bookmark remove docs/a.txt", true, "Bookmark removed: docs/a.txt\n");
  ExpectAnswer("bookmark remove b.txt", true, "Bookmark removed: b.txt\n");
  // Removing the last bookmark leaves the file holding an empty array.
  EXPECT_EQ(ReadFile(CliBookmarksPath()), "[]\n");
}

TEST_F(BookmarkCommandTest, AddedNamesMustBeResultRowsWhenThereAreRows) {
  StoreRows({MakeRow("docs/a.txt", "1"), MakeRow("b.txt", "1")});
  // The name check is exact, and a refused add creates no file.
  ExpectAnswer("bookmark add docs/A.txt", false, "Error: \"docs/A.txt\" not in current results.\n");
  EXPECT_FALSE(std::filesystem::exists(CliBookmarksPath()));
  ExpectAnswer("bookmark add docs/a.txt", true, "Bookmark added: docs/a.txt\n");
  // Removing consults the bookmarks only.
  StoreRows({MakeRow("other.txt", "1")});
  ExpectAnswer("bookmark remove docs/a.txt", true, "Bookmark removed: docs/a.txt\n");
}

TEST_F(BookmarkCommandTest, UsageAndUnknownSubcommands) {
  ExpectAnswer("bookmark add", false, "Usage: bookmark add <file> [note]\n");
  ExpectAnswer("bookmark remove", false, "Usage: bookmark remove <file>\n");
  ExpectAnswer("bookmark clear", false, "Unknown bookmark subcommand. Use: list|add|remove\n");
  // None of the failed commands created the bookmarks file.
  EXPECT_FALSE(std::filesystem::exists(CliBookmarksPath()));
}

TEST_F(BookmarkCommandTest, AFailedWriteIsAnError) {
  // The folder is there, but no file can be made in it (not even by root).
  std::filesystem::create_directory_symlink("/proc", sandbox / "data/Tarnwell");
  CommandResult added = Run("bookmark add a.txt");
  EXPECT_FALSE(added.success);
  EXPECT_EQ(added.exitCode, 1);
  EXPECT_EQ(added.output.rfind("Error: Bookmark not saved: ", 0), 0u) << added.output;
}

TEST_F(BookmarkCommandTest, AnUnreadableFileIsNeverOverwritten) {
  // The closing bracket is missing, so the file cannot be parsed.
  const std::string broken = "[{\"filename\":\"kept.txt\",\"note\":\"x\"}";
  WriteFile(CliBookmarksPath(), broken);
  // Every subcommand, list included, fails with exit code 1, and the file stays byte for byte the
  // same.
  for (const char* line : {"bookmark add a.txt", "bookmark remove kept.txt", "bookmark list"}) {
    CommandResult result = Run(line);
    EXPECT_EQ(result.exitCode, 1) << line;
    EXPECT_EQ(result.output.rfind("Error: Cannot read bookmarks: " + CliBookmarksPath() + ": ", 0), 0u)
        << result.output;
  }
  EXPECT_EQ(ReadFile(CliBookmarksPath()), broken);
}

TEST_F(BookmarkCommandTest, ChangesAreAnnouncedToTheCollaborationSession) {
  Run("bookmark add without-session.txt");  // no session: nothing to send to
  TestKit::FakeCollabSession session;
  processor.SetCollabSession(&session);
  Run("bookmark add \"say \\\"hi\\\".txt\" note");
  Run("bookmark add without-session.txt");  // already there: not announced
  Run("bookmark remove nosuch.txt");
  session.connected = true;
  Run("bookmark remove without-session.txt");
  // Only the quoted add and the final remove are sent. The add before the session existed, the
  // duplicate add and the failed remove send nothing.
  ASSERT_EQ(session.sent.size(), 2u);
  // Handed over whether or not the session is connected; Send decides.
  EXPECT_TRUE(std::regex_match(
      session.sent[0],
      std::regex(R"(\{"type":"BOOKMARK_CHANGED","action":"add","filename":"say \\"hi\\".txt","ts":"\d\d:\d\d:\d\d"\})")))
      << session.sent[0];
  EXPECT_TRUE(std::regex_match(
      session.sent[1],
      std::regex(R"(\{"type":"BOOKMARK_CHANGED","action":"remove","filename":"without-session.txt","ts":"[0-9:]{8}"\})")))
      << session.sent[1];
}

}  // namespace
}  // namespace Tarnwell
