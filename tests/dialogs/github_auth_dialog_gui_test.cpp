// The GitHub token dialog's buttons reach one handler each, its test talks to the loopback
// GitHub fake, and its link goes to the launcher.
#include "dialogs/github_auth_dialog.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/hyperlink.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "dialogs/github_token_command.h"
#include "dialogs/labelled_control.h"
#include "dialogs/model/credentials/github_token_storage.h"
#include "dialogs/model/github_docs_url.h"
#include "fakes/recording_launcher.h"
#include "gui_support/gui_test.h"
#include "gui_support/scripted_dialogs.h"
#include "gui_support/window_children.h"
#include "platform/gui/text_edge.h"
#include "sources/default_github_token.h"
#include "sources/github_fake.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using GuiTest::ChildrenOf;
using GuiTest::Labelled;
using GuiTest::Pump;
using GuiTest::SaveScreenshot;
using GuiTest::ScriptedDialogs;
using GuiTest::SendButton;
using TestKit::GitHubFake;

// Finds the dialog's controls by kind, label or standard id instead of by private ids. Each .at(0)
// throws when the dialog has no control of that kind, and ok or cancel is null when that id is not
// a button.
struct TokenControls {
  explicit TokenControls(wxDialog& dialog)
      : field(ChildrenOf<wxTextCtrl>(&dialog).at(0)),
        save(ChildrenOf<wxCheckBox>(&dialog).at(0)),
        link(ChildrenOf<wxHyperlinkCtrl>(&dialog).at(0)),
        status(Status(dialog)),
        test(Labelled<wxButton>(&dialog, "Test Connection")),
        ok(dynamic_cast<wxButton*>(dialog.FindWindow(wxID_OK))),
        cancel(dynamic_cast<wxButton*>(dialog.FindWindow(wxID_CANCEL))) {}

  // The label between the Test Connection button and the save box: the one made with no text.
  static wxStaticText* Status(wxDialog& dialog) {
    // This works only while the status label is still empty, so build TokenControls right after
    // showing the dialog and before any click sets a status text.
    for (wxStaticText* label : ChildrenOf<wxStaticText>(&dialog))
      if (label->GetLabel().empty()) return label;
    throw std::runtime_error("no status label");
  }

  std::string StatusText() const { return FromWx(status->GetLabel()); }

  wxTextCtrl* field;
  wxCheckBox* save;
  wxHyperlinkCtrl* link;
  wxStaticText* status;
  wxButton *test, *ok, *cancel;
};

class GitHubAuthDialogTest : public ::testing::Test {
 protected:
  // The GitHub fake serves the whole process, so its faults and recorded requests are cleared
  // here. Request counts then cover only this test.
  void SetUp() override {
    GitHubFake::Instance().ClearFaults();
    GitHubFake::Instance().ClearRequests();
  }
};

TEST_F(GitHubAuthDialogTest, TestConnectionChecksTheFormThenAsksTheServiceOnce) {
  // No token and the save box left unticked.
  GitHubAuthDialog dialog(nullptr, "", false);
  dialog.Show();
  Pump();
  const TokenControls controls(dialog);
  EXPECT_EQ(FromWx(dialog.GetTitle()), "GitHub Authentication");
  EXPECT_TRUE(controls.field->HasFlag(wxTE_PASSWORD));
  EXPECT_FALSE(controls.save->GetValue());
  EXPECT_EQ(FromWx(controls.save->GetLabel()), "Save token securely (stored in your user profile)");
  SaveScreenshot(&dialog, "github_dialog_empty");

  // An empty field and the malformed "ghp_tooShort" are both refused inside the dialog with a red
  // status, before any request reaches the fake.
  SendButton(controls.test);
  EXPECT_EQ(controls.StatusText(), "Please enter a token");
  EXPECT_EQ(controls.status->GetForegroundColour(), wxColour(255, 0, 0));
  controls.field->SetValue(wxS("ghp_tooShort"));
  SendButton(controls.test);
  EXPECT_EQ(controls.StatusText(), "Invalid token format");
  EXPECT_TRUE(GitHubFake::Instance().Requests().empty());  // no request for either

  controls.field->SetValue(ToWx(TestKit::kSecretToken));
  SendButton(controls.test);
  EXPECT_EQ(controls.StatusText(), "[OK] Connected! Rate limit: 4999/5000 requests remaining");
  EXPECT_EQ(controls.status->GetForegroundColour(), wxColour(0, 128, 0));
  EXPECT_EQ(GitHubFake::Instance().Requests().size(), 2u);  // one click, one test
  Pump();
  SaveScreenshot(&dialog, "github_dialog_connected");

  // The format is right but the fake does not know the token, so the service refuses it. The
  // status turns red and the dialog stays open.
  controls.field->SetValue(wxS("ghp_unknownToken0123456789"));
  SendButton(controls.test);
  EXPECT_EQ(controls.StatusText(), "[X] Authentication failed - invalid token");
  EXPECT_EQ(controls.status->GetForegroundColour(), wxColour(255, 0, 0));
  EXPECT_TRUE(dialog.IsShown());
  Pump();
  SaveScreenshot(&dialog, "github_dialog_refused");
}

TEST_F(GitHubAuthDialogTest, OkRefusesAMalformedTokenOnceAndAcceptsAnEmptyOne) {
  // The token starts with "ghp_" but has a length the format check refuses, and the save box
  // starts ticked.
  GitHubAuthDialog dialog(nullptr, "ghp_" + std::string(15, 'a'), true);  // 19 characters
  dialog.Show();
  Pump();
  const TokenControls controls(dialog);
  EXPECT_TRUE(controls.save->GetValue());
  EXPECT_EQ(dialog.GetToken(), "ghp_" + std::string(15, 'a'));
  {
    ScriptedDialogs dialogs;  // a second box, from a second handler, would fail the test
    dialogs.ExpectMessage(wxID_OK, "Invalid Token", "Token format appears invalid. Please check your token.");
    SendButton(controls.ok);
  }
  EXPECT_TRUE(dialog.IsShown());

  // An empty field is allowed through OK. The dialog ends with wxID_OK, an empty token and the
  // save box as it was passed in, and no request is sent.
  controls.field->SetValue(wxS(""));
  SendButton(controls.ok);
  EXPECT_FALSE(dialog.IsShown());
  EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
  EXPECT_EQ(dialog.GetToken(), "");
  EXPECT_TRUE(dialog.ShouldSaveToken());
  EXPECT_TRUE(GitHubFake::Instance().Requests().empty());
}

TEST_F(GitHubAuthDialogTest, CancelEndsTheDialogAndTheLinkGoesToTheLauncher) {
  TestKit::RecordingLauncher launcher;
  GitHubAuthDialog dialog(nullptr, TestKit::kSecretToken, false, &launcher);
  dialog.Show();
  Pump();
  const TokenControls controls(dialog);
  // The link event is built by hand and handed to the control itself, so the dialog's handler runs
  // and no real browser opens. The recording launcher keeps each call, and its second element must
  // be the help URL.
  wxHyperlinkEvent click(controls.link, controls.link->GetId(), controls.link->GetURL());
  controls.link->ProcessWindowEvent(click);
  ASSERT_EQ(launcher.launched.size(), 1u);
  EXPECT_EQ(launcher.launched[0][1], GitHubTokenHelpUrl());

  SendButton(controls.cancel);
  EXPECT_FALSE(dialog.IsShown());
  EXPECT_EQ(dialog.GetReturnCode(), wxID_CANCEL);
  EXPECT_TRUE(GitHubFake::Instance().Requests().empty());
}

// The command over the real dialog: a plain token file opens it with its first line and the
// box ticked; saving protects the token, unticking forgets it.
TEST_F(GitHubAuthDialogTest, TheCommandOpensWithTheStoredTokenAndSavesOrForgetsIt) {
  // Starts with no protected token file, so the command has only the plain file. The token is on
  // its first line, and the second line must not reach the field.
  ASSERT_TRUE(GitHubAuthDialog::DeleteSavedToken());
  TestKit::WriteFile(PlainTokenFilePath(), TestKit::kSecretToken + "\nignored\n");
  std::vector<std::string> panelTokens;
  auto setPanelToken = [&](const std::string& token) { panelTokens.push_back(token); };
  {
    ScriptedDialogs dialogs;
    dialogs
        .ExpectDialog([](wxDialog& shown) {
          const TokenControls controls(shown);
          EXPECT_EQ(FromWx(controls.field->GetValue()), TestKit::kSecretToken);
          EXPECT_TRUE(controls.save->GetValue());
          return wxID_OK;
        })
        .ExpectMessage(wxID_OK, "Success", "GitHub token saved successfully");
    // OK with the box ticked saves the token, shows the Success box and passes the token once to
    // setPanelToken.
    RunGitHubTokenCommand(nullptr, setPanelToken);
  }
  EXPECT_EQ(DefaultGitHubToken(), TestKit::kSecretToken);
  EXPECT_EQ(panelTokens, std::vector<std::string>{TestKit::kSecretToken});
  // The protected file is not empty, yet the token does not appear in it as plain text.
  EXPECT_FALSE(TestKit::ReadFile(GitHubAuthDialog::TokenFilePath()).empty());
  EXPECT_EQ(TestKit::ReadFile(GitHubAuthDialog::TokenFilePath()).find(TestKit::kSecretToken), std::string::npos);
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectDialog([](wxDialog& shown) {
      const TokenControls controls(shown);
      EXPECT_EQ(FromWx(controls.field->GetValue()), TestKit::kSecretToken);  // from the protected file now
      // Unticking before OK makes the command forget the token and pass "" to the panel. No
      // message box is scripted for this run.
      controls.save->SetValue(false);
      return wxID_OK;
    });
    RunGitHubTokenCommand(nullptr, setPanelToken);
  }
  EXPECT_FALSE(GitHubAuthDialog::HasSavedToken());
  EXPECT_EQ(DefaultGitHubToken(), "");
  EXPECT_EQ(panelTokens.back(), "");
  EXPECT_TRUE(GitHubFake::Instance().Requests().empty());
}

}  // namespace
}  // namespace Tarnwell
