#pragma once
#include <wx/panel.h>

#include <string>
#include <vector>

#include "compare/model/audio_view.h"
#include "compare/model/waveform_picture.h"
#include "platform/media/audio_peaks.h"

class wxScrollBar;
class wxScrollEvent;

namespace Tarnwell {

class WaveformCanvas;

// One file of the audio compare window: its name, its waveform canvas and a scroll bar over
// the part of the file in view. Another track may be linked to follow this one's view.
class AudioTrackPanel : public wxPanel {
 public:
  // name is shown above the waveform; audio holds the file's bins or the message shown instead.
  AudioTrackPanel(wxWindow* parent, const std::string& name, AudioPeaks audio);

  AudioView View() const { return {viewStart, viewSpan}; }
  double PlayPosition() const { return playPosition; }
  const std::vector<std::vector<PeakBin>>& Peaks() const { return peaks; }
  const std::string& Message() const { return message; }
  WaveformCanvas* Canvas() const { return canvas; }
  wxScrollBar* Scrollbar() const { return scrollbar; }
  AudioTrackPanel* Linked() const { return linked; }
  void SetLinked(AudioTrackPanel* track) { linked = track; }

  // Shows view: the scroll bar follows and the canvas is redrawn.
  void ShowView(const AudioView& view);
  // Shows view here and on the linked track (the user moved this one).
  void ChangeView(const AudioView& view);
  // Moves the play cursor (kNoPlayPosition hides it) and redraws the canvas.
  void ShowPlayPosition(double position);
  // Sets the scroll bar to the view: enabled only while part of the file is out of view.
  void UpdateScrollbar();

 private:
  void OnScroll(wxScrollEvent& event);
  void RefreshCanvas();

  double viewStart = 0;
  double viewSpan = 1;
  double playPosition = kNoPlayPosition;
  std::vector<std::vector<PeakBin>> peaks;
  std::string message;
  WaveformCanvas* canvas = nullptr;
  wxScrollBar* scrollbar = nullptr;
  AudioTrackPanel* linked = nullptr;
};

}  // namespace Tarnwell
