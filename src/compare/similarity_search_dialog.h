#pragma once
#include <wx/dialog.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "compare/model/similarity/similarity_list_rows.h"
#include "compare/model/similarity/similarity_search_worker.h"
#include "compare/model/similarity/similarity_sort.h"
#include "engine/similarity/similarity_engine.h"
#include "engine/similarity/similarity_result.h"

class wxButton;
class wxCheckBox;
class wxChoice;
class wxFlexGridSizer;
class wxGauge;
class wxSizer;
class wxListCtrl;
class wxListEvent;
class wxSlider;
class wxStaticText;
class wxTextCtrl;

namespace Tarnwell {

class FileManagerService;
class Launcher;
class SimilaritySearchLink;

// "Find Similar Files" (mode 0: files of a folder alike to one target) or "Find All
// Duplicates" (mode 1: alike pairs among a folder's files). A search runs the dialog's own
// engine on one worker thread of the dialog; progress and the outcome come back as queued
// calls. Callers build it on their stack and show it with ShowModal; Close, Escape and the
// destructor stop a running search and wait for its thread.
class SimilaritySearchDialog : public wxDialog {
 public:
  // Control ids; Close is wxID_CLOSE (5001).
  enum ControlId { kBrowseTargetId = 6006, kBrowseDirectoryId = 6007, kSearchId = 6008, kCancelId = 6009,
                   kKeepBestQualityId = 6010, kDeleteAllDuplicatesId = 6011, kGroupBySimilarityId = 6012 };
  // The result list's context menu (NewResultMenu).
  enum MenuId { kOpenFileId = 6000, kCopyFileId = 6001, kDeleteFileId = 6002, kShowInExplorerId = 6003,
                kCopyPathId = 6004, kViewDiffId = 6005 };

  // The item data of a band header row, which stands for no result.
  static constexpr wxUIntPtr kNoResultData = ~wxUIntPtr{0};

  // mode: kFindSimilarMode or kFindDuplicatesMode.
  SimilaritySearchDialog(wxWindow* parent, int mode);
  ~SimilaritySearchDialog() override;

  // Proposes path as the target (mode 0); nothing in mode 1 or for an empty path.
  void SetTargetFile(const std::string& path);
  // How later searches list their folder (ListSearchFiles unless set).
  void UseFolderWalk(FolderWalk walk);
  // How the result actions open files and folders (xdg-open unless set) and show a file in the
  // file manager (the session bus's unless set); a null pointer keeps the current one.
  void UseDesktop(std::shared_ptr<Launcher> opener, std::shared_ptr<FileManagerService> manager);

 private:
  friend class SimilaritySearchLink;

  void BuildControls();
  void AddParameterRows(wxWindow* box, wxFlexGridSizer* grid);
  void AddResultsBox(wxSizer* sizer);
  void AddButtonRow(wxSizer* sizer);

  void OnSearch(wxCommandEvent& event);
  void StartSearch();
  void OnCancel(wxCommandEvent& event);
  void OnClose(wxCommandEvent& event);
  void OnBrowseDirectory(wxCommandEvent& event);
  void OnBrowseTarget(wxCommandEvent& event);
  void OnThresholdChanged(wxCommandEvent& event);
  void OnCharHook(wxKeyEvent& event);

  // The queued calls of a search, on the user-interface thread.
  void OnSearchProgress(int percent);
  void OnSearchComplete(std::vector<SimilarityResult> pairs);
  void OnScanError(const std::string& reason);
  // The worker has reported its end: its thread is joined and Search is offered again.
  void EndSearch();
  // Raises the stop and the engine's cancel flag and waits for the worker, if one runs.
  void StopWorker();

  // Fills the results list and its label from pairs, in their order; each row's item data is
  // its index.
  void PopulateResults(const std::vector<SimilarityResult>& pairs);
  // Puts rows into the list: a result row's item data is its index in results, a band header's
  // kNoResultData, on the header background.
  void ShowRows(const std::vector<SimilarityListRow>& rows);
  // Clears the list and the results and starts a search with the current settings.
  void BeginSearch();

  // The result list and its actions (similarity_search_actions.cpp).
  void OnColumnClick(wxListEvent& event);
  void OnItemActivated(wxListEvent& event);
  void OnItemRightClick(wxListEvent& event);
  void OnOpenFile(wxCommandEvent& event);
  void OnViewDiff(wxCommandEvent& event);
  void OnCopyFile(wxCommandEvent& event);
  void OnDeleteFile(wxCommandEvent& event);
  void OnShowInExplorer(wxCommandEvent& event);
  void OnCopyPath(wxCommandEvent& event);
  // The index in results of the selected row; none without one or on a band header.
  std::optional<size_t> SelectedResultIndex() const;
  // The selected row's file (ResultFileOf); empty without one.
  std::string GetSelectedPath() const;

  // The duplicates mode's tools (similarity_search_duplicates.cpp).
  void OnGroupBySimilarity(wxCommandEvent& event);
  void OnDeleteAllDuplicates(wxCommandEvent& event);
  void OnKeepBestQuality(wxCommandEvent& event);

  const int mode;
  SimilarityEngine engine;
  std::vector<SimilarityResult> results;
  bool searching = false;
  SimilaritySort sort;

  wxTextCtrl* targetField = nullptr;  // mode 0 only
  wxButton* browseTargetButton = nullptr;
  wxTextCtrl* directoryField = nullptr;
  wxButton* browseDirectoryButton = nullptr;
  wxSlider* thresholdSlider = nullptr;
  wxStaticText* thresholdLabel = nullptr;
  wxChoice* typeChoice = nullptr;  // "Algorithm:" or "File Types:"; read by no search
  wxCheckBox* subdirsCheck = nullptr;
  wxButton* searchButton = nullptr;
  wxButton* cancelButton = nullptr;
  wxButton* closeButton = nullptr;
  wxGauge* progressGauge = nullptr;
  wxStaticText* statusLabel = nullptr;
  wxListCtrl* resultList = nullptr;
  wxStaticText* countLabel = nullptr;
  wxButton* keepBestButton = nullptr;  // these three: mode 1 only
  wxButton* deleteDuplicatesButton = nullptr;
  wxButton* groupButton = nullptr;

  // The byte paths behind the two fields (a name that is not UTF-8 still works while its field
  // is left as the dialog filled it).
  std::string targetPath;
  std::string searchFolder;

  FolderWalk folderWalk = ListSearchFiles;
  std::shared_ptr<Launcher> launcher;
  std::shared_ptr<FileManagerService> fileManager;
  std::atomic<bool> stopRequested{false};  // the running search's own stop, kept past the engine's reset
  std::shared_ptr<SimilaritySearchLink> link;
  std::thread worker;  // from StartSearch until EndSearch or StopWorker joins it

  wxDECLARE_EVENT_TABLE();
};

}  // namespace Tarnwell
