#pragma once
#include <wx/dialog.h>

#include <string>
#include <vector>

#include "compare/model/patch_generator_model.h"
#include "records/comparison_result.h"
#include "records/source_location.h"

class wxButton;
class wxCheckListBox;
class wxStaticText;
class wxTextCtrl;

namespace Tarnwell {

// "Generate Patch File": lists source 1 against source 2 for each row of a comparison, previews
// a pair's unified diff in colour and exports the checked pairs as one patch file. It can open a
// patch file instead ("View / Apply Patch File - "), then exports a part of it or applies the
// checked files to a folder. Built on the caller's stack and shown modally; "Close" ends it with
// wxID_CANCEL. Everything runs on the user-interface thread.
class PatchGeneratorDialog : public wxDialog {
 public:
  // rows are the comparison's rows (copied: the dialog keeps no reference to them); of the
  // sources only their number counts. Nothing is diffed before a row is previewed or exported.
  PatchGeneratorDialog(wxWindow* parent, std::vector<ComparisonResult> rows, const std::vector<SourceLocation>& sources);
  ~PatchGeneratorDialog() override;

 private:
  void CreateControls();
  // Fills the list from the model, every row checked, and selects row 0.
  void PopulateFileList();
  // Shows the diff text of row (-1: none) in the preview.
  void ShowPreview(int row);
  void SetPreviewText(const std::string& text);
  void UpdateSelectionStatus();
  // One flag per list row: whether it is checked.
  std::vector<bool> CheckedRows() const;
  void LoadPatchFile(const std::string& path);
  void CheckAll(bool check);

  void OnOpenPatchFile(wxCommandEvent& event);
  void OnSelectAll(wxCommandEvent& event);
  void OnSelectNone(wxCommandEvent& event);
  void OnExportPatch(wxCommandEvent& event);
  void OnApplyPatch(wxCommandEvent& event);
  void OnFileSelected(wxCommandEvent& event);
  void OnFileChecked(wxCommandEvent& event);

  PatchGeneratorModel model;  // the pairs and their patches, or the loaded entries
  wxCheckListBox* fileList = nullptr;
  wxTextCtrl* previewText = nullptr;
  wxStaticText* statusText = nullptr;
  wxStaticText* headerText = nullptr;
  wxButton* exportButton = nullptr;
  wxButton* applyButton = nullptr;

  wxDECLARE_EVENT_TABLE();
};

}  // namespace Tarnwell
