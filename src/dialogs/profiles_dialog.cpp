/*
 * Runs the profile manager. The constructor builds a list beside a column of buttons and binds
 * each button to a handler. Every handler that changes the store calls RefreshList, which reloads
 * names from the store and re-derives the button states. names mirrors the list rows, so
 * SelectedName turns the selected row into a store name. Only a successful Load fills
 * loadedProfile and ends the dialog with wxID_OK.
 */
#include "dialogs/profiles_dialog.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>

#include <algorithm>
#include <filesystem>

#include "dialogs/model/profiles_dialog_model.h"
#include "engine/profile_store.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {

ProfilesDialog::ProfilesDialog(wxWindow* parent, ProfileStore* store, const ComparisonProfile& current)
    : wxDialog(parent, wxID_ANY, ToWx(kProfilesTitle), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      store(store),
      currentSettings(current) {
  auto* outer = new wxBoxSizer(wxHORIZONTAL);
  auto* listColumn = new wxBoxSizer(wxVERTICAL);
  listColumn->Add(new wxStaticText(this, wxID_ANY, ToWx(kSavedProfilesLabel)), 0, wxBOTTOM, FromDIP(4));
  profileList = new wxListBox(this, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(220, 200)), 0, nullptr, wxLB_SINGLE);
  listColumn->Add(profileList, 1, wxEXPAND);
  outer->Add(listColumn, 1, wxEXPAND | wxALL, FromDIP(8));

  auto* buttonColumn = new wxBoxSizer(wxVERTICAL);
  // The lambda captures buttonColumn by reference, so it may only be called while the constructor
  // runs. Each call adds a full-width button with a small gap below it.
  const auto addButton = [&](const wxString& label, int id = wxID_ANY) {
    auto* button = new wxButton(this, id, label);
    buttonColumn->Add(button, 0, wxEXPAND | wxBOTTOM, FromDIP(4));
    return button;
  };
  loadButton = addButton(wxS("Load"));
  wxButton* saveButton = addButton(wxS("Save Current As..."));
  buttonColumn->AddSpacer(FromDIP(8));
  renameButton = addButton(wxS("Rename..."));
  deleteButton = addButton(wxS("Delete"));
  buttonColumn->AddStretchSpacer();
  // Close uses wxID_CANCEL, so wxDialog's own handling ends the dialog with that code. No handler
  // is bound to it here.
  buttonColumn->Add(new wxButton(this, wxID_CANCEL, wxS("Close")), 0, wxEXPAND);
  outer->Add(buttonColumn, 0, wxEXPAND | wxTOP | wxBOTTOM | wxRIGHT, FromDIP(8));

  SetSizerAndFit(outer);
  // The minimum is set after Fit, so the fitted size stays as it is and only later resizing is
  // bounded.
  SetMinSize(FromDIP(wxSize(380, 240)));
  CentreOnParent(wxBOTH);

  loadButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnLoad(); });
  profileList->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnLoad(); });
  profileList->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { UpdateButtonStates(); });
  saveButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSaveAs(); });
  renameButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRename(); });
  deleteButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDelete(); });
  // RefreshList runs last, once all three buttons exist, because UpdateButtonStates enables or
  // disables each of them.
  RefreshList();
}

ProfilesDialog::~ProfilesDialog() = default;

void ProfilesDialog::RefreshList() {
  names = store->ListProfiles();
  // Clear also removes the selection. After any refresh, Load, Rename and Delete stay disabled
  // until a row is picked again.
  profileList->Clear();
  for (const std::string& name : names) profileList->Append(ToWx(name));
  UpdateButtonStates();
}

void ProfilesDialog::UpdateButtonStates() {
  const bool selected = profileList->GetSelection() != wxNOT_FOUND;
  loadButton->Enable(selected);
  deleteButton->Enable(selected);
  renameButton->Enable(selected);
}

bool ProfilesDialog::SelectedName(std::string& name) const {
  const int row = profileList->GetSelection();
  // The size check guards against the list and names disagreeing. On false, name is left
  // untouched.
  if (row == wxNOT_FOUND || static_cast<size_t>(row) >= names.size()) return false;
  name = names[row];
  return true;
}

void ProfilesDialog::ShowError(const char* message) {
  wxMessageBox(ToWx(message), ToWx(kProfileErrorCaption), wxOK | wxICON_ERROR, this);
}

void ProfilesDialog::OnLoad() {
  std::string name;
  if (!SelectedName(name)) return;
  ComparisonProfile profile;  // a failed read may fill some fields: loadedProfile takes only a loaded one
  if (!store->LoadProfile(name, profile)) {
    ShowError(kLoadProfileFailed);
    return;
  }
  loadedProfile = profile;
  profileLoaded = true;
  // The confirmation box is modal and comes before EndDialog, so the dialog closes only after the
  // user dismisses it.
  wxMessageBox(ToWx(ProfileLoadedMessage(name)), ToWx(kProfileLoadedCaption), wxOK | wxICON_INFORMATION, this);
  SetReturnCode(wxID_OK);  // EndDialog keeps the code only for a modal loop
  EndDialog(wxID_OK);
}

void ProfilesDialog::OnSaveAs() {
  wxTextEntryDialog prompt(this, ToWx(kSaveProfilePrompt), ToWx(kSaveProfileCaption),
                           ToWx(SuggestedProfileName(currentSettings)), wxOK | wxCANCEL | wxCENTRE);
  if (prompt.ShowModal() != wxID_OK) return;
  ComparisonProfile profile = currentSettings;
  profile.name = FromWx(prompt.GetValue());
  // An empty name after OK is treated like Cancel: nothing is saved and no message appears.
  if (profile.name.empty()) return;
  if (!store->SaveProfile(profile)) {
    ShowError(kSaveProfileFailed);
    return;
  }
  RefreshList();
  // The list shows the saved file's name, which differs from the entered one where the store
  // had to replace a character.
  const std::string stem = std::filesystem::path(store->GetProfilePath(profile.name)).stem().string();
  const auto row = std::find(names.begin(), names.end(), stem);
  // If the saved stem is not among the listed names, the refreshed list is left with no selection.
  if (row == names.end()) return;
  profileList->SetSelection(static_cast<int>(row - names.begin()));
  UpdateButtonStates();
}

void ProfilesDialog::OnRename() {
  std::string oldName;
  if (!SelectedName(oldName)) return;
  wxTextEntryDialog prompt(this, ToWx(kRenameProfilePrompt), ToWx(kRenameProfileCaption), ToWx(oldName),
                           wxOK | wxCANCEL | wxCENTRE);
  if (prompt.ShowModal() != wxID_OK) return;
  const std::string newName = FromWx(prompt.GetValue());
  // When IsRealRename refuses the pair, the dialog returns silently and the store is unchanged.
  if (!IsRealRename(oldName, newName)) return;
  if (!store->RenameProfile(oldName, newName)) {
    ShowError(kRenameProfileFailed);
    return;
  }
  RefreshList();
}

void ProfilesDialog::OnDelete() {
  std::string name;
  if (!SelectedName(name)) return;
  if (wxMessageBox(ToWx(DeleteProfileQuestion(name)), ToWx(kDeleteProfileCaption), wxYES_NO | wxICON_QUESTION,
                   this) != wxYES)
    return;
  store->DeleteProfile(name);  // the refreshed list shows whether it went
  // The refresh clears the selection, so the buttons turn off whether or not the delete took
  // effect.
  RefreshList();
}

}  // namespace Tarnwell
