// The Save button's second route: committing an edited pane to the source's GitHub repository.
#include <wx/msgdlg.h>
#include <wx/textdlg.h>

#include "platform/gui/text_edge.h"
#include "sources/github_client.h"
#include "viewer/model/pane_commit.h"
#include "viewer/nway_diff_viewer_dialog.h"

namespace Tarnwell {

// A pane commits to GitHub when its context has a non-empty owner; otherwise its Save button
// writes the file.
bool NWayDiffViewerDialog::CommitsToGitHub(size_t index) const {
  return index < gitHubContexts.size() && !gitHubContexts[index].owner.empty();
}

// Each check returns before anything is sent, in this order: token, write refusal, encoding into
// file text, then the commit message. A message that is empty after trimming cancels silently.
void NWayDiffViewerDialog::CommitSourcePaneToGitHub(size_t index) {
  if (!CommitsToGitHub(index) || index >= sourcePanes.size() || sourcePanes[index].text == nullptr) return;
  const GitHubFileContext& context = gitHubContexts[index];
  if (context.token.empty()) {
    wxMessageBox(ToWx(kNoTokenMessage), wxS("No Token"), wxOK | wxICON_WARNING, this);
    return;
  }
  if (RefusePaneWrite(index)) return;
  // The same text a save would write, so the commit and the file agree.
  const std::optional<std::string> content = PaneFileText(index);
  if (!content) return;
  wxTextEntryDialog prompt(this, wxS("Enter commit message:"), wxS("Commit to GitHub"),
                           ToWx(DefaultCommitMessage(fileName)), wxOK | wxCANCEL | wxCENTRE);
  if (prompt.ShowModal() != wxID_OK) return;
  const std::string message = TrimmedCommitMessage(FromWx(prompt.GetValue()));
  if (message.empty()) return;

  // CommitFile returns its result directly, so the window waits for the commit to finish. On
  // failure the pane stays modified.
  const CommitResult result = GitHubClient(context.token)
                                  .CommitFile(context.owner, context.repo, context.path, context.branch, *content,
                                              message);
  if (!result.success) {
    wxMessageBox(ToWx("Commit failed:\n" + result.error), wxS("Commit Failed"), wxOK | wxICON_ERROR, this);
    return;
  }
  MarkPaneClean(index);
  wxMessageBox(ToWx(CommitSuccessMessage(context)), wxS("Commit Successful"), wxOK | wxICON_INFORMATION, this);
}

}  // namespace Tarnwell
