// The handlers of the registry toolkit's buttons: snapshots taken, loaded, saved, deleted and
// compared, the installer monitor's three steps, and the exports.
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/progdlg.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <ctime>

#include "platform/atomic_file.h"
#include "platform/gui/text_edge.h"
#include "platform/local_time.h"
#include "tools/model/registry_export.h"
#include "tools/model/registry_scanner.h"
#include "tools/model/registry_snapshot_file.h"
#include "tools/registry_toolkit_dialog.h"
#include "platform/file_dialog_wildcard.h"

namespace Tarnwell {
namespace {

// The open filter also offers all files, while the save filter offers only the snapshot type.
constexpr char kSnapshotFilter[] = "Registry Snapshot (*.regsnapshot)|*.regsnapshot|All files (*.*)|*.*";
constexpr char kSnapshotSaveFilter[] = "Registry Snapshot (*.regsnapshot)|*.regsnapshot";
// Arguments of SetMonitorButtons: enable the button, disable it, or leave it as it is.
constexpr int kOn = 1, kOff = 0, kKeep = -1;

std::string ClockTime(std::time_t time) { return FormatLocalTime(time, "%H:%M:%S"); }

// Pulses a progress window while a scan runs; remembers a press of its Cancel button.
class ProgressWindowPulse : public ScanProgress {
 public:
  explicit ProgressWindowPulse(wxProgressDialog& window) : window_(window) {}
  void Pulse(const std::string& message) override {
    // wxProgressDialog::Pulse returns false once Cancel is pressed. The flag then stays set for
    // the rest of the scan.
    if (!window_.Pulse(ToWx(message))) cancelled_ = true;
  }
  bool Cancelled() const override { return cancelled_; }

 private:
  wxProgressDialog& window_;
  bool cancelled_ = false;
};

// Empty when the user cancelled the file dialog.
std::string AskSavePath(wxWindow* parent, const std::string& title, const std::string& defaultName,
                        const std::string& filter, int* filterIndex = nullptr) {
  // The filter is converted by GtkFileDialogWildcard before the dialog sees it.
  // wxFD_OVERWRITE_PROMPT asks before an existing file is replaced.
  wxFileDialog dialog(parent, ToWx(title), wxString(), ToWx(defaultName), ToWx(GtkFileDialogWildcard(filter)),
                      wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (dialog.ShowModal() != wxID_OK) return {};
  // The chosen filter's index is reported only to callers that ask for it; OnExportChanges picks
  // its format by it.
  if (filterIndex != nullptr) *filterIndex = dialog.GetFilterIndex();
  return FromWx(dialog.GetPath());
}

void Message(wxWindow* parent, const std::string& text, const std::string& title, long icon) {
  wxMessageBox(ToWx(text), ToWx(title), wxOK | icon, parent);
}

}  // namespace

bool RegistryToolkitDialog::ScanInto(RegistrySnapshot& snapshot, ScanProgress& progress) {
  // The scan fills keys even when it is cancelled. The result tells the caller whether to keep the
  // snapshot.
  snapshot.keys = ScanRegistry(backend_, &progress);
  return !progress.Cancelled();
}

bool RegistryToolkitDialog::HasBeforeAfterPair() const {
  // The after snapshot is always the last one, so a pair exists when at least one snapshot lies
  // after beforeIndex. For example, beforeIndex 2 needs at least 4 snapshots.
  return beforeIndex >= 0 && snapshots.size() >= static_cast<size_t>(beforeIndex) + 2;
}

long RegistryToolkitDialog::SelectedSnapshotRow() const {
  // The first selected row, or -1 when none is selected; the list allows a single selection only.
  return snapshotList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

void RegistryToolkitDialog::SetMonitorButtons(int afterOn, int loadAfterOn, int saveBeforeOn, int saveAfterOn,
                                              int showChangesOn) {
  const std::pair<wxButton*, int> states[] = {{snapshotAfterButton, afterOn},
                                              {loadAfterButton, loadAfterOn},
                                              {saveBeforeButton, saveBeforeOn},
                                              {saveAfterButton, saveAfterOn},
                                              {showChangesButton, showChangesOn}};
  // A kKeep argument leaves that button's enabled state untouched, so each step changes only the
  // buttons it affects.
  for (const auto& [button, state] : states)
    if (state != kKeep) button->Enable(state == kOn);
}

void RegistryToolkitDialog::ShowPairStatus(const std::string& beforeName, const std::string& afterName) {
  // Callers must hold a pair, since snapshots.back() is read as the after snapshot.
  const RegistrySnapshot& before = snapshots[beforeIndex];
  const RegistrySnapshot& after = snapshots.back();
  monitorStatus->SetValue(ToWx("BEFORE: " + beforeName + " (" + std::to_string(before.keys.size()) +
                               " keys)\nAFTER:  " + afterName + " (" + std::to_string(after.keys.size()) +
                               " keys)\nClick 'Show Changes' to compare."));
}

bool RegistryToolkitDialog::SaveSnapshotWithDialog(const RegistrySnapshot& snapshot, const std::string& title,
                                                   const std::string& defaultName, const std::string& filter,
                                                   const std::string& failureTitle) {
  const std::string path = AskSavePath(this, title, defaultName, filter);
  if (path.empty()) return false;
  // Only the keys are passed to the file; the label and time are not.
  if (SaveSnapshotFile(snapshot.keys, path)) return true;
  Message(this, "Failed to save snapshot.", failureTitle, wxICON_ERROR);
  return false;
}

bool RegistryToolkitDialog::LoadSnapshotWithDialog(const std::string& title, const std::string& failureTitle,
                                                   RegistrySnapshot& loaded, std::string& fileName) {
  wxFileDialog dialog(this, ToWx(title), wxString(), wxString(), ToWx(GtkFileDialogWildcard(kSnapshotFilter)),
                      wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (dialog.ShowModal() != wxID_OK) return false;
  const std::string path = FromWx(dialog.GetPath());
  if (!LoadSnapshotFile(path, loaded.keys)) {
    Message(this, "Failed to load snapshot file.", failureTitle, wxICON_ERROR);
    return false;
  }
  // The taken time is set to the moment of loading.
  loaded.taken = std::time(nullptr);
  // The file name without its folders, used in the label and in the status text.
  fileName = FromWx(wxFileName(dialog.GetPath()).GetFullName());
  return true;
}

void RegistryToolkitDialog::OnTakeSnapshot(wxCommandEvent&) {
  wxProgressDialog window(wxS("Registry Snapshot"), wxS("Scanning registry..."), 100, this,
                          wxPD_APP_MODAL | wxPD_ELAPSED_TIME | wxPD_CAN_ABORT);
  ProgressWindowPulse progress(window);
  progress.Pulse("Starting scan...");
  RegistrySnapshot snapshot;
  snapshot.taken = std::time(nullptr);
  // The label is numbered from the list's size: with two snapshots held, the new one is "Snapshot
  // 3 - " followed by the clock time.
  snapshot.label = "Snapshot " + std::to_string(snapshots.size() + 1) + " - " + ClockTime(snapshot.taken);
  // When the scan is cancelled, the handler returns early and the scanned snapshot is dropped
  // without being listed.
  if (!ScanInto(snapshot, progress)) return;
  window.Update(100, wxS("Done."));
  window.Hide();
  snapshots.push_back(std::move(snapshot));
  RefreshSnapshotList();
  Message(this, "Snapshot taken: " + std::to_string(snapshots.back().keys.size()) + " keys captured.",
          "Snapshot Complete", wxICON_INFORMATION);
}

void RegistryToolkitDialog::OnDeleteSnapshot(wxCommandEvent&) {
  const long row = SelectedSnapshotRow();
  // The row is also checked against the vector, because the list matches the vector only as of the
  // last RefreshSnapshotList.
  if (row < 0 || static_cast<size_t>(row) >= snapshots.size()) {
    Message(this, "Select a snapshot to delete.", "No Selection", wxICON_WARNING);
    return;
  }
  snapshots.erase(snapshots.begin() + row);
  // The before snapshot stays the same snapshot: gone with it, or one place earlier.
  if (row == beforeIndex) {
    // Losing the before snapshot ends the monitor sequence. Every monitor button that
    // SetMonitorButtons handles goes off, and so does Export Changes.
    beforeIndex = -1;
    SetMonitorButtons(kOff, kOff, kOff, kOff, kOff);
    exportChangesButton->Disable();
  } else if (row < beforeIndex) {
    --beforeIndex;
  }
  // When no snapshot is left after the before snapshot, there is no pair. Save After and Show
  // Changes then go off, while the before-side buttons keep their state.
  if (beforeIndex >= 0 && !HasBeforeAfterPair()) SetMonitorButtons(kKeep, kKeep, kKeep, kOff, kOff);
  RefreshSnapshotList();
}

void RegistryToolkitDialog::OnSaveSnapshot(wxCommandEvent&) {
  const long row = SelectedSnapshotRow();
  if (row < 0 || static_cast<size_t>(row) >= snapshots.size()) {
    Message(this, "Select a snapshot to save.", "Save Snapshot", wxICON_INFORMATION);
    return;
  }
  SaveSnapshotWithDialog(snapshots[row], "Save Snapshot", "", kSnapshotFilter, "Save Snapshot");
}

void RegistryToolkitDialog::OnCompareSnapshots(wxCommandEvent&) {
  const int before = beforeChoice->GetSelection();
  const int after = afterChoice->GetSelection();
  // The choice indexes are also checked against the vector, since they are valid only as of the
  // last refresh.
  if (before == wxNOT_FOUND || after == wxNOT_FOUND || snapshots.size() < 2 ||
      static_cast<size_t>(std::max(before, after)) >= snapshots.size()) {
    Message(this, "Take at least two snapshots, then select before/after.", "Need Snapshots", wxICON_WARNING);
    return;
  }
  // The diff is kept in compareDiff so that OnTreeSelChanged can list a selected key's values
  // later.
  compareDiff = DiffSnapshots(snapshots[before].keys, snapshots[after].keys);
  ShowDiff(compareTree, compareList, compareDiff);
}

void RegistryToolkitDialog::OnExportSnapshotReg(wxCommandEvent&) {
  if (snapshots.empty()) {
    Message(this, "No snapshots to export.", "No Snapshots", wxICON_WARNING);
    return;
  }
  const long row = SelectedSnapshotRow();
  const RegistrySnapshot& snapshot =
      row >= 0 && static_cast<size_t>(row) < snapshots.size() ? snapshots[row] : snapshots.back();
  const std::string path = AskSavePath(this, "Export Snapshot as .reg", "snapshot.reg", "Registry Files (*.reg)|*.reg");
  if (path.empty()) return;
  // The whole .reg text is built in memory before it is written in one call.
  if (!WriteFileAtomically(path, SnapshotAsRegFile(snapshot.keys))) {
    Message(this, "Could not open file for writing.", "Error", wxICON_ERROR);
    return;
  }
  Message(this, "Exported to " + path, "Export Done", wxICON_INFORMATION);
}

RegistrySnapshot RegistryToolkitDialog::ScanMonitorSnapshot(const char* title, const char* labelPrefix) {
  // This window has no Cancel button, so the result of ScanInto is not checked below.
  wxProgressDialog window(ToWx(title), wxS("Scanning registry..."), 100, this, wxPD_APP_MODAL | wxPD_ELAPSED_TIME);
  ProgressWindowPulse progress(window);
  progress.Pulse("Scanning...");
  RegistrySnapshot snapshot;
  snapshot.taken = std::time(nullptr);
  snapshot.label = std::string(labelPrefix) + " - " + ClockTime(snapshot.taken);
  ScanInto(snapshot, progress);
  window.Update(100);
  window.Hide();
  return snapshot;
}

void RegistryToolkitDialog::OnSnapshotBefore(wxCommandEvent&) {
  RegistrySnapshot snapshot = ScanMonitorSnapshot("Before Snapshot", "BEFORE");
  // beforeIndex is set to the vector's size before the push, so it names the element about to be
  // appended.
  beforeIndex = static_cast<int32_t>(snapshots.size());
  snapshots.push_back(std::move(snapshot));
  RefreshSnapshotList();
  const RegistrySnapshot& before = snapshots.back();
  monitorStatus->SetValue(ToWx("BEFORE snapshot taken at " + ClockTime(before.taken) + " (" +
                               std::to_string(before.keys.size()) +
                               " keys).\nNow run your installer, then click 'Snapshot After'."));
  // After a new before snapshot, Snapshot After and Save Before open. Show Changes goes off until
  // an after snapshot follows.
  SetMonitorButtons(kOn, kKeep, kOn, kKeep, kOff);
}

void RegistryToolkitDialog::OnLoadBefore(wxCommandEvent&) {
  RegistrySnapshot loaded;
  std::string fileName;
  if (!LoadSnapshotWithDialog("Load Before Snapshot", "Load Before", loaded, fileName)) return;
  loaded.label = "BEFORE (loaded) - " + fileName;
  beforeIndex = static_cast<int32_t>(snapshots.size());
  snapshots.push_back(std::move(loaded));
  RefreshSnapshotList();
  monitorStatus->SetValue(ToWx("BEFORE loaded from file: " + fileName + " (" +
                               std::to_string(snapshots.back().keys.size()) +
                               " keys).\nNow click 'Snapshot After' or 'Load After...' to compare."));
  // Unlike a scanned before snapshot, a loaded one also opens Load After.
  SetMonitorButtons(kOn, kOn, kOn, kKeep, kOff);
}

void RegistryToolkitDialog::OnSaveBefore(wxCommandEvent&) {
  if (beforeIndex < 0 || static_cast<size_t>(beforeIndex) >= snapshots.size()) return;
  SaveSnapshotWithDialog(snapshots[beforeIndex], "Save Before Snapshot", "before_snapshot", kSnapshotSaveFilter,
                         "Save Before");
}

void RegistryToolkitDialog::OnSnapshotAfter(wxCommandEvent&) {
  // The handler does nothing unless beforeIndex names a held snapshot.
  if (beforeIndex < 0 || static_cast<size_t>(beforeIndex) >= snapshots.size()) return;
  // The after snapshot is appended last, where HasBeforeAfterPair and the other handlers read it
  // as snapshots.back().
  snapshots.push_back(ScanMonitorSnapshot("After Snapshot", "AFTER"));
  RefreshSnapshotList();
  // Scanned snapshots are named in the status by their clock times; loaded ones are named by their
  // labels in OnLoadAfter.
  ShowPairStatus(ClockTime(snapshots[beforeIndex].taken), ClockTime(snapshots.back().taken));
  SetMonitorButtons(kKeep, kKeep, kKeep, kOn, kOn);
}

void RegistryToolkitDialog::OnLoadAfter(wxCommandEvent&) {
  if (beforeIndex < 0 || static_cast<size_t>(beforeIndex) >= snapshots.size()) return;
  RegistrySnapshot loaded;
  std::string fileName;
  if (!LoadSnapshotWithDialog("Load After Snapshot", "Load After", loaded, fileName)) return;
  loaded.label = "AFTER (loaded) - " + fileName;
  snapshots.push_back(std::move(loaded));
  RefreshSnapshotList();
  ShowPairStatus(snapshots[beforeIndex].label, snapshots.back().label);
  SetMonitorButtons(kKeep, kKeep, kKeep, kOn, kOn);
}

void RegistryToolkitDialog::OnSaveAfter(wxCommandEvent&) {
  if (!HasBeforeAfterPair()) return;
  SaveSnapshotWithDialog(snapshots.back(), "Save After Snapshot", "after_snapshot", kSnapshotSaveFilter,
                         "Save After");
}

void RegistryToolkitDialog::OnShowChanges(wxCommandEvent&) {
  if (!HasBeforeAfterPair()) return;
  // The pair is always beforeIndex against the last snapshot, whatever the Compare page has
  // selected.
  monitorDiff = DiffSnapshots(snapshots[beforeIndex].keys, snapshots.back().keys);
  // The after keys are kept beside the diff, because ChangesAsRegFile takes them along with the
  // diff when exporting as .reg.
  monitorAfterKeys = snapshots.back().keys;
  ShowDiff(monitorTree, monitorList, monitorDiff);
  // Export is enabled only when the diff holds at least one change.
  exportChangesButton->Enable(!monitorDiff.empty());
  // Page 3 is the fourth page the constructor adds, Before / After.
  notebook->SetSelection(3);
}

void RegistryToolkitDialog::OnExportChanges(wxCommandEvent&) {
  if (monitorDiff.empty()) return;
  int filterIndex = 0;
  std::string path = AskSavePath(this, "Export Registry Changes", "registry_changes",
                                 "CSV (*.csv)|*.csv|Text Report (*.txt)|*.txt|REG File (*.reg)|*.reg", &filterIndex);
  if (path.empty()) return;
  std::string content;
  // filterIndex follows the order of the filter string: 0 is CSV, 1 is the text report, and any
  // other value is a .reg file.
  if (filterIndex == 0) {
    // The extension is chosen by the selected filter, whatever name was typed.
    EnsureExtension(path, ".csv");
    content = ChangesAsCsv(monitorDiff);
  } else if (filterIndex == 1) {
    EnsureExtension(path, ".txt");
    content = ChangesAsTextReport(monitorDiff);
  } else {
    EnsureExtension(path, ".reg");
    content = ChangesAsRegFile(monitorDiff, monitorAfterKeys);
  }
  if (!WriteFileAtomically(path, content)) {
    Message(this, "Could not open file for writing.", "Export", wxICON_ERROR);
    return;
  }
  // The count reported is the number of diff entries, which may include several value changes
  // under one key.
  Message(this, "Exported " + std::to_string(monitorDiff.size()) + " changes to:\n" + path, "Export Complete",
          wxICON_INFORMATION);
}

}  // namespace Tarnwell
