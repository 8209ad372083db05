/*
 * Runs the add/edit dialog for a single text replacement rule. It lays out three labelled text
 * fields in a two-column grid, puts two check boxes under them, and adds OK and Cancel buttons
 * whose standard ids end the modal loop. The fields and boxes start from the rule passed to the
 * constructor. Once ShowModal returns, the caller hands a rule to ApplyTo, which copies every
 * control back into it and then lets AssignReplacementRuleId see the edited rule.
 */
#include "dialogs/replacement_rule_editor_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "dialogs/edited_text.h"
#include "dialogs/model/text_replacement_dialog_model.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {

ReplacementRuleEditorDialog::ReplacementRuleEditorDialog(wxWindow* parent, const TextReplacementRule& rule, bool isNew)
    : wxDialog(parent, wxID_ANY, isNew ? wxS("Add Replacement Rule") : wxS("Edit Replacement Rule"), wxDefaultPosition,
               wxDefaultSize, wxDEFAULT_DIALOG_STYLE) {
  // Labels go in column 0 and fields in column 1; only column 1 grows when the dialog is widened.
  auto* grid = new wxFlexGridSizer(2, FromDIP(6), FromDIP(6));
  grid->AddGrowableCol(1);
  // Adds one row, label then field, and returns the field so the caller can keep it; rows appear
  // in the order of the calls.
  auto addField = [&](const wxString& label, const std::string& text) {
    grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    auto* field = new wxTextCtrl(this, wxID_ANY, ToWx(text));
    grid->Add(field, 1, wxEXPAND);
    return field;
  };
  descriptionField = addField(wxS("Description:"), rule.description);
  patternField = addField(wxS("Find pattern:"), rule.pattern);
  replacementField = addField(wxS("Replace with:"), rule.replacement);
  regexCheck = new wxCheckBox(this, wxID_ANY, wxS("Regular expression"));
  regexCheck->SetValue(rule.isRegex);
  caseCheck = new wxCheckBox(this, wxID_ANY, wxS("Case sensitive"));
  caseCheck->SetValue(rule.caseSensitive);
  auto* switches = new wxBoxSizer(wxHORIZONTAL);
  switches->Add(regexCheck, 0, wxRIGHT, FromDIP(12));
  switches->Add(caseCheck, 0);
  // An empty cell in the label column moves the switch row into the field column.
  grid->AddSpacer(0);  // the switches stand under the fields, side by side
  grid->Add(switches, 0);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  buttons->Add(new wxButton(this, wxID_OK, wxS("OK")), 0, wxRIGHT, FromDIP(4));
  buttons->Add(new wxButton(this, wxID_CANCEL, wxS("Cancel")), 0);

  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(grid, 1, wxEXPAND | wxALL, FromDIP(10));
  sizer->Add(buttons, 0, wxEXPAND | wxRIGHT | wxBOTTOM, FromDIP(8));
  SetSizer(sizer);
  // Starts at 460x280 DIPs and grows to the best size in either direction when the controls need
  // more room.
  wxSize size = FromDIP(wxSize(460, 280));
  size.IncTo(GetBestSize());
  SetSize(size);
}

void ReplacementRuleEditorDialog::ApplyTo(TextReplacementRule& rule) const {
  // TextFromField gets both the field's text and the rule's current value; how they combine is
  // decided there.
  rule.description = TextFromField(descriptionField->GetValue(), rule.description);
  rule.pattern = TextFromField(patternField->GetValue(), rule.pattern);
  rule.replacement = TextFromField(replacementField->GetValue(), rule.replacement);
  rule.isRegex = regexCheck->GetValue();
  rule.caseSensitive = caseCheck->GetValue();
  // Runs only after every field is copied, so it sees the rule as edited.
  AssignReplacementRuleId(rule);
}

}  // namespace Tarnwell
