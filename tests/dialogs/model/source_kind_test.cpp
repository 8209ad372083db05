#include "dialogs/model/source_kind.h"

#include <gtest/gtest.h>

#include "dialogs/model/source_kind_policy.h"
#include "dialogs/model/source_row_fixtures.h"
#include "records/source_type.h"

namespace Tarnwell {
namespace {

TEST(SourceKindTest, EverySourceTypeHasTheKindItIsShownAs) {
  const std::pair<int32_t, SourceKind> cases[] = {
      {LOCAL_PATH, SourceKind::Local},
      {GITHUB_REPO, SourceKind::GitHub},
      {GITHUB_URL, SourceKind::GitHub},
      {GIT_REPO, SourceKind::Git},
      {FTP_SERVER, SourceKind::Ftp},
      {SFTP_SERVER, SourceKind::Ftp},
      {ARCHIVE_FILE, SourceKind::ArchiveFile},
      {WEB_URL, SourceKind::WebUrl},
      {CLIPBOARD, SourceKind::Clipboard},
      {S3_BUCKET, SourceKind::S3Bucket},
      {WEBDAV, SourceKind::WebDav},
      {SVN, SourceKind::Svn},
      {DROPBOX, SourceKind::Dropbox},
      {ONEDRIVE, SourceKind::OneDrive},
      {SNAPSHOT, SourceKind::Local},
      {-1, SourceKind::Local},
      {99, SourceKind::Local},
  };
  for (auto [type, kind] : cases) EXPECT_EQ(KindOfSourceType(type), kind) << "type " << type;
  EXPECT_EQ(KindAtChoiceIndex(-1), SourceKind::Local);  // no selection
  EXPECT_EQ(KindAtChoiceIndex(12), SourceKind::Local);
  EXPECT_EQ(KindAtChoiceIndex(11), SourceKind::OneDrive);
}

TEST(SourceKindTest, ItemsFollowTheChoiceOrder) {
  const char* expected[] = {"Local",     "GitHub",    "Git",    "FTP", "Archive File", "Web URL",
                            "Clipboard", "S3 Bucket", "WebDAV", "SVN", "Dropbox",      "OneDrive"};
  auto items = SourceKindItemTexts();
  for (size_t i = 0; i < kSourceKindCount; ++i) EXPECT_STREQ(items[i], expected[i]);
  // Only Git rows have a branch line; only Clipboard rows have no path to type.
  for (size_t i = 0; i < kSourceKindCount; ++i) {
    auto kind = static_cast<SourceKind>(i);
    EXPECT_EQ(SetupOf(kind).showsBranchLine, kind == SourceKind::Git) << items[i];
    EXPECT_EQ(SetupOf(kind).pathEnabled, kind != SourceKind::Clipboard) << items[i];
  }
}

TEST(SourceKindPolicyTest, SevenKindsCanBeSwitchedOffByName) {
  TestKit::ScopedTempDir dir;
  AdminPolicy everything = TestKit::PolicyFrom(
      dir,
      "disable_ftp_access=true\ndisable_s3_access=yes\ndisable_github_access=1\ndisable_webdav_access=TRUE\n"
      "disable_svn_access=2\ndisable_dropbox_access=true\ndisable_onedrive_access=true\n"
      "disable_local_access=true\ndisable_git_access=true\n");
  const std::pair<SourceKind, const char*> blocked[] = {
      {SourceKind::Ftp, "FTP"},           {SourceKind::S3Bucket, "S3"}, {SourceKind::GitHub, "GitHub"},
      {SourceKind::WebDav, "WebDAV"},     {SourceKind::Svn, "SVN"},     {SourceKind::Dropbox, "Dropbox"},
      {SourceKind::OneDrive, "OneDrive"},
  };
  for (auto [kind, name] : blocked) {
    EXPECT_EQ(BlockedKindMessage(kind, everything),
              std::string(name) + " source type has been disabled by your administrator.");
  }
  for (SourceKind free :
       {SourceKind::Local, SourceKind::Git, SourceKind::ArchiveFile, SourceKind::WebUrl, SourceKind::Clipboard}) {
    EXPECT_EQ(BlockedKindMessage(free, everything), std::nullopt) << static_cast<int>(free);
  }

  TestKit::ScopedTempDir otherDir;
  AdminPolicy ftpOnly = TestKit::PolicyFrom(otherDir, "disable_ftp_access=true\ndisable_s3_access=false\n");
  EXPECT_TRUE(BlockedKindMessage(SourceKind::Ftp, ftpOnly));
  EXPECT_FALSE(BlockedKindMessage(SourceKind::S3Bucket, ftpOnly));
  EXPECT_FALSE(BlockedKindMessage(SourceKind::GitHub, ftpOnly));
}

}  // namespace
}  // namespace Tarnwell
