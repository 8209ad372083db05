// What the GitHub token command does after OK, over a recording panel and the real storage in
// the test program's private folders.
#include "dialogs/model/credentials/github_token_command.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "dialogs/model/credentials/github_token_storage.h"
#include "platform/user_folders.h"
#include "sources/default_github_token.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

namespace fs = std::filesystem;
using Box = GitHubTokenOutcome::Box;

// Two different tokens let each case tell whether the old token stayed or the new one replaced it.
const std::string kOldToken = "ghp_OldToken0123456789abcdefgh";
const std::string kNewToken = "ghp_NewToken0123456789abcdefgh";

// Each row gives the typed token and the save box, then what must hold after. That covers the
// message box shown, the token read back from storage, the process-wide default and every token
// passed to the panel callback.
TEST(GitHubTokenCommandTest, SavesForgetsOrLeavesTheTokenAsTheDialogSays) {
  struct Case {
    std::string token;
    bool save;
    Box box;
    std::string storedAfter;    // LoadSavedToken afterwards
    std::string defaultAfter;   // the process-wide default token
    std::vector<std::string> panelCalls;
  };
  const Case cases[] = {
      {kNewToken, true, Box::Saved, kNewToken, kNewToken, {kNewToken}},
      {"", true, Box::None, kOldToken, kOldToken, {}},  // nothing changes
      {kNewToken, false, Box::None, "", "", {""}},       // forgotten; the typed token is not used
      {"", false, Box::None, "", "", {""}},
  };
  for (const Case& c : cases) {
    // Every row starts from the same state: old token saved protected, a plain file and the
    // default set. A previous row may have erased all three.
    ASSERT_TRUE(SaveToken(kOldToken));
    TestKit::WriteFile(PlainTokenFilePath(), kOldToken + "\n");
    SetDefaultGitHubToken(kOldToken);
    std::vector<std::string> panelCalls;
    const GitHubTokenOutcome outcome =
        ApplyGitHubTokenChoice(c.token, c.save, [&](const std::string& token) { panelCalls.push_back(token); });
    const std::string what = "token '" + c.token + "' save " + std::to_string(c.save);
    EXPECT_EQ(outcome.box, c.box) << what;
    EXPECT_EQ(LoadSavedToken(), c.storedAfter) << what;
    EXPECT_EQ(DefaultGitHubToken(), c.defaultAfter) << what;
    EXPECT_EQ(panelCalls, c.panelCalls) << what;
    // Not saving must remove both the protected and the plain token file.
    if (!c.save) {
      EXPECT_FALSE(fs::exists(TokenFilePath())) << what;
      EXPECT_FALSE(fs::exists(PlainTokenFilePath())) << what;
    }
  }
  // Only a successful save carries this message and caption; the loop checks just the box kind.
  const GitHubTokenOutcome saved = ApplyGitHubTokenChoice(kNewToken, true, [](const std::string&) {});
  EXPECT_EQ(saved.message, "GitHub token saved successfully");
  EXPECT_EQ(saved.caption, "Success");
  // Leaves no stored token behind for other tests.
  DeleteSavedToken();
}

TEST(GitHubTokenCommandTest, AFailedSaveChangesNothingElse) {
  ASSERT_TRUE(DeleteSavedToken());
  SetDefaultGitHubToken(kOldToken);
  fs::create_directories(TokenFilePath());  // the file's name is taken: the write fails
  std::vector<std::string> panelCalls;
  const GitHubTokenOutcome outcome =
      ApplyGitHubTokenChoice(kNewToken, true, [&](const std::string& token) { panelCalls.push_back(token); });
  EXPECT_EQ(outcome.box, Box::SaveFailed);
  EXPECT_EQ(outcome.message,
            "Could not save the GitHub token.\n\nCheck that the application has permission to write to your profile "
            "directory.");
  EXPECT_EQ(outcome.caption, "Save Failed");
  // A failed write must leave the default token as it was and never reach the panel.
  EXPECT_EQ(DefaultGitHubToken(), kOldToken);
  EXPECT_TRUE(panelCalls.empty());
  // Removes the folder that blocked the write and clears the default, so later tests start clean.
  fs::remove_all(TokenFilePath());
  SetDefaultGitHubToken("");
}

}  // namespace
}  // namespace Tarnwell
