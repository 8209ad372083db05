/*
 * Edits one grammar rule in a modal form. The constructor copies the rule into a labelled
 * two-column grid, and ApplyTo writes the fields back into a rule after OK. Only the text fields
 * pass through TextFromField, each with the rule's current value.
 */
#include "dialogs/grammar_rule_editor_dialog.h"

#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "dialogs/edited_text.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {

GrammarRuleEditorDialog::GrammarRuleEditorDialog(wxWindow* parent, const GrammarRule& rule, bool isNew)
    : wxDialog(parent, wxID_ANY, isNew ? wxS("Add Rule") : wxS("Edit Rule"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE) {
  auto* grid = new wxFlexGridSizer(2, FromDIP(8), FromDIP(6));
  grid->AddGrowableCol(1);
  auto addRow = [&](const wxString& label, wxWindow* control) {
    grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(control, 1, wxEXPAND);
  };
  idField = new wxTextCtrl(this, wxID_ANY, ToWx(rule.name));
  addRow(wxS("ID:"), idField);
  descriptionField = new wxTextCtrl(this, wxID_ANY, ToWx(rule.description));
  addRow(wxS("Description:"), descriptionField);
  patternField = new wxTextCtrl(this, wxID_ANY, ToWx(rule.pattern));
  addRow(wxS("Pattern:"), patternField);

  // The radio buttons sit on their own panel, which forms a single grid cell; wxRB_GROUP on the
  // first one starts their group.
  auto* actionPanel = new wxPanel(this);
  auto* actionRow = new wxBoxSizer(wxHORIZONTAL);
  weightRadio = new wxRadioButton(actionPanel, wxID_ANY, wxS("Weight"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  highlightRadio = new wxRadioButton(actionPanel, wxID_ANY, wxS("Highlight"));
  ignoreRadio = new wxRadioButton(actionPanel, wxID_ANY, wxS("Ignore"));
  actionRow->Add(weightRadio, 0, wxRIGHT, FromDIP(8));
  actionRow->Add(highlightRadio, 0, wxRIGHT, FromDIP(8));
  actionRow->Add(ignoreRadio, 0);
  // Any action other than Ignore or Highlight ticks Weight, the same fallback ApplyTo uses.
  actionPanel->SetSizer(actionRow);
  (rule.action == GrammarAction::Ignore      ? ignoreRadio
   : rule.action == GrammarAction::Highlight ? highlightRadio
                                             : weightRadio)
      ->SetValue(true);
  addRow(wxS("Action:"), actionPanel);

  // The spin range is 0 to 10, and a larger stored weight is clamped to fit. For example, 25 shows
  // as 10 and is saved back as 10 by ApplyTo.
  weightSpin = new wxSpinCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0, 10,
                              static_cast<int>(std::min<uint32_t>(rule.weight, 10)));
  addRow(wxS("Weight:"), weightSpin);

  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(grid, 1, wxEXPAND | wxALL, FromDIP(10));
  sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, FromDIP(8));
  SetSizer(sizer);
  // A 460x370 DIP minimum, enlarged only where the contents need more.
  wxSize size = FromDIP(wxSize(460, 370));
  size.IncTo(GetBestSize());
  SetSize(size);
}

// Overwrites name, description, pattern, weight and action of the given rule; all its other
// members are left untouched.
void GrammarRuleEditorDialog::ApplyTo(GrammarRule& rule) const {
  rule.name = TextFromField(idField->GetValue(), rule.name);
  rule.description = TextFromField(descriptionField->GetValue(), rule.description);
  rule.pattern = TextFromField(patternField->GetValue(), rule.pattern);
  rule.weight = static_cast<uint32_t>(weightSpin->GetValue());
  // The edited pattern is marked as not compiled yet.
  rule.compiled = false;
  // Highlight is checked first, then Ignore, and anything else becomes Weight.
  rule.action = highlightRadio->GetValue() ? GrammarAction::Highlight
                : ignoreRadio->GetValue()  ? GrammarAction::Ignore
                                           : GrammarAction::Weight;
}

}  // namespace Tarnwell
