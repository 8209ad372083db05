/*
 * Tests the bookmark store in the per-user data folder. CliBookmarksPath is checked against the
 * sandbox. SaveCliBookmarks and LoadCliBookmarks are checked through the real file, and
 * ParseCliBookmarks is checked on text directly. Each test that touches the file first creates a
 * CliSandbox, so XDG_DATA_HOME points into a fresh scratch folder.
 */
#include "cli/cli_bookmarks.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "cli/cli_test_support.h"

namespace Tarnwell {
namespace {

using TestKit::CliSandbox;
using TestKit::ReadFile;
using TestKit::WriteFile;

// Records a failure showing the text and the parser's error, yet still returns what was filled, so
// the caller's comparison also reports.
std::vector<CliBookmark> Parsed(const std::string& text) {
  std::vector<CliBookmark> bookmarks;
  std::string error;
  EXPECT_TRUE(ParseCliBookmarks(text, bookmarks, error)) << text << ": " << error;
  return bookmarks;
}

TEST(CliBookmarksTest, FileLiesInTheLocalDataFolder) {
  CliSandbox sandbox;
  EXPECT_EQ(CliBookmarksPath(), sandbox / "data/Tarnwell/cli_bookmarks.json");
  std::string error;
  ASSERT_TRUE(SaveCliBookmarks({{"docs/a.txt", "check this"}}, error)) << error;
  EXPECT_EQ(ReadFile(CliBookmarksPath()), "[{\"filename\":\"docs/a.txt\",\"note\":\"check this\"}]\n");
  ASSERT_TRUE(SaveCliBookmarks({}, error));
  EXPECT_EQ(ReadFile(CliBookmarksPath()), "[]\n");
}

TEST(CliBookmarksTest, AwkwardTextsSurviveRepeatedSaves) {
  CliSandbox sandbox;
  const std::vector<CliBookmark> original = {
      {"a\"b\\c.txt", "say \"hi\"\\"}, {"tab\tline\nreturn\r", ""}, {std::string("ctl\x01\x1f\x7f", 6), "\b\f"},
      {"caf\xc3\xa9/\xe2\x82\xac.txt", "{[\"note\":\"x\"]}"}, {"\\", "\\u0041"}};
  std::vector<CliBookmark> bookmarks = original;
  // Three save-and-load rounds show that escaping and unescaping undo each other rather than
  // piling up.
  for (int round = 0; round < 3; ++round) {
    std::string error;
    ASSERT_TRUE(SaveCliBookmarks(bookmarks, error)) << error;
    ASSERT_TRUE(LoadCliBookmarks(bookmarks, error)) << error;
    EXPECT_EQ(bookmarks, original) << "round " << round;
  }
  // Control bytes are written as \u00XX, so the file is one valid line.
  std::string text = ReadFile(CliBookmarksPath());
  EXPECT_NE(text.find("ctl\\u0001\\u001f"), std::string::npos) << text;
  // The only line feed is the final one, so the names' line feeds were escaped.
  EXPECT_EQ(text.find('\n'), text.size() - 1);
}

TEST(CliBookmarksTest, ReadsWhatOtherWritersLeave) {
  const std::vector<std::pair<std::string, std::vector<CliBookmark>>> cases = {
      {"", {}},
      {" \r\n", {}},
      {"[]\r\n", {}},
      {"[{\"note\":\"n\"},{\"filename\":\"\",\"note\":\"n\"},{\"filename\":\"kept\"}]", {{"kept", ""}}},
      // A note of the next object is not the current one's.
      {"[{\"filename\":\"a\"},{\"note\":\"b's\",\"filename\":\"b\"}]", {{"a", ""}, {"b", "b's"}}},
      {"[ {\r\n \"note\" : \"x\" ,\n \"filename\" : \"y\", \"other\": 1 } ]", {{"y", "x"}}},
      {"[{\"filename\":\"a\\u0001\\u00e9\\/b\",\"note\":\"raw\ttab\"}]", {{"a\x01\xc3\xa9/b", "raw\ttab"}}},
      {"[{\"filename\":7},\"text\",{\"filename\":\"z\",\"note\":5}]", {{"z", ""}}},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(Parsed(text), expected) << text;
}

TEST(CliBookmarksTest, MalformedFilesAreErrorsAndLeftAlone) {
  CliSandbox sandbox;
  // A truncated array, a bare object and non-JSON text each fail.
  for (const char* text : {"[{\"filename\":\"a\"", "{\"filename\":\"a\"}", "nonsense"}) {
    WriteFile(CliBookmarksPath(), text);
    std::vector<CliBookmark> bookmarks = {{"stale", ""}};
    std::string error;
    EXPECT_FALSE(LoadCliBookmarks(bookmarks, error)) << text;
    // A failed load empties the caller's list instead of keeping stale entries.
    EXPECT_TRUE(bookmarks.empty());
    EXPECT_NE(error.find(CliBookmarksPath()), std::string::npos) << error;
    // The no-argument overload gives an empty list on the same failure.
    EXPECT_TRUE(LoadCliBookmarks().empty());
    EXPECT_EQ(ReadFile(CliBookmarksPath()), text);
  }
}

TEST(CliBookmarksTest, MissingFileIsAnEmptyList) {
  CliSandbox sandbox;
  std::vector<CliBookmark> bookmarks = {{"stale", ""}};
  std::string error;
  // A missing file is success, not an error.
  EXPECT_TRUE(LoadCliBookmarks(bookmarks, error));
  EXPECT_TRUE(bookmarks.empty());
}

TEST(CliBookmarksTest, FailedWritesAreReportedAndKeepTheOldFile) {
  CliSandbox sandbox;
  std::string error;
  // A folder in the file's place: the rename over it fails.
  std::filesystem::create_directories(CliBookmarksPath());
  EXPECT_FALSE(SaveCliBookmarks({{"a", ""}}, error));
  EXPECT_NE(error.find("cli_bookmarks.json"), std::string::npos) << error;
  EXPECT_TRUE(std::filesystem::is_directory(CliBookmarksPath()));
  // The folder is the only entry, so a failed save leaves no other file behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(sandbox / "data/Tarnwell"), {}), 1);
}

}  // namespace
}  // namespace Tarnwell
