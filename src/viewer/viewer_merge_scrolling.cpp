// The scroll coupling of the shown merge pane with the source panes, through the line maps of
// the last merge rendering.
#include <wx/textctrl.h>

#include <optional>

#include "viewer/model/merge_scroll_coupling.h"
#include "viewer/nway_diff_viewer_dialog.h"

namespace Tarnwell {
namespace {

// Moves scroller's top to line; nothing when it is there already.
void ScrollTo(PaneScroller& scroller, int line) {
  const int delta = line - scroller.FirstVisibleLine();
  if (delta != 0) scroller.ScrollLines(delta);
}

// The line maps between the merge pane and source index; none while the last rendering or row
// rebuild left the source out.
std::optional<MergePaneLineMaps> LineMapsOf(const NWayDiffViewerDialog& dialog, size_t index) {
  if (index >= dialog.sourceLineRows.size() || index >= dialog.sourceToMergeLines.size() ||
      index >= dialog.mergeToSourceLines.size() || index >= dialog.sourceRowLines.size())
    return std::nullopt;
  return MergePaneLineMaps{dialog.sourceLineRows[index], dialog.sourceToMergeLines[index],
                           dialog.mergeToSourceLines[index], dialog.sourceRowLines[index]};
}

}  // namespace

void NWayDiffViewerDialog::SyncMergePaneFromSource(wxTextCtrl* source) {
  if (mergeText == nullptr || mergeScroller == nullptr || !mergeShown || scrollSyncInProgress) return;
  scrollSyncInProgress = true;
  for (size_t i = 0; i < sourcePanes.size(); ++i) {
    const SourcePane& pane = sourcePanes[i];
    const std::optional<MergePaneLineMaps> maps = LineMapsOf(*this, i);
    if (pane.text != source || pane.scroller == nullptr || !maps) continue;
    if (const auto line = MergeLineForSourceRow(*maps, pane.scroller->FirstVisibleLine())) ScrollTo(*mergeScroller, *line);
    break;
  }
  scrollSyncInProgress = false;
}

void NWayDiffViewerDialog::SyncSourcePanesFromMerge() {
  if (mergeText == nullptr || mergeScroller == nullptr || !mergeShown || scrollSyncInProgress) return;
  scrollSyncInProgress = true;
  const int top = mergeScroller->FirstVisibleLine();
  for (size_t i = 0; i < sourcePanes.size(); ++i) {
    SourcePane& pane = sourcePanes[i];
    const std::optional<MergePaneLineMaps> maps = LineMapsOf(*this, i);
    if (pane.scroller == nullptr || !maps) continue;
    if (const auto row = SourceRowForMergeLine(*maps, top)) ScrollTo(*pane.scroller, *row);
  }
  scrollSyncInProgress = false;
}

}  // namespace Tarnwell
