// Starting a run, its worker and its progress.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include <exception>

#include "cli/collab_session.h"
#include "core/comparison_events.h"
#include "core/logger.h"
#include "dialogs/alignment_dialog.h"
#include "dialogs/directory_input_panel.h"
#include "engine/hash_cache.h"
#include "mainwindow/comparison_toolbar.h"
#include "mainwindow/main_frame.h"
#include "mainwindow/model/collab_notice.h"
#include "mainwindow/model/run_start.h"
#include "mainwindow/model/same_folder.h"
#include "mainwindow/model/source_list.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {
namespace {

// Shows a modal error box with no parent window.
void ShowError(const std::string& message, const char* title) {
  wxMessageBox(ToWx(message), ToWx(title), wxOK | wxICON_ERROR);
}

}  // namespace

// Builds the run's options from the panel and boxes, then starts the worker. Each early return
// below happens before ShowRunning and before the worker starts.
void MainFrame::OnCompare(wxCommandEvent&) {
  if (running) return;  // one run at a time: a stale completion can never overwrite a newer run
  // Each new run resets the toolbar's filter to All.
  if (comparisonToolbar != nullptr) comparisonToolbar->SetFilterMode(ComparisonToolbar::FilterMode::All);

  wxString error;
  if (!inputPanel->ValidateSources(error)) {
    ShowError(FromWx(error), kValidationErrorTitle);
    return;
  }
  std::vector<SourceLocation> sources = inputPanel->GetSources();
  // At least two sources are required for a comparison.
  if (sources.size() < 2) {
    ShowError(kNotEnoughSourcesText, kNotEnoughSourcesTitle);
    return;
  }
  // Asks only when SameFolderQuestion returns a question; any answer but Yes cancels the run.
  if (std::optional<std::string> question = SameFolderQuestion(sources)) {
    if (wxMessageBox(ToWx(*question), ToWx(kSameFolderTitle), wxYES_NO | wxICON_QUESTION, this) != wxYES) return;
  }

  // The boxes are written into the stored options, so they persist past this run, unlike the
  // include and exclude patterns applied to runOptions below.
  ApplyRunSwitches(RunSwitches{checkMissingFiles->GetValue(), checkFileSizes->GetValue(), checkModDates->GetValue(),
                               ignoreCase->GetValue(), deepComparison->GetValue(), matchByIdentity->GetValue()},
                   options);
  ComparisonOptions runOptions = options;  // the boxes' rules hold for this run only
  runOptions.filters =
      RunFilters(options.filters, FromWx(includePatterns->GetValue()), FromWx(excludePatterns->GetValue()));
  runOptions.failOnUnlistableSource = true;  // an unreachable source is a failed run, not an empty one
  // Remembered for StartWorker, which hands it to the worker. Alignment is offered only for runs
  // that are not identity runs.
  identityRun = options.matchByIdentity;
  if (enableAlignment->GetValue() && !identityRun) OfferAlignment(sources, runOptions);

  ShowRunning(true);
  // Cleared before the worker starts, so a cancel requested during an earlier run does not stop
  // this one.
  cancelRequested.store(0);
  SetStatus(StartStatusText(options.deepComparison), 0);
  AnnounceStart(sources);
  StartWorker(std::move(sources), std::move(runOptions));
}

// JoinWorker runs before workerThread is replaced, because destroying a std::thread that is still
// joinable calls std::terminate. ++runId gives this run a new id, and each completion callback
// compares that id against runId before acting.
void MainFrame::StartWorker(std::vector<SourceLocation> sources, ComparisonOptions runOptions) {
  JoinWorker();
  // Takes the sources after any alignment, as the input for later use of lastSources such as Live
  // Watch and parent folders.
  lastSources = sources;
  runStart = std::chrono::steady_clock::now();
  workerThread = std::make_unique<std::thread>(&MainFrame::RunComparisonWorker, this, std::move(sources),
                                               std::move(runOptions), identityRun, ++runId);
}

// The alignment memory decides among three steps: do nothing, reuse the remembered roots and
// prefixes, or detect and ask. Each path that does not align calls Decline with the sources.
void MainFrame::OfferAlignment(std::vector<SourceLocation>& sources, ComparisonOptions& runOptions) {
  switch (alignment.Plan(sources)) {
    case AlignmentMemory::Step::Nothing:
      return;
    case AlignmentMemory::Step::UseRemembered:
      alignment.ApplyRemembered(sources);
      runOptions.listingPrefixes = alignment.ListingPrefixes();
      SetStatus(kUsingAlignedPathsText, 0);
      return;
    case AlignmentMemory::Step::Detect:
      break;
  }
  AlignmentResult proposal = alignmentDetector.Detect(sources, runOptions);
  if (!ShouldOfferAlignment(proposal)) {
    alignment.Decline(sources);
    return;
  }
  AlignmentDialog dialog(this, proposal, sources);
  // A dialog ended with OK but marked skipped counts as declined.
  bool accepted = dialog.ShowModal() == wxID_OK && !dialog.skipped;
  if (!accepted) {
    alignment.Decline(sources);
    SetStatus(kSkippingAlignmentText, 0);
    return;
  }
  std::vector<std::string> roots;
  for (const auto& root : dialog.adjustedRoots) roots.push_back(root.string());
  alignment.Accept(sources, roots, proposal.prefixes);
  runOptions.listingPrefixes = alignment.ListingPrefixes();
  SetStatus(kUsingAlignedPathsText, 0);
}

// The local start notice always goes out. The collaboration notice goes out only when connected,
// sent in the background with a lambda that captures copies of the locations and the deep flag
// rather than the frame.
void MainFrame::AnnounceStart(const std::vector<SourceLocation>& sources) {
  AnnounceComparisonStarted(sources, options, enableAlignment->GetValue());
  if (!collabSession || !collabSession->IsConnected()) return;
  SendCollabNoticeInBackground(
      collabSession,
      [locations = LocationsOf(sources), deep = options.deepComparison](CollabSession& s) {
        s.SendComparisonStarted(locations, deep, true);
      },
      "MainFrame: the collaboration notice of a started run failed");
}

// Runs on the worker thread and touches no controls. Results and failures reach the UI thread
// through CallAfter, where each callback acts only if run still equals runId, so the result of a
// superseded run is dropped.
void MainFrame::RunComparisonWorker(std::vector<SourceLocation> sources, ComparisonOptions runOptions,
                                    bool identity, uint64_t run) {
  try {
    HashCache::Instance().hits.store(0);
    HashCache::Instance().misses.store(0);
    runProgress.Clear();
    // Uses services.makeProvider when it is set, and the engine's default provider otherwise.
    NWayComparisonEngine engine = services.makeProvider ? NWayComparisonEngine(services.makeProvider)
                                                        : NWayComparisonEngine();
    ProgressCallback progress = [this](const std::string& message, int percent) { OnEngineProgress(message, percent); };
    if (identity) {
      auto groups = std::make_shared<std::vector<IdentityResult>>(
          engine.RunIdentityComparison(sources, runOptions, progress, &cancelRequested));
      // Skipped symlinks and source errors are read here on the worker thread and captured by
      // value for the completion handler.
      CallAfter([this, run, groups, skipped = runProgress.SkippedSymlinks(), errors = runProgress.SourceErrors()] {
        if (run == runId) OnIdentityComparisonComplete(std::move(*groups), skipped, errors);
      });
    } else {
      auto rows = std::make_shared<std::vector<ComparisonResult>>(
          engine.RunNWayComparison(sources, runOptions, progress, &cancelRequested));
      CallAfter([this, run, rows, skipped = runProgress.SkippedSymlinks(), errors = runProgress.SourceErrors()] {
        if (run == runId) OnComparisonComplete(std::move(*rows), skipped, errors);
      });
    }
  } catch (const std::exception& e) {
    std::string message = e.what();
    Logger::Instance().Error("MainFrame: comparison failed: " + message);
    CallAfter([this, run, message] {
      if (run == runId) OnComparisonFailed(message);
    });
  } catch (...) {
    Logger::Instance().Error("MainFrame: comparison failed: Unknown error");
    CallAfter([this, run] {
      if (run == runId) OnComparisonFailed("Unknown error");
    });
  }
}

// Called from the worker. Every message is recorded, but a status update is queued only when Put
// returns true, which throttles the UI. The queued call takes the newest text and gauge at the
// moment it runs and shows nothing while the frame is closing.
void MainFrame::OnEngineProgress(const std::string& message, int percent) {
  runProgress.Record(message);
  if (!latestProgress.Put(message, percent, LatestProgress::Clock::now())) return;
  CallAfter([this] {
    auto [text, gauge] = latestProgress.Take(LatestProgress::Clock::now());
    if (!closing) SetStatus(text, gauge);
  });
}

}  // namespace Tarnwell
