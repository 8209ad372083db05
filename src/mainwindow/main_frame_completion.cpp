// Finishing a run: the N-way and identity completions, the failure report and what a finished
// run hands on (taskbar, status record, automation state, collaborators, history, auto-save).
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dataview.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/treelist.h>

#include <exception>
#include <thread>

#include "cli/automation_state.h"
#include "cli/collab_session.h"
#include "cli/source_copies.h"
#include "core/logger.h"
#include "engine/hash_cache.h"
#include "mainwindow/comparison_toolbar.h"
#include "mainwindow/main_frame.h"
#include "mainwindow/model/auto_save_session.h"
#include "mainwindow/model/collab_notice.h"
#include "mainwindow/model/collab_results_text.h"
#include "mainwindow/model/completion_texts.h"
#include "mainwindow/model/row_counts.h"
#include "mainwindow/model/run_outcome.h"
#include "mainwindow/model/skipped_links_notice.h"
#include "mainwindow/model/source_list.h"
#include "mainwindow/results_model.h"
#include "mainwindow/results_view.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {

// The third button needs rows and at most three sources. With four sources it stays disabled.
// EnableResultButton also checks that the button has a handler.
void MainFrame::EnableResultButtons() {
  const bool any = !allResults.empty();
  EnableResultButton(0, any);
  EnableResultButton(1, any);
  EnableResultButton(2, any && lastSources.size() <= 3);
}

void MainFrame::OnComparisonComplete(std::vector<ComparisonResult> rows, std::vector<std::string> skipped,
                                     std::vector<std::string> sourceErrors) {
  // Once the window is closing, a late result touches nothing.
  if (closing) return;
  const double runSeconds = ElapsedSeconds();  // the run's own time, before any question below
  // Read once, so every branch below agrees on whether the run was stopped.
  const bool stopped = cancelRequested.load() != 0;
  // The identity lists are emptied so that only this run's rows remain.
  allIdentityResults.clear();
  shownIdentityResults.clear();
  allResults = std::move(rows);
  RefreshResults();
  if (!stopped) OfferLineEndingNormalize();

  ShowRunning(false);
  EnableResultButtons();
  if (comparisonToolbar != nullptr) comparisonToolbar->EnableRefresh(!allResults.empty());

  lastRunSeconds = runSeconds;
  const ComparisonCounts counts = CountRows(allResults);
  // lastRunSeconds was set just above, so the dereference always finds a value.
  SetStatus(CompletionSummaryText({*lastRunSeconds, counts, options.deepComparison,
                                   HashCache::Instance().hits.load(), stopped}),
            100);
  // The taskbar shows missing plus different out of the total. For example, 3 missing and 2
  // different of 40 gives 5 of 40. With none of either it is cleared.
  SetTaskbarProgress(counts.missing + counts.different, counts.total);
  if (stopped) {
    // A stopped run is no finished comparison: nobody is told it completed.
    RecordStoppedRun(counts);
  } else {
    AnnounceComparisonComplete(counts);
    AutomationState::Instance().RecordComparison(LocationsOf(lastSources), allResults, counts.identical,
                                                 counts.different, counts.missing, "GUI");
    NotifyCollaborators(counts);
  }
  // An empty totals text leaves status field 1 as it was.
  std::string totals = PerSourceTotalsText(allResults, lastSources.size());
  if (!totals.empty()) SetStatusText(ToWx(totals), 1);
  // Only a run that finished is written to the history and auto-saved.
  if (!stopped) {
    StartHistorySave();
    sessionManager.AutoSave(AutoSaveSession(lastSources, deepComparison->GetValue(), ignoreCase->GetValue()));
  }
  QueueResultsPageSelection();
  // Problems are reported last, after the status and page selection are set.
  ReportRunProblems(skipped, sourceErrors);
}

void MainFrame::OnIdentityComparisonComplete(std::vector<IdentityResult> groups, std::vector<std::string> skipped,
                                             std::vector<std::string> sourceErrors) {
  if (closing) return;
  const bool stopped = cancelRequested.load() != 0;
  allIdentityResults = std::move(groups);
  shownIdentityResults = allIdentityResults;
  allResults.clear();
  shownResults.clear();
  resultsModel->Clear();  // the model must never point at rows that are gone
  resultsView->Hide();
  identityList->Show();
  identityList->GetParent()->Layout();
  FillIdentityList(shownIdentityResults, lastSources, identityList);
  FillIdentitySummary(allIdentityResults, lastSources, summaryCards);
  UpdateDualPaneView();  // an identity run has no rows for the file view

  ShowRunning(false);
  const bool any = !allIdentityResults.empty();
  EnableResultButton(0, any);
  EnableResultButton(1, any);
  // The third button is disabled directly here; an identity run never enables it.
  resultButtons[2]->Disable();
  // Unlike the N-way path, the time is read after the lists are filled, so filling them counts
  // toward the run.
  lastRunSeconds = ElapsedSeconds();
  SetStatus(IdentityCompletionText(allIdentityResults.size(), *lastRunSeconds), 100);
  QueueResultsPageSelection();

  const ComparisonCounts counts = CountRows(allResults);  // every count 0: an identity run has no rows
  if (stopped) {
    RecordStoppedRun(counts);
  } else {
    // An identity run is announced, but it is not recorded for automation, sent to collaborators
    // or saved to history.
    AnnounceComparisonComplete(counts);
  }
  ReportRunProblems(skipped, sourceErrors);
}

void MainFrame::OnComparisonFailed(const std::string& message) {
  if (closing) return;
  wxMessageBox(ToWx(ComparisonFailedText(message)), ToWx(kComparisonFailedTitle), wxOK | wxICON_ERROR);
  ShowRunning(false);
  const wxString status = ToWx(kComparisonFailedStatus);
  statusLabel->SetLabel(status);
  SetStatusText(status, 0);
  RecordFailedRun();  // never left at "comparing"
  // Trust is offered only when the message contains that exact text, after the status has been
  // reset.
  if (message.find("certificate not trusted") != std::string::npos) OfferCertificateTrust();
}

// Runs on historySaveThread with its own copies of the sources and rows, so the window's rows can
// change while it runs.
void MainFrame::SaveRunToHistory(std::vector<SourceLocation> sources, std::vector<ComparisonResult> rows) {
  try {
    FillDeferredDigests(rows, sources);  // the history keeps every digest
    resultDatabase.RecordComparison(sources, rows);  // -1: nothing kept, as the history logs
    resultDatabase.PruneOldestRuns(ComparisonHistory::MaxRunsSetting());
  } catch (const std::exception& e) {
    Logger::Instance().Error(std::string("MainFrame: saving the run to the history failed: ") + e.what());
  } catch (...) {
    Logger::Instance().Error("MainFrame: saving the run to the history failed");
  }
}

void MainFrame::SetTaskbarProgress(int done, int total) {
  // Both values must be at least 1. For example, 0 problems of 40 clears the taskbar instead of
  // showing 0 of 40.
  if (done >= 1 && total >= 1) {
    services.taskbar->ShowErrorProgress(done, total);
  } else {
    services.taskbar->Clear();
  }
}

void MainFrame::StartHistorySave() {
  // With no rows or no open database, no thread is started.
  if (allResults.empty() || !resultDatabase.IsOpen()) return;
  // An earlier save is awaited first: assigning to a joinable std::thread calls std::terminate.
  // This can hold up the UI until that save ends.
  if (historySaveThread.joinable()) historySaveThread.join();
  // std::thread copies lastSources and allResults into the new thread as they are now.
  historySaveThread = std::thread(&MainFrame::SaveRunToHistory, this, lastSources, allResults);
}

void MainFrame::NotifyCollaborators(const ComparisonCounts& counts) {
  // Without a connected session nothing is sent.
  if (!collabSession || !collabSession->IsConnected()) return;
  SendCollabNoticeInBackground(
      collabSession,
      [locations = LocationsOf(lastSources), counts, results = CollaborationResultsText(allResults)](CollabSession& s) {
        s.SendComparisonComplete(locations, counts.identical, counts.different, counts.missing, results);
      },
      "MainFrame: the collaboration notice of a finished run failed");
}

void MainFrame::QueueResultsPageSelection() {
  // CallAfter runs this after the current event is done. By then the window may be closing, which
  // is checked again inside.
  CallAfter([this] {
    if (!closing && resultsNotebook != nullptr) resultsNotebook->SetSelection(1);
  });
}

void MainFrame::ReportRunProblems(const std::vector<std::string>& skipped,
                                  const std::vector<std::string>& sourceErrors) {
  if (!skipped.empty()) {
    for (const std::string& path : skipped) Logger::Instance().Log(INFO, "Skipped symbolic link: " + path);
    // ShowsBoxFor decides between a message box and a note appended to the current status label.
    // Each skipped path is logged either way.
    if (skippedLinksNotice.ShowsBoxFor(lastSources, currentSessionName)) {
      wxMessageBox(ToWx(SkippedLinksText(skipped)), ToWx(kSkippedLinksTitle), wxOK | wxICON_WARNING, this);
    } else {
      SetStatus(FromWx(statusLabel->GetLabel()) + "  -  " + SkippedLinksStatusText(skipped.size()), -1);
    }
  }
  if (!sourceErrors.empty()) {
    wxMessageBox(ToWx(SourceErrorsText(sourceErrors)), ToWx(kSourceErrorsTitle), wxOK | wxICON_WARNING, this);
  }
}

double MainFrame::ElapsedSeconds() const {
  // A steady clock, measured from runStart, so changes to the wall clock do not affect the elapsed
  // time.
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - runStart).count();
}

}  // namespace Tarnwell
