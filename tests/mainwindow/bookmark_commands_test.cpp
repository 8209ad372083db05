// The main window's profile mapping and bookmark commands, over a bookmarks file in a temp
// folder and a real Git repository.
#include "mainwindow/model/bookmark_commands.h"

#include <gtest/gtest.h>

#include "core/json_reader.h"
#include "engine/bookmark_store.h"
#include "mainwindow/model/profile_switches.h"
#include "sources/git_location.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

TEST(ProfileSwitchesTest, CaptureThenApplyGivesTheSameFifteenFlags) {
  std::array<std::optional<bool>, kProfileSwitchCount> boxes;
  // i % 3 != 1 gives true, false, true, true, false, …, which differs from the default array in
  // the test below.
  for (size_t i = 0; i < kProfileSwitchCount; ++i) boxes[i] = i % 3 != 1;  // unlike the defaults
  const ComparisonProfile profile = ProfileOfSwitches(boxes);
  // ProfileOfSwitches leaves the name empty; only the flags come from the boxes.
  EXPECT_EQ(profile.name, "");
  EXPECT_TRUE(profile.checkMissingFiles);
  EXPECT_FALSE(profile.checkFileSizes);
  EXPECT_TRUE(profile.alwaysFolders);
  const std::array<bool, kProfileSwitchCount> applied = SwitchesOfProfile(profile);
  for (size_t i = 0; i < kProfileSwitchCount; ++i) EXPECT_EQ(applied[i], *boxes[i]) << i;

  // Setting one box at a time catches two boxes wired to the same flag, or two flags swapped.
  for (size_t flipped = 0; flipped < kProfileSwitchCount; ++flipped) {  // each box reaches its own flag
    std::array<std::optional<bool>, kProfileSwitchCount> one;
    for (size_t i = 0; i < kProfileSwitchCount; ++i) one[i] = false;
    one[flipped] = true;
    const std::array<bool, kProfileSwitchCount> values = SwitchesOfProfile(ProfileOfSwitches(one));
    for (size_t i = 0; i < kProfileSwitchCount; ++i) EXPECT_EQ(values[i], i == flipped) << flipped << " " << i;
  }
}

TEST(ProfileSwitchesTest, AnAbsentBoxGivesItsDefault) {
  // An empty array has every box nullopt, so each flag takes its default.
  const ComparisonProfile profile = ProfileOfSwitches({});
  const std::array<bool, kProfileSwitchCount> expected = {true,  true,  true,  false, false, true,  false, false,
                                                          false, false, false, false, false, false, false};
  EXPECT_EQ(SwitchesOfProfile(profile), expected);
}

TEST(ParseGitLocationTest, SplitsWhatMakeGitLocationJoins) {
  struct Case {
    const char* location;
    std::optional<std::pair<std::string, std::string>> parts;
  };
  const Case cases[] = {
      {"git:///repos/app/.git#main", std::pair<std::string, std::string>{"/repos/app/.git", "main"}},
      {"git:///repos/a#b/.git#v1.0", std::pair<std::string, std::string>{"/repos/a#b/.git", "v1.0"}},
      {"git:///repos/app", std::pair<std::string, std::string>{"/repos/app", ""}},
      {"git:///repos/app#", std::pair<std::string, std::string>{"/repos/app", ""}},
      {"/repos/app#main", std::nullopt},
      {"github://user/repo", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.location);
    std::optional<GitLocationParts> parts = ParseGitLocation(c.location);
    ASSERT_EQ(parts.has_value(), c.parts.has_value());
    if (!parts) continue;
    EXPECT_EQ(parts->repositoryPath, c.parts->first);
    EXPECT_EQ(parts->ref, c.parts->second);
  }
  // A space in the path and a '/' in the ref must survive joining and splitting again.
  SourceLocation made = MakeGitLocation("/srv/x y/.git", "feature/z", GIT_REF_TAG);
  std::optional<GitLocationParts> back = ParseGitLocation(made.location);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->repositoryPath, made.gitRepoPath);
  EXPECT_EQ(back->ref, made.gitRef);
}

TEST(BookmarkCommandsTest, OnlyFilledRowsCountAsSources) {
  SourceLocation empty;
  SourceLocation git = MakeGitLocation("/r/.git", "main", GIT_REF_BRANCH);
  // Empty rows are dropped and the order of the filled rows is kept.
  const std::vector<SourceLocation> filled = FilledSources({SourceLocation("/a"), empty, git, empty});
  ASSERT_EQ(filled.size(), 2u);
  EXPECT_EQ(filled[0].location, "/a");
  EXPECT_EQ(filled[1].type, GIT_REPO);
  EXPECT_TRUE(FilledSources({empty, empty}).empty());
}

TEST(BookmarkCommandsTest, TheChoicePositionStandsForTheBookmarkBeforeIt) {
  // Position 0 is "(None)" and position p stands for bookmark p − 1; with 3 bookmarks, 1..3 map to
  // 0..2 and 4 is out of range.
  EXPECT_EQ(BookmarkIndexOfChoice(0, 3), std::nullopt);  // "(None)"
  EXPECT_EQ(BookmarkIndexOfChoice(-1, 3), std::nullopt);  // nothing selected
  EXPECT_EQ(BookmarkIndexOfChoice(1, 3), 0u);
  EXPECT_EQ(BookmarkIndexOfChoice(3, 3), 2u);
  EXPECT_EQ(BookmarkIndexOfChoice(4, 3), std::nullopt);
}

TEST(BookmarkCommandsTest, AGitSourceComesBackFromTheFileWithItsRepositoryAndRef) {
  TestKit::ScopedTempDir dir;
  NWayBookmark bookmark;
  bookmark.name = "Mixed";
  bookmark.sources.push_back(MakeGitLocation(dir / "repo/.git", "v2", GIT_REF_TAG));
  bookmark.sources.emplace_back(dir / "plain");
  SourceLocation typed;  // a Git source typed as a plain path in the source dialog
  typed.type = GIT_REPO;
  typed.location = dir / "other/.git";
  bookmark.sources.push_back(typed);
  BookmarkStore written(dir / "bookmarks.json");
  written.Add(bookmark);
  ASSERT_TRUE(written.Save());

  // A separate store reads the file back, so only what Save wrote can reach the checks below.
  BookmarkStore read(dir / "bookmarks.json");
  ASSERT_TRUE(read.Load());
  // The file keeps only the location string; the repository path and ref must be parsed from it
  // again.
  ASSERT_EQ(read.Get(0).sources.at(0).gitRepoPath, "");  // the file keeps the location only
  const std::vector<SourceLocation> sources = BookmarkSourcesForPanel(read.Get(0));
  ASSERT_EQ(sources.size(), 3u);
  EXPECT_EQ(sources[0].type, GIT_REPO);
  EXPECT_EQ(sources[0].gitRepoPath, dir / "repo/.git");
  EXPECT_EQ(sources[0].gitRef, "v2");
  // The bookmark was saved with a tag, but the kind is not in the file, so the parsed source comes
  // back as a branch.
  EXPECT_EQ(sources[0].gitRefKind, GIT_REF_BRANCH);
  EXPECT_EQ(sources[1].location, dir / "plain");
  EXPECT_EQ(sources[1].gitRepoPath, "");
  EXPECT_EQ(sources[2].gitRepoPath, "");  // left for the panel to read as a path
  EXPECT_EQ(sources[2].location, dir / "other/.git");
}

TEST(BookmarkCommandsTest, TheBookmarkChangedNoticeIsValidJsonForAnyName) {
  EXPECT_EQ(BookmarkChangedMessage("My Comparison"),
            R"({"type":"BOOKMARK_CHANGED","action":"add","filename":"My Comparison"})");
  for (const std::string& name : {std::string("say \"hi\"\\"), std::string("tab\tline\nend\r"),
                                 std::string("bell\x07"), std::string("bad \xff byte")}) {
    SCOPED_TRACE(name);
    const std::string message = BookmarkChangedMessage(name);
    // Tabs, newlines, carriage returns and bell bytes must all be escaped, never written raw, for
    // the notice to stay valid JSON.
    EXPECT_EQ(message.find_first_of("\t\n\r\x07"), std::string::npos);
    JsonValue value = ParseJson(message);
    EXPECT_EQ(value.Get("type").AsString(), "BOOKMARK_CHANGED");
    // A byte that is not valid UTF-8 need not come back unchanged; for it only the parse and the
    // type field are checked.
    if (name.find('\xff') == std::string::npos) {
      EXPECT_EQ(value.Get("filename").AsString(), name);
    }
  }
}

}  // namespace
}  // namespace Tarnwell
