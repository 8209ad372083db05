#pragma once
#include <wx/dialog.h>

#include "analysis/grammar_rule.h"

class wxRadioButton;
class wxSpinCtrl;
class wxTextCtrl;

namespace Tarnwell {

// "Add Rule" / "Edit Rule": one grammar rule's ID, description, pattern, action and weight.
class GrammarRuleEditorDialog : public wxDialog {
 public:
  GrammarRuleEditorDialog(wxWindow* parent, const GrammarRule& rule, bool isNew);

  // Writes the fields into rule (the one the dialog was opened on) and clears its compiled flag,
  // so the pattern is compiled again on its next use.
  void ApplyTo(GrammarRule& rule) const;

 private:
  wxTextCtrl* idField = nullptr;
  wxTextCtrl* descriptionField = nullptr;
  wxTextCtrl* patternField = nullptr;
  wxRadioButton* weightRadio = nullptr;
  wxRadioButton* highlightRadio = nullptr;
  wxRadioButton* ignoreRadio = nullptr;
  wxSpinCtrl* weightSpin = nullptr;
};

}  // namespace Tarnwell
