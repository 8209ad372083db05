// Copying the selected row's file between the first two sources: Copy to Right (6026) and Copy
// to Left (6027).
#include <wx/progdlg.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "core/file_operation_history.h"
#include "dialogs/show_box.h"
#include "mainwindow/main_frame.h"
#include "mainwindow/model/file_copy_job.h"
#include "mainwindow/model/result_copy.h"
#include "mainwindow/results_model.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {
namespace {

void CopySelectedResult(MainFrame& frame, size_t from, size_t to) {
  const ComparisonResult* selected = frame.GetSelectedResult();
  if (selected == nullptr) return;
  // The sources the shown rows came from (during a run lastSources already names the next
  // run's). The plan holds copies of the paths, so a run that completes under a dialog changes
  // nothing.
  const std::optional<ResultCopyPlan> plan =
      PlanResultCopy(*selected, frame.resultsModel->Sources(), frame.allResults, from, to);
  if (!plan) return;
  if (plan->refusal) {
    ShowBox(*plan->refusal, &frame);
    return;
  }
  bool backedUp = false;
  if (!BackUpBeforeOverwrite(plan->destination, frame.versionStore, FileOperationHistory::Instance(), &backedUp)) {
    ShowBox(CopyFailedBox(), &frame);
    return;
  }
  const bool copied = frame.CopyWithProgress(&frame, plan->source, plan->destination);
  ShowBox(copied ? CopySucceededBox(backedUp) : CopyFailedBox(), &frame);
}

}  // namespace

void MainFrame::OnCopyToRight(wxCommandEvent&) { CopySelectedResult(*this, 0, 1); }

void MainFrame::OnCopyToLeft(wxCommandEvent&) { CopySelectedResult(*this, 1, 0); }

bool MainFrame::CopyWithProgress(wxWindow* parent, const std::string& source, const std::string& destination) {
  const std::string name = std::filesystem::path(source).filename().string();
  FileCopyJob job(source, destination);
  wxProgressDialog progress(wxS("Copying File"), wxS("Copying: ") + ToWx(name), 100, parent,
                            wxPD_CAN_ABORT | wxPD_APP_MODAL | wxPD_AUTO_HIDE | wxPD_ELAPSED_TIME);
  while (!job.Done()) {
    if (!progress.Pulse()) {  // Cancel: the copy stops before it replaces anything
      job.Cancel();
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return job.Finish();
}

}  // namespace Tarnwell
