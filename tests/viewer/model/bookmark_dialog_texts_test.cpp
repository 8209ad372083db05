// The lines and questions of the N-way bookmark manager and editor.
#include "viewer/model/bookmark_dialog_texts.h"

#include <gtest/gtest.h>

namespace Tarnwell {
namespace {

// The count always uses "sources", even for one. An unnamed bookmark still keeps the space before
// the parenthesis.
TEST(BookmarkDialogTextsTest, ABookmarkLineCountsItsSourcesAlwaysInThePlural) {
  NWayBookmark bookmark;
  EXPECT_EQ(BookmarkLine(bookmark), " (0 sources)");
  bookmark.name = "Release ✓";
  bookmark.sources.emplace_back("/a");
  EXPECT_EQ(BookmarkLine(bookmark), "Release ✓ (1 sources)");
  bookmark.sources.emplace_back("/b");
  bookmark.sources.emplace_back("/c");
  EXPECT_EQ(BookmarkLine(bookmark), "Release ✓ (3 sources)");
}

TEST(BookmarkDialogTextsTest, ASourceLineNamesItsKindAndAGitSourceItsReferenceKind) {
  struct Case {
    int32_t type;
    int32_t refKind;
    const char* line;
  };
  // Git sources add their reference kind. A reference kind other than branch, tag or commit (here
  // 7 or -1) falls back to a bare "[Git]". The clipboard, S3, snapshot and unknown types all give
  // "[?]".
  const Case cases[] = {
      {LOCAL_PATH, 0, "[Local] name"},        {GITHUB_REPO, 0, "[GitHub] name"},
      {GITHUB_URL, 0, "[GitHub] name"},       {GIT_REPO, GIT_REF_BRANCH, "[Git Branch] name"},
      {GIT_REPO, GIT_REF_TAG, "[Git Tag] name"}, {GIT_REPO, GIT_REF_COMMIT, "[Git Commit] name"},
      {GIT_REPO, 7, "[Git] name"},            {GIT_REPO, -1, "[Git] name"},
      {FTP_SERVER, 0, "[FTP] name"},          {SFTP_SERVER, 0, "[SFTP] name"},
      {ARCHIVE_FILE, 0, "[Archive] name"},    {WEB_URL, 0, "[Web] name"},
      {CLIPBOARD, 0, "[?] name"},             {S3_BUCKET, 0, "[?] name"},
      {SNAPSHOT, 0, "[?] name"},              {-3, 0, "[?] name"},
  };
  for (const Case& c : cases) {
    SourceLocation source;
    source.type = c.type;
    source.gitRefKind = c.refKind;
    // The location is set to text that no expected line contains, so each line is shown to use
    // only the display name.
    source.location = "not shown";
    source.displayName = "name";
    EXPECT_EQ(BookmarkSourceLine(source), c.line) << c.type << " " << c.refKind;
  }
}

// DeleteBookmarkQuestion quotes the name exactly. The failure texts are only checked to contain
// the path they were given.
TEST(BookmarkDialogTextsTest, TheQuestionsAndFailuresNameWhatTheyAreAbout) {
  EXPECT_EQ(DeleteBookmarkQuestion("Nightly"), "Delete bookmark 'Nightly'?");
  EXPECT_NE(BookmarkSaveFailedText("/home/u/.config/Tarnwell/nway_bookmarks.json")
                .find("/home/u/.config/Tarnwell/nway_bookmarks.json"),
            std::string::npos);
  EXPECT_NE(BookmarkLoadFailedText("/x/nway_bookmarks.json").find("/x/nway_bookmarks.json"), std::string::npos);
  // With an empty path, the save failure text is expected to mention HOME instead.
  EXPECT_NE(BookmarkSaveFailedText("").find("HOME"), std::string::npos);
}

}  // namespace
}  // namespace Tarnwell
