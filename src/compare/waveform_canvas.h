#pragma once
#include <wx/gdicmn.h>
#include <wx/panel.h>

class wxDC;

namespace Tarnwell {

class AudioTrackPanel;

// Draws one track's waveform (compare/model/waveform_picture.h) and turns the wheel into zoom
// about the pointer and a left-button drag into a pan.
class WaveformCanvas : public wxPanel {
 public:
  WaveformCanvas(wxWindow* parent, AudioTrackPanel* track);

  // Draws the track as it stands onto dc, size pixels large (what a paint draws).
  void Render(wxDC& dc, const wxSize& size) const;

 private:
  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnWheel(wxMouseEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);

  AudioTrackPanel* track;
  wxPoint lastMouse;
  bool dragging = false;

  wxDECLARE_EVENT_TABLE();
};

}  // namespace Tarnwell
