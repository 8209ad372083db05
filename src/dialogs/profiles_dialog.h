#pragma once
#include <wx/dialog.h>

#include <string>
#include <vector>

#include "engine/comparison_profile.h"

class wxButton;
class wxListBox;

namespace Tarnwell {

class ProfileStore;

// "Profiles": lists the profiles of a ProfileStore, saves the main window's current switches
// as a new profile, renames and deletes profiles (each at once in the store), and loads one
// to hand back. ShowModal returns wxID_OK only after a successful Load, and then
// loadedProfile holds the profile read; "Close", the close box and Escape give wxID_CANCEL
// with profileLoaded false. Load, "Rename..." and "Delete" are enabled only while a profile
// is selected.
class ProfilesDialog : public wxDialog {
 public:
  // store must outlive the dialog; current holds the switches "Save Current As..." stores
  // (its name, when it has one, is the suggested profile name).
  ProfilesDialog(wxWindow* parent, ProfileStore* store, const ComparisonProfile& current);
  ~ProfilesDialog() override;

  ComparisonProfile loadedProfile;  // the profile Load read; a default record until then
  bool profileLoaded = false;       // true once Load succeeded

 private:
  // Refills the list from the store (names in the store's order) and the button states.
  void RefreshList();
  void UpdateButtonStates();
  void OnLoad();
  void OnSaveAs();
  void OnRename();
  void OnDelete();
  // The selected profile's name as the store lists it; false when nothing is selected.
  bool SelectedName(std::string& name) const;
  void ShowError(const char* message);

  ProfileStore* store;  // not owned
  ComparisonProfile currentSettings;
  std::vector<std::string> names;  // row i of profileList shows names[i]
  wxListBox* profileList = nullptr;
  wxButton* loadButton = nullptr;
  wxButton* deleteButton = nullptr;
  wxButton* renameButton = nullptr;
};

}  // namespace Tarnwell
