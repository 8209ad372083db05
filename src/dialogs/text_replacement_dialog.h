#pragma once
#include <wx/dialog.h>

#include <vector>

#include "analysis/text_replacement_rule.h"

class wxListCtrl;
class wxListEvent;

namespace Tarnwell {

// "Text Replacement Rules": edits a private copy of the process-wide TextReplacementStore. OK
// makes the store an exact copy of it and saves "text_replacements.txt" (a failed save is shown,
// the dialog still ends with OK); Cancel or closing leaves the store as it was.
class TextReplacementDialog : public wxDialog {
 public:
  explicit TextReplacementDialog(wxWindow* parent);
  ~TextReplacementDialog() override;

  // The rule editor ("Add Replacement Rule" when isNew, else "Edit Replacement Rule"): true and
  // rule changed when the user pressed OK; false and rule untouched otherwise.
  static bool EditRule(wxWindow* parent, TextReplacementRule& rule, bool isNew);

 private:
  void OnAdd(wxCommandEvent& event);
  void OnEdit(wxCommandEvent& event);
  void OnRemove(wxCommandEvent& event);
  void OnToggle(wxCommandEvent& event);
  void OnAccept(wxCommandEvent& event);
  void OnRuleActivated(wxListEvent& event);

  void EditRow(long row);
  // The first selected row when it names a rule of the working list, else -1.
  long SelectedRow() const;
  void FillList();

  std::vector<TextReplacementRule> working;  // row i of ruleList shows rule i
  wxListCtrl* ruleList = nullptr;
};

}  // namespace Tarnwell
