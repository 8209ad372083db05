#pragma once
#include <wx/dialog.h>

#include <string>

class wxCheckBox;
class wxStaticText;
class wxTextCtrl;

namespace Tarnwell {

// A small modal prompt for a password (masked) and one yes/no option. OK with an empty field
// keeps it open and says so inside the dialog; Cancel ends it with wxID_CANCEL. After
// wxID_OK the caller takes the password with TakePassword and reads OptionChecked; after
// Cancel both hold what the last OK attempt stored (at first an empty password and false).
// The password is never logged, and the dialog's copies are erased when taken or destroyed.
class PasswordPromptDialog : public wxDialog {
 public:
  // title: the window's title; prompt: the line above the field; optionLabel: the check box's
  // text, ticked at first when optionInitially.
  PasswordPromptDialog(wxWindow* parent, const wxString& title, const wxString& prompt, const wxString& optionLabel,
                       bool optionInitially = false);
  ~PasswordPromptDialog() override;

  // The password stored by OK, as UTF-8; the dialog keeps no copy afterwards.
  std::string TakePassword();
  bool OptionChecked() const { return optionChecked; }

 private:
  void OnOK(wxCommandEvent& event);
  void OnCancel(wxCommandEvent& event);

  wxTextCtrl* passwordField = nullptr;
  wxCheckBox* optionCheckBox = nullptr;
  wxStaticText* errorLabel = nullptr;  // hidden until OK finds no password
  std::string password;
  bool optionChecked = false;

  wxDECLARE_EVENT_TABLE();
};

}  // namespace Tarnwell
