// The stored GitHub token: protected on disk, read back, forgotten, and never taken from the
// working folder or from a file that is not the user's own.
#include "dialogs/model/credentials/github_token_storage.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/user_folders.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

namespace fs = std::filesystem;
using TestKit::ReadFile;
using TestKit::RunShell;
using TestKit::ShellQuote;
using TestKit::WriteFile;

const std::string kToken = "ghp_StoredToken0123456789abcdef";

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

class GitHubTokenStorageTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(DeleteSavedToken()); }
  void TearDown() override { DeleteSavedToken(); }
};

TEST_F(GitHubTokenStorageTest, SavesProtectedAndReadsBack) {
  EXPECT_FALSE(HasSavedToken());
  EXPECT_EQ(LoadSavedToken(), "");
  EXPECT_EQ(TokenFilePath(), RoamingAppDataFolder() + "/.github_token");

  ASSERT_TRUE(SaveToken(kToken));
  EXPECT_TRUE(HasSavedToken());
  EXPECT_EQ(LoadSavedToken(), kToken);
  EXPECT_EQ(RunShell("grep -c -- " + ShellQuote(kToken) + " " + ShellQuote(TokenFilePath())).out, "0\n");
  EXPECT_EQ(RunShell("grep -rlF -- " + ShellQuote(kToken) + " " + ShellQuote(ConfigHomeFolder()) + " " +
                     ShellQuote(LocalAppDataFolder()))
                .out,
            "");
  EXPECT_EQ(ModeOf(TokenFilePath()), 0600u);
  EXPECT_EQ(ModeOf(RoamingAppDataFolder()), 0700u);
  // The keyring when a Secret Service answers (with_unlocked_keyring.sh), else the key file.
  const std::string blob = ReadFile(TokenFilePath());
  EXPECT_EQ(blob.substr(0, 8), std::getenv("TARNWELL_TEST_KEYRING") ? "TWLSEC1S" : "TWLSEC1K");

  // A file loosened meanwhile is private again after the next save.
  ASSERT_EQ(::chmod(TokenFilePath().c_str(), 0644), 0);
  ASSERT_TRUE(SaveToken("ghp_SecondToken0123456789abcdef"));
  EXPECT_EQ(ModeOf(TokenFilePath()), 0600u);
  EXPECT_EQ(LoadSavedToken(), "ghp_SecondToken0123456789abcdef");

  EXPECT_TRUE(DeleteSavedToken());
  EXPECT_FALSE(HasSavedToken());
  EXPECT_FALSE(fs::exists(TokenFilePath()));
}

TEST_F(GitHubTokenStorageTest, APlainTokenFileIsReadUntilAProtectedSaveReplacesIt) {
  WriteFile(PlainTokenFilePath(), kToken + "\nsecond line\n");
  EXPECT_TRUE(HasSavedToken());
  EXPECT_EQ(LoadSavedToken(), kToken);
  WriteFile(PlainTokenFilePath(), kToken + " \r");
  EXPECT_EQ(LoadSavedToken(), kToken + " \r");  // only the line feed ends it

  ASSERT_TRUE(SaveToken(kToken));
  EXPECT_FALSE(fs::exists(PlainTokenFilePath()));
  EXPECT_EQ(LoadSavedToken(), kToken);

  WriteFile(PlainTokenFilePath(), "ghp_PlainAgain0123456789abcdef\n");
  EXPECT_EQ(LoadSavedToken(), kToken);  // the protected file comes first
  EXPECT_TRUE(DeleteSavedToken());
  EXPECT_FALSE(fs::exists(PlainTokenFilePath()));
  EXPECT_FALSE(fs::exists(TokenFilePath()));
}

TEST_F(GitHubTokenStorageTest, TakesNoTokenFromTheWorkingFolderOrAFileOfOthers) {
  TestKit::ScopedTempDir dir;
  TestKit::ScopedWorkingDirectory cwd(dir.Path());
  WriteFile(dir / ".github_token", kToken + "\n");
  WriteFile(dir / "github_token.txt", kToken + "\n");
  EXPECT_FALSE(HasSavedToken());
  EXPECT_EQ(LoadSavedToken(), "");

  // A plain file that others may write, or a link to one, is no credential.
  WriteFile(PlainTokenFilePath(), kToken + "\n");
  ASSERT_EQ(::chmod(PlainTokenFilePath().c_str(), 0666), 0);
  EXPECT_EQ(LoadSavedToken(), "");
  fs::remove(PlainTokenFilePath());
  fs::create_symlink(dir / "github_token.txt", PlainTokenFilePath());
  EXPECT_EQ(LoadSavedToken(), "");
  EXPECT_TRUE(DeleteSavedToken());
  EXPECT_TRUE(fs::exists(dir / "github_token.txt"));  // the link went, not its target

  // A protected file that does not open gives no token, and the plain file is not used then.
  WriteFile(TokenFilePath(), "TWLSEC1K garbage that is not a sealed token");
  ::chmod(TokenFilePath().c_str(), 0600);
  WriteFile(PlainTokenFilePath(), kToken + "\n");
  EXPECT_EQ(LoadSavedToken(), "");
}

TEST_F(GitHubTokenStorageTest, AFailedSaveKeepsTheOldFiles) {
  // The protected file's name taken by a folder: the write fails, as a full or read-only disk would.
  fs::remove(TokenFilePath());
  fs::create_directory(TokenFilePath());
  WriteFile(TokenFilePath() + "/keep", "x");
  WriteFile(PlainTokenFilePath(), "ghp_PlainToken0123456789abcdef\n");
  EXPECT_FALSE(SaveToken("ghp_NewToken0123456789abcdef"));
  EXPECT_TRUE(fs::exists(PlainTokenFilePath()));
  EXPECT_FALSE(DeleteSavedToken());  // the folder cannot be removed as a file
  fs::remove_all(TokenFilePath());
}

}  // namespace
}  // namespace Tarnwell
