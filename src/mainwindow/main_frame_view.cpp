// The view filter and the refresh of the result views.
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dataview.h>
#include <wx/menu.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/treelist.h>

#include "mainwindow/comparison_toolbar.h"
#include "mainwindow/main_frame.h"
#include "mainwindow/main_frame_ids.h"
#include "mainwindow/model/result_node.h"
#include "mainwindow/model/result_search.h"
#include "mainwindow/results_model.h"
#include "mainwindow/results_view.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {
namespace {

// A missing box counts as unticked, so its filter does not apply.
bool Ticked(const wxCheckBox* box) { return box != nullptr && box->GetValue(); }

}  // namespace

ViewFilterState MainFrame::CurrentViewFilter() const {
  ViewFilterState state;
  state.filtersSuppressed = filtersSuppressed;
  // Only toggles 1 to 3 are checked, and the first one ticked sets quickFilter; toggle 0 is never
  // read, so with none of 1 to 3 ticked the default stays. For example, toggles 0 and 2 ticked
  // give filter 2.
  for (int i = 1; i < 4; ++i) {
    if (quickFilterToggles[i] != nullptr && quickFilterToggles[i]->GetValue()) {
      state.quickFilter = static_cast<QuickFilter>(i);
      break;
    }
  }
  state.filterIdentical = Ticked(filterIdentical);
  state.filterOnlyInOne = Ticked(filterOnlyInOne);
  state.showOnlyDiffs = Ticked(showOnlyDiffs);
  // A missing spin control means a tolerance of 0.
  state.sizeToleranceKb = sizeToleranceSpin != nullptr ? sizeToleranceSpin->GetValue() : 0;
  state.showLeftNewer = Ticked(showLeftNewer);
  state.showRightNewer = Ticked(showRightNewer);
  state.sourceCount = lastSources.size();
  if (comparisonToolbar != nullptr) state.toolbarMode = comparisonToolbar->GetFilterMode();
  return state;
}

// Builds the filter state anew on each call; RefreshResults builds it once for a whole pass.
bool MainFrame::PassesViewFilter(const ComparisonResult& row) const {
  return Tarnwell::PassesViewFilter(row, CurrentViewFilter());
}

void MainFrame::RefreshResults() {
  // The filter and the search text are read once. shownResults then gets copies of the rows of
  // allResults that pass both, in the same order.
  ViewFilterState filter = CurrentViewFilter();
  const std::string search = searchBox != nullptr ? FromWx(searchBox->GetValue()) : std::string();
  shownResults.clear();
  for (const ComparisonResult& row : allResults) {
    if (Tarnwell::PassesViewFilter(row, filter) && MatchesSearch(row, search)) shownResults.push_back(row);
  }
  // The results view, the summary cards and the dual pane are updated in that order, from the new
  // shownResults.
  PopulateResultsView();
  UpdateSummaryCards();
  UpdateDualPaneView();
}

void MainFrame::PopulateResultsView() {
  bool flat = Ticked(flatView);
  // The identity list is hidden and the results view shown, then the parent's layout is redone to
  // fit the change.
  identityList->Hide();
  resultsView->Show();
  resultsView->GetParent()->Layout();
  std::vector<std::string> folders;
  // Folders come from all results, not only the shown rows, and only in tree view with
  // alwaysFolders ticked; otherwise the list stays empty.
  if (!flat && Ticked(alwaysFolders)) folders = FoldersOfRows(allResults);
  FillResultsView(shownResults, lastSources, resultsView, resultsModel, flat, folders);
  ApplyColumnVisibility();
}

// The cards use allResults, so filters and search do not change them.
void MainFrame::UpdateSummaryCards() { FillComparisonSummary(allResults, lastSources, summaryCards); }

// Returns the first selected item the model maps to a result, skipping those it maps to none;
// otherwise it falls back to the model's answer for the current item.
const ComparisonResult* MainFrame::GetSelectedResult() const {
  wxDataViewItemArray selected;
  resultsView->GetSelections(selected);
  for (const wxDataViewItem& item : selected) {
    if (const ComparisonResult* row = resultsModel->GetResult(item)) return row;
  }
  return resultsModel->GetResult(resultsView->GetSelection());
}

void MainFrame::RefreshBookmarkChoice() {
  // Entry 0 is "(None)" and bookmark i is entry i + 1; the selection goes back to none.
  bookmarkChoice->Clear();
  bookmarkChoice->Append(wxS("(None)"));
  for (size_t i = 0; i < bookmarkStore.Count(); ++i) bookmarkChoice->Append(ToWx(bookmarkStore.Get(i).name));
  bookmarkChoice->SetSelection(0);
}

void MainFrame::OnQuickFilter(wxCommandEvent& event) {
  // The toggles act as a radio group: only the one whose id is kIdQuickFilterAll + i stays on, so
  // ids must be consecutive. For example, kIdQuickFilterAll + 2 leaves only toggle 2 on.
  for (int i = 0; i < 4; ++i) quickFilterToggles[i]->SetValue(kIdQuickFilterAll + i == event.GetId());
  RefreshResults();
  SetStatus(SearchStatusText(shownResults.size(), allResults.size()), -1);
}

void MainFrame::OnToggleFiltersSuppressed(wxCommandEvent& event) {
  // The status text reports whether filters are now suppressed or restored.
  filtersSuppressed = event.IsChecked();
  RefreshResults();
  SetStatus(filtersSuppressed ? "Filters suppressed  -  showing all results." : "Filters restored.", -1);
}

}  // namespace Tarnwell
