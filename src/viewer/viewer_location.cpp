// The overview strip's side of the viewer: its markers and the panes moving to a clicked line.
#include <wx/textctrl.h>

#include "viewer/location_pane.h"
#include "viewer/nway_diff_viewer_dialog.h"

namespace Tarnwell {

void NWayDiffViewerDialog::UpdateLocationPane(const ViewerComparison& comparison) {
  if (locationPane == nullptr || sourcePanes.empty() || sourcePanes.front().text == nullptr) return;
  std::vector<LocationMarker> markers;
  markers.reserve(comparison.locationRuns.size());
  for (const MarkedLineRun& run : comparison.locationRuns)
    markers.push_back({run.firstLine, run.lastLine, 2, comparison.locationLineCount});
  locationPane->SetMarkers(markers);
}

// Every pane goes to the clicked line of its own text: a character position taken from the
// first pane would land on other lines where the panes' lines differ in length.
void NWayDiffViewerDialog::ScrollPanesToLine(int line) {
  if (sourcePanes.empty() || sourcePanes.front().text == nullptr) return;
  for (SourcePane& pane : sourcePanes) {
    if (pane.text == nullptr) continue;
    long position = pane.text->XYToPosition(0, line);
    if (position < 0) position = pane.text->GetLastPosition();
    pane.text->ShowPosition(position);
    pane.text->SetInsertionPoint(position);
  }
}

}  // namespace Tarnwell
