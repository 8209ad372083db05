// A row's credentials belong to its kind, and no password stays in a path box.
#include <gtest/gtest.h>

#include "dialogs/model/source_row_build.h"
#include "dialogs/model/source_row_fixtures.h"
#include "dialogs/model/source_row_model.h"

namespace Tarnwell {
namespace {

using TestKit::Row;

// All three credentials are filled on every source. This lets each test see which ones a row keeps
// for its kind.
SourceLocation Source(int32_t type, const std::string& location) {
  SourceLocation source;
  source.type = type;
  source.location = location;
  source.accessToken = "a-token";
  source.userName = "bob";
  source.password = "a-password";
  return source;
}

// Dropbox and OneDrive keep only the token, WebDAV and SVN keep only the user name and password,
// and the other kinds keep none.
TEST(RowCredentials, ARowTakesOnlyTheCredentialsOfItsOwnKind) {
  struct Case {
    int32_t type;
    bool token;
    bool login;
  } cases[] = {
      {DROPBOX, true, false}, {ONEDRIVE, true, false}, {WEBDAV, false, true},
      {SVN, false, true},     {LOCAL_PATH, false, false}, {WEB_URL, false, false},
  };
  for (const Case& c : cases) {
    // The same URL is used for every kind, so only the kind decides which credentials remain.
    SourceRowModel row = RowFromSource(Source(c.type, "https://h/x"));
    EXPECT_EQ(row.accessToken, c.token ? "a-token" : "") << c.type;
    EXPECT_EQ(row.userName, c.login ? "bob" : "") << c.type;
    EXPECT_EQ(row.password, c.login ? "a-password" : "") << c.type;
  }
}

TEST(RowCredentials, AKindChangeForgetsEveryCredential) {
  SourceRowModel row = RowFromSource(Source(DROPBOX, "/Photos"));
  // Setting these gives the forget step something to clear, which the checks near the end confirm.
  row.ftpSource = SourceLocation();
  row.restoredRef = "v1";
  // Kind settings are forgotten before the kind is changed, so nothing carries over into the new
  // kind.
  ForgetKindSettings(row);
  row.kind = SourceKind::OneDrive;
  row.pathText = "/";
  EXPECT_EQ(BuildSource(row, 1, {}).accessToken, "");  // the Dropbox token never goes to OneDrive

  SourceRowModel dav = RowFromSource(Source(WEBDAV, "https://h/share"));
  ForgetKindSettings(dav);
  dav.kind = SourceKind::Svn;
  const SourceLocation svn = BuildSource(dav, 1, {});
  EXPECT_EQ(svn.userName, "");
  EXPECT_EQ(svn.password, "");
  EXPECT_FALSE(dav.ftpSource);
  EXPECT_EQ(dav.restoredRef, "");
}

TEST(RowCredentials, APasswordInTheUrlMovesIntoTheRowsSettings) {
  // The percent-encoded "%40" in the password is decoded to "@" when it moves into the row's
  // fields.
  SourceRowModel typed = Row(SourceKind::WebDav, "https://bob:s%40cret@h/share");
  EXPECT_TRUE(MovePathPasswordIntoSettings(typed));
  EXPECT_EQ(typed.pathText, "https://h/share");
  EXPECT_EQ(typed.userName, "bob");
  EXPECT_EQ(typed.password, "s@cret");
  EXPECT_FALSE(MovePathPasswordIntoSettings(typed));  // nothing left to move

  SourceRowModel own = Row(SourceKind::Svn, "https://carol:other@h/repo");
  own.userName = "dave";
  own.password = "dave's";
  EXPECT_TRUE(MovePathPasswordIntoSettings(own));
  EXPECT_EQ(own.pathText, "https://h/repo");
  EXPECT_EQ(own.userName, "dave");  // the fields set before win
  EXPECT_EQ(own.password, "dave's");

  SourceRowModel userOnly = Row(SourceKind::Svn, "svn+ssh://erin@h/repo");
  // A URL with a user name but no password has nothing to move.
  EXPECT_FALSE(MovePathPasswordIntoSettings(userOnly));
  SourceRowModel local = Row(SourceKind::Local, "/tmp/a:b@c");
  // A local path is not read as a URL, even though it contains ':' and '@'.
  EXPECT_FALSE(MovePathPasswordIntoSettings(local));
}

}  // namespace
}  // namespace Tarnwell
