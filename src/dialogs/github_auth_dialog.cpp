/*
 * Builds the token dialog and handles its buttons. The test first runs the local format check, and
 * only a well-formed token goes to the GitHub API. OK accepts an empty token or one that passes
 * the format check. The static members forward to the credential storage functions, so callers can
 * reach storage through the dialog class.
 */
#include "dialogs/github_auth_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/hyperlink.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "dialogs/model/credentials/github_token_storage.h"
#include "dialogs/model/github_docs_url.h"
#include "dialogs/model/github_token_check.h"
#include "dialogs/rgb_to_wx.h"
#include "platform/gui/text_edge.h"
#include "platform/launcher.h"

namespace Tarnwell {
namespace {

// Created on first use and kept for the program's life, so the pointer held by linkLauncher never
// dangles.
Launcher& DesktopLauncher() {
  static XdgOpenLauncher launcher;
  return launcher;
}

// Wraps at width pixels so long text breaks into lines instead of widening the dialog.
wxStaticText* WrappedText(wxWindow* parent, const wxString& text, int width) {
  auto* label = new wxStaticText(parent, wxID_ANY, text);
  label->Wrap(width);
  return label;
}

}  // namespace

// The buttons' own bindings (made in the constructor) are served first and end the event, so
// each click reaches one handler; this table is what the dialog class itself declares.
wxBEGIN_EVENT_TABLE(GitHubAuthDialog, wxDialog)
  EVT_BUTTON(wxID_ANY, GitHubAuthDialog::OnTestConnection)
  EVT_BUTTON(wxID_OK, GitHubAuthDialog::OnOK)
wxEND_EVENT_TABLE()

GitHubAuthDialog::GitHubAuthDialog(wxWindow* parent, const std::string& currentToken, bool hasSavedToken,
                                   Launcher* launcher)
    : wxDialog(parent, wxID_ANY, wxS("GitHub Authentication"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE),
      linkLauncher(launcher ? launcher : &DesktopLauncher()) {
  const wxString introduction = wxS(
      "Enter your GitHub Personal Access Token to access private repositories\n"
      "and increase API rate limits.");
  // 460 pixels, or the introduction's first line where the desktop's font makes it wider.
  const int wrapWidth =
      std::max(FromDIP(460), GetTextExtent(introduction.BeforeFirst('\n')).GetWidth() + FromDIP(20));
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(WrappedText(this, introduction, wrapWidth), 0, wxALL, 10);

  // The URL is opened by OnHelpLink through linkLauncher, not by the control's default handling.
  auto* link = new wxHyperlinkCtrl(this, wxID_ANY, wxS("How to create a GitHub token"), ToWx(GitHubTokenHelpUrl()));
  column->Add(link, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);

  auto* tokenRow = new wxBoxSizer(wxHORIZONTAL);
  tokenRow->Add(new wxStaticText(this, wxID_ANY, wxS("Token:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
  tokenField = new wxTextCtrl(this, wxID_ANY, ToWx(currentToken), wxDefaultPosition, wxSize(FromDIP(350), -1),
                              wxTE_PASSWORD);
  tokenField->SetToolTip(wxS("Paste your GitHub Personal Access Token here"));
  tokenRow->Add(tokenField, 1, wxALIGN_CENTER_VERTICAL);
  column->Add(tokenRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);

  // wxID_ANY lets the table's wildcard entry route this button too; its own binding below handles
  // it first.
  testButton = new wxButton(this, wxID_ANY, wxS("Test Connection"));
  testButton->SetToolTip(wxS("Verify the token works by making a test API call"));
  column->Add(testButton, 0, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, 10);

  // Fixed width plus wxST_NO_AUTORESIZE keeps the layout steady when a longer status message
  // replaces a short one.
  statusLabel = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(wrapWidth, -1),
                                 wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
  // It keeps its size whatever it shows, so it is given the height of a line while still empty.
  statusLabel->SetMinSize(wxSize(wrapWidth, GetCharHeight() + FromDIP(4)));
  statusLabel->SetForegroundColour(ToWxColour(kTestRunningColour));
  column->Add(statusLabel, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);

  saveCheck = new wxCheckBox(this, wxID_ANY, wxS("Save token securely (stored in your user profile)"));
  // Ticked whenever a token is already stored, so OK without a change keeps it stored.
  saveCheck->SetValue(hasSavedToken);
  column->Add(saveCheck, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);

  auto* note = WrappedText(this, wxS("Note: Token only needs 'repo' scope for private repositories."), wrapWidth);
  note->SetForegroundColour(wxColour(100, 100, 100));
  column->Add(note, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);

  column->Add(new wxStaticLine(this), 0, wxEXPAND | wxALL, 5);

  auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
  auto* okButton = new wxButton(this, wxID_OK, wxS("OK"));
  auto* cancelButton = new wxButton(this, wxID_CANCEL, wxS("Cancel"));
  for (wxButton* button : {okButton, cancelButton}) button->SetMinSize(FromDIP(wxSize(80, 30)));
  buttonRow->AddStretchSpacer();
  buttonRow->Add(okButton, 0, wxRIGHT, 5);
  buttonRow->Add(cancelButton, 0);
  buttonRow->AddStretchSpacer();
  column->Add(buttonRow, 0, wxEXPAND | wxALL, 10);
  // The dialog takes the sizer's best size once; later status text does not resize it.
  SetSizerAndFit(column);
  Centre(wxBOTH);

  link->Bind(wxEVT_HYPERLINK, &GitHubAuthDialog::OnHelpLink, this);
  testButton->Bind(wxEVT_BUTTON, &GitHubAuthDialog::OnTestConnection, this);
  okButton->Bind(wxEVT_BUTTON, &GitHubAuthDialog::OnOK, this);
  // Cancel gets its own binding because the table's wildcard entry would otherwise send it to
  // OnTestConnection.
  cancelButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    SetReturnCode(wxID_CANCEL);  // EndDialog keeps the code only for a modal loop
    EndDialog(wxID_CANCEL);
  });
}

GitHubAuthDialog::~GitHubAuthDialog() = default;

std::string GitHubAuthDialog::GetToken() const { return FromWx(tokenField->GetValue()); }

bool GitHubAuthDialog::ShouldSaveToken() const { return saveCheck->GetValue(); }

// These statics only forward to the credential storage functions of the same names.
std::string GitHubAuthDialog::TokenFilePath() { return Tarnwell::TokenFilePath(); }
bool GitHubAuthDialog::HasSavedToken() { return Tarnwell::HasSavedToken(); }
std::string GitHubAuthDialog::LoadSavedToken() { return Tarnwell::LoadSavedToken(); }
bool GitHubAuthDialog::SaveToken(const std::string& token) { return Tarnwell::SaveToken(token); }
bool GitHubAuthDialog::DeleteSavedToken() { return Tarnwell::DeleteSavedToken(); }
bool GitHubAuthDialog::IsValidTokenFormat(const std::string& token) { return Tarnwell::IsValidTokenFormat(token); }

// A token with a format problem gets its message at once and never reaches the network.
void GitHubAuthDialog::OnTestConnection(wxCommandEvent&) {
  const std::string token = GetToken();
  if (const std::optional<TokenStatus> problem = TokenFormatProblem(token)) {
    ShowStatus(problem->text, problem->colour);
    return;
  }
  ShowStatus(kConnectionTestingText, kTestRunningColour);
  // Paints the testing text before the blocking API call.
  Update();
  const TokenStatus outcome = TestGitHubToken(token);
  ShowStatus(outcome.text, outcome.colour);
}

void GitHubAuthDialog::OnOK(wxCommandEvent&) {
  const std::string token = GetToken();
  // An empty token passes, so OK with a cleared field is accepted.
  if (!token.empty() && !Tarnwell::IsValidTokenFormat(token)) {
    wxMessageBox(wxS("Token format appears invalid. Please check your token."), wxS("Invalid Token"),
                 wxOK | wxICON_WARNING);
    return;
  }
  SetReturnCode(wxID_OK);  // EndDialog keeps the code only for a modal loop
  EndDialog(wxID_OK);
}

// Passes the link's URL to the injected launcher, or to the desktop launcher when none was given.
void GitHubAuthDialog::OnHelpLink(wxHyperlinkEvent& event) { linkLauncher->OpenUrl(FromWx(event.GetURL())); }

// The label keeps its fixed size, so only a repaint is needed.
void GitHubAuthDialog::ShowStatus(const std::string& text, RgbColour colour) {
  statusLabel->SetForegroundColour(ToWxColour(colour));
  statusLabel->SetLabel(ToWx(text));
  statusLabel->Refresh();
}

}  // namespace Tarnwell
