// The comparison run of the viewer's Text mode, as far as it fills the window's controls.
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/gui/text_edge.h"
#include "viewer/model/viewer_labels.h"
#include "viewer/nway_diff_viewer_dialog.h"

namespace Tarnwell {

std::vector<ViewerPaneSource> NWayDiffViewerDialog::PaneSources() const {
  std::vector<ViewerPaneSource> sources(sourcePanes.size());
  for (size_t i = 0; i < sourcePanes.size(); ++i) {
    const SourcePane& pane = sourcePanes[i];
    ViewerPaneSource& source = sources[i];
    source.content = pane.content;
    source.hidden = !pane.panel->IsShown();
    source.hasTextControl = pane.text != nullptr;
    source.hasInfoLine = pane.infoLine != nullptr;
    if (i < filePaths.size()) source.filePath = filePaths[i];
    if (!source.filePath.empty()) source.fileStamp = ReadFileStamp(source.filePath);
  }
  return sources;
}

ViewerOptions NWayDiffViewerDialog::CurrentOptions() const {
  ViewerOptions options;
  options.ignoreWhitespace = ignoreWhitespace;
  options.smartAlignment = smartAlignment;
  options.showInvisible = showInvisible;
  options.normalizeLineEnds = normalizeLineEnds;
  options.collapseIdentical = collapseIdentical;
  options.prettyPrint = prettyPrint;
  options.collapseContext = collapseContext;
  return options;
}

void NWayDiffViewerDialog::RunComparison() {
  if (sourcePanes.empty() || isImageMode) return;
  suppressEditTracking = true;
  const ViewerComparison comparison =
      viewerModel.RunComparison(PaneSources(), CurrentOptions(), viewMode == ViewMode::Text);

  diffBands = comparison.diffBands;
  bandCount = comparison.bandCount;
  diffPositions = comparison.diffPositions;
  currentDiff = -1;
  hiddenLineNumbers = comparison.hiddenLineNumbers;
  for (size_t i = 0; i < sourcePanes.size(); ++i) {
    SourcePane& pane = sourcePanes[i];
    const ViewerPaneView& view = comparison.panes[i];
    if (pane.text != nullptr) {
      pane.text->ChangeValue(ToWxPaneText(view.displayText));
      pane.text->SetInsertionPoint(0);
    }
    if (pane.infoLine != nullptr) pane.infoLine->SetLabel(ToWx(view.infoLine));
  }
  UpdateLocationPane(comparison);

  if (statisticsLabel != nullptr) statisticsLabel->SetLabel(ToWx(comparison.statistics.text));
  if (diffCounterLabel != nullptr) diffCounterLabel->SetLabel(ToWx(comparison.counterText));
  if (caretStatusLabel != nullptr) caretStatusLabel->SetLabel(ToWx(comparison.caretStatusText));
  suppressEditTracking = false;
}

void NWayDiffViewerDialog::ShowDiffCounter() {
  if (diffCounterLabel == nullptr) return;
  diffCounterLabel->SetLabel(ToWx(FormatDiffCounter(currentDiff, diffPositions.size())));
}

}  // namespace Tarnwell
