// The comparison run of the viewer's Text mode, as far as it fills the window's controls.
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/gui/pane_colours.h"
#include "platform/gui/text_edge.h"
#include "presentation/theme_manager.h"
#include "viewer/gutter_panel.h"
#include "viewer/model/pane_styles.h"
#include "viewer/model/viewer_labels.h"
#include "viewer/nway_diff_viewer_dialog.h"
#include "viewer/wx_colour.h"

namespace Tarnwell {
namespace {

ViewerPalette PaletteOf(const ThemeColours& theme) {
  ViewerPalette palette;
  palette.majority = ToRgbColour(theme.majority);
  palette.absent = ToRgbColour(theme.absent);
  palette.wintxt = ToRgbColour(theme.wintxt);
  palette.accent = ToRgbColour(theme.accent);
  for (const wxColour& cluster : theme.clusters) palette.clusters.push_back(ToRgbColour(cluster));
  palette.movedFrom = ToRgbColour(theme.movedFrom);
  palette.movedTo = ToRgbColour(theme.movedTo);
  return palette;
}

std::vector<PaneColourRuns> RunsOf(const std::vector<ColouredRanges>& groups) {
  std::vector<PaneColourRuns> runs;
  for (const ColouredRanges& group : groups) {
    PaneColourRuns& run = runs.emplace_back(PaneColourRuns{ToWxColour(group.colour), {}});
    run.ranges.reserve(group.ranges.size());
    for (const TextRange& range : group.ranges) run.ranges.emplace_back(range.start, range.end);
  }
  return runs;
}

}  // namespace

std::vector<ViewerPaneSource> NWayDiffViewerDialog::PaneSources() const {
  std::vector<ViewerPaneSource> sources(sourcePanes.size());
  for (size_t i = 0; i < sourcePanes.size(); ++i) {
    const SourcePane& pane = sourcePanes[i];
    ViewerPaneSource& source = sources[i];
    source.content = pane.content;
    source.fileState = pane.fileState;
    source.readError = pane.readError;
    source.hasTextControl = pane.text != nullptr;
    source.hasInfoLine = pane.infoLine != nullptr;
    if (i < filePaths.size()) source.filePath = filePaths[i];
    if (!source.filePath.empty()) source.fileStamp = ReadFileStamp(source.filePath);
  }
  return sources;
}

ViewerOptions NWayDiffViewerDialog::CurrentOptions() const {
  ViewerOptions run;
  run.ignoreWhitespace = options.ignoreWhitespace;
  run.smartAlignment = options.smartAlignment;
  run.showInvisible = options.showInvisible;
  run.normalizeLineEnds = options.normalizeLineEnds;
  run.collapseIdentical = options.collapseIdentical;
  run.prettyPrint = options.prettyPrint;
  run.collapseContext = collapseContext;
  return run;
}

// Each text pane is frozen once while its text and every style are put in, styles one colour at
// a time from the model's text (a frozen pane is never asked for positions).
void NWayDiffViewerDialog::RunComparison() {
  if (sourcePanes.empty() || isImageMode) return;
  suppressEditTracking = true;
  const ViewerComparison comparison =
      viewerModel.RunComparison(PaneSources(), CurrentOptions(), viewMode == ViewMode::Text);

  diffBands = comparison.diffBands;
  bandCount = comparison.bandCount;
  diffPositions = comparison.diffPositions;
  diffRows = comparison.diffRows;
  currentDiff = -1;
  hiddenLineNumbers = comparison.hiddenLineNumbers;
  ResetCurrentLine();
  const wxColour infoLineColour = ToWxColour(comparison.infoLineColour);
  for (size_t i = 0; i < sourcePanes.size(); ++i) {
    SourcePane& pane = sourcePanes[i];
    if (pane.infoLine != nullptr) {
      pane.infoLine->SetLabel(ToWx(comparison.panes[i].infoLine));
      pane.infoLine->SetToolTip(pane.infoLine->GetLabel());
      pane.infoLine->SetForegroundColour(infoLineColour);
    }
    if (pane.text == nullptr) continue;
    pane.scroller->Freeze();
    pane.text->ChangeValue(ToWxPaneText(comparison.panes[i].displayText));
    pane.text->SetEditable(pane.fileState == PaneFileState::Loaded &&
                           PaneWriteRefusal(DisplayOptionsOf(i), pane.content).empty());
    ClearPaneColours(pane.text);
  }
  ApplySyntaxColours(comparison);
  ApplyComparisonStyles(comparison);
  for (SourcePane& pane : sourcePanes) {
    if (pane.text == nullptr) continue;
    pane.text->SetInsertionPoint(0);
    pane.scroller->Thaw();
  }
  UpdateLocationPane(comparison);
  for (SourcePane& pane : sourcePanes)
    if (pane.gutter != nullptr) pane.gutter->Refresh(true);

  if (statisticsLabel != nullptr) {
    statisticsLabel->SetLabel(ToWx(comparison.statistics.text));
    statisticsLabel->SetForegroundColour(ToWxColour(comparison.statistics.colour));
  }
  if (diffCounterLabel != nullptr) diffCounterLabel->SetLabel(ToWx(comparison.counterText));
  if (caretStatusLabel != nullptr) caretStatusLabel->SetLabel(ToWx(comparison.caretStatusText));
  suppressEditTracking = false;
}

void NWayDiffViewerDialog::ApplyComparisonStyles(const ViewerComparison& comparison) {
  const ViewerPalette palette = PaletteOf(ThemeManager::Instance()->current);
  for (size_t i = 0; i < sourcePanes.size(); ++i) {
    wxTextCtrl* text = sourcePanes[i].text;
    if (text == nullptr) continue;
    for (const StyleLayer& layer : BuildPaneStyles(comparison.panes[i], palette).layers) {
      SetPaneBackgrounds(text, RunsOf(layer.backgrounds));
      SetPaneForegrounds(text, RunsOf(layer.foregrounds));
    }
  }
}

void NWayDiffViewerDialog::ShowDiffCounter() {
  if (diffCounterLabel == nullptr) return;
  diffCounterLabel->SetLabel(ToWx(FormatDiffCounter(currentDiff, diffPositions.size())));
}

}  // namespace Tarnwell
