/*
 * Runs the token dialog preloaded with the stored token. After OK, ApplyGitHubTokenChoice does the
 * storage and panel update, and its outcome selects whether a message box appears and which icon
 * it uses.
 */
#include "dialogs/github_token_command.h"

#include <wx/msgdlg.h>

#include "dialogs/github_auth_dialog.h"
#include "dialogs/model/credentials/github_token_command.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {

void RunGitHubTokenCommand(wxWindow* parent, const std::function<void(const std::string&)>& setPanelToken) {
  GitHubAuthDialog dialog(parent, GitHubAuthDialog::LoadSavedToken(), GitHubAuthDialog::HasSavedToken());
  if (dialog.ShowModal() != wxID_OK) return;
  const GitHubTokenOutcome outcome =
      ApplyGitHubTokenChoice(dialog.GetToken(), dialog.ShouldSaveToken(), setPanelToken);
  using Box = GitHubTokenOutcome::Box;
  if (outcome.box == Box::None) return;
  // Only a successful save gets the information icon; every other box is shown as an error.
  const long icon = outcome.box == Box::Saved ? wxICON_INFORMATION : wxICON_ERROR;
  wxMessageBox(ToWx(outcome.message), ToWx(outcome.caption), wxOK | icon, parent);
}

}  // namespace Tarnwell
