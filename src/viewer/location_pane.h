#pragma once
#include <wx/panel.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "viewer/model/location_strip.h"

class wxDC;

namespace Tarnwell {

// The overview strip at the right edge of the N-way viewer: its height stands for the whole
// text of the first pane; bars mark runs of changed lines, a framed box the visible lines;
// hovering names the line under the mouse and a click hands it to onLineClicked. It knows
// nothing of texts: the viewer gives it line numbers (geometry: viewer/model/location_strip.h).
class LocationPane : public wxPanel {
 public:
  // 60 pixels wide, at least 60 × 100 device-independent pixels, background (40, 40, 40).
  LocationPane(wxWindow* parent, wxWindowID id);

  // Copies the runs, takes their line count as the strip's (StripLineCount) and repaints.
  void SetMarkers(const std::vector<LocationMarker>& runs);

  // Stores the visible range (no range check) and repaints.
  void SetViewport(int first, int count);

  // Draws the strip as it would paint into a window of size: the background, then, only when
  // there are markers, the markers and the viewport box over them.
  void Render(wxDC& dc, const wxSize& size) const;

  std::vector<LocationMarker> markers;
  int32_t viewportFirst = 0;
  int32_t viewportCount = 50;
  int32_t totalLines = 1000;
  std::function<void(int line)> onLineClicked;  // called with 0 ≤ line ≤ totalLines

 private:
  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnMouseMove(wxMouseEvent& event);
  void DrawMarkers(wxDC& dc, const wxSize& size) const;
  void DrawViewport(wxDC& dc, const wxSize& size) const;

  wxDECLARE_EVENT_TABLE();
};

}  // namespace Tarnwell
