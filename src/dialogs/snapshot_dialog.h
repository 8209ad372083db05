#pragma once
#include <wx/dialog.h>

#include <string>
#include <vector>

class wxButton;
class wxListCtrl;

namespace Tarnwell {

// "Folder Snapshots": takes snapshots of folders into the per-user snapshots folder, lists and
// deletes the stored ones, and picks one to compare with a live folder. ShowModal gives
// wxID_OK only when a snapshot and a live folder were chosen, and then selectedSnapshotPath
// and liveFolderPath hold them; "Close" gives wxID_CLOSE and the close box wxID_CANCEL, both
// with the two paths empty. The window compares nothing itself.
class SnapshotDialog : public wxDialog {
 public:
  explicit SnapshotDialog(wxWindow* parent);
  ~SnapshotDialog() override;

  std::string selectedSnapshotPath;  // the chosen snapshot file, set just before wxID_OK
  std::string liveFolderPath;        // the folder to compare it with, set just before wxID_OK

 private:
  // Refills the list and snapshotPaths from the snapshots folder.
  void RefreshList();
  void OnTakeSnapshot();
  void OnCompareWithLive();
  void OnDelete();
  // The path shown in the selected row; empty when no row is selected.
  std::string SelectedPath() const;
  // "Delete" works on the selected row, so it is enabled only while one is selected.
  void UpdateDeleteButton();

  wxListCtrl* snapshotList = nullptr;
  wxButton* deleteButton = nullptr;
  std::vector<std::string> snapshotPaths;  // row i of snapshotList shows snapshotPaths[i]
};

}  // namespace Tarnwell
