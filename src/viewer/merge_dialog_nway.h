#pragma once
#include <wx/dialog.h>

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/merge_options.h"
#include "viewer/model/merge_dialog_nway_model.h"

class wxBoxSizer;
class wxButton;
class wxNotebook;
class wxStaticText;
class wxTextCtrl;

namespace Tarnwell {

// Identifiers of the merge dialog's controls; a source's "Use" button is
// kIdUseFirstSource + its index, and Cancel is wxID_CANCEL (5101).
inline constexpr int kIdPrevConflict = 7999;
inline constexpr int kIdNextConflict = 8000;
inline constexpr int kIdUseFirstSource = 8001;
inline constexpr int kIdUseBase = 8101;
inline constexpr int kIdUseMajority = 8102;
inline constexpr int kIdEditManually = 8103;
inline constexpr int kIdAutoResolveAll = 8104;
inline constexpr int kIdSaveMerged = 8105;
inline constexpr int kIdSourceNotebook = 8106;

// Merges the texts of one file from two or more sources conflict by conflict: the base, every
// source and the merged result side by side, a recommendation for the conflict on show, and a
// choice of base, majority, one source's version or a manual edit. The caller keeps it on its
// stack: ShowModal gives wxID_OK after Save (possible only with every conflict resolved) and
// wxID_CANCEL after Cancel, the close box or Escape; GetMergedText and AllConflictsResolved
// are read before it is destroyed.
class MergeDialogNWay : public wxDialog {
 public:
  // texts are the sources' bytes; labels that are empty or not one per text become "Source 1"
  // … The merge runs once, here, against the base that baseMode and baseIndex choose.
  MergeDialogNWay(wxWindow* parent, const std::string& fileName, const std::vector<std::string>& texts,
                  const std::vector<std::string>& labels, BaseMode baseMode, uint64_t baseIndex);
  ~MergeDialogNWay() override;

  // The RESULT pane's text as bytes, manual edits included: text shown as Windows-1252 goes
  // back to it, so an untouched result is the merge byte for byte.
  std::string GetMergedText() const;
  // True when no conflict is left unresolved.
  bool AllConflictsResolved() const { return model.AllConflictsResolved(); }

 private:
  void BuildLayout();
  wxBoxSizer* BuildMergeView();
  wxBoxSizer* BuildResultColumn(wxWindow* parent);
  void BuildOptionButtons();
  void FitToDisplay();
  void FillPanes();
  void RefreshResult();
  void HighlightMarkers();
  void ShowSummary();
  void ShowConflict(int position);
  void UpdateOptionButtons();
  void HighlightPanes();
  void HighlightMajority();
  // Asks before a choice overwrites manual edits; true when the choice may go ahead.
  bool ConfirmDiscardManualEdits();
  void ApplyChoice(MergeChoice choice, size_t source = 0);
  void Finish(int code);

  void OnPrevConflict(wxCommandEvent& event);
  void OnNextConflict(wxCommandEvent& event);
  void OnUseBase(wxCommandEvent& event);
  void OnUseMajority(wxCommandEvent& event);
  void OnUseSource(wxCommandEvent& event);
  void OnEditManually(wxCommandEvent& event);
  void OnAutoResolveAll(wxCommandEvent& event);
  void OnSave(wxCommandEvent& event);
  void OnCancel(wxCommandEvent& event);
  void OnCopyResult(wxCommandEvent& event);
  void OnResultTextChanged(wxCommandEvent& event);

  MergeDialogNWayModel model;
  wxString shownResult;  // what RefreshResult last put into RESULT

  wxStaticText* summaryLine = nullptr;
  wxStaticText* consensusLine = nullptr;
  wxStaticText* suggestionLine = nullptr;
  wxStaticText* conflictLine = nullptr;
  wxStaticText* resultStatusLine = nullptr;
  wxTextCtrl* basePane = nullptr;
  wxNotebook* sourceNotebook = nullptr;
  std::vector<wxTextCtrl*> sourcePanes;
  wxTextCtrl* resultPane = nullptr;
  wxButton* prevButton = nullptr;
  wxButton* nextButton = nullptr;
  wxBoxSizer* optionRow = nullptr;
  wxWindow* optionParent = nullptr;  // the "Resolution Options" box
  std::vector<wxButton*> sourceButtons;  // per source, in source order
  wxButton* useBaseButton = nullptr;
  wxButton* useMajorityButton = nullptr;
  wxButton* editManuallyButton = nullptr;
  wxButton* saveButton = nullptr;

  wxDECLARE_EVENT_TABLE();
};

}  // namespace Tarnwell
