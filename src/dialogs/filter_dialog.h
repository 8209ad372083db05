#pragma once
#include <wx/dialog.h>

#include <vector>

#include "dialogs/model/filter_dialog_model.h"
#include "records/filter_rule.h"

class wxCheckBox;
class wxChoice;
class wxListBox;
class wxTextCtrl;

namespace Tarnwell {

// "Filter Patterns": edits a copy of a comparison's filter rules (common exclude patterns in
// one step, custom wildcards or regular expressions, remove, clear all). The caller takes
// GetFilters() only when ShowModal returned wxID_OK; any other ending leaves its own list as
// it was.
class FilterDialog : public wxDialog {
 public:
  FilterDialog(wxWindow* parent, const std::vector<FilterRule>& current);
  ~FilterDialog() override;

  // The edited rules, in order.
  const std::vector<FilterRule>& GetFilters() const { return model.Rules(); }

 private:
  void OnQuickAdd(wxCommandEvent& event);
  void OnPatternChanged(wxCommandEvent& event);
  void OnAddCustomPattern(wxCommandEvent& event);
  void OnRemoveSelected(wxCommandEvent& event);
  void OnClearAll(wxCommandEvent& event);
  // Gives the pattern field the colour of the live check, or its default background.
  void ShowPatternColour(const std::optional<RgbColour>& colour);

  FilterDialogModel model;  // the working rule list; row i of filterList shows rule i
  wxListBox* filterList = nullptr;
  wxChoice* quickAddChoice = nullptr;
  wxTextCtrl* patternField = nullptr;
  wxCheckBox* regexCheck = nullptr;
  wxCheckBox* excludeCheck = nullptr;
};

}  // namespace Tarnwell
