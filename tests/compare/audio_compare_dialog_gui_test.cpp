// The audio compare window: tracks from real decoded files, wheel zoom, drag pan, the link
// box and reset, the painted bands, and playback through a scripted player and through
// GStreamer with a null sink.
#include "compare/audio_compare_dialog.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/scrolbar.h>

#include <map>
#include <memory>
#include <set>

#include "compare/audio_fixtures.h"
#include "compare/audio_track_panel.h"
#include "compare/builtin_viewer_plugins.h"
#include "compare/model/file_viewer_plugin_registry.h"
#include "compare/model/waveform_picture.h"
#include "compare/viewer_plugin_request.h"
#include "compare/waveform_canvas.h"
#include "gui_support/gui_test.h"
#include "gui_support/scripted_dialogs.h"
#include "gui_support/window_children.h"
#include "platform/gui/text_edge.h"
#include "support/private_user_folders.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using GuiTest::ChildrenOf;
using GuiTest::Pump;
using GuiTest::PumpUntil;
using GuiTest::ScriptedDialogs;
using GuiTest::SendButton;
using namespace TestKit;

// A player that answers as told and advances stepMs per position query.
class ScriptedPlayer : public AudioPlayer {
 public:
  // Records every opened path and returns openResult as the player number; the tests set -1 to
  // make the dialog report a play failure.
  int Open(const std::string& path) override {
    opened.push_back(path);
    return openResult;
  }
  void Play(int number) override { played.push_back(number); }
  // Each query moves the position on by stepMs before returning it, so time passes only as fast as
  // the dialog asks; ten queries reach the default 1000 ms length.
  int64_t PositionMs(int) override {
    ++queries;
    return position += stepMs;
  }
  int64_t LengthMs(int) override { return lengthMs; }
  // Never reports an end, so the dialog can stop only when the position reaches LengthMs.
  bool Ended(int) override { return false; }
  void Close(int number) override { closed.push_back(number); }

  int openResult = 7;
  int64_t position = 0;
  int64_t stepMs = 100;
  int64_t lengthMs = 1000;
  int queries = 0;
  std::vector<std::string> opened;
  std::vector<int> played;
  std::vector<int> closed;
};

// Built on AudioFilesTest, whose audio member holds the decoded fixture files and dir a temporary
// directory.
class AudioCompareDialogTest : public AudioFilesTest {
 protected:
  // A dialog over the stereo WAV and the mono WAV, playing through a scripted player.
  std::unique_ptr<AudioCompareDialog> Open(std::vector<std::string> paths = {}) {
    if (paths.empty()) paths = {audio.wav, audio.shortWav};
    std::vector<std::string> names;
    // Each name is the text after the last '/'; a path with none keeps its whole text, since rfind
    // gives npos and npos + 1 wraps to 0.
    for (const std::string& path : paths) names.push_back(path.substr(path.rfind('/') + 1));
    auto owned = std::make_unique<ScriptedPlayer>();
    // The raw pointer is taken before ownership moves into the dialog; it is valid only while that
    // dialog lives, and each call to Open replaces it.
    player = owned.get();
    auto dialog = std::make_unique<AudioCompareDialog>(nullptr, paths, names, std::move(owned));
    dialog->Show();
    Pump();
    return dialog;
  }

  // One notch is a rotation of 120 against a delta of 120; the tests show a positive rotation
  // zooms in around x.
  static void SendWheel(WaveformCanvas* canvas, int x, int rotation) {
    wxMouseEvent event(wxEVT_MOUSEWHEEL);
    event.SetEventObject(canvas);
    event.m_x = x;
    event.m_wheelRotation = rotation;
    event.m_wheelDelta = 120;
    canvas->GetEventHandler()->ProcessEvent(event);
  }

  static void SendMouse(WaveformCanvas* canvas, wxEventType type, int x) {
    wxMouseEvent event(type);
    event.SetEventObject(canvas);
    event.m_x = x;
    event.m_y = 20;
    // Motion events always claim the button is down, so the no-pan check after LEFT_UP relies on
    // the canvas tracking the drag from down and up events.
    event.m_leftDown = type != wxEVT_LEFT_UP;
    canvas->GetEventHandler()->ProcessEvent(event);
  }

  static void SendLinkBox(AudioCompareDialog& dialog, bool ticked) {
    // The dialog's first checkbox is the link box; SetValue raises no event, so one is processed
    // on the box by hand.
    wxCheckBox* box = ChildrenOf<wxCheckBox>(&dialog).at(0);
    box->SetValue(ticked);
    wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
    event.SetEventObject(box);
    event.SetInt(ticked ? 1 : 0);
    box->GetEventHandler()->ProcessEvent(event);
  }

  static std::vector<std::string> Labels(const AudioCompareDialog& dialog) {
    std::vector<std::string> labels;
    for (wxButton* button : dialog.PlayButtons()) labels.push_back(FromWx(button->GetLabel()));
    return labels;
  }

  // How many pixels of each colour a canvas paints at width x height.
  static std::map<uint32_t, int> PaintedColours(const WaveformCanvas& canvas, int width, int height) {
    // A 24-bit bitmap stores one exact RGB value per pixel, which the counting below relies on.
    wxBitmap bitmap(width, height, 24);
    {
      // The inner scope destroys the memory DC, releasing the bitmap, before the bitmap is read
      // back as an image.
      wxMemoryDC dc(bitmap);
      canvas.Render(dc, wxSize(width, height));
    }
    const wxImage image = bitmap.ConvertToImage();
    std::map<uint32_t, int> counts;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        ++counts[static_cast<uint32_t>(image.GetRed(x, y)) << 16 | image.GetGreen(x, y) << 8 | image.GetBlue(x, y)];
    return counts;
  }
  static uint32_t Key(const RgbColour& c) { return static_cast<uint32_t>(c.red) << 16 | c.green << 8 | c.blue; }

  ScriptedPlayer* player = nullptr;
};

TEST_F(AudioCompareDialogTest, ShowsOneTrackPerFileWithItsPlayButton) {
  auto dialog = Open();
  ASSERT_EQ(dialog->Tracks().size(), 2u);
  // The stereo file decodes to two peak channels and the mono file to one.
  EXPECT_EQ(dialog->Tracks()[0]->Peaks().size(), 2u);
  EXPECT_EQ(dialog->Tracks()[1]->Peaks().size(), 1u);
  EXPECT_EQ(Labels(*dialog), (std::vector<std::string>{"Play Source 1", "Play Source 2"}));
  // At the full view there is nothing to scroll, and with nothing playing Stop is disabled.
  EXPECT_FALSE(dialog->Tracks()[0]->Scrollbar()->IsEnabled());
  EXPECT_FALSE(dialog->FindWindow(kAudioStopId)->IsEnabled());
  EXPECT_TRUE(ChildrenOf<wxCheckBox>(&*dialog).at(0)->IsEnabled());
  const wxSize size = dialog->GetSize();
  // The window must fit in 1280 by 800.
  EXPECT_LE(size.x, 1280);
  EXPECT_LE(size.y, 800);
  GuiTest::SaveScreenshot(&*dialog, "audio_compare");

  // One file: nothing to link.
  auto single = Open({audio.flac});
  // With a single file the link box is disabled.
  EXPECT_FALSE(ChildrenOf<wxCheckBox>(&*single).at(0)->IsEnabled());
}

TEST_F(AudioCompareDialogTest, WheelZoomsDragPansAndTheLinkBoxKeepsTheFirstTwoInStep) {
  auto dialog = Open({audio.wav, audio.flac, audio.shortWav});
  AudioTrackPanel* first = dialog->Tracks()[0];
  AudioTrackPanel* second = dialog->Tracks()[1];
  AudioTrackPanel* third = dialog->Tracks()[2];
  WaveformCanvas* canvas = first->Canvas();
  const int width = canvas->GetClientSize().x;
  ASSERT_GT(width, 100);

  // One notch in at the centre: span 1 becomes 0.75, and the start moves so the centre stays put,
  // (1 - 0.75) / 2 = 0.125.
  SendWheel(canvas, width / 2, 120);
  EXPECT_DOUBLE_EQ(first->View().viewSpan, 0.75);
  EXPECT_DOUBLE_EQ(first->View().viewStart, 0.125);
  EXPECT_TRUE(first->Scrollbar()->IsEnabled());
  // The scroll bar counts the whole file as 4000 units: start 0.125 is position 500 and span 0.75
  // a thumb of 3000.
  EXPECT_EQ(first->Scrollbar()->GetThumbPosition(), 500);
  EXPECT_EQ(first->Scrollbar()->GetThumbSize(), 3000);
  EXPECT_EQ(second->View(), (AudioView{0, 1}));  // not linked yet

  SendLinkBox(*dialog, true);
  // After linking, a zoom on the first track is copied to the second.
  SendWheel(canvas, 0, 120);
  EXPECT_EQ(second->View(), first->View());
  SendWheel(second->Canvas(), width, -120);  // and back: the second leads the first
  EXPECT_EQ(first->View(), second->View());
  // Only the first two tracks are linked, so the third keeps the full view.
  EXPECT_EQ(third->View(), (AudioView{0, 1}));

  // Dragging to the left shows later audio, to the right earlier audio, never before the start.
  const AudioView before = first->View();
  // Zooming in at the left edge gives span 0.5625 ending at 0.6875; zooming out at the right edge
  // would put the start at 0.6875 - 0.75 = -0.0625, which is clamped to 0.
  ASSERT_EQ(before, (AudioView{0, 0.75}));
  SendMouse(canvas, wxEVT_LEFT_DOWN, 300);
  SendMouse(canvas, wxEVT_MOTION, 300 - width / 10);
  // A drag left by a tenth of the width moves the start later by a tenth of the span: 0.1 × 0.75 =
  // 0.075.
  EXPECT_NEAR(first->View().viewStart, 0.075, 1e-3);
  EXPECT_EQ(second->View(), first->View());
  // A drag far to the right would take the start below 0, so it stops at 0.
  SendMouse(canvas, wxEVT_MOTION, 300 + 20 * width);
  SendMouse(canvas, wxEVT_LEFT_UP, 300 + 20 * width);
  EXPECT_EQ(first->View().viewStart, 0);
  EXPECT_EQ(second->View(), first->View());
  SendMouse(canvas, wxEVT_MOTION, 0);  // the button is up: no pan
  EXPECT_EQ(first->View().viewStart, 0);

  SendLinkBox(*dialog, false);
  // Once unlinked, zooming the first track leaves the second alone, and the first has no partner.
  SendWheel(canvas, 0, 120);
  EXPECT_NE(second->View(), first->View());
  EXPECT_EQ(first->Linked(), nullptr);

  // Linked again after zooming apart, a drag gives the partner the whole view, not a start that
  // would not fit its own span.
  SendLinkBox(*dialog, true);
  SendMouse(canvas, wxEVT_LEFT_DOWN, 300);
  SendMouse(canvas, wxEVT_MOTION, 300 - width / 10);
  SendMouse(canvas, wxEVT_LEFT_UP, 300 - width / 10);
  EXPECT_EQ(second->View(), first->View());

  // The scroll bar moves the view too.
  wxScrollEvent scrolled(wxEVT_SCROLL_THUMBTRACK, first->Scrollbar()->GetId(), 1000, wxHORIZONTAL);
  // Thumb position 1000 of the 4000 units is start 0.25, and the linked partner follows.
  scrolled.SetEventObject(first->Scrollbar());
  first->Scrollbar()->GetEventHandler()->ProcessEvent(scrolled);
  EXPECT_DOUBLE_EQ(first->View().viewStart, 0.25);
  EXPECT_EQ(second->View(), first->View());

  // Six notches zoom far in; the reset then returns every track, linked or not, to the full view
  // and disables each scroll bar.
  for (int step = 0; step < 6; ++step) SendWheel(canvas, width / 3, 120);
  GuiTest::SaveScreenshot(&*dialog, "audio_compare_zoomed");
  SendButton(dialog->FindWindow(kAudioResetZoomId));
  for (AudioTrackPanel* track : dialog->Tracks()) {
    EXPECT_EQ(track->View(), (AudioView{0, 1}));
    EXPECT_FALSE(track->Scrollbar()->IsEnabled());
  }
}

TEST_F(AudioCompareDialogTest, PaintsABandPerChannelAndAMessageInsteadOfAWaveform) {
  // A text file with a .wav name, which the decoder cannot read.
  WriteFile(*dir / "broken.wav", "not audio\n");
  auto dialog = Open({audio.wav, audio.shortWav, *dir / "broken.wav"});
  // Rendered off screen at 400 by 120: the stereo track must paint both channel colours and the
  // separator between the bands, while the mono track paints only the even-channel colour.
  const auto stereo = PaintedColours(*dialog->Tracks()[0]->Canvas(), 400, 120);
  EXPECT_GT(stereo.count(Key(kWaveformEvenChannelColour)), 0u);
  EXPECT_GT(stereo.count(Key(kWaveformOddChannelColour)), 0u);
  EXPECT_GT(stereo.count(Key(kWaveformSeparatorColour)), 0u);
  const auto mono = PaintedColours(*dialog->Tracks()[1]->Canvas(), 400, 120);
  EXPECT_GT(mono.count(Key(kWaveformEvenChannelColour)), 0u);
  EXPECT_EQ(mono.count(Key(kWaveformOddChannelColour)), 0u);
  EXPECT_EQ(mono.count(Key(kWaveformSeparatorColour)), 0u);

  AudioTrackPanel* broken = dialog->Tracks()[2];
  EXPECT_EQ(broken->Message(), "Cannot decode audio: not a media file FFmpeg can read");
  const auto message = PaintedColours(*broken->Canvas(), 400, 120);
  EXPECT_EQ(message.count(Key(kWaveformEvenChannelColour)), 0u);
  EXPECT_EQ(message.count(Key(kWaveformCentreLineColour)), 0u);
  // With no waveform, more than 40000 of the 48000 pixels must be background, and the text adds at
  // least one other colour.
  EXPECT_GT(message.at(Key(kWaveformBackground)), 400 * 100);
  EXPECT_GT(message.size(), 1u) << "the message is drawn";
  GuiTest::SaveScreenshot(&*dialog, "audio_compare_message");
}

TEST_F(AudioCompareDialogTest, PlayingMovesEveryCursorAndStopsByItselfAtTheEnd) {
  auto dialog = Open();
  // Playing the second file opens only that file, and the number 7 returned by Open is the one
  // played and later closed.
  SendButton(dialog->PlayButtons()[1]);
  EXPECT_EQ(player->opened, (std::vector<std::string>{audio.shortWav}));
  EXPECT_EQ(player->played, (std::vector<int>{7}));
  EXPECT_EQ(dialog->PlayingIndex(), 1);
  EXPECT_TRUE(dialog->TimerRunning());
  EXPECT_EQ(Labels(*dialog), (std::vector<std::string>{"Play Source 1", "Playing..."}));
  EXPECT_TRUE(dialog->FindWindow(kAudioStopId)->IsEnabled());

  std::set<double> cursors;
  // On each pump, records the first track's cursor and checks that both tracks show the same
  // position; the wait ends when playback stops by itself.
  ASSERT_TRUE(PumpUntil([&] {
    cursors.insert(dialog->Tracks()[0]->PlayPosition());
    EXPECT_EQ(dialog->Tracks()[0]->PlayPosition(), dialog->Tracks()[1]->PlayPosition());
    return dialog->PlayingIndex() == -1;
  }));
  // With 100 ms per query and a 1000 ms length, the cursor should take several distinct values
  // before the end.
  EXPECT_GE(cursors.size(), 4u) << "the cursor advanced";
  EXPECT_EQ(player->closed, (std::vector<int>{7}));
  EXPECT_FALSE(dialog->TimerRunning());
  // After playback ends the cursors return to kNoPlayPosition.
  EXPECT_EQ(dialog->Tracks()[0]->PlayPosition(), kNoPlayPosition);
  EXPECT_EQ(Labels(*dialog), (std::vector<std::string>{"Play Source 1", "Play Source 2"}));

  // A timer event while idle asks the player nothing.
  const int queries = player->queries;
  // A tick from an unrelated timer while nothing plays must neither query the player nor restart
  // the timer.
  wxTimer anyTimer(&*dialog);
  wxTimerEvent idleTick(anyTimer);
  dialog->GetEventHandler()->ProcessEvent(idleTick);
  EXPECT_EQ(player->queries, queries);
  EXPECT_FALSE(dialog->TimerRunning());
}

TEST_F(AudioCompareDialogTest, StopAnUnknownLengthAndAFileThatWillNotPlay) {
  auto dialog = Open();
  // A length of 0 means unknown: playback continues, but the cursors cannot be placed.
  player->lengthMs = 0;
  SendButton(dialog->PlayButtons()[0]);
  // Three position queries show the timer is ticking.
  ASSERT_TRUE(PumpUntil([&] { return player->queries >= 3; }));
  EXPECT_EQ(dialog->Tracks()[0]->PlayPosition(), kNoPlayPosition) << "no length: the cursors stay";
  EXPECT_EQ(dialog->PlayingIndex(), 0);

  // Stop closes the playing number, ends the timer and restores the labels.
  SendButton(dialog->FindWindow(kAudioStopId));
  EXPECT_EQ(player->closed, (std::vector<int>{7}));
  EXPECT_EQ(dialog->PlayingIndex(), -1);
  EXPECT_FALSE(dialog->TimerRunning());
  EXPECT_EQ(Labels(*dialog), (std::vector<std::string>{"Play Source 1", "Play Source 2"}));

  // With Open returning -1, the dialog shows a Play Failed message and stays idle.
  player->openResult = -1;
  ScriptedDialogs dialogs;
  dialogs.ExpectMessage(wxID_OK, "Play Failed");
  SendButton(dialog->PlayButtons()[1]);
  EXPECT_EQ(dialog->PlayingIndex(), -1);
  EXPECT_FALSE(dialog->TimerRunning());
  EXPECT_EQ(Labels(*dialog), (std::vector<std::string>{"Play Source 1", "Play Source 2"}));
}

TEST_F(AudioCompareDialogTest, PlaysThroughGStreamerToTheEnd) {
  // Sound goes to a synchronised GStreamer fakesink, so playback takes real time but needs no
  // sound device.
  ScopedSetting sink("Audio/Sink", "fakesink sync=true");
  // No player is passed here, so the dialog makes its own.
  AudioCompareDialog dialog(nullptr, {audio.shortWav, audio.wav}, {"short.wav", "t.wav"});
  dialog.Show();
  SendButton(dialog.PlayButtons()[0]);
  EXPECT_EQ(Labels(dialog), (std::vector<std::string>{"Playing...", "Play Source 2"}));
  // Playing the first file moves the second track's cursor as well; the wait catches the window
  // mid-play for the screenshot.
  ASSERT_TRUE(PumpUntil([&] { return dialog.Tracks()[1]->PlayPosition() > 0.2; }));
  GuiTest::SaveScreenshot(&dialog, "audio_compare_playing");
  ASSERT_TRUE(PumpUntil([&] { return dialog.PlayingIndex() == -1; }));
  EXPECT_EQ(dialog.Tracks()[0]->PlayPosition(), kNoPlayPosition);
  EXPECT_EQ(Labels(dialog), (std::vector<std::string>{"Play Source 1", "Play Source 2"}));

  // Closing the window while a file plays closes the player with it.
  SendButton(dialog.PlayButtons()[1]);
  // The dialog is destroyed at the end of the test while this playback is still running.
  EXPECT_TRUE(dialog.TimerRunning());
}

TEST_F(AudioCompareDialogTest, TheBuiltInAudioPluginOpensTheWindow) {
  FileViewerPluginRegistry registry;
  RegisterBuiltInViewerPlugins(registry);
  // Each of the four extensions maps to the Audio Compare plugin, and .aiff maps to none.
  for (const char* extension : {".wav", ".flac", ".mp3", ".ogg"}) {
    const FileViewerPlugin* plugin = registry.FindPluginFor(extension);
    ASSERT_NE(plugin, nullptr) << extension;
    EXPECT_EQ(plugin->GetName(), "Audio Compare");
  }
  EXPECT_EQ(registry.FindPluginFor(".aiff"), nullptr);

  ScriptedDialogs dialogs;
  dialogs.ExpectDialog([&](wxDialog& shown) {
    auto* window = dynamic_cast<AudioCompareDialog*>(&shown);
    EXPECT_NE(window, nullptr);
    if (window) {
      EXPECT_EQ(window->Tracks().size(), 2u);
    }
    EXPECT_EQ(FromWx(shown.GetTitle()), "Audio Comparison");
    return wxID_CLOSE;
  });
  // Both files open in one window titled Audio Comparison, with a track for each.
  EXPECT_TRUE(OpenInViewerPlugin(nullptr, {audio.mp3, audio.flac}, registry));
  EXPECT_EQ(dialogs.SeenDialogs().size(), 1u);
}

}  // namespace
}  // namespace Tarnwell
