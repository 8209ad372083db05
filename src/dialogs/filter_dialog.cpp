/*
 * Runs the "Filter Patterns" dialog around a FilterDialogModel that holds a copy of the rules.
 * Each handler changes the model and filterList together, so row i of the list keeps showing rule
 * i. The quick-add choice holds a placeholder at index 0 followed by the common patterns. The
 * pattern field is coloured by a live check as the user types. Clear All asks before it acts. The
 * caller sees the edited rules only by reading GetFilters.
 */
#include "dialogs/filter_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "dialogs/model/filter_quick_add.h"
#include "dialogs/rgb_to_wx.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {

FilterDialog::FilterDialog(wxWindow* parent, const std::vector<FilterRule>& current)
    : wxDialog(parent, wxID_ANY, wxS("Filter Patterns"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE),
      model(current) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);

  auto* helpBox = new wxStaticBoxSizer(wxVERTICAL, this, wxS("How Filters Work"));
  auto* helpText = new wxStaticText(helpBox->GetStaticBox(), wxID_ANY, ToWx(FilterHelpText()));
  helpText->SetFont(wxFont(9, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
  helpBox->Add(helpText, 0, wxALL, 5);
  sizer->Add(helpBox, 0, wxEXPAND | wxALL, 10);

  sizer->Add(new wxStaticText(this, wxID_ANY, wxS("Active Filters:")), 0, wxLEFT | wxRIGHT, 10);
  filterList = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SINGLE);
  filterList->SetMinSize(wxSize(-1, FromDIP(100)));
  // The rows are appended in model order, which sets up the rule that row i shows rule i.
  for (const FilterRule& rule : model.Rules()) filterList->Append(ToWx(FilterRuleRowText(rule)));
  sizer->Add(filterList, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);

  auto* quickBox = new wxStaticBoxSizer(wxHORIZONTAL, this, wxS("Quick Add Common Patterns"));
  quickAddChoice = new wxChoice(quickBox->GetStaticBox(), wxID_ANY, wxDefaultPosition, wxSize(FromDIP(300), -1));
  // The placeholder takes index 0, so choice index k is quick-add item k. For example, the first
  // common pattern is index 1, and that is the number passed to model.QuickAdd.
  quickAddChoice->Append(ToWx(kQuickAddPlaceholder));
  for (const std::string& item : QuickAddItems()) quickAddChoice->Append(ToWx(item));
  quickAddChoice->SetSelection(0);
  quickBox->Add(quickAddChoice, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  auto* quickAddButton = new wxButton(quickBox->GetStaticBox(), wxID_ANY, wxS("Add Selected"));
  quickBox->Add(quickAddButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  sizer->Add(quickBox, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);

  auto* customBox = new wxStaticBoxSizer(wxVERTICAL, this, wxS("Add Custom Pattern"));
  wxWindow* customParent = customBox->GetStaticBox();
  auto* patternRow = new wxBoxSizer(wxHORIZONTAL);
  patternRow->Add(new wxStaticText(customParent, wxID_ANY, wxS("&Pattern:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
  patternField = new wxTextCtrl(customParent, wxID_ANY, wxString(), wxDefaultPosition, wxSize(FromDIP(250), -1));
  patternField->SetHint(wxS("Enter pattern (e.g., *.log)"));
  patternField->SetToolTip(wxS("Enter a wildcard or regex pattern to filter files during comparison"));
  patternRow->Add(patternField, 1, wxALIGN_CENTER_VERTICAL);
  customBox->Add(patternRow, 0, wxEXPAND | wxALL, 5);

  auto* checkRow = new wxBoxSizer(wxHORIZONTAL);
  regexCheck = new wxCheckBox(customParent, wxID_ANY, wxS("&Regular Expression"));
  checkRow->Add(regexCheck, 0, wxRIGHT, 15);
  excludeCheck = new wxCheckBox(customParent, wxID_ANY, wxS("&Exclude"));
  // New custom patterns are exclude rules unless the user unchecks this box.
  excludeCheck->SetValue(true);
  excludeCheck->SetToolTip(wxS("Checked = exclude matching files, Unchecked = include ONLY matching files"));
  checkRow->Add(excludeCheck, 0);
  customBox->Add(checkRow, 0, wxALL, 5);

  auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
  auto* addButton = new wxButton(customParent, wxID_ANY, wxS("&Add Custom Pattern"));
  auto* removeButton = new wxButton(customParent, wxID_ANY, wxS("Re&move Selected"));
  auto* clearButton = new wxButton(customParent, wxID_ANY, wxS("Clear &All"));
  buttonRow->Add(addButton, 0, wxRIGHT, 5);
  buttonRow->Add(removeButton, 0, wxRIGHT, 5);
  buttonRow->Add(clearButton, 0);
  customBox->Add(buttonRow, 0, wxALL, 5);
  sizer->Add(customBox, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);

  sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
  SetSizer(sizer);
  // The given size, grown where the contents need more (larger fonts).
  wxSize size = FromDIP(wxSize(600, 550));
  size.IncTo(GetBestSize());
  SetSize(size);

  // Handlers are bound to the individual controls. OK and Cancel come from the standard button
  // sizer and end the dialog through wxDialog's own handling.
  quickAddButton->Bind(wxEVT_BUTTON, &FilterDialog::OnQuickAdd, this);
  patternField->Bind(wxEVT_TEXT, &FilterDialog::OnPatternChanged, this);
  addButton->Bind(wxEVT_BUTTON, &FilterDialog::OnAddCustomPattern, this);
  removeButton->Bind(wxEVT_BUTTON, &FilterDialog::OnRemoveSelected, this);
  clearButton->Bind(wxEVT_BUTTON, &FilterDialog::OnClearAll, this);
}

FilterDialog::~FilterDialog() = default;

void FilterDialog::OnQuickAdd(wxCommandEvent&) {
  const int selection = quickAddChoice->GetSelection();
  // Below 1 covers both the placeholder (0) and no selection (-1).
  if (selection < 1) return;
  // The list grows only when the model reports it added a rule, and that rule is then the model's
  // last.
  if (model.QuickAdd(selection)) filterList->Append(ToWx(FilterRuleRowText(model.Rules().back())));
  // Goes back to the placeholder after every attempt, whether or not a rule was added.
  quickAddChoice->SetSelection(0);
}

void FilterDialog::OnPatternChanged(wxCommandEvent&) {
  // The colour comes from PatternFieldColour, given the text and the regex box's state at that
  // moment.
  ShowPatternColour(PatternFieldColour(FromWx(patternField->GetValue()), regexCheck->GetValue()));
}

void FilterDialog::OnAddCustomPattern(wxCommandEvent&) {
  using Kind = CustomPatternOutcome::Kind;
  // The model validates the pattern and adds the rule; outcome.kind picks one of three endings.
  const CustomPatternOutcome outcome =
      model.AddCustom(FromWx(patternField->GetValue()), regexCheck->GetValue(), excludeCheck->GetValue());
  switch (outcome.kind) {
    case Kind::EmptyPattern:
      wxMessageBox(ToWx(outcome.message), ToWx(outcome.caption), wxOK | wxICON_INFORMATION, this);
      return;
    case Kind::InvalidRegex:
      // The field turns the invalid-regex colour and keeps its text, so the user can correct it.
      ShowPatternColour(kInvalidRegexColour);
      wxMessageBox(ToWx(outcome.message), ToWx(outcome.caption), wxOK | wxICON_ERROR, this);
      return;
    case Kind::Added:
      // The colour is reset before the field is cleared.
      ShowPatternColour(std::nullopt);
      filterList->Append(ToWx(FilterRuleRowText(model.Rules().back())));
      patternField->Clear();  // runs the live check on the empty field
      return;
  }
}

void FilterDialog::OnRemoveSelected(wxCommandEvent&) {
  const int selection = filterList->GetSelection();
  // The selection may be -1; the model decides whether it is valid, and the list row is deleted
  // only when the model removed its rule.
  if (model.Remove(selection)) filterList->Delete(static_cast<unsigned int>(selection));
}

void FilterDialog::OnClearAll(wxCommandEvent&) {
  // Nothing to clear means no question is asked.
  if (!model.HasRules()) return;
  if (wxMessageBox(ToWx(kClearAllQuestion), ToWx(kClearAllCaption), wxYES_NO | wxICON_QUESTION, this) != wxYES) return;
  // The list and the model are both cleared, and only after Yes.
  filterList->Clear();
  model.Clear();
}

void FilterDialog::ShowPatternColour(const std::optional<RgbColour>& colour) {
  // wxNullColour gives back the default background, and Refresh repaints the field with the new
  // colour.
  patternField->SetBackgroundColour(colour ? ToWxColour(*colour) : wxNullColour);
  patternField->Refresh();
}

}  // namespace Tarnwell
