#pragma once
#include <wx/dialog.h>
#include <wx/timer.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/media/audio_player.h"

class wxButton;
class wxCheckBox;

namespace Tarnwell {

class AudioTrackPanel;

// Buttons of the audio compare window with ids of their own.
inline constexpr int kAudioResetZoomId = 6497;
inline constexpr int kAudioStopId = 6498;
// How often the play cursor follows the player, in milliseconds.
inline constexpr int kPlaybackTimerMs = 50;

// "Audio Comparison": the waveforms of two or more audio files one above the other, one band
// per channel, each zoomed with the wheel and panned by dragging (the first two in step while
// "Link first two tracks" is ticked); "Play Source <n>" plays a file and moves a cursor across
// every waveform. Opened by the built-in audio viewer plugin; the caller shows it with
// ShowModal and deletes it.
class AudioCompareDialog : public wxDialog {
 public:
  // Decodes the files at paths (names label the tracks) before returning; a file that cannot
  // be decoded shows why in its track. player plays the files (null: GStreamer).
  AudioCompareDialog(wxWindow* parent, const std::vector<std::string>& paths, const std::vector<std::string>& names,
                     std::unique_ptr<AudioPlayer> player = nullptr);
  ~AudioCompareDialog() override;

  const std::vector<AudioTrackPanel*>& Tracks() const { return tracks; }
  const std::vector<wxButton*>& PlayButtons() const { return playButtons; }
  int PlayingIndex() const { return playingIndex; }
  bool TimerRunning() const { return playbackTimer.IsRunning(); }

  // Closes the playing file, hides every play cursor and restores every play button's label.
  void StopPlayback();

 private:
  void OnPlay(size_t index);
  void OnStop(wxCommandEvent& event);
  void OnResetZoom(wxCommandEvent& event);
  void OnLinkTracks(wxCommandEvent& event);
  void OnPlaybackTimer(wxTimerEvent& event);

  std::vector<std::string> paths;
  std::vector<std::string> names;
  std::vector<AudioTrackPanel*> tracks;
  wxCheckBox* linkCheck = nullptr;
  wxButton* stopButton = nullptr;
  std::vector<wxButton*> playButtons;
  int32_t mciAlias = -1;      // the player's number of the open file
  int32_t playingIndex = -1;  // the track being played
  std::unique_ptr<AudioPlayer> player;
  wxTimer playbackTimer;

  wxDECLARE_EVENT_TABLE();
};

}  // namespace Tarnwell
