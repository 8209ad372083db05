#pragma once
#include <wx/dialog.h>

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/merge_options.h"
#include "viewer/model/base_selection_model.h"

class wxListBox;
class wxRadioButton;
class wxStaticText;

namespace Tarnwell {

// Identifiers of the base selection dialog's mode buttons and source list.
inline constexpr int kIdFirstSourceMode = 8999;
inline constexpr int kIdExplicitBaseMode = 9000;
inline constexpr int kIdNoBaseMode = 9001;
inline constexpr int kIdBaseSourceList = 9002;

// Asks how an N-way merge picks its base: the first source, a source chosen from the list, or
// no base at all. The caller keeps it on its stack and, when ShowModal gives wxID_OK, passes
// baseMode and baseIndex to MergeDialogNWay; any other ending starts no merge.
class BaseSelectionDialog : public wxDialog {
 public:
  // One list item per label, with the path of the same index beneath it when there is one.
  BaseSelectionDialog(wxWindow* parent, const std::vector<std::string>& labels, const std::vector<std::string>& paths);
  ~BaseSelectionDialog() override;

  BaseMode baseMode = BaseMode::FirstSource;  // valid after OK
  uint64_t baseIndex = 0;                     // the base source for ExplicitBase; valid after OK

 private:
  void BuildLayout();
  BaseModeButton ButtonOn() const;
  void UpdateDescription();
  void UpdateSourceList();
  void Finish(int code);

  void OnModeChanged(wxCommandEvent& event);
  void OnSourceSelected(wxCommandEvent& event);
  void OnOK(wxCommandEvent& event);
  void OnCancel(wxCommandEvent& event);

  std::vector<std::string> labels;
  std::vector<std::string> paths;
  wxRadioButton* firstSourceButton = nullptr;
  wxRadioButton* explicitBaseButton = nullptr;
  wxRadioButton* noBaseButton = nullptr;
  wxListBox* sourceList = nullptr;
  wxStaticText* descriptionLine = nullptr;

  wxDECLARE_EVENT_TABLE();
};

}  // namespace Tarnwell
