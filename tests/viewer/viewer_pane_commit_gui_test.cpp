// The Save button's commit route of the N-way viewer, against the fake GitHub service.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include <string>

#include "gui_support/gui_test.h"
#include "gui_support/scripted_dialogs.h"
#include "platform/gui/text_edge.h"
#include "sources/github_fake.h"
#include "support/test_support.h"
#include "viewer/nway_diff_viewer_dialog.h"
#include "viewer/viewer_dialog_fixture.h"

namespace Tarnwell {
namespace {

using GuiTest::ScriptedDialogs;
using TestKit::GitHubFake;

class ViewerCommitTest : public ViewerDialogFixture {
 protected:
  // The fake service is one shared instance, so faults injected by a test are cleared before the
  // base teardown. Otherwise they would reach the next test.
  void TearDown() override {
    fake_.ClearFaults();
    ViewerDialogFixture::TearDown();
  }

  // A viewer over a local README.md whose first pane commits to branch of octo/hello with token.
  NWayDiffViewerDialog* OpenCommitting(const std::string& branch, const std::string& token) {
    // The branch is reset to trunk each time, so a commit starts from a known parent and the
    // failure test can compare commit ids.
    fake_.Hello().Git("branch -f " + branch + " trunk");
    // The local path is kept so the test can check that committing leaves the file on disk
    // unchanged.
    local_ = File("1/README.md", "one\ntwo\n");
    NWayDiffViewerDialog* dialog = Open({local_, File("2/README.md", "one\nzwei\n")}, "README.md");
    // The context gives owner, repository, branch, token and path for the first pane only.
    dialog->gitHubContexts = {{"octo", "hello", branch, token, "README.md"}};
    wxTextCtrl* pane = dialog->sourcePanes[0].text;
    std::string text = FromWx(pane->GetValue());
    // This replaces the five characters "| two" in the pane's displayed text, so the pane differs
    // from its source.
    text.replace(text.find("| two"), 5, "| TWO");
    pane->SetValue(ToWx(text));
    return dialog;
  }

  // This is a reference to the shared fake, not a copy.
  GitHubFake& fake_ = GitHubFake::Instance();
  std::string local_;
};

TEST_F(ViewerCommitTest, SaveCommitsThePaneAsASaveWouldWriteIt) {
  NWayDiffViewerDialog* dialog = OpenCommitting("viewer-commit", TestKit::kOtherToken);
  ScriptedDialogs dialogs;
  // The scripted message has trailing spaces and a line feed. The check on the log below shows
  // that they are trimmed before committing.
  dialogs.ExpectTextEntry("Shout the second line \xC3\xA9  \n");
  dialogs.ExpectMessage(wxID_OK, "Commit Successful", "Committed to octo/hello@viewer-commit\nFile: README.md");
  GuiTest::SendButton(dialog->sourcePanes[0].saveButton);
  // The committed file holds the pane's text without its display prefixes.
  EXPECT_EQ(fake_.Hello().Git("show viewer-commit:README.md"), "one\nTWO\n");
  EXPECT_EQ(fake_.Hello().Git("log -1 --format=%B viewer-commit"), "Shout the second line \xC3\xA9\n\n");
  // A successful commit leaves the pane unmodified, so Save is disabled.
  EXPECT_FALSE(dialog->sourcePanes[0].saveButton->IsEnabled());
  EXPECT_EQ(TestKit::ReadFile(local_), "one\ntwo\n");  // the local file is not written
}

TEST_F(ViewerCommitTest, NoTokenAndFailuresLeaveThePaneModified) {
  NWayDiffViewerDialog* dialog = OpenCommitting("viewer-commit-fail", "");
  {
    ScriptedDialogs dialogs;
    // With an empty token the dialog stops at this message, before asking for a commit message.
    dialogs.ExpectMessage(wxID_OK, "No Token",
                          "No GitHub authentication token is set for this source.\n\nSet a token in Settings > "
                          "GitHub to enable committing.");
    GuiTest::SendButton(dialog->sourcePanes[0].saveButton);
  }
  dialog->gitHubContexts[0].token = TestKit::kOtherToken;
  // Every PUT to the repository's contents path now fails with 409 and this text.
  fake_.SetFault("PUT /api/repos/octo/hello/contents/", 409, "README.md does not match 0123abcd");
  ScriptedDialogs dialogs;
  dialogs.ExpectTextEntry("Update README.md");
  dialogs.ExpectMessage(wxID_OK, "Commit Failed", "Commit failed:\nGitHub API error 409: README.md does not match 0123abcd");
  GuiTest::SendButton(dialog->sourcePanes[0].saveButton);
  // A failed commit keeps the pane modified, and the branch still points at trunk's commit.
  EXPECT_TRUE(dialog->sourcePanes[0].saveButton->IsEnabled());
  EXPECT_EQ(fake_.Hello().CommitId("viewer-commit-fail"), fake_.Hello().CommitId("trunk"));
}

}  // namespace
}  // namespace Tarnwell
