/*
 * Builds one track of the audio compare window: a bold name, a waveform canvas and a horizontal
 * scroll bar. The track's view (start and span) is kept here. ShowView stores a view, resets the
 * scroll bar from it and redraws. ChangeView does the same and then passes the view to the linked
 * track, which receives only ShowView, so the change does not bounce back. Scroll bar events turn
 * into a new view through ScrolledView, and ShowPlayPosition moves the play cursor.
 */
#include "compare/audio_track_panel.h"

#include <wx/scrolbar.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "compare/waveform_canvas.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {
namespace {

constexpr int kCanvasMinHeight = 110;

}  // namespace

AudioTrackPanel::AudioTrackPanel(wxWindow* parent, const std::string& name, AudioPeaks audio)
    : wxPanel(parent), peaks(std::move(audio.channels)), message(std::move(audio.message)) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* title = new wxStaticText(this, wxID_ANY, ToWx(name));
  title->SetFont(title->GetFont().Bold());
  sizer->Add(title, 0, wxBOTTOM, FromDIP(2));
  canvas = new WaveformCanvas(this, this);
  canvas->SetMinSize(FromDIP(wxSize(200, kCanvasMinHeight)));
  sizer->Add(canvas, 1, wxEXPAND);
  scrollbar = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_HORIZONTAL);
  sizer->Add(scrollbar, 0, wxEXPAND);
  SetSizer(sizer);

  // Every scroll event type goes to OnScroll, so arrow clicks, page clicks, thumb drags and thumb
  // releases all move the view the same way.
  for (const wxEventTypeTag<wxScrollEvent>& type :
       {wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN, wxEVT_SCROLL_PAGEUP,
        wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED})
    scrollbar->Bind(type, &AudioTrackPanel::OnScroll, this);
  // Sets the bar from the starting view (start 0, span 1) before any other view is shown.
  UpdateScrollbar();
}

void AudioTrackPanel::ShowView(const AudioView& view) {
  viewStart = view.viewStart;
  viewSpan = view.viewSpan;
  UpdateScrollbar();
  RefreshCanvas();
}

void AudioTrackPanel::ChangeView(const AudioView& view) {
  ShowView(view);
  if (linked) linked->ShowView(view);
}

void AudioTrackPanel::ShowPlayPosition(double position) {
  playPosition = position;
  RefreshCanvas();
}

void AudioTrackPanel::UpdateScrollbar() {
  const AudioScrollbar bar = ScrollbarOf(View());
  scrollbar->SetScrollbar(bar.position, bar.thumbSize, bar.range, bar.pageSize, true);
  scrollbar->Enable(bar.enabled);
}

void AudioTrackPanel::OnScroll(wxScrollEvent& event) {
  const AudioView view = ScrolledView(View(), event.GetPosition());
  // Only a view that differs from the current one is applied, so an event that leaves the position
  // unchanged redraws neither this track nor the linked one.
  if (view != View()) ChangeView(view);
}

void AudioTrackPanel::RefreshCanvas() {
  // The false argument asks wxWidgets not to erase the background before the canvas repaints.
  if (canvas) canvas->Refresh(false);
}

}  // namespace Tarnwell
