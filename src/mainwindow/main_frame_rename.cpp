// Renaming the selected row's file in every local source (6063).
#include <wx/dataview.h>
#include <wx/textdlg.h>

#include <algorithm>

#include "dialogs/show_box.h"
#include "mainwindow/main_frame.h"
#include "mainwindow/model/rename_file.h"
#include "mainwindow/model/result_node.h"
#include "mainwindow/results_model.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {

// Renames the selected row's file in the sources that RenameTargets picks, writes the renamed row
// back into allResults and selects it again.
void MainFrame::OnRenameFile(wxCommandEvent&) {
  const ComparisonResult* selected = GetSelectedResult();
  if (selected == nullptr) {
    SetStatus(kSelectFileToRename, -1);
    return;
  }
  // Copies: a run that completes under the dialog below replaces the rows.
  const ComparisonResult row = *selected;
  const std::vector<SourceLocation> sources = lastSources;
  // Indexes into row.instances. An empty list means no source allows a local rename, which
  // RenameLocalOnlyBox reports.
  const std::vector<size_t> targets = RenameTargets(row, sources);
  if (targets.empty()) {
    ShowBox(RenameLocalOnlyBox(), nullptr);
    return;
  }
  // The start value is the file name part of the first target's absolute path.
  const std::string currentName = SplitRelativePath(row.instances[targets.front()].absolutePath).second;
  wxTextEntryDialog entry(this, wxS("New filename:"), wxS("Rename File"), ToWx(currentName));
  entry.SetMaxLength(kMaxFileNameLength);
  if (entry.ShowModal() != wxID_OK) return;
  // A name judged Unchanged ends the command without a message, and one judged Invalid shows a
  // box. Only a usable name reaches the rename.
  const NewFileName typed = CheckNewFileName(FromWx(entry.GetValue()), currentName);
  if (typed.verdict == NewNameVerdict::Unchanged) return;
  if (typed.verdict == NewNameVerdict::Invalid) {
    ShowBox(InvalidFileNameBox(), nullptr);
    return;
  }

  // Some sources may fail while others succeed. Failures are listed in a box, and ApplyRename then
  // updates the copied row from the outcome.
  const RenameOutcome outcome = RenameInSources(row, sources, targets, typed.name);
  if (!outcome.failedSources.empty()) ShowBox(RenameFailedBox(outcome), nullptr);
  ComparisonResult renamed = row;
  ApplyRename(renamed, outcome);
  // The row is found again by its old path, in case the rows changed under the dialog.
  auto sameRow = [&](const ComparisonResult& r) { return r.relativePath == row.relativePath; };
  // If no stored row has the old path any more, nothing is written, but the view is still
  // refreshed.
  auto stored = std::find_if(allResults.begin(), allResults.end(), sameRow);
  if (stored != allResults.end()) *stored = renamed;
  RefreshResults();

  // Selects the first shown item with the new relative path; if no shown item has it, the
  // selection is left as it is.
  wxDataViewItemArray items;
  resultsModel->GetResultItems(items);
  for (const wxDataViewItem& item : items) {
    const ComparisonResult* shown = resultsModel->GetResult(item);
    if (shown == nullptr || shown->relativePath != renamed.relativePath) continue;
    resultsView->Select(item);
    resultsView->EnsureVisible(item);
    break;
  }
  SetStatus(RenamedStatusText(typed.name), -1);
}

}  // namespace Tarnwell
