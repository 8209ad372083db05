// The viewer's Hex mode: a dump of every source, with the bytes that differ marked and the rows
// that hold them as the difference stops.
#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "analysis/binary_content.h"
#include "platform/gui/pane_colours.h"
#include "platform/gui/text_edge.h"
#include "viewer/location_pane.h"
#include "viewer/model/hex_view.h"
#include "viewer/model/viewer_labels.h"
#include "viewer/nway_diff_viewer_dialog.h"
#include "viewer/wx_colour.h"

namespace Tarnwell {

std::vector<std::string> NWayDiffViewerDialog::HexHeads() const {
  std::vector<std::string> heads(sourcePanes.size());
  for (size_t i = 0; i < heads.size() && i < filePaths.size(); ++i) {
    uint64_t size = 0;
    if (!filePaths[i].empty() && !ReadFileHead(filePaths[i], kHexViewLimit, heads[i], size)) heads[i].clear();
  }
  return heads;
}

bool NWayDiffViewerDialog::HoldsBinaryContent() const {
  for (const SourcePane& pane : sourcePanes)
    if (IsBinaryContent(pane.content)) return true;
  return false;
}

void NWayDiffViewerDialog::OpenInHexView() {
  viewMode = ViewMode::Hex;
  if (viewChoice != nullptr) viewChoice->SetStringSelection(wxS("Hex"));
  ShowHexView();
}

// The dumps are no file text: the panes are read-only until the Text view fills them again.
void NWayDiffViewerDialog::ShowHexView() {
  suppressEditTracking = true;
  ShowWebViews(false);
  for (size_t i = 0; i < sourcePanes.size(); ++i) {
    SourcePane& pane = sourcePanes[i];
    pane.colouring = PaneColouring();
    const std::string& path = i < filePaths.size() ? filePaths[i] : std::string();
    pane.text->ChangeValue(ToWx(path.empty() ? std::string(kHexNotAvailableText) : BuildHexView(path)));
    pane.text->SetEditable(false);
  }
  suppressEditTracking = false;
  const std::vector<std::string> heads = HexHeads();
  MarkHexDifferences(heads);
  ShowHexStops(HexDifferenceRows(heads));
  Layout();
}

void NWayDiffViewerDialog::HighlightHexDifferences() { MarkHexDifferences(HexHeads()); }

void NWayDiffViewerDialog::MarkHexDifferences(const std::vector<std::string>& heads) {
  if (sourcePanes.size() < 2) return;
  const wxColour marked = ToWxColour(kHexDifferenceBackground);
  for (size_t p = 0; p < sourcePanes.size(); ++p) {
    if (sourcePanes[p].text == nullptr) continue;
    std::vector<PaneRange> ranges;
    for (const TextRange& range : HexDifferenceRanges(heads, p)) ranges.emplace_back(range.start, range.end);
    // Ranges that no longer fit the pane's text (a file that changed since its dump) are skipped.
    SetPaneBackgrounds(sourcePanes[p].text, ranges, marked);
  }
}

// Next/Previous, the counter and the overview strip follow the dump rows that differ.
void NWayDiffViewerDialog::ShowHexStops(const std::vector<int32_t>& rows) {
  diffRows = rows;
  diffPositions.clear();
  for (int32_t row : rows) diffPositions.push_back(HexRowStart(row));
  currentDiff = -1;
  ResetCurrentLine();
  ShowDiffCounter();
  if (statisticsLabel != nullptr) {
    bool allEqual = true;
    for (const SourcePane& pane : sourcePanes)
      allEqual = allEqual && pane.fileState == PaneFileState::Loaded && pane.content == sourcePanes.front().content;
    const StatisticsLabel label = FormatHexStatistics(rows.size(), allEqual);
    statisticsLabel->SetLabel(ToWx(label.text));
    statisticsLabel->SetForegroundColour(ToWxColour(label.colour));
  }
  if (locationPane == nullptr || sourcePanes.empty() || sourcePanes.front().text == nullptr) return;
  std::vector<LocationMarker> markers;
  const int32_t lineCount = sourcePanes.front().text->GetNumberOfLines();
  for (int32_t row : rows) {
    if (!markers.empty() && markers.back().endLine + 1 == row)
      markers.back().endLine = row;
    else
      markers.push_back({row, row, 2, lineCount});
  }
  locationPane->SetMarkers(markers);
}

}  // namespace Tarnwell
