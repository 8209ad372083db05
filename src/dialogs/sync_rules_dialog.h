#pragma once
#include <wx/dialog.h>

#include <array>
#include <string>

#include "dialogs/model/sync_rules.h"

class wxCheckBox;
class wxRadioButton;
class wxStaticText;

namespace Tarnwell {

// "Sync Rules": edits a copy of the main window's SyncRules (direction, which files, orphan
// deletion, dry run) with a one-line summary that follows the choices. ShowModal gives
// wxID_OK for "Sync", after which GetRules() holds the choices for the caller to copy;
// wxID_CANCEL for "Cancel" or the close box, after which GetRules() still holds initial.
class SyncRulesDialog : public wxDialog {
 public:
  // sourceName and targetName (UTF-8) appear in the first direction's label.
  SyncRulesDialog(wxWindow* parent, const SyncRules& initial, const std::string& sourceName,
                  const std::string& targetName);
  ~SyncRulesDialog() override;

  const SyncRules& GetRules() const { return rules; }

 private:
  // The record the controls show now.
  SyncRules ReadControls() const;
  // Shows the summary of the controls' choices and lays the dialog out again.
  void UpdateSummary(wxCommandEvent& event);
  void ShowSummary();
  // Stores the controls' choices, then lets the standard OK handling end the dialog.
  void OnOK(wxCommandEvent& event);

  SyncRules rules;  // initial until OK
  std::array<wxRadioButton*, kSyncDirectionCount> directionButtons{};
  std::array<wxRadioButton*, kSyncScopeCount> scopeButtons{};
  wxCheckBox* deleteOrphansCheck = nullptr;
  wxCheckBox* dryRunCheck = nullptr;
  wxStaticText* summaryLabel = nullptr;

  wxDECLARE_EVENT_TABLE();
};

}  // namespace Tarnwell
