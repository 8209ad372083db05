/*
 * Edits the sync rules: a radio group for direction, one for scope, two option boxes and a live
 * summary line. Button i of each group stands for enum value i. The constructor builds the layout,
 * then sets the controls from initial and shows the summary. Every radio button or check box event
 * rebuilds the summary through ReadControls. OK copies ReadControls into rules and lets the
 * standard handling close the dialog, so Cancel leaves rules equal to initial.
 */
#include "dialogs/sync_rules_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include <algorithm>

#include "platform/gui/text_edge.h"

namespace Tarnwell {
namespace {

const wxColour kSummaryColour(0, 100, 180);

// The index of the selected button; 0 when none is (a group always has one).
int32_t SelectedIndex(const auto& buttons) {
  for (size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i]->GetValue()) return static_cast<int32_t>(i);
  return 0;
}

void Select(const auto& buttons, int32_t index) {
  // An out-of-range index selects no button here.
  if (index >= 0 && static_cast<size_t>(index) < buttons.size()) buttons[index]->SetValue(true);
}

// The width of the longest summary any choice gives, in label's font: the label keeps its
// size, so the dialog is made wide enough for every summary at once.
int WidestSummary(wxStaticText* label) {
  int widest = 0;
  for (int32_t direction = 0; direction < kSyncDirectionCount; ++direction) {
    for (int32_t scope = 0; scope < kSyncScopeCount; ++scope) {
      // Every direction and scope is described with both options on when measuring.
      const SyncRules all{static_cast<SyncDirection>(direction), static_cast<SyncScope>(scope), true, true};
      widest = std::max(widest, label->GetTextExtent(ToWx(all.Describe())).GetWidth());
    }
  }
  return widest;
}

}  // namespace

// The radio and checkbox entries match any id, so every radio button and check box in the dialog
// refreshes the summary.
wxBEGIN_EVENT_TABLE(SyncRulesDialog, wxDialog)
  EVT_BUTTON(wxID_OK, SyncRulesDialog::OnOK)
  EVT_RADIOBUTTON(wxID_ANY, SyncRulesDialog::UpdateSummary)
  EVT_CHECKBOX(wxID_ANY, SyncRulesDialog::UpdateSummary)
wxEND_EVENT_TABLE()

SyncRulesDialog::SyncRulesDialog(wxWindow* parent, const SyncRules& initial, const std::string& sourceName,
                                 const std::string& targetName)
    : wxDialog(parent, wxID_ANY, wxS("Sync Rules"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      rules(initial) {
  const int margin = FromDIP(8);
  auto* sizer = new wxBoxSizer(wxVERTICAL);

  auto* directionBox = new wxStaticBoxSizer(wxVERTICAL, this, wxS("Direction"));
  for (int32_t i = 0; i < kSyncDirectionCount; ++i) {
    const std::string label = SyncDirectionLabel(static_cast<SyncDirection>(i), sourceName, targetName);
    // wxRB_GROUP on each group's first button starts a new group, so direction and scope are
    // chosen independently.
    directionButtons[i] = new wxRadioButton(directionBox->GetStaticBox(), wxID_ANY, ToWx(label), wxDefaultPosition,
                                            wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
    directionBox->Add(directionButtons[i], 0, wxALL, FromDIP(4));
  }
  sizer->Add(directionBox, 0, wxEXPAND | wxALL, margin);

  auto* scopeBox = new wxStaticBoxSizer(wxVERTICAL, this, wxS("Which files to sync"));
  for (int32_t i = 0; i < kSyncScopeCount; ++i) {
    scopeButtons[i] = new wxRadioButton(scopeBox->GetStaticBox(), wxID_ANY,
                                        ToWx(SyncScopeLabel(static_cast<SyncScope>(i))), wxDefaultPosition,
                                        wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
    scopeBox->Add(scopeButtons[i], 0, wxALL, FromDIP(4));
  }
  sizer->Add(scopeBox, 0, wxEXPAND | wxALL, margin);

  auto* optionsBox = new wxStaticBoxSizer(wxVERTICAL, this, wxS("Options"));
  deleteOrphansCheck = new wxCheckBox(optionsBox->GetStaticBox(), wxID_ANY,
                                      wxS("Delete orphan files  (remove files in target that are absent in source)"));
  optionsBox->Add(deleteOrphansCheck, 0, wxALL, FromDIP(4));
  dryRunCheck = new wxCheckBox(optionsBox->GetStaticBox(), wxID_ANY,
                               wxS("Dry run  (preview changes - no files will be modified)"));
  optionsBox->Add(dryRunCheck, 0, wxALL, FromDIP(4));
  sizer->Add(optionsBox, 0, wxEXPAND | wxALL, margin);

  // Made with a text, so that the sizer gives it a line's height; its width is the dialog's.
  summaryLabel = new wxStaticText(this, wxID_ANY, ToWx(rules.Describe()), wxDefaultPosition, wxDefaultSize,
                                  wxST_NO_AUTORESIZE);
  summaryLabel->SetForegroundColour(kSummaryColour);
  // The minimum width is the widest summary possible, so changing the label's text never changes
  // the width the layout needs.
  summaryLabel->SetMinSize(wxSize(WidestSummary(summaryLabel), -1));
  sizer->Add(summaryLabel, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(10));
  sizer->Add(new wxStaticLine(this), 0, wxEXPAND | wxLEFT | wxRIGHT, margin);

  auto* buttons = new wxStdDialogButtonSizer();
  buttons->AddButton(new wxButton(this, wxID_OK, wxS("Sync")));
  buttons->AddButton(new wxButton(this, wxID_CANCEL, wxS("Cancel")));
  buttons->Realize();
  sizer->Add(buttons, 0, wxALIGN_RIGHT | wxALL, margin);

  SetSizer(sizer);
  wxSize size = FromDIP(wxSize(520, 460));
  size.IncTo(GetBestSize());
  SetSize(size);
  // Set after sizing, to the content's best size, so shrinking the dialog cannot clip any control.
  SetMinSize(GetBestSize());

  // The controls are loaded after layout, then ShowSummary rebuilds the summary from them and lays
  // the dialog out again.
  Select(directionButtons, static_cast<int32_t>(rules.direction));
  Select(scopeButtons, static_cast<int32_t>(rules.scope));
  deleteOrphansCheck->SetValue(rules.deleteOrphans);
  dryRunCheck->SetValue(rules.dryRun);
  ShowSummary();
}

SyncRulesDialog::~SyncRulesDialog() = default;

SyncRules SyncRulesDialog::ReadControls() const {
  SyncRules chosen;
  chosen.direction = static_cast<SyncDirection>(SelectedIndex(directionButtons));
  chosen.scope = static_cast<SyncScope>(SelectedIndex(scopeButtons));
  chosen.deleteOrphans = deleteOrphansCheck->GetValue();
  chosen.dryRun = dryRunCheck->GetValue();
  return chosen;
}

void SyncRulesDialog::UpdateSummary(wxCommandEvent& event) {
  ShowSummary();
  // Skip lets the event go on once the summary has been refreshed.
  event.Skip();
}

void SyncRulesDialog::ShowSummary() {
  summaryLabel->SetLabel(ToWx(ReadControls().Describe()));
  // Re-lays out after the label's text changes.
  Layout();
}

void SyncRulesDialog::OnOK(wxCommandEvent& event) {
  // rules changes only here, when the user confirms.
  rules = ReadControls();
  event.Skip();  // the standard OK handling ends the modal loop with wxID_OK
}

}  // namespace Tarnwell
