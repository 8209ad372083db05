/*
 * Carries out the GitHub token dialog's answer: unticked clears the stored, default and panel
 * tokens; ticked saves and installs a non-empty token and reports which box to show.
 */
#include "dialogs/model/credentials/github_token_command.h"

#include "dialogs/model/credentials/github_token_storage.h"
#include "sources/default_github_token.h"

namespace Tarnwell {

GitHubTokenOutcome ApplyGitHubTokenChoice(const std::string& token, bool saveToken,
                                          const std::function<void(const std::string&)>& setPanelToken) {
  using Box = GitHubTokenOutcome::Box;
  if (!saveToken) {
    DeleteSavedToken();
    SetDefaultGitHubToken("");
    setPanelToken("");
    return {};
  }
  // An empty token with Save ticked returns Box::None and leaves the saved files and the default
  // token as they are.
  if (token.empty()) return {};
  if (!SaveToken(token))
    return {Box::SaveFailed,
            "Could not save the GitHub token.\n\nCheck that the application has permission to write to your profile "
            "directory.",
            "Save Failed"};
  SetDefaultGitHubToken(token);
  setPanelToken(token);
  return {Box::Saved, "GitHub token saved successfully", "Success"};
}

}  // namespace Tarnwell
