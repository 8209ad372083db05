// The small commands around a run and its views: stop, clear, search, the result panels, the
// swap of the first two sources and a pair of files in the N-way viewer.
#include <wx/button.h>
#include <wx/dataview.h>
#include <wx/gauge.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/treelist.h>

#include "dialogs/directory_input_panel.h"
#include "mainwindow/main_frame.h"
#include "mainwindow/main_frame_ids.h"
#include "mainwindow/model/result_search.h"
#include "mainwindow/model/run_outcome.h"
#include "mainwindow/results_model.h"
#include "platform/gui/text_edge.h"
#include "viewer/nway_diff_viewer_dialog.h"

namespace Tarnwell {

void MainFrame::OnStop(wxCommandEvent&) {
  // This only raises the flag; the running comparison stops by itself. OnComparisonComplete reads
  // the same flag to treat the run as stopped. Disabling the button keeps a second press from
  // repeating this.
  cancelRequested.store(1);
  SetStatus("Stopping...", -1);
  stopButton->Disable();
}

void MainFrame::OnClearResults(wxCommandEvent&) {
  allResults.clear();
  shownResults.clear();
  resultsModel->Clear();
  identityList->DeleteAllItems();  // the identity groups themselves stay
  summaryCards->DeleteAllItems();
  resultsText->Clear();
  // Every result button is disabled, whatever the command table holds; EnableResultButtons turns
  // them back on after a run.
  for (wxButton* button : resultButtons) button->Disable();
  SetStatus("Results cleared", 0);
  SetStatusText(wxString(), 1);  // the per-source totals went with the rows
  // With 0 and 0, SetTaskbarProgress takes its clearing branch.
  SetTaskbarProgress(0, 0);
  RecordResultsCleared();
}

void MainFrame::OnSearchText(wxCommandEvent&) {
  // The rows are filtered again, then the status shows the shown count against the full count.
  RefreshResults();
  SetStatus(SearchStatusText(shownResults.size(), allResults.size()), -1);
}

void MainFrame::OnToggleResultsLayout(wxCommandEvent&) {
  wxMenuBar* bar = GetMenuBar();
  // Without a menu bar the layout counts as not compact, so the alternate panel is shown.
  compactLayout = bar != nullptr && bar->IsChecked(kIdToggleResultsLayout);
  wxPanel* shown = compactLayout ? resultsPanel : alternatePanel;
  wxPanel* hidden = compactLayout ? alternatePanel : resultsPanel;
  if (hidden != nullptr) hidden->Hide();
  if (shown != nullptr) shown->Show();
  if (bar != nullptr) bar->Check(kIdToggleResultsLayout, compactLayout);
  mainPanel->Layout();
  mainPanel->Refresh();
}

void MainFrame::SwapFirstTwoSources() {
  if (inputPanel == nullptr) return;
  std::vector<SourceLocation> sources = inputPanel->GetSources();
  std::vector<size_t> filled;  // the rows the user has filled in
  for (size_t i = 0; i < sources.size(); ++i) {
    if (!sources[i].location.empty()) filled.push_back(i);
  }
  // Only filled rows take part. For example, if rows 0 and 2 are empty and rows 1 and 3 hold
  // paths, rows 1 and 3 swap and the empty rows keep their places. With fewer than two filled rows
  // nothing happens, and no run starts.
  if (filled.size() < 2) return;
  std::swap(sources[filled[0]], sources[filled[1]]);
  inputPanel->SetSources(sources);
  // A made-up button event reruns the comparison with the swapped sources, as if Compare had been
  // pressed.
  wxCommandEvent compare(wxEVT_BUTTON, kIdCompare);
  OnCompare(compare);
}

void MainFrame::OpenPairInViewer(const std::string& leftPath, const std::string& rightPath,
                                 const std::string& relativeName) {
  // The labels come from the last run's sources, with fixed names when fewer than two are known.
  const std::string leftLabel = !lastSources.empty() ? lastSources[0].displayName : "Source 1";
  const std::string rightLabel = lastSources.size() >= 2 ? lastSources[1].displayName : "Source 2";
  NWayDiffViewerDialog viewer(this, {leftPath, rightPath}, {leftLabel, rightLabel}, relativeName, false);
  viewer.launcher = services.launcher;
  viewer.ShowModal();
}

}  // namespace Tarnwell
