// The Profiles command and the mapping between the option boxes and a profile.
#include <wx/checkbox.h>

#include "dialogs/profiles_dialog.h"
#include "mainwindow/main_frame.h"
#include "mainwindow/model/profile_switches.h"

namespace Tarnwell {
namespace {

// The option boxes in the order of ProfileSwitchMembers().
std::array<wxCheckBox*, kProfileSwitchCount> ProfileCheckBoxes(const MainFrame& frame) {
  // The order must match ProfileSwitchMembers(), because CaptureProfile and ApplyProfile pair
  // boxes and switches by index. Entries may be nullptr, and both callers skip those.
  return {frame.checkMissingFiles, frame.checkFileSizes,  frame.checkModDates,   frame.deepComparison,
          frame.ignoreCase,        frame.enableAlignment, frame.matchByIdentity, frame.autoNormalizeEOL,
          frame.filterIdentical,   frame.filterOnlyInOne, frame.showOnlyDiffs,   frame.flatView,
          frame.showLeftNewer,     frame.showRightNewer,  frame.alwaysFolders};
}

}  // namespace

// Reads each existing box into the slot with the same index. A missing box leaves its slot empty,
// and ProfileOfSwitches decides what an empty slot means.
ComparisonProfile MainFrame::CaptureProfile() const {
  std::array<std::optional<bool>, kProfileSwitchCount> boxes;
  const std::array<wxCheckBox*, kProfileSwitchCount> checkBoxes = ProfileCheckBoxes(*this);
  for (size_t i = 0; i < kProfileSwitchCount; ++i)
    if (checkBoxes[i] != nullptr) boxes[i] = checkBoxes[i]->GetValue();
  return ProfileOfSwitches(boxes);
}

// Sets each existing box from the profile's switches, then refreshes the shown results, but only
// when there are results to refresh.
void MainFrame::ApplyProfile(const ComparisonProfile& profile) {
  const std::array<bool, kProfileSwitchCount> values = SwitchesOfProfile(profile);
  const std::array<wxCheckBox*, kProfileSwitchCount> checkBoxes = ProfileCheckBoxes(*this);
  for (size_t i = 0; i < kProfileSwitchCount; ++i)
    if (checkBoxes[i] != nullptr) checkBoxes[i]->SetValue(values[i]);
  if (!allResults.empty()) RefreshResults();
}

// The dialog receives the current boxes as a profile. The boxes change only if the dialog ended
// with OK and a profile was loaded in it.
void MainFrame::OnProfiles(wxCommandEvent&) {
  ProfilesDialog dialog(this, &profileStore, CaptureProfile());
  if (dialog.ShowModal() == wxID_OK && dialog.profileLoaded) ApplyProfile(dialog.loadedProfile);
}

}  // namespace Tarnwell
