// Mode changes of the user's files go through a descriptor opened without following a link: a
// link planted where the token file or its folder should be never passes them on.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "dialogs/model/credentials/github_token_storage.h"
#include "platform/file_mode.h"
#include "platform/user_folders.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

namespace fs = std::filesystem;
using TestKit::ReadFile;
using TestKit::WriteFile;

mode_t ModeOf(const std::string& path, bool followLink = true) {
  struct stat st {};
  const int result = followLink ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st);
  return result == 0 ? st.st_mode : 0;
}

TEST(TokenFileModesTest, SavingOverALinkLeavesItsTargetAlone) {
  TestKit::ScopedTempDir dir;
  WriteFile(dir / "target.txt", "someone else's file\n");
  ASSERT_EQ(::chmod((dir / "target.txt").c_str(), 0644), 0);
  ASSERT_TRUE(DeleteSavedToken());
  ASSERT_TRUE(EnsureFolder(RoamingAppDataFolder()));
  fs::create_symlink(dir / "target.txt", TokenFilePath());

  ASSERT_TRUE(SaveToken("ghp_LinkedToken0123456789abcdef"));
  EXPECT_EQ(ModeOf(dir / "target.txt") & 07777, 0644u);
  EXPECT_EQ(ReadFile(dir / "target.txt"), "someone else's file\n");
  EXPECT_TRUE(S_ISREG(ModeOf(TokenFilePath(), false)));  // the link itself was replaced
  EXPECT_EQ(ModeOf(TokenFilePath(), false) & 07777, 0600u);
  EXPECT_EQ(LoadSavedToken(), "ghp_LinkedToken0123456789abcdef");
  EXPECT_TRUE(DeleteSavedToken());
}

TEST(TokenFileModesTest, ModesAreNeverSetThroughALink) {
  TestKit::ScopedTempDir dir;
  WriteFile(dir / "file.txt", "x");
  ASSERT_EQ(::chmod((dir / "file.txt").c_str(), 0644), 0);
  fs::create_directory(dir / "folder");
  ASSERT_EQ(::chmod((dir / "folder").c_str(), 0755), 0);
  fs::create_symlink(dir / "file.txt", dir / "file-link");
  fs::create_symlink(dir / "folder", dir / "folder-link");

  errno = 0;
  EXPECT_FALSE(SetModeNoFollow(dir / "file-link", 0600));
  EXPECT_EQ(errno, ELOOP);
  EXPECT_FALSE(EnsurePrivateFolder(dir / "folder-link"));
  EXPECT_EQ(ModeOf(dir / "file.txt") & 07777, 0644u);
  EXPECT_EQ(ModeOf(dir / "folder") & 07777, 0755u);

  EXPECT_TRUE(SetModeNoFollow(dir / "file.txt", 0600));
  EXPECT_EQ(ModeOf(dir / "file.txt") & 07777, 0600u);
  EXPECT_TRUE(EnsurePrivateFolder(dir / "folder"));
  EXPECT_EQ(ModeOf(dir / "folder") & 07777, 0700u);
  EXPECT_FALSE(EnsurePrivateFolder(dir / "file.txt"));  // no folder
}

}  // namespace
}  // namespace Tarnwell
