#pragma once
#include <wx/dialog.h>
#include <wx/treebase.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/registry_backend.h"
#include "tools/model/registry_diff.h"
#include "tools/model/registry_snapshot.h"

class wxButton;
class wxChoice;
class wxListCtrl;
class wxNotebook;
class wxTextCtrl;
class wxTreeCtrl;
class wxWindow;

namespace Tarnwell {

class ScanProgress;

// The key path of a change tree's key item.
class RegKeyItemData : public wxTreeItemData {
 public:
  explicit RegKeyItemData(std::string path) : keyPath(std::move(path)) {}
  ~RegKeyItemData() override = default;
  std::string keyPath;
};

// "Registry Toolkit": snapshots of the registry that backend reads, their comparison, hive
// backup and the installer monitor, on four notebook pages. Shown modally by its caller.
class RegistryToolkitDialog : public wxDialog {
 public:
  RegistryToolkitDialog(wxWindow* parent, RegistryBackend& backend);
  // Scans the registry files of the prefix in use (ActiveRegistryPrefix).
  explicit RegistryToolkitDialog(wxWindow* parent);
  ~RegistryToolkitDialog() override;

  // Fills tree with the changes grouped into added, deleted and modified keys, and empties list.
  static void ShowDiff(wxTreeCtrl* tree, wxListCtrl* list, const std::vector<RegistryDiff>& changes);

 private:
  RegistryToolkitDialog(wxWindow* parent, std::unique_ptr<RegistryBackend> backend);
  wxWindow* CreateSnapshotsPage();
  wxWindow* CreateComparePage();
  wxWindow* CreateBackupPage();
  wxWindow* CreateMonitorPage();
  void RefreshSnapshotList();

  // A new snapshot scanned behind a progress window; false when the user cancelled.
  bool ScanInto(RegistrySnapshot& snapshot, ScanProgress& progress);
  // A snapshot of the installer monitor, taken under a progress window titled title and labelled
  // labelPrefix + " - " + its time.
  RegistrySnapshot ScanMonitorSnapshot(const char* title, const char* labelPrefix);
  bool HasBeforeAfterPair() const;
  long SelectedSnapshotRow() const;
  void SetMonitorButtons(int afterOn, int loadAfterOn, int saveBeforeOn, int saveAfterOn, int showChangesOn);
  void ShowPairStatus(const std::string& beforeName, const std::string& afterName);
  bool SaveSnapshotWithDialog(const RegistrySnapshot& snapshot, const std::string& title,
                              const std::string& defaultName, const std::string& filter,
                              const std::string& failureTitle);
  bool LoadSnapshotWithDialog(const std::string& title, const std::string& failureTitle, RegistrySnapshot& loaded,
                              std::string& fileName);

  void OnTakeSnapshot(wxCommandEvent& event);
  void OnDeleteSnapshot(wxCommandEvent& event);
  void OnSaveSnapshot(wxCommandEvent& event);
  void OnCompareSnapshots(wxCommandEvent& event);
  void OnBackupHive(wxCommandEvent& event);
  void OnRestoreHive(wxCommandEvent& event);
  void OnExportSnapshotReg(wxCommandEvent& event);
  void OnSnapshotBefore(wxCommandEvent& event);
  void OnLoadBefore(wxCommandEvent& event);
  void OnSaveBefore(wxCommandEvent& event);
  void OnSnapshotAfter(wxCommandEvent& event);
  void OnLoadAfter(wxCommandEvent& event);
  void OnSaveAfter(wxCommandEvent& event);
  void OnShowChanges(wxCommandEvent& event);
  void OnExportChanges(wxCommandEvent& event);
  void OnTreeSelChanged(wxTreeEvent& event);

  std::unique_ptr<RegistryBackend> ownedBackend_;  // the hive files' reader, when the dialog made it
  RegistryBackend& backend_;
  std::vector<RegistrySnapshot> snapshots;
  int32_t beforeIndex = -1;
  std::vector<RegistryDiff> compareDiff;
  std::vector<RegistryDiff> monitorDiff;
  RegistryKeyMap monitorAfterKeys;  // the keys monitorDiff leads to, for its ".reg" export

  wxNotebook* notebook = nullptr;
  wxListCtrl* snapshotList = nullptr;
  wxChoice* beforeChoice = nullptr;
  wxChoice* afterChoice = nullptr;
  wxTreeCtrl* compareTree = nullptr;
  wxListCtrl* compareList = nullptr;
  wxListCtrl* hiveList = nullptr;
  wxTextCtrl* monitorStatus = nullptr;
  wxTreeCtrl* monitorTree = nullptr;
  wxListCtrl* monitorList = nullptr;
  wxButton* snapshotAfterButton = nullptr;
  wxButton* loadAfterButton = nullptr;
  wxButton* saveBeforeButton = nullptr;
  wxButton* saveAfterButton = nullptr;
  wxButton* showChangesButton = nullptr;
  wxButton* exportChangesButton = nullptr;

  wxDECLARE_EVENT_TABLE();
};

}  // namespace Tarnwell
