#include "dialogs/model/source_row_build.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "dialogs/model/source_row_fixtures.h"
#include "sources/git_location.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::Row;

using ::testing::ElementsAre;

SourceRowModel WithLogin(SourceRowModel row, std::string user, std::string password) {
  row.userName = std::move(user);
  row.password = std::move(password);
  return row;
}

SourceBuildContext Context(std::string token = "", std::string clipboard = "clipboard text") {
  return {std::move(token), [clipboard] { return clipboard; }};
}

TEST(SourceRowBuildTest, EachKindYieldsItsDescription) {
  struct Case {
    SourceRowModel row;
    size_t number;
    int32_t type;
    std::string location, displayName;
  };
  const Case cases[] = {
      {Row(SourceKind::Local, "/data/a"), 1, LOCAL_PATH, "/data/a", "/data/a"},
      {Row(SourceKind::Local, ""), 2, LOCAL_PATH, "", "Source 2"},
      {Row(SourceKind::GitHub, "https://github.com/o/r/tree/dev"), 1, GITHUB_REPO, "https://github.com/o/r/tree/dev",
       "o/r:dev"},
      {Row(SourceKind::Git, "/repo/.git"), 1, GIT_REPO, "git:///repo/.git#main", "/repo/.git @ main"},
      {Row(SourceKind::Git, "/repo", "master"), 1, GIT_REPO, "git:///repo#master", "/repo @ master"},
      {Row(SourceKind::Ftp, "ftp://h/p"), 1, FTP_SERVER, "ftp://h/p", "FTP: ftp://h/p"},
      {Row(SourceKind::Ftp, "sftp://h/p"), 1, SFTP_SERVER, "sftp://h/p", "FTP: sftp://h/p"},
      {Row(SourceKind::Ftp, "ftp://u:pw@h/p"), 1, FTP_SERVER, "ftp://h/p", "FTP: ftp://h/p"},
      {Row(SourceKind::ArchiveFile, "/x/old.tar.gz"), 1, ARCHIVE_FILE, "/x/old.tar.gz", "old.tar.gz"},
      {Row(SourceKind::ArchiveFile, ""), 3, ARCHIVE_FILE, "", "Archive 3"},
      {Row(SourceKind::WebUrl, "https://site.example/p"), 1, WEB_URL, "https://site.example/p",
       "https://site.example/p"},
      {Row(SourceKind::WebUrl, "https://u:pw@site.example/p"), 1, WEB_URL, "https://site.example/p",
       "https://site.example/p"},
      {Row(SourceKind::Clipboard, "ignored"), 1, CLIPBOARD, "clipboard text", "Clipboard"},
      {Row(SourceKind::S3Bucket, "s3://bucket/pre/@eu-west-1"), 1, S3_BUCKET, "s3://bucket/pre/@eu-west-1",
       "S3: bucket/pre"},
      {Row(SourceKind::WebDav, "https://dav.example/files"), 1, WEBDAV, "https://dav.example/files",
       "WebDAV: https://dav.example/files"},
      {Row(SourceKind::Svn, "svn+ssh://ann@svn.example/r"), 1, SVN, "svn+ssh://ann@svn.example/r",
       "SVN: svn+ssh://ann@svn.example/r"},
      {Row(SourceKind::Dropbox, ""), 1, DROPBOX, "/", "Dropbox: /"},
      {Row(SourceKind::Dropbox, "/Work"), 1, DROPBOX, "/Work", "Dropbox: /Work"},
      {Row(SourceKind::OneDrive, ""), 1, ONEDRIVE, "/", "OneDrive: /"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row.pathText + " as kind " + std::to_string(static_cast<int>(c.row.kind)));
    SourceLocation source = BuildSource(c.row, c.number, Context());
    EXPECT_EQ(source.type, c.type);
    EXPECT_EQ(source.location, c.location);
    EXPECT_EQ(source.displayName, c.displayName);
  }
}

TEST(SourceRowBuildTest, FtpAddressesSetTheConnectionKind) {
  SourceLocation tls = BuildSource(Row(SourceKind::Ftp, "ftps://h:990/p"), 1, Context());
  EXPECT_TRUE(tls.useTls);
  EXPECT_EQ(tls.ftpHost, "h");
  EXPECT_EQ(tls.ftpPort, 990);
  EXPECT_EQ(tls.ftpRemotePath, "/p");
  SourceLocation typed = BuildSource(Row(SourceKind::Ftp, "ftp://u:pw@h/p"), 1, Context());
  EXPECT_FALSE(typed.useTls);
  EXPECT_EQ(typed.ftpUser, "u");
  EXPECT_EQ(typed.ftpPassword, "pw");
}

TEST(SourceRowBuildTest, AnFtpRowHandsOutTheDialogsWholeDescriptionUntilItsAddressIsEdited) {
  SourceLocation fromDialog;
  fromDialog.type = SFTP_SERVER;
  fromDialog.ftpHost = "srv";
  fromDialog.ftpPort = 2222;
  fromDialog.ftpUser = "carol";
  fromDialog.ftpPassword = "secret";
  fromDialog.ftpRemotePath = "/data";
  fromDialog.passive = false;
  fromDialog.location = "sftp://carol:secret@srv:2222/data";
  SourceRowModel row = RowFromSource(fromDialog);
  EXPECT_EQ(row.pathText, "sftp://srv:2222/data");

  SourceLocation kept = BuildSource(row, 1, Context());
  EXPECT_EQ(kept.type, SFTP_SERVER);
  EXPECT_EQ(kept.ftpHost, "srv");
  EXPECT_EQ(kept.ftpPort, 2222);
  EXPECT_EQ(kept.ftpUser, "carol");
  EXPECT_EQ(kept.ftpPassword, "secret");
  EXPECT_EQ(kept.ftpRemotePath, "/data");
  EXPECT_FALSE(kept.passive);
  EXPECT_EQ(kept.location, "sftp://srv:2222/data");
  EXPECT_EQ(kept.displayName, "FTP: sftp://srv:2222/data");

  row.pathText = "sftp://other/x";
  SourceLocation edited = BuildSource(row, 1, Context());
  EXPECT_EQ(edited.ftpHost, "other");
  EXPECT_EQ(edited.ftpUser, "");
  EXPECT_EQ(edited.ftpPassword, "");
  EXPECT_TRUE(edited.passive);
}

TEST(SourceRowBuildTest, TheTokenGoesOnlyToAcceptedGitHubRows) {
  const std::pair<std::string, bool> cases[] = {
      {"https://github.com/o/r", true},
      {"github.com/o/r/tree/main", true},
      {"HTTPS://GitHub.COM/o/r", true},
      {"http://github.com/o/r", false},
      {"https://evil.example/github.com/o/r", false},
      {"https://github.com.evil.example/o/r", false},
      {"https://me:pw@github.com/o/r", false},
  };
  for (const auto& [text, getsToken] : cases) {
    SourceLocation source = BuildSource(Row(SourceKind::GitHub, text), 1, Context("ghp_token"));
    EXPECT_EQ(source.gitHubToken, getsToken ? "ghp_token" : "") << text;
    EXPECT_EQ(source.location.find("pw"), std::string::npos) << text;
  }
  EXPECT_EQ(BuildSource(Row(SourceKind::GitHub, "https://github.com/o/r"), 1, Context()).gitHubToken, "");
}

TEST(SourceRowBuildTest, PrivateSettingsGoToTheirFieldsAndNeverIntoTheLocation) {
  SourceRowModel dav = WithLogin(Row(SourceKind::WebDav, "https://dav.example/files"), "ann", "pw1");
  dav.accessToken = "not for dav";
  SourceLocation davSource = BuildSource(dav, 1, Context());
  EXPECT_EQ(davSource.userName, "ann");
  EXPECT_EQ(davSource.password, "pw1");
  EXPECT_EQ(davSource.accessToken, "");

  // A password typed into the address moves to the fields when the row has no user of its own.
  SourceLocation fromUrl = BuildSource(Row(SourceKind::Svn, "https://bob:p%40ss@svn.example/r"), 1, Context());
  EXPECT_EQ(fromUrl.userName, "bob");
  EXPECT_EQ(fromUrl.password, "p@ss");
  EXPECT_EQ(fromUrl.location, "https://svn.example/r");
  EXPECT_EQ(fromUrl.displayName, "SVN: https://svn.example/r");
  SourceLocation ownWins =
      BuildSource(WithLogin(Row(SourceKind::WebDav, "https://bob:urlpw@dav.example/"), "ann", "pw1"), 1, Context());
  EXPECT_EQ(ownWins.userName, "ann");
  EXPECT_EQ(ownWins.password, "pw1");
  EXPECT_EQ(ownWins.location, "https://dav.example/");

  SourceRowModel box = Row(SourceKind::OneDrive, "/Documents");
  box.accessToken = "tok";
  SourceLocation boxSource = BuildSource(box, 1, Context());
  EXPECT_EQ(boxSource.accessToken, "tok");
  EXPECT_EQ(boxSource.userName, "");
}

TEST(SourceRowBuildTest, ARestoredGitReferenceKeepsItsKindWhileItIsSelected) {
  SourceRowModel row = RowFromSource(MakeGitLocation("/repo", "v1.0", GIT_REF_TAG));
  EXPECT_EQ(row.kind, SourceKind::Git);
  EXPECT_EQ(row.pathText, "/repo");
  BranchChoiceItems choice = BranchChoiceOf(row);
  EXPECT_THAT(choice.items, ElementsAre("main", "master", "v1.0"));
  EXPECT_EQ(choice.selected, 2u);

  row.branch = "v1.0";
  SourceLocation tag = BuildSource(row, 1, Context());
  EXPECT_EQ(tag.gitRepoPath, "/repo");
  EXPECT_EQ(tag.gitRef, "v1.0");
  EXPECT_EQ(tag.gitRefKind, GIT_REF_TAG);
  row.branch = "main";
  EXPECT_EQ(BuildSource(row, 1, Context()).gitRefKind, GIT_REF_BRANCH);

  // A session keeps only the location text.
  SourceLocation fromSession;
  fromSession.type = GIT_REPO;
  fromSession.location = "git:///srv/a#b/repo#master";
  SourceRowModel restored = RowFromSource(fromSession);
  EXPECT_EQ(restored.pathText, "/srv/a#b/repo");
  EXPECT_EQ(BranchChoiceOf(restored).selected, 1u);
}

TEST(SourceRowBuildTest, SourcesReadBackFromThePanelBuildTheSameDescriptions) {
  // The main window swaps sources and restores bookmarks by handing built sources back.
  SourceRowModel dav = WithLogin(Row(SourceKind::WebDav, "https://dav.example/files"), "ann", "pw");
  SourceRowModel drop = Row(SourceKind::Dropbox, "/Work");
  drop.accessToken = "tok";
  const SourceRowModel rows[] = {
      Row(SourceKind::Local, "/data/a"),
      Row(SourceKind::Git, "/repo", "master"),
      Row(SourceKind::Ftp, "ftp://u:pw@h/p"),
      Row(SourceKind::ArchiveFile, "/x/a.zip"),
      Row(SourceKind::WebUrl, "https://w/p"),
      Row(SourceKind::S3Bucket, "s3://b/p"),
      dav,
      Row(SourceKind::Svn, "svn://s/r"),
      drop,
      Row(SourceKind::GitHub, "https://github.com/o/r/tree/dev"),
  };
  for (const SourceRowModel& row : rows) {
    SCOPED_TRACE(row.pathText);
    SourceLocation first = BuildSource(row, 1, Context());
    SourceRowModel again = RowFromSource(first);
    again.branch = BranchChoiceOf(again).items[BranchChoiceOf(again).selected];
    SourceLocation second = BuildSource(again, 1, Context());
    EXPECT_EQ(second.type, first.type);
    EXPECT_EQ(second.location, first.location);
    EXPECT_EQ(second.displayName, first.displayName);
    EXPECT_EQ(second.gitRepoPath, first.gitRepoPath);
    EXPECT_EQ(second.gitRef, first.gitRef);
    EXPECT_EQ(second.ftpHost, first.ftpHost);
    EXPECT_EQ(second.ftpUser, first.ftpUser);
    EXPECT_EQ(second.ftpPassword, first.ftpPassword);
    EXPECT_EQ(second.userName, first.userName);
    EXPECT_EQ(second.password, first.password);
    EXPECT_EQ(second.accessToken, first.accessToken);
  }
}

TEST(SourceRowBuildTest, LocalPathsBecomeRecentInRowOrder) {
  RecentPaths recent("");
  std::vector<SourceRowModel> rows = {Row(SourceKind::Local, "A"), Row(SourceKind::ArchiveFile, "/x.zip"),
                                      Row(SourceKind::Local, ""), Row(SourceKind::Local, "B")};
  std::vector<SourceLocation> sources = BuildSources(rows, Context(), recent);
  ASSERT_EQ(sources.size(), 4u);
  EXPECT_EQ(sources[2].displayName, "Source 3");
  EXPECT_THAT(recent.MruPaths(), ElementsAre("B", "A"));
}

}  // namespace
}  // namespace Tarnwell
