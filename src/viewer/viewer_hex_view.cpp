// The viewer's Hex mode: a dump of every source, with the bytes that differ marked.
#include <wx/textctrl.h>
#include <wx/webview.h>

#include "platform/gui/pane_colours.h"
#include "platform/gui/text_edge.h"
#include "viewer/model/hex_view.h"
#include "viewer/nway_diff_viewer_dialog.h"
#include "viewer/wx_colour.h"

namespace Tarnwell {

void NWayDiffViewerDialog::ShowHexView() {
  suppressEditTracking = true;
  for (size_t i = 0; i < sourcePanes.size(); ++i) {
    SourcePane& pane = sourcePanes[i];
    if (pane.webView != nullptr) pane.webView->Hide();
    pane.text->Show();
    const std::string& path = i < filePaths.size() ? filePaths[i] : std::string();
    pane.text->ChangeValue(ToWx(path.empty() ? std::string(kHexNotAvailableText) : BuildHexView(path)));
  }
  suppressEditTracking = false;
  HighlightHexDifferences();
  Layout();
}

void NWayDiffViewerDialog::HighlightHexDifferences() {
  if (sourcePanes.size() < 2) return;
  std::vector<std::string> heads(sourcePanes.size());
  for (size_t i = 0; i < heads.size() && i < filePaths.size(); ++i) {
    uint64_t size = 0;
    if (!filePaths[i].empty() && !ReadFileHead(filePaths[i], kHexViewLimit, heads[i], size)) heads[i].clear();
  }
  const wxColour marked = ToWxColour(kHexDifferenceBackground);
  for (size_t p = 0; p < sourcePanes.size(); ++p) {
    if (sourcePanes[p].text == nullptr) continue;
    std::vector<PaneRange> ranges;
    for (const TextRange& range : HexDifferenceRanges(heads, p)) ranges.emplace_back(range.start, range.end);
    // Ranges that no longer fit the pane's text (a file that changed since its dump) are skipped.
    SetPaneBackgrounds(sourcePanes[p].text, ranges, marked);
  }
}

}  // namespace Tarnwell
