#pragma once
#include <wx/dialog.h>

#include "analysis/text_replacement_rule.h"

class wxCheckBox;
class wxTextCtrl;

namespace Tarnwell {

// "Add Replacement Rule" / "Edit Replacement Rule": one rule's description, pattern,
// replacement and its two switches.
class ReplacementRuleEditorDialog : public wxDialog {
 public:
  ReplacementRuleEditorDialog(wxWindow* parent, const TextReplacementRule& rule, bool isNew);

  // Writes the fields into rule (the one the dialog was opened on); a rule without an id gets a
  // new one; enabled is left as it is.
  void ApplyTo(TextReplacementRule& rule) const;

 private:
  wxTextCtrl* descriptionField = nullptr;
  wxTextCtrl* patternField = nullptr;
  wxTextCtrl* replacementField = nullptr;
  wxCheckBox* regexCheck = nullptr;
  wxCheckBox* caseCheck = nullptr;
};

}  // namespace Tarnwell
