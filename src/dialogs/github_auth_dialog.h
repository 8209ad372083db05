#pragma once
#include <wx/dialog.h>

#include <string>

#include "viewer/model/rgb_colour.h"

class wxButton;
class wxCheckBox;
class wxHyperlinkEvent;
class wxStaticText;
class wxTextCtrl;

namespace Tarnwell {

class Launcher;

// "GitHub Authentication": the personal access token (masked), a test against the GitHub API,
// and whether the token is kept for later runs. The caller shows it modally and, after
// wxID_OK, reads GetToken and ShouldSaveToken (ApplyGitHubTokenChoice does the rest). The
// statics are the token's storage.
class GitHubAuthDialog : public wxDialog {
 public:
  // The field starts with currentToken; the save box is ticked exactly when hasSavedToken.
  // launcher opens the documentation link (the desktop's opener when null).
  GitHubAuthDialog(wxWindow* parent, const std::string& currentToken, bool hasSavedToken,
                   Launcher* launcher = nullptr);
  ~GitHubAuthDialog() override;

  // The field's text as typed.
  std::string GetToken() const;
  bool ShouldSaveToken() const;

  static std::string TokenFilePath();
  static bool HasSavedToken();
  static std::string LoadSavedToken();
  static bool SaveToken(const std::string& token);
  static bool DeleteSavedToken();
  static bool IsValidTokenFormat(const std::string& token);

 private:
  void OnTestConnection(wxCommandEvent& event);
  void OnOK(wxCommandEvent& event);
  void OnHelpLink(wxHyperlinkEvent& event);
  void ShowStatus(const std::string& text, RgbColour colour);

  wxTextCtrl* tokenField = nullptr;
  wxCheckBox* saveCheck = nullptr;
  wxButton* testButton = nullptr;
  wxStaticText* statusLabel = nullptr;
  Launcher* linkLauncher;

  wxDECLARE_EVENT_TABLE();
};

}  // namespace Tarnwell
