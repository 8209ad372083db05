/*
 * Tests SourceKey, which turns a source location into a string key. The expected keys vary by
 * kind. Two GitHub sources differ only when their tokens differ, not when their branches do. Every
 * other kind is keyed by its user name, password and access token, and the key changes with the
 * type number. No key may contain the text of a password or token.
 */
#include "engine/source_key.h"

#include <gtest/gtest.h>

namespace Tarnwell {
namespace {

// Fills every field a key might read, so each kind picks what it needs from the same values.
SourceLocation Of(int32_t type) {
  SourceLocation s;
  s.type = type;
  s.location = "loc";
  s.owner = "own";
  s.repo = "rep";
  s.gitRepoPath = "/repo";
  s.gitRef = "main";
  s.ftpHost = "host";
  s.ftpRemotePath = "/pub";
  return s;
}

TEST(SourceKeyTest, KeysByKind) {
  EXPECT_EQ(SourceKey(Of(LOCAL_PATH)), "local:loc");
  EXPECT_EQ(SourceKey(Of(GITHUB_REPO)), "github:own:rep");
  EXPECT_EQ(SourceKey(Of(GITHUB_URL)), "github:own:rep");
  EXPECT_EQ(SourceKey(Of(GIT_REPO)), "git:/repo:main");
  // FTP and SFTP share the "ftp:" prefix but keep the protocol, the host, port 21 and the remote
  // path with '/' written as %2F.
  EXPECT_EQ(SourceKey(Of(FTP_SERVER)), "ftp:ftp_host_21_%2Fpub");
  EXPECT_EQ(SourceKey(Of(SFTP_SERVER)), "ftp:sftp_host_21_%2Fpub");
  EXPECT_EQ(SourceKey(Of(ARCHIVE_FILE)), "archive:loc");
  EXPECT_EQ(SourceKey(Of(WEB_URL)), "web:loc");
  // WEBDAV falls into the "unknown:" form with its type number 10 and location, and only that
  // prefix is fixed.
  EXPECT_EQ(SourceKey(Of(WEBDAV)).rfind("unknown:10:loc:", 0), 0u);
}

TEST(SourceKeyTest, GitHubSourcesShareAProviderAcrossBranchesButNotAcrossTokens) {
  SourceLocation main = Of(GITHUB_REPO);
  main.branch = "main";
  SourceLocation feature = main;
  feature.branch = "feature/login";
  EXPECT_EQ(SourceKey(main), SourceKey(feature));
  SourceLocation alice = main;
  alice.gitHubToken = "secret-alice";
  SourceLocation bob = main;
  bob.gitHubToken = "secret-bob";
  EXPECT_NE(SourceKey(main), SourceKey(alice));
  EXPECT_NE(SourceKey(alice), SourceKey(bob));
  EXPECT_EQ(SourceKey(alice).find("secret"), std::string::npos);
}

TEST(SourceKeyTest, OtherKindsAreKeyedByTheirProviderSettingsWithoutShowingThem) {
  // 42 is a type outside the named kinds, so it takes the same generic path.
  for (int32_t type : std::initializer_list<int32_t>{CLIPBOARD, S3_BUCKET, WEBDAV, SVN, DROPBOX, ONEDRIVE, SNAPSHOT, 42}) {
    SourceLocation plain = Of(type);
    SourceLocation user = plain;
    user.userName = "alice";
    user.password = "secret-pass";
    SourceLocation token = plain;
    token.accessToken = "secret-token";
    SourceLocation shifted = plain;  // same concatenation, other fields
    // This equals the user's name and password joined, so a key that merely concatenated the two
    // fields would collide with user.
    shifted.userName = "alicesecret-pass";
    EXPECT_EQ(SourceKey(plain), SourceKey(Of(type)));
    EXPECT_NE(SourceKey(plain), SourceKey(user)) << type;
    EXPECT_NE(SourceKey(plain), SourceKey(token)) << type;
    EXPECT_NE(SourceKey(user), SourceKey(shifted)) << type;
    SourceLocation otherType = plain;
    // Changing only the type must change the key.
    otherType.type = type == 42 ? 43 : 42;
    EXPECT_NE(SourceKey(plain), SourceKey(otherType));
    EXPECT_EQ(SourceKey(user).find("secret"), std::string::npos);
    EXPECT_EQ(SourceKey(token).find("secret"), std::string::npos);
  }
}

}  // namespace
}  // namespace Tarnwell
