// Compare a folder snapshot with the live folder (6050): the snapshot dialog picks both, and
// the run proceeds as a Compare run does, with the options of the last run.
#include <wx/msgdlg.h>

#include "dialogs/directory_input_panel.h"
#include "dialogs/snapshot_dialog.h"
#include "mainwindow/main_frame.h"
#include "mainwindow/model/snapshot_run.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {

void MainFrame::OnCompareSnapshotWithLive(wxCommandEvent&) {
  // One run at a time, so nothing of an earlier run can mix into this one: refused before the
  // dialog and again after it, since a run may have started while it was open.
  auto refuseWhileRunning = [this] {
    if (!running) return false;
    wxMessageBox(ToWx(kRunInProgressText), ToWx(kRunInProgressTitle), wxOK | wxICON_WARNING, this);
    return true;
  };
  if (refuseWhileRunning()) return;
  SnapshotDialog dialog(this);
  if (dialog.ShowModal() != wxID_OK) return;
  if (dialog.selectedSnapshotPath.empty() || dialog.liveFolderPath.empty()) return;
  if (refuseWhileRunning()) return;

  std::vector<SourceLocation> sources = SnapshotRunSources(dialog.selectedSnapshotPath, dialog.liveFolderPath);
  inputPanel->SetSources(sources);
  identityRun = options.matchByIdentity;
  ShowRunning(true);
  cancelRequested.store(0);
  SetStatus(kComparingSnapshotText, 0);
  AnnounceStart(sources);
  StartWorker(std::move(sources), SnapshotRunOptions(options));
}

}  // namespace Tarnwell
