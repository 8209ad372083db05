// The comparison run of the viewer's Text mode, as far as it fills the window's controls.
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <future>

#include "platform/freed_memory.h"
#include "platform/gui/pane_buffer.h"
#include "platform/gui/pane_colours.h"
#include "platform/gui/text_edge.h"
#include "presentation/theme_manager.h"
#include "viewer/gutter_panel.h"
#include "viewer/model/layered_colours.h"
#include "viewer/model/pane_styles.h"
#include "viewer/model/viewer_labels.h"
#include "viewer/nway_diff_viewer_dialog.h"
#include "viewer/wx_colour.h"

namespace Tarnwell {
namespace {

// The panes' texts together from which their colours are laid on a worker.
constexpr size_t kColoursOnAWorkerBytes = 4 << 20;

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

}  // namespace

std::vector<ViewerPaneSource> NWayDiffViewerDialog::PaneSources() const {
  std::vector<ViewerPaneSource> sources(sourcePanes.size());
  for (size_t i = 0; i < sourcePanes.size(); ++i) {
    const SourcePane& pane = sourcePanes[i];
    ViewerPaneSource& source = sources[i];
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

// Each text pane is frozen once while its text is put in; its colours go in afterwards as its
// lines come into view (ColourPaneView), the lines at the top and where the pane was at once.
// The worker laying the colours reads only the run's own result, which outlives it here.
void NWayDiffViewerDialog::RunComparison() {
  if (sourcePanes.empty() || isImageMode) return;
  suppressEditTracking = true;
  // The last run's colourings and texts go first, the panes frozen where they were, so that the
  // next run is not built beside them.
  std::vector<int> topLines(sourcePanes.size(), 0);
  for (size_t i = 0; i < sourcePanes.size(); ++i) {
    SourcePane& pane = sourcePanes[i];
    pane.colouring = PaneColouring();
    if (pane.text == nullptr) continue;
    if (!pane.text->IsFrozen()) topLines[i] = pane.scroller->FirstVisibleLine();
    pane.scroller->Freeze();
    SetPaneText(pane.text, {});
  }
  // The panes' contents (megabytes each) are lent to the run rather than copied.
  std::vector<ViewerPaneSource> sources = PaneSources();
  for (size_t i = 0; i < sources.size(); ++i) sources[i].content = std::move(sourcePanes[i].content);
  ViewerComparison comparison = viewerModel.RunComparison(sources, CurrentOptions(), viewMode == ViewMode::Text);
  for (size_t i = 0; i < sources.size(); ++i) sourcePanes[i].content = std::move(sources[i].content);
  sources.clear();
  // The display lines are laid out in the panes' texts now; nothing after the run reads them.
  for (ViewerPaneView& view : comparison.panes) std::vector<std::string>().swap(view.rows.lines);
  // The panes' colours are laid (on a worker for long texts) while this thread puts the texts
  // into the panes; for long texts what the model freed goes back first, or the worker's
  // memory would come on top of it.
  TokenColours tokenColours;
  const SyntaxLanguage language = SyntaxColouring(tokenColours);
  const ViewerPalette palette = PaletteOf(ThemeManager::Instance()->current);
  std::vector<bool> textPanes;
  size_t textBytes = 0;
  for (size_t i = 0; i < sourcePanes.size(); ++i) {
    textPanes.push_back(sourcePanes[i].text != nullptr);
    if (i < comparison.panes.size()) textBytes += comparison.panes[i].displayText.size();
  }
  // A worker pays for its start and for the memory it allocates apart only on long texts.
  const bool longTexts = textBytes >= kColoursOnAWorkerBytes;
  if (longTexts) ReturnFreedMemory();
  const std::launch where = longTexts ? std::launch::async : std::launch::deferred;
  std::future<std::vector<PaneColourLayers>> layers =
      std::async(where, [&comparison, language, tokenColours, palette, textPanes] {
        std::vector<PaneColourLayers> laid(comparison.panes.size());
        for (size_t i = 0; i < laid.size() && i < textPanes.size(); ++i)
          if (textPanes[i]) laid[i] = LayPaneColours(comparison.panes[i], language, tokenColours, palette);
        return laid;
      });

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
    SetPaneText(pane.text, PaneTextOf(comparison.panes[i].displayText));
    pane.text->SetEditable(pane.fileState == PaneFileState::Loaded &&
                           PaneWriteRefusal(DisplayOptionsOf(i), pane.content).empty());
    ClearPaneColours(pane.text);
  }
  PreparePaneColourings(comparison, layers.get());
  std::vector<ViewerPaneView>().swap(comparison.panes);  // in the panes and their colourings now
  if (longTexts) ReturnFreedMemory();  // the worker's working copies, before GTK lays the texts out
  for (size_t i = 0; i < sourcePanes.size(); ++i) {
    SourcePane& pane = sourcePanes[i];
    if (pane.text == nullptr) continue;
    pane.colouring.ColourView(0, 0, {});
    pane.colouring.ColourView(topLines[i], 0, {});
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

void NWayDiffViewerDialog::PreparePaneColourings(const ViewerComparison& comparison,
                                                 std::vector<PaneColourLayers> layers) {
  for (size_t i = 0; i < sourcePanes.size() && i < layers.size() && i < comparison.panes.size(); ++i) {
    SourcePane& pane = sourcePanes[i];
    if (pane.text == nullptr) continue;
    PaneColourLayers& laid = layers[i];
    std::vector<wxColour> colours;
    for (const ShadedColour& colour : laid.colours) colours.push_back(ToWxColour(colour));
    pane.colouring = PaneColouring(pane.text, comparison.panes[i].lineStarts, std::move(colours),
                                   std::move(laid.backgrounds), std::move(laid.foregrounds));
  }
}

void NWayDiffViewerDialog::ColourPaneView(SourcePane& pane) {
  if (pane.text == nullptr || pane.text->IsFrozen()) return;
  const PaneScroller& scroller = *pane.scroller;
  const int first = scroller.FirstVisibleLine();
  const int count = scroller.VisibleLineCount();
  if (pane.colouring.HasUncolouredLines())
    pane.colouring.ColourView(first, count, [&scroller](int line) { return scroller.VisibleCharactersOf(line); });
  pane.colouring.UncolourFarLines(first, count);
}

void NWayDiffViewerDialog::ColourWholePane(const wxTextCtrl* text) {
  if (SourcePane* pane = PaneOf(text)) pane->colouring.ColourAll();
}

void NWayDiffViewerDialog::ShowDiffCounter() {
  if (diffCounterLabel == nullptr) return;
  diffCounterLabel->SetLabel(ToWx(FormatDiffCounter(currentDiff, diffPositions.size())));
}

}  // namespace Tarnwell
