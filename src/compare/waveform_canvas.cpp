/*
 * Paints a track's waveform from the shapes DrawWaveform computes out of the track panel's peaks,
 * message, view and play position. Each paint draws the track as it stands at that moment. Wheel
 * and drag events replace the track's view through ChangeView.
 */
#include "compare/waveform_canvas.h"

#include <wx/dcbuffer.h>

#include "compare/audio_track_panel.h"
#include "compare/model/waveform_picture.h"
#include "platform/gui/text_edge.h"
#include "viewer/wx_colour.h"

namespace Tarnwell {

wxBEGIN_EVENT_TABLE(WaveformCanvas, wxPanel)
  EVT_PAINT(WaveformCanvas::OnPaint)
  EVT_SIZE(WaveformCanvas::OnSize)
  EVT_MOUSEWHEEL(WaveformCanvas::OnWheel)
  EVT_LEFT_DOWN(WaveformCanvas::OnLeftDown)
  EVT_LEFT_UP(WaveformCanvas::OnLeftUp)
  EVT_MOTION(WaveformCanvas::OnMotion)
  EVT_MOUSE_CAPTURE_LOST(WaveformCanvas::OnCaptureLost)
wxEND_EVENT_TABLE()

WaveformCanvas::WaveformCanvas(wxWindow* parent, AudioTrackPanel* track)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE), track(track) {
  // The paint clears the whole canvas itself.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
}

void WaveformCanvas::Render(wxDC& dc, const wxSize& size) const {
  dc.SetBackground(wxBrush(ToWxColour(kWaveformBackground)));
  dc.Clear();
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc.SetFont(GetFont());
  for (const WaveformShape& shape :
       DrawWaveform(track->Peaks(), track->Message(), track->View(), track->PlayPosition(), size.x, size.y)) {
    if (shape.kind == WaveformShape::Kind::kText) {
      dc.SetTextForeground(ToWxColour(shape.colour));
      dc.DrawText(ToWx(shape.text), shape.x1, shape.y1);
    } else {
      dc.SetPen(wxPen(ToWxColour(shape.colour), shape.penWidth));
      dc.DrawLine(shape.x1, shape.y1, shape.x2, shape.y2);
    }
  }
}

void WaveformCanvas::OnPaint(wxPaintEvent&) {
  // The buffered DC, together with the paint background style set in the constructor, lets Render
  // clear and draw everything without flicker.
  wxAutoBufferedPaintDC dc(this);
  Render(dc, GetClientSize());
}

void WaveformCanvas::OnSize(wxSizeEvent& event) {
  Refresh(true);
  event.Skip();
}

void WaveformCanvas::OnWheel(wxMouseEvent& event) {
  // The anchor is taken from the pointer's x within the client width; a positive wheel rotation is
  // passed as true.
  const double anchor = WheelAnchor(event.GetX(), GetClientSize().x);
  track->ChangeView(ZoomedView(track->View(), anchor, event.GetWheelRotation() > 0));
  event.Skip();
}

void WaveformCanvas::OnLeftDown(wxMouseEvent& event) {
  dragging = true;
  lastMouse = event.GetPosition();
  // Capturing the mouse keeps motion and button-up events arriving when the pointer leaves the
  // canvas during a drag.
  if (!HasCapture()) CaptureMouse();
  event.Skip();
}

void WaveformCanvas::OnLeftUp(wxMouseEvent& event) {
  dragging = false;
  if (HasCapture()) ReleaseMouse();
  event.Skip();
}

void WaveformCanvas::OnMotion(wxMouseEvent& event) {
  if (dragging) {
    const int width = GetClientSize().x;
    // Each pan uses the horizontal distance since the previous motion event, so lastMouse is
    // updated every time; a zero-width canvas skips the pan.
    if (width > 0) track->ChangeView(PannedView(track->View(), event.GetX() - lastMouse.x, width));
    lastMouse = event.GetPosition();
  }
  event.Skip();
}

// A lost capture ends the drag without ReleaseMouse, because the capture is already gone.
void WaveformCanvas::OnCaptureLost(wxMouseCaptureLostEvent&) { dragging = false; }

}  // namespace Tarnwell
