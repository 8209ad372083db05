/*
 * Shows one waveform track per audio file, with a play button for each, plus Stop, Reset Zoom and
 * a box that links the first two tracks' views. Playback goes through an AudioPlayer, a GStreamer
 * one unless the caller supplies its own. OnPlay stops any current playback, opens the file and
 * starts a timer whose ticks move the cursor on every track through PlaybackStepOf until it
 * reports a stop. StopPlayback returns to idle: it closes the open handle, clears the cursors and
 * restores the labels.
 */
#include "compare/audio_compare_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/display.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include "compare/audio_track_panel.h"
#include "compare/close_handlers.h"
#include "compare/model/audio_playback.h"
#include "compare/waveform_canvas.h"
#include "platform/gui/text_edge.h"
#include "platform/media/audio_decoder.h"
#include "platform/media/gstreamer_audio_player.h"

namespace Tarnwell {
namespace {

// Height per track in DIPs, used only for the starting size of the dialog.
constexpr int kTrackHeight = 170;

std::string CannotPlayMessage(const std::string& name) {
  return "\"" + name + "\" could not be played. Check that it is an audio file and that sound output works.";
}

}  // namespace

wxBEGIN_EVENT_TABLE(AudioCompareDialog, wxDialog)
  EVT_BUTTON(kAudioStopId, AudioCompareDialog::OnStop)
  EVT_BUTTON(kAudioResetZoomId, AudioCompareDialog::OnResetZoom)
  EVT_CHECKBOX(wxID_ANY, AudioCompareDialog::OnLinkTracks)
  EVT_TIMER(wxID_ANY, AudioCompareDialog::OnPlaybackTimer)
wxEND_EVENT_TABLE()

AudioCompareDialog::AudioCompareDialog(wxWindow* parent, const std::vector<std::string>& paths,
                                       const std::vector<std::string>& names, std::unique_ptr<AudioPlayer> player)
    : wxDialog(parent, wxID_ANY, wxS("Audio Comparison"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX),
      paths(paths),
      names(names),
      player(player ? std::move(player) : std::make_unique<GstreamerAudioPlayer>()),
      playbackTimer(this) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  {
    // Every file's peaks are decoded here, up front, under a busy cursor.
    wxBusyCursor busy;
    for (size_t i = 0; i < paths.size(); ++i) {
      // A file without a matching entry in names is labelled by its path.
      auto* track = new AudioTrackPanel(this, i < names.size() ? names[i] : paths[i], DecodePeaks(paths[i]));
      tracks.push_back(track);
      sizer->Add(track, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, FromDIP(8));
    }
  }

  auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
  for (size_t i = 0; i < paths.size(); ++i) {
    auto* button = new wxButton(this, wxID_ANY, ToWx(PlayButtonLabel(i)));
    // The index is captured by value, so each button plays its own file.
    button->Bind(wxEVT_BUTTON, [this, i](wxCommandEvent&) { OnPlay(i); });
    playButtons.push_back(button);
    buttonRow->Add(button, 0, wxRIGHT, FromDIP(4));
  }
  stopButton = new wxButton(this, kAudioStopId, wxS("Stop"));
  // Stop stays disabled until a file starts playing.
  stopButton->Disable();
  buttonRow->Add(stopButton, 0, wxRIGHT, FromDIP(12));
  buttonRow->Add(new wxButton(this, kAudioResetZoomId, wxS("Reset Zoom")), 0, wxRIGHT, FromDIP(12));
  linkCheck = new wxCheckBox(this, wxID_ANY, wxS("Link first two tracks"));
  // Linking needs two tracks, so the box is enabled only when there are at least two.
  linkCheck->Enable(tracks.size() >= 2);
  buttonRow->Add(linkCheck, 0, wxALIGN_CENTER_VERTICAL);
  buttonRow->AddStretchSpacer();
  auto* closeButton = new wxButton(this, wxID_CLOSE, wxS("Close"));
  buttonRow->Add(closeButton, 0);
  sizer->Add(buttonRow, 0, wxEXPAND | wxALL, FromDIP(8));
  SetSizer(sizer);

  closeButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCloseButton(*this); });
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) { CloseOnEscape(*this, event); });

  SetMinSize(FromDIP(wxSize(640, 320)));
  // Three tracks ask for 60 + 3 × 170 = 570 DIPs of height; with no tracks the height is still
  // that of one track, 230.
  wxSize size = FromDIP(wxSize(960, 60 + kTrackHeight * static_cast<int>(std::max<size_t>(tracks.size(), 1))));
  size.DecTo(wxDisplay(this).GetClientArea().GetSize());
  SetSize(size);
  Centre();
}

AudioCompareDialog::~AudioCompareDialog() {
  // The player closes every file it opened when it goes; only the timer must not fire again.
  playbackTimer.Stop();
}

void AudioCompareDialog::OnPlay(size_t index) {
  // Stopping first makes sure only one file plays and its handle is closed before another one
  // opens.
  StopPlayback();
  const int alias = player->Open(paths[index]);
  // A negative handle means the open failed; StopPlayback has already left the dialog idle.
  if (alias < 0) {
    const std::string name = index < names.size() ? names[index] : paths[index];
    wxMessageBox(ToWx(CannotPlayMessage(name)), wxS("Play Failed"), wxOK | wxICON_ERROR, this);
    return;
  }
  // mciAlias holds the open handle, or -1 when none is open; the timer and StopPlayback both test
  // it.
  mciAlias = alias;
  playingIndex = static_cast<int32_t>(index);
  player->Play(alias);
  playButtons[index]->SetLabel(ToWx(kPlayingLabel));
  stopButton->Enable();
  playbackTimer.Start(kPlaybackTimerMs);
}

void AudioCompareDialog::OnStop(wxCommandEvent&) { StopPlayback(); }

void AudioCompareDialog::StopPlayback() {
  playbackTimer.Stop();
  if (mciAlias >= 0) {
    player->Close(mciAlias);
    mciAlias = -1;
  }
  for (AudioTrackPanel* track : tracks) track->ShowPlayPosition(kNoPlayPosition);
  playingIndex = -1;
  for (size_t i = 0; i < playButtons.size(); ++i) playButtons[i]->SetLabel(ToWx(PlayButtonLabel(i)));
  stopButton->Disable();
}

void AudioCompareDialog::OnResetZoom(wxCommandEvent&) {
  for (AudioTrackPanel* track : tracks) track->ShowView(AudioView{});
}

void AudioCompareDialog::OnLinkTracks(wxCommandEvent&) {
  if (tracks.size() < 2) return;
  const bool linked = linkCheck->GetValue();
  // The link is set on both tracks; unticking the box clears both links.
  tracks[0]->SetLinked(linked ? tracks[1] : nullptr);
  tracks[1]->SetLinked(linked ? tracks[0] : nullptr);
}

void AudioCompareDialog::OnPlaybackTimer(wxTimerEvent&) {
  // A tick that arrives after playback has ended just stops the timer.
  if (mciAlias < 0 || playingIndex < 0) {
    playbackTimer.Stop();
    return;
  }
  const PlaybackStep step =
      PlaybackStepOf(player->PositionMs(mciAlias), player->LengthMs(mciAlias), player->Ended(mciAlias));
  if (step.cursor)
    for (AudioTrackPanel* track : tracks) track->ShowPlayPosition(*step.cursor);
  // When the step reports an end, playback stops from inside the timer handler, which also stops
  // the timer.
  if (step.stop) StopPlayback();
}

}  // namespace Tarnwell
