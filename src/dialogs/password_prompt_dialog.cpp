/*
 * Runs a masked password prompt with one check box. OnOK copies the field into password and checks
 * it, OnCancel ends the dialog, and TakePassword hands the stored text to the caller. Every place
 * that drops or replaces password first zeroes its bytes through EraseSecret: OnOK before storing,
 * TakePassword after copying, and the destructor.
 */
#include "dialogs/password_prompt_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string.h>

#include "dialogs/model/password_prompt_model.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {
namespace {

const wxColour kErrorColour(200, 0, 0);

// Overwrites the secret's bytes before letting it go, so no copy lingers in freed memory.
void EraseSecret(std::string& secret) {
  // explicit_bzero performs the write even though the buffer is never read again. clear then sets
  // the length to zero over the zeroed capacity.
  explicit_bzero(secret.data(), secret.size());
  secret.clear();
}

}  // namespace

wxBEGIN_EVENT_TABLE(PasswordPromptDialog, wxDialog)
  EVT_BUTTON(wxID_OK, PasswordPromptDialog::OnOK)
  EVT_BUTTON(wxID_CANCEL, PasswordPromptDialog::OnCancel)
wxEND_EVENT_TABLE()

PasswordPromptDialog::PasswordPromptDialog(wxWindow* parent, const wxString& title, const wxString& prompt,
                                           const wxString& optionLabel, bool optionInitially)
    : wxDialog(parent, wxID_ANY, title) {
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(new wxStaticText(this, wxID_ANY, prompt), 0, wxLEFT | wxRIGHT | wxTOP, 10);
  passwordField = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(320, -1), wxTE_PASSWORD);
  column->Add(passwordField, 0, wxEXPAND | wxALL, 10);
  optionCheckBox = new wxCheckBox(this, wxID_ANY, optionLabel);
  optionCheckBox->SetValue(optionInitially);
  column->Add(optionCheckBox, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
  errorLabel = new wxStaticText(this, wxID_ANY, wxString());
  errorLabel->SetForegroundColour(kErrorColour);
  errorLabel->Hide();
  column->Add(errorLabel, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  column->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
  SetSizerAndFit(column);
  passwordField->SetFocus();
}

PasswordPromptDialog::~PasswordPromptDialog() { EraseSecret(password); }

std::string PasswordPromptDialog::TakePassword() {
  // The copy goes to the caller and only the member is wiped, so a second call returns an empty
  // string.
  std::string taken = password;
  EraseSecret(password);
  return taken;
}

void PasswordPromptDialog::OnOK(wxCommandEvent&) {
  // The text of a refused earlier attempt is wiped before the new value replaces it.
  EraseSecret(password);
  password = FromWx(passwordField->GetValue());
  // The option is stored even when the password is refused, which is why Cancel after a refused
  // attempt still reports it.
  optionChecked = optionCheckBox->GetValue();
  if (IsAcceptedPassword(password)) {
    SetReturnCode(wxID_OK);  // EndDialog keeps the code only for a modal loop
    EndDialog(wxID_OK);
    return;
  }
  // The label starts hidden and empty, so showing it needs Layout and Fit to make room. The dialog
  // stays open with the refused text still held in password.
  errorLabel->SetLabel(ToWx(kPasswordRequiredMessage));
  errorLabel->Show();
  Layout();
  Fit();
}

void PasswordPromptDialog::OnCancel(wxCommandEvent&) {
  SetReturnCode(wxID_CANCEL);
  EndDialog(wxID_CANCEL);
}

}  // namespace Tarnwell
