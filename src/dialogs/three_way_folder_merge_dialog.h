#pragma once
#include <wx/dialog.h>

#include <cstdint>
#include <string>

#include "dialogs/model/three_way_folder_merge_model.h"

class wxButton;
class wxListEvent;
class wxPanel;
class wxStaticText;

namespace Tarnwell {

class ThreeWayMergeList;

// Control ids of the three-way folder merge window; "Close" is wxID_CLOSE (5001).
inline constexpr int kIdMergeUseOurs = 10999;
inline constexpr int kIdMergeUseTheirs = 11000;
inline constexpr int kIdMergeUseBase = 11001;
inline constexpr int kIdMergeSkip = 11002;
inline constexpr int kIdMergeOpenFileMerge = 11003;
inline constexpr int kIdMergePrevConflict = 11004;
inline constexpr int kIdMergeNextConflict = 11005;
inline constexpr int kIdMergeAutoResolve = 11006;
inline constexpr int kIdMergeBrowseOutput = 11007;
inline constexpr int kIdMergeApply = 11008;

// The modal "Three-Way Folder Merge" window over three folder trees, BASE, OURS and THEIRS.
// It scans and classifies them when it is built (under a "Scanning" progress window), gives
// every item that is no conflict its automatic resolution and lists every item; the user walks
// the conflicts, resolves each by a side, by skipping it or by a line-by-line file merge
// (MergeDialogNWay), chooses an output folder and applies the merge into it. Nothing is
// written before "Apply Merge", and only into the output folder. The caller keeps it on its
// stack and shows it with ShowModal; "Close" ends it with 5001.
class ThreeWayFolderMergeDialog : public wxDialog {
 public:
  // Every text is UTF-8; the labels name the sides in the file merge only.
  ThreeWayFolderMergeDialog(wxWindow* parent, const std::string& basePath, const std::string& oursPath,
                            const std::string& theirsPath, const std::string& baseLabel,
                            const std::string& oursLabel, const std::string& theirsLabel);
  ~ThreeWayFolderMergeDialog() override;

  // The items, resolutions and output folder as they stand.
  const ThreeWayFolderMergeModel& Model() const { return model; }

 private:
  void CreateControls();
  wxPanel* CreateDetailPanel(wxWindow* parent);
  void ScanWithProgress();

  void RefreshList();
  void RefreshRow(int32_t row);
  void ShowDetails(int32_t row);
  void UpdateSummary();
  void UpdateNavigation();
  void GoToConflict(int32_t position);
  int32_t GetSelectedRow() const;
  void SetResolution(ThreeWayResolution resolution);
  void AutoResolve();
  bool ApplyMerge();

  // The static event table.
  void OnItemSelected(wxListEvent& event);
  void OnUseOurs(wxCommandEvent& event);
  void OnUseTheirs(wxCommandEvent& event);
  void OnUseBase(wxCommandEvent& event);
  void OnSkipItem(wxCommandEvent& event);
  void OnOpenFileMerge(wxCommandEvent& event);
  void OnPrevConflict(wxCommandEvent& event);
  void OnNextConflict(wxCommandEvent& event);
  void OnAutoResolve(wxCommandEvent& event);
  void OnBrowseOutput(wxCommandEvent& event);
  void OnApplyMerge(wxCommandEvent& event);
  void OnClose(wxCommandEvent& event);

  ThreeWayFolderMergeModel model;

  wxStaticText* headerLabel = nullptr;
  wxStaticText* summaryLabel = nullptr;
  wxStaticText* navLabel = nullptr;
  ThreeWayMergeList* fileList = nullptr;
  wxStaticText* detailStatusLabel = nullptr;
  wxStaticText* detailTitleLabel = nullptr;
  wxButton* useOursButton = nullptr;
  wxButton* useTheirsButton = nullptr;
  wxButton* useBaseButton = nullptr;
  wxButton* skipButton = nullptr;
  wxButton* openMergeButton = nullptr;
  wxStaticText* outputLabel = nullptr;
  wxButton* browseButton = nullptr;
  wxButton* applyButton = nullptr;
  wxButton* prevButton = nullptr;
  wxButton* nextButton = nullptr;
  wxPanel* detailPanel = nullptr;
  wxPanel* outputPanel = nullptr;  // the panel whose sizer holds outputLabel

  wxDECLARE_EVENT_TABLE();
};

}  // namespace Tarnwell
