// Synchronising sources: Sync (6006), the two fixed directions (6098, 6099) and the sync
// rules (6105).
#include <wx/choicdlg.h>
#include <wx/progdlg.h>

#include <chrono>
#include <memory>

#include "core/file_operation_history.h"
#include "dialogs/show_box.h"
#include "dialogs/sync_preview_dialog.h"
#include "dialogs/sync_rules_dialog.h"
#include "mainwindow/main_frame.h"
#include "mainwindow/main_frame_ids.h"
#include "mainwindow/model/sync_run.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {

void MainFrame::OnSync(wxCommandEvent&) {
  if (running) return;
  if (auto box = SyncUnavailableBox(allResults.size(), lastSources.size())) {
    ShowBox(*box, nullptr);
    return;
  }
  if (lastSources.size() == 2) {
    RunSync(0, 1);
    return;
  }
  wxArrayString names;
  for (const SourceLocation& source : lastSources) names.Add(ToWx(source.displayName));
  wxSingleChoiceDialog choice(this, wxS("Choose the destination (files will be updated to match the other source):"),
                              wxS("Sync Destination"), names);
  choice.SetSelection(0);
  if (choice.ShowModal() != wxID_OK) return;
  const auto dest = static_cast<size_t>(choice.GetSelection());
  RunSync(SyncSourceForDestination(dest), dest);
}

void MainFrame::OnSyncDirection(wxCommandEvent& event) {
  if (running) return;
  if (auto box = SyncUnavailableBox(allResults.size(), lastSources.size())) {
    ShowBox(*box, nullptr);
    return;
  }
  if (event.GetId() == kIdSyncRightToLeft)
    RunSync(1, 0);
  else
    RunSync(0, 1);
}

void MainFrame::OnSyncRules(wxCommandEvent&) {
  const auto [sourceName, targetName] = SyncRulesDialogNames(lastSources);
  SyncRulesDialog dialog(this, syncRules, sourceName, targetName);
  if (dialog.ShowModal() != wxID_OK) return;
  syncRules = dialog.GetRules();
  SetStatus(SyncRulesUpdatedText(syncRules), -1);
}

void MainFrame::RunSync(size_t sourceIndex, size_t destIndex) {
  // Copies: a run that completes under one of the dialogs below replaces allResults.
  const std::vector<SourceLocation> sources = lastSources;
  const SyncRunPlan plan = PlanSync(allResults, sources, sourceIndex, destIndex, syncRules);
  if (plan.refused) {
    ShowBox(SyncNeedsLocalFoldersBox(), nullptr);
    return;
  }
  const std::string& sourceName = sources[sourceIndex].displayName;
  const std::string& destName = sources[destIndex].displayName;
  bool deleteOrphans = syncRules.deleteOrphans;
  if (!ShowSyncPreview(this, plan.items, sourceName, destName, deleteOrphans)) return;
  syncRules.deleteOrphans = deleteOrphans;

  const std::vector<SyncPlanItem> steps = SyncSteps(plan.items, deleteOrphans);
  if (steps.empty()) {
    ShowBox(NothingToSyncBox(), nullptr);
    return;
  }
  const auto stepCount = static_cast<int>(steps.size());
  auto progress = std::make_unique<wxProgressDialog>(
      wxS("Syncing Files"), wxS("Preparing..."), stepCount, this,
      wxPD_CAN_ABORT | wxPD_APP_MODAL | wxPD_AUTO_HIDE | wxPD_ELAPSED_TIME | wxPD_REMAINING_TIME);
  // Each update redraws the dialog, and each status text the window, for some milliseconds;
  // so between the first and the last step both are brought up to date at most every 50 ms.
  // A Cancel is seen at the next update either way: the dialog handles the click only then.
  std::chrono::steady_clock::time_point lastUpdate;
  bool stepShown = false;
  SyncRunCallbacks callbacks;
  callbacks.progress = [&](int32_t number, const std::string& message) {
    const auto now = std::chrono::steady_clock::now();
    stepShown = number == 1 || number == stepCount || now - lastUpdate >= std::chrono::milliseconds(50);
    if (!stepShown) return true;
    lastUpdate = now;
    return progress->Update(number, ToWx(message));
  };
  callbacks.status = [&](const std::string& text) {
    if (stepShown) SetStatus(text, -1);
  };
  const bool dryRun = syncRules.dryRun;
  const SyncCounts counts = ExecuteSync(steps, dryRun, SyncBatchDescription(sourceName, destName, steps.size()),
                                        FileOperationHistory::Instance(), callbacks);
  progress.reset();  // closed before the report, so the report is not shown behind it
  ShowBox(SyncReportBox(counts, dryRun), nullptr);
}

}  // namespace Tarnwell
