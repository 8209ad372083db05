// Selecting the shown rows of one kind (6055 to 6058).
#include <wx/dataview.h>

#include "mainwindow/main_frame.h"
#include "mainwindow/main_frame_ids.h"
#include "mainwindow/model/result_selection.h"
#include "mainwindow/results_model.h"

namespace Tarnwell {

// Only the four select ids map to a kind; any other id returns without touching the selection.
// Nothing happens either without a view, a model or shown rows.
void MainFrame::OnSelectResults(wxCommandEvent& event) {
  if (resultsView == nullptr || resultsModel == nullptr || shownResults.empty()) return;
  ResultKind kind;
  switch (event.GetId()) {
    case kIdSelectDifferent:
      kind = ResultKind::Different;
      break;
    case kIdSelectIdentical:
      kind = ResultKind::Identical;
      break;
    case kIdSelectOnlyInOne:
      kind = ResultKind::OnlyInOne;
      break;
    case kIdSelectMinor:
      kind = ResultKind::Minor;
      break;
    default:
      return;
  }
  // Clearing first keeps rows of an earlier selection from surviving. The rows kept become the
  // whole selection.
  resultsView->UnselectAll();
  wxDataViewItemArray items;
  resultsModel->GetResultItems(items);
  wxDataViewItemArray kept;
  for (const wxDataViewItem& item : items) {
    const ComparisonResult* row = resultsModel->GetResult(item);
    // Items the model maps to no result are skipped. The status below reports the count kept,
    // including zero.
    if (row != nullptr && IsOfKind(*row, kind)) kept.Add(item);
  }
  resultsView->SetSelections(kept);
  if (!kept.empty()) resultsView->EnsureVisible(kept[0]);
  SetStatus(SelectionStatusText(kept.size()), -1);
}

}  // namespace Tarnwell
