// The similarity search dialog's searches: checking the inputs, starting, cancelling and
// stopping the worker, its queued reports and the results list.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/gauge.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "compare/model/similarity/similarity_search_model.h"
#include "compare/path_field.h"
#include "compare/similarity_search_dialog.h"
#include "compare/similarity_search_link.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {

void SimilaritySearchDialog::OnSearch(wxCommandEvent&) {
  // Search is off while a worker runs; a click that still arrives then starts nothing.
  if (worker.joinable()) return;
  // When there is no target field, targetPath is left as it is; both paths are read before the
  // check so it sees what the user typed.
  if (targetField != nullptr) TakePathFrom(targetField, targetPath);
  TakePathFrom(directoryField, searchFolder);
  // An input error ends here with a message box, and the buttons and the previous results stay as
  // they were.
  if (const std::optional<std::string> error = SearchInputError(mode, targetPath, searchFolder)) {
    wxMessageBox(ToWx(*error), ToWx(kInputErrorCaption), wxOK | wxICON_ERROR, this);
    return;
  }
  BeginSearch();
}

void SimilaritySearchDialog::BeginSearch() {
  searching = true;
  searchButton->Disable();
  cancelButton->Enable();
  // The list and the stored results are cleared before the worker starts, so rows of an earlier
  // search never mix with the new ones.
  resultList->DeleteAllItems();
  countLabel->SetLabel(ToWx(kSearchingText));
  results.clear();
  StartSearch();
}

void SimilaritySearchDialog::StartSearch() {
  statusLabel->SetLabel(ToWx(kSearchingText));
  progressGauge->SetValue(0);
  // Dropping the previous link makes any report still queued from an earlier worker do nothing
  // when it runs; the new link is the only one this search reports through.
  if (link) link->Drop();
  link = std::make_shared<SimilaritySearchLink>(this);
  // Reset before the thread starts, so a stop raised by an earlier cancel does not end the new
  // search at once.
  stopRequested.store(false);
  engine.progressCallback = MakeSearchProgress(engine, stopRequested, link);

  SearchRequest request;
  request.mode = mode;
  // The slider's whole-number percent becomes a fraction: a value of 85 gives a threshold of 0.85.
  request.threshold = thresholdSlider->GetValue() / 100.0;
  request.searchFolder = searchFolder;
  // Only the find-similar mode sends a target; any other mode leaves the request's targetPath at
  // its default.
  if (mode == kFindSimilarMode) request.targetPath = targetPath;
  request.recursive = subdirsCheck->GetValue();
  // The lambda copies the request, the folder walk and the link's shared pointer, so the worker
  // keeps the link alive by itself; engine and stopRequested are reached through this, so the
  // thread must be joined before the dialog goes away.
  worker = std::thread([this, request = std::move(request), walk = folderWalk, reports = link] {
    RunSearchWorker(request, engine, stopRequested, *reports, walk);
  });
}

void SimilaritySearchDialog::OnCancel(wxCommandEvent&) {
  if (!searching) return;
  // Both stop flags are raised without joining, so the user-interface thread is not blocked while
  // the worker winds down.
  stopRequested.store(true);
  engine.cancelled.store(true);
  statusLabel->SetLabel(ToWx(kSearchCancelledText));
  searching = false;
  // Search comes back once the worker has delivered what it found (EndSearch).
  cancelButton->Disable();
}

// Blocks until the worker thread returns; unlike OnCancel, it leaves the labels and buttons alone.
void SimilaritySearchDialog::StopWorker() {
  stopRequested.store(true);
  engine.cancelled.store(true);
  if (worker.joinable()) worker.join();
}

void SimilaritySearchDialog::EndSearch() {
  // Called from the queued Complete or ScanError report; after the join the thread is no longer
  // joinable, which lets OnSearch start again.
  if (worker.joinable()) worker.join();
  searching = false;
  searchButton->Enable();
  cancelButton->Disable();
}

void SimilaritySearchDialog::OnSearchProgress(int percent) {
  progressGauge->SetValue(percent);
  statusLabel->SetLabel(ToWx(ProgressText(percent)));
}

void SimilaritySearchDialog::OnSearchComplete(std::vector<SimilarityResult> pairs) {
  results = std::move(pairs);
  PopulateResults(results);
  statusLabel->SetLabel(ToWx(kSearchCompleteText));
  progressGauge->SetValue(100);
  EndSearch();
  // The three duplicate-handling buttons are enabled only for a duplicates search that found
  // something.
  if (mode == kFindDuplicatesMode && !results.empty()) {
    for (wxButton* button : {keepBestButton, deleteDuplicatesButton, groupButton}) button->Enable();
  }
}

void SimilaritySearchDialog::OnScanError(const std::string& reason) {
  statusLabel->SetLabel(ToWx(ScanErrorText(reason)));
  EndSearch();
}

void SimilaritySearchDialog::PopulateResults(const std::vector<SimilarityResult>& pairs) {
  countLabel->SetLabel(ToWx(ResultCountText(pairs.size())));
  ShowRows(ResultListRows(mode, pairs));
}

void SimilaritySearchDialog::ShowRows(const std::vector<SimilarityListRow>& rows) {
  // Freeze and Thaw bracket the rebuild so the list repaints once.
  resultList->Freeze();
  resultList->DeleteAllItems();
  const wxColour headerBackground(kBandHeaderColour[0], kBandHeaderColour[1], kBandHeaderColour[2]);
  for (size_t i = 0; i < rows.size(); ++i) {
    const long row = resultList->InsertItem(static_cast<long>(i), wxString());
    for (size_t column = 0; column < rows[i].cells.size(); ++column) {
      resultList->SetItem(row, static_cast<int>(column), ToWx(rows[i].cells[column]));
    }
    // A row with a result stores that value as item data; a row without one gets kNoResultData and
    // the band header background.
    resultList->SetItemPtrData(row, rows[i].result ? static_cast<wxUIntPtr>(*rows[i].result) : kNoResultData);
    if (!rows[i].result) resultList->SetItemBackgroundColour(row, headerBackground);
  }
  resultList->Thaw();
}

}  // namespace Tarnwell
