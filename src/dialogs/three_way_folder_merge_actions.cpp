// What the three-way folder merge window does to its items and the output folder: the
// resolutions, the file merge, the output folder choice and the apply step.
#include <wx/dirdlg.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/progdlg.h>
#include <wx/stattext.h>

#include <algorithm>

#include "dialogs/model/three_way_merge_apply.h"
#include "dialogs/show_box.h"
#include "dialogs/three_way_folder_merge_dialog.h"
#include "platform/gui/text_edge.h"
#include "viewer/merge_dialog_nway.h"

namespace Tarnwell {
namespace {

// Progress steps a long apply run shows at most: each step redraws the progress window.
constexpr int32_t kProgressSteps = 500;

}  // namespace

// Applies the resolution to the selected row, then refreshes that row, the details, the summary
// and the navigation. Finally it jumps to the next unresolved conflict, if there is one, so
// conflicts can be resolved one after another.
void ThreeWayFolderMergeDialog::SetResolution(ThreeWayResolution resolution) {
  const int32_t row = GetSelectedRow();
  if (row < 0) return;
  model.items[row].resolution = resolution;
  RefreshRow(row);
  ShowDetails(row);
  UpdateSummary();
  UpdateNavigation();
  // A negative result means no unresolved conflict is left, and the selection stays where it is.
  const int32_t next = model.NextUnresolvedConflict();
  if (next >= 0) GoToConflict(next);
}

void ThreeWayFolderMergeDialog::OnUseOurs(wxCommandEvent&) { SetResolution(ThreeWayResolution::UseOurs); }

void ThreeWayFolderMergeDialog::OnUseTheirs(wxCommandEvent&) { SetResolution(ThreeWayResolution::UseTheirs); }

void ThreeWayFolderMergeDialog::OnUseBase(wxCommandEvent&) { SetResolution(ThreeWayResolution::UseBase); }

void ThreeWayFolderMergeDialog::OnSkipItem(wxCommandEvent&) { SetResolution(ThreeWayResolution::Skip); }

// Any row may change, so every row is redrawn.
void ThreeWayFolderMergeDialog::AutoResolve() {
  model.AutoResolve();
  RefreshList();
  UpdateSummary();
}

void ThreeWayFolderMergeDialog::OnAutoResolve(wxCommandEvent&) {
  AutoResolve();
  // The selected item's resolution may have changed, so its details are shown again.
  ShowDetails(GetSelectedRow());
}

void ThreeWayFolderMergeDialog::OnOpenFileMerge(wxCommandEvent&) {
  const int32_t row = GetSelectedRow();
  if (row < 0) return;
  // The same texts go to AcceptFileMerge, matching what the merge window started from.
  const std::vector<std::string> texts = model.FileMergeTexts(row);
  MergeDialogNWay merge(this, model.items[row].relativePath, texts,
                        {model.baseLabel, model.oursLabel, model.theirsLabel}, BaseMode::FirstSource, 0);
  // Only a merge saved with every conflict resolved replaces what the item writes.
  if (merge.ShowModal() != wxID_OK || !merge.AllConflictsResolved()) return;
  model.AcceptFileMerge(row, merge.GetMergedText(), texts);
  RefreshRow(row);
  ShowDetails(row);
  UpdateSummary();
  UpdateNavigation();
}

void ThreeWayFolderMergeDialog::OnBrowseOutput(wxCommandEvent&) {
  wxDirDialog chooser(this, wxS("Select Output Directory"), ToWx(model.outputDir),
                      wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
  if (chooser.ShowModal() != wxID_OK) return;
  // The label ends with an ellipsis in the middle, and Layout fits the changed text into the
  // panel.
  model.outputDir = FromWx(chooser.GetPath());
  outputLabel->SetLabel(ToWx(model.outputDir));
  outputPanel->Layout();
}

bool ThreeWayFolderMergeDialog::ApplyMerge() {
  // Without an output directory nothing is written.
  if (model.outputDir.empty()) {
    ShowBox(NoOutputDirectoryBox(), this);
    return false;
  }
  const int32_t unresolved = model.UnresolvedConflictCount();
  // The question appears only when conflicts remain. Any answer but Yes stops the apply.
  if (unresolved > 0 && wxMessageBox(ToWx(UnresolvedConflictsQuestion(unresolved)), ToWx(kUnresolvedConflictsTitle),
                                     wxYES_NO | wxICON_QUESTION, this) != wxYES)
    return false;
  const auto itemCount = static_cast<int32_t>(model.items.size());
  // This keeps the progress range at least 1 when there are no items.
  const int32_t maximum = std::max(itemCount, 1);
  ThreeWayApplyCounts counts;
  {
    wxProgressDialog progress(wxS("Applying Merge"), wxS("Writing output..."), maximum, this,
                              wxPD_APP_MODAL | wxPD_AUTO_HIDE | wxPD_ELAPSED_TIME);
    // For example, 1200 items give a step of 2, so every second row updates the window. Under 1000
    // items the step is 1.
    const int32_t step = std::max(itemCount / kProgressSteps, 1);
    counts = ApplyMergeItems(model, [&](int32_t row) {
      if (row % step == 0) progress.Update(row);
    });
    // This completes the bar. Leaving the block closes the progress window before the result box
    // appears.
    progress.Update(maximum);
  }
  ShowBox(MergeDoneBox(counts, model.outputDir), this);
  // The result is true only when no item failed. OnApplyMerge ignores it.
  return counts.errors == 0;
}

void ThreeWayFolderMergeDialog::OnApplyMerge(wxCommandEvent&) { ApplyMerge(); }

}  // namespace Tarnwell
