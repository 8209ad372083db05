#pragma once
#include <wx/dialog.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "dialogs/model/alignment_sample_tree.h"
#include "engine/alignment_result.h"
#include "records/source_location.h"

class wxButton;
class wxGauge;
class wxListBox;
class wxPanel;
class wxScrolledWindow;
class wxStaticText;
class wxTextCtrl;
class wxTreeCtrl;
class wxTreeItemId;

namespace Tarnwell {

// Offers a smart folder alignment proposal: how confident the detection is and why, and per
// source a BEFORE and an AFTER tree of sample folders with the levels that are stripped. The
// user compares the aligned roots ("Use Alignment": the dialog ends with OK and skipped 0) or
// the locations as entered (Skip, Escape or the close box: Cancel, skipped stays 1). The dialog
// changes neither the proposal nor the sources.
class AlignmentDialog : public wxDialog {
 public:
  AlignmentDialog(wxWindow* parent, const AlignmentResult& proposal, const std::vector<SourceLocation>& sources);
  ~AlignmentDialog() override;

  int32_t skipped = 1;  // 0 only after "Use Alignment": anything else means compare unaligned
  std::vector<std::filesystem::path> adjustedRoots;  // per source, the root to compare

 private:
  // The controls of one source's block.
  struct SourceRowWidgets {
    wxStaticText* headline = nullptr;
    wxPanel* beforePanel = nullptr;
    wxPanel* afterPanel = nullptr;
    wxTreeCtrl* beforeTree = nullptr;
    wxTreeCtrl* afterTree = nullptr;
    wxStaticText* baseLine = nullptr;
    wxStaticText* newBaseLine = nullptr;
    wxStaticText* statusLine = nullptr;
  };

  void BuildLayout();
  // Grows the dialog's height to what its sources' blocks need, as far as the screen allows;
  // beyond that the proposal panel scrolls.
  void FitHeightToScreen();
  wxWindow* BuildSummaryPanel();
  wxWindow* BuildProposalPanel();
  wxWindow* BuildButtonRow();
  void PopulateTrees();
  // Replaces the items of tree (below its hidden root) with items, all expanded.
  void FillTree(wxTreeCtrl* tree, const std::vector<SampleTreeItem>& items);
  void AddPathToTree(wxTreeCtrl* tree, const wxTreeItemId& parent, const SampleTreeItem& item);

  // Records the outcome and ends the modal loop (or hides a dialog shown without one) with code.
  void Finish(int32_t skippedValue, int code);
  void OnUseAlignment(wxCommandEvent& event);
  void OnSkip(wxCommandEvent& event);
  void OnHelp(wxCommandEvent& event);
  void OnCharHook(wxKeyEvent& event);

  AlignmentResult proposal;
  std::vector<SourceLocation> sources;
  wxGauge* gauge = nullptr;
  wxStaticText* percentageLabel = nullptr;
  wxTextCtrl* explanationBox = nullptr;
  wxListBox* evidenceList = nullptr;
  wxScrolledWindow* proposalPanel = nullptr;  // scrolls when the blocks do not fit
  std::vector<SourceRowWidgets> rows;
  wxButton* useButton = nullptr;
  wxButton* skipButton = nullptr;
  wxButton* adjustButton = nullptr;
  wxButton* helpButton = nullptr;

  wxDECLARE_EVENT_TABLE();
};

}  // namespace Tarnwell
