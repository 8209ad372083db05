// The update notification bar under Xvfb: its colours and dismissal, what a click does, the
// outcomes of real and stand-in update attempts as the user sees them, a bar destroyed while
// its update runs, and the main window's restart that respects an editor's unsaved text.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "fakes/recording_launcher.h"
#include "gui_support/gui_test.h"
#include "gui_support/scripted_dialogs.h"
#include "gui_support/window_children.h"
#include "mainwindow/main_frame_window_fixture.h"
#include "platform/gui/text_edge.h"
#include "tools/model/auto_updater.h"
#include "tools/model/update_bar_model.h"
#include "tools/text_editor_frame.h"
#include "tools/update_notification_bar.h"

namespace Tarnwell {
namespace {

using GuiTest::Pump;
using GuiTest::PumpUntil;
using GuiTest::SendButton;

const std::string kUrl = "https://updates.example/update.zip";

// A shown frame holding a bar above a panel, as the main window places it.
class UpdateBarTest : public ::testing::Test {
 protected:
  // Creates the frame first so the bar has a parent, then gives the bar the shared launcher and
  // the runner. Tests that pass no runner are commented as using the real updater. The Pump after
  // Show lets layout and the bar's initial hidden state settle before any assertion reads them.
  void Make(UpdateRunner runner = {}) {
    frame = new wxFrame(nullptr, wxID_ANY, wxS("Bar"), wxDefaultPosition, wxSize(900, 300));
    bar = new UpdateNotificationBar(frame, launcher, std::move(runner));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(bar, 0, wxEXPAND);
    sizer->Add(new wxPanel(frame), 1, wxEXPAND);
    frame->SetSizer(sizer);
    frame->Show();
    Pump();
  }
  // frame is a weak reference, so it is already null when a test's window was destroyed and
  // Destroy is skipped. The Pump lets the deferred Destroy run before the next test starts.
  void TearDown() override {
    if (frame) frame->Destroy();
    Pump();
  }
  // Fills the fields a click reads (address, version, digest) before showing the button and
  // message, as an owner making an offer would. The 64-character digest is what the progress
  // runner asserts it receives.
  void Offer(const std::string& url, const std::string& version) {
    bar->downloadUrl = url;
    bar->offeredVersion = version;
    bar->expectedDigest = std::string(64, 'a');
    bar->ShowAction("Update Now");
    bar->ShowMessage("Tarnwell " + version + " is available.", kUpdateMessageInfo);
  }
  // GetLabelText returns the text as the user reads it, with mnemonic markers removed, so the
  // comparisons below see what is displayed.
  std::string Message() const { return FromWx(bar->messageLabel->GetLabelText()); }
  std::string ButtonLabel() const { return FromWx(bar->actionButton->GetLabel()); }
  // The real updater reports its outcome asynchronously, so this keeps pumping events for up to 20
  // seconds. It returns false on timeout, which lets ASSERT_TRUE stop the test.
  bool WaitForMessage(const std::string& text) {
    return PumpUntil([&] { return Message() == text; }, std::chrono::seconds(20));
  }

  // Shared with the bar; the tests read launched to see which commands would have run without
  // starting anything.
  std::shared_ptr<TestKit::RecordingLauncher> launcher = std::make_shared<TestKit::RecordingLauncher>();
  wxWeakRef<wxFrame> frame;
  // Owned by the frame through wx parenting. The destroy test sets it to null once the bar is
  // gone.
  UpdateNotificationBar* bar = nullptr;
};

TEST_F(UpdateBarTest, MessagesTakeTheirKindsColoursAndCloseDismisses) {
  Make();
  // The bar stays hidden until its first message.
  EXPECT_FALSE(bar->IsShown());
  const struct {
    int kind;
    wxColour background;
    wxColour text;
  } kinds[] = {{kUpdateMessageInfo, {173, 216, 230}, {0, 51, 102}},
               {kUpdateMessageWarning, {255, 243, 205}, {102, 77, 3}},
               {kUpdateMessageError, {255, 205, 210}, {139, 0, 0}},
               {kUpdateMessageSuccess, {200, 230, 201}, {27, 94, 32}}};
  for (const auto& k : kinds) {
    // The ampersand must appear literally in GetLabelText, which strips unescaped mnemonic
    // markers, so the bar has to show message text as plain text.
    bar->ShowMessage("Kind & " + std::to_string(k.kind), k.kind);
    EXPECT_TRUE(bar->IsShown());
    EXPECT_EQ(Message(), "Kind & " + std::to_string(k.kind));
    EXPECT_EQ(bar->GetBackgroundColour(), k.background) << k.kind;
    EXPECT_EQ(bar->messageLabel->GetForegroundColour(), k.text) << k.kind;
  }
  Offer(kUrl, "2.0.0");
  // A click action is set only so the test can check that Close clears it.
  bar->clickAction = [] {};
  GuiTest::SaveScreenshot(frame, "update_bar_offer");
  EXPECT_TRUE(bar->actionButton->IsShown());
  // The bar's bottom edge is below the frame's top, so the sizer gave it visible height.
  EXPECT_GT(bar->GetPosition().y + bar->GetSize().y, 0);
  // Close hides the bar and the action button and clears both the address and the click action. It
  // leaves the kind icon shown and keeps offeredVersion.
  SendButton(bar->closeButton);
  EXPECT_FALSE(bar->IsShown());
  EXPECT_FALSE(bar->actionButton->IsShown());
  EXPECT_TRUE(bar->kindIcon->IsShown());
  EXPECT_EQ(bar->downloadUrl, "");
  EXPECT_FALSE(bar->clickAction);
  EXPECT_EQ(bar->offeredVersion, "2.0.0");
}

TEST_F(UpdateBarTest, ClicksRunTheOwnersActionOpenThePageOrDoNothing) {
  std::atomic<int> updates{0};
  Make([&updates](const std::string&, const std::string&, const std::string&, AutoUpdater::Progress) {
    ++updates;
    return kUpdateNotNewer;
  });
  // With no version, a click only opens the address through xdg-open, and the button stays
  // enabled.
  Offer(kUrl, "");
  SendButton(bar->actionButton);
  EXPECT_EQ(launcher->launched, (std::vector<std::vector<std::string>>{{"xdg-open", kUrl}}));
  EXPECT_TRUE(bar->actionButton->IsEnabled());

  // With no address, the click does nothing: the launch count stays at 1 and the runner is not
  // called.
  Offer("", "2.0.0");
  SendButton(bar->actionButton);
  int clicks = 0;
  Offer(kUrl, "2.0.0");
  // When a click action is set, the click runs the owner's action instead of the updater or the
  // launcher.
  bar->clickAction = [&clicks] { ++clicks; };
  SendButton(bar->actionButton);
  Pump();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(launcher->launched.size(), 1u);
  // A count of zero shows that none of the three clicks reached the runner.
  EXPECT_EQ(updates.load(), 0);
  EXPECT_TRUE(bar->actionButton->IsEnabled());
}

TEST_F(UpdateBarTest, AnOfferNoNewerThanTheProgramIsAlreadyUpToDate) {
  Make();  // the real updater: "1.9.3" is this program's version, so nothing is fetched
  Offer("https://127.0.0.1:1/update.zip", "1.9.3");
  SendButton(bar->actionButton);
  EXPECT_FALSE(bar->actionButton->IsEnabled());
  // The label changes as soon as the click happens, before the runner reports any progress.
  EXPECT_EQ(ButtonLabel(), "Updating...");
  ASSERT_TRUE(WaitForMessage("Already up to date."));
  EXPECT_FALSE(bar->actionButton->IsShown());
  // A not-newer result uses the info colours from the first test, not the error colours.
  EXPECT_EQ(bar->GetBackgroundColour(), wxColour(173, 216, 230));
  EXPECT_TRUE(launcher->launched.empty());
}

TEST_F(UpdateBarTest, AFailedUpdateOffersTheManualDownload) {
  Make();  // the real updater refuses an address that is not https
  Offer("http://updates.example/update.zip", "2.0.0");
  SendButton(bar->actionButton);
  ASSERT_TRUE(WaitForMessage("Auto-update failed. Click to download manually."));
  GuiTest::SaveScreenshot(frame, "update_bar_failed");
  // A failure switches to the error background checked in the first test.
  EXPECT_EQ(bar->GetBackgroundColour(), wxColour(255, 205, 210));
  EXPECT_TRUE(bar->actionButton->IsShown());
  EXPECT_TRUE(bar->actionButton->IsEnabled());
  EXPECT_EQ(ButtonLabel(), "Download");
  // Clearing the version sends the next click to the launcher branch, the same way the
  // empty-version click behaves above.
  EXPECT_EQ(bar->offeredVersion, "");
  // The next click opens the page instead of trying again.
  SendButton(bar->actionButton);
  EXPECT_EQ(launcher->launched,
            (std::vector<std::vector<std::string>>{{"xdg-open", "http://updates.example/update.zip"}}));
  EXPECT_EQ(Message(), "Auto-update failed. Click to download manually.");
}

TEST_F(UpdateBarTest, TheButtonFollowsTheProgressInOrder) {
  std::atomic<bool> release{false};
  // The runner blocks until release is set while the test thread keeps pumping, so it must run off
  // the GUI thread. It checks that the address, version and digest arrive unchanged.
  Make([&release](const std::string& url, const std::string& version, const std::string& digest,
                  AutoUpdater::Progress progress) {
    EXPECT_EQ(url, kUrl);
    EXPECT_EQ(version, "2.0.0");
    EXPECT_EQ(digest, std::string(64, 'a'));
    // Each progress text becomes the button label; the test waits until it sees this first one.
    progress("Downloading update...");
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    progress("Extracting update...");
    progress("Applying update...");
    // A package failure ends with the same manual-download message as a refused address.
    return kUpdatePackageFailed;
  });
  Offer(kUrl, "2.0.0");
  SendButton(bar->actionButton);
  ASSERT_TRUE(PumpUntil([&] { return ButtonLabel() == "Downloading update..."; }));
  EXPECT_FALSE(bar->actionButton->IsEnabled());
  SendButton(bar->actionButton);  // a disabled button's click starts nothing more
  GuiTest::SaveScreenshot(frame, "update_bar_progress");
  release = true;
  ASSERT_TRUE(WaitForMessage("Auto-update failed. Click to download manually."));
  EXPECT_EQ(ButtonLabel(), "Download");
}

TEST_F(UpdateBarTest, ABarDestroyedDuringItsUpdateHearsNothing) {
  // Held in shared pointers captured by value, so the runner thread never reads flags that belong
  // to the finished test body.
  auto barGone = std::make_shared<std::atomic<bool>>(false);
  auto finished = std::make_shared<std::atomic<bool>>(false);
  Make([barGone, finished](const std::string&, const std::string&, const std::string&,
                           AutoUpdater::Progress progress) {
    while (!*barGone) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    progress("Applying update...");
    *finished = true;
    return kUpdateStarted;  // a bar still there would now close its window
  });
  Offer(kUrl, "2.0.0");
  SendButton(bar->actionButton);
  bar->Destroy();
  // Cleared so nothing later dereferences the destroyed bar.
  bar = nullptr;
  *barGone = true;
  ASSERT_TRUE(PumpUntil([&] { return finished->load(); }));
  // After the runner finishes, pumping for another 200 ms or so gives any callbacks it queued time
  // to reach the GUI thread.
  for (int i = 0; i < 20; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    Pump();
  }
  // The frame still exists, so the kUpdateStarted result was not acted on.
  EXPECT_TRUE(frame);
}

// The main window holds the bar above its main panel and restarts for an update only when
// every window it owns agrees to close.
class MainFrameUpdateTest : public TestKit::MainFrameWindowTest {
 protected:
  // The runner reports one progress step and returns kUpdateStarted at once without fetching
  // anything, so a click goes straight to the restart attempt.
  MainFrame* MakeFrameStartingUpdates() {
    MainFrameServices services;
    services.launcher = std::make_shared<TestKit::RecordingLauncher>();
    services.runUpdate = [](const std::string&, const std::string&, const std::string&,
                            AutoUpdater::Progress progress) {
      progress("Applying update...");
      return kUpdateStarted;
    };
    return MakeFrame(std::move(services));
  }
  std::string BarMessage() { return FromWx(frame->updateBar->messageLabel->GetLabel()); }
};

// OfferUpdate fills in the message, the button label and the digest, and the bar is laid out above
// the main panel.
TEST_F(MainFrameUpdateTest, TheBarSitsAboveTheMainPanelUntilAnOffer) {
  MakeFrame();
  EXPECT_FALSE(frame->updateBar->IsShown());
  frame->OfferUpdate(kUrl, "2.0.0", std::string(64, 'b'));
  // Pumped so the sizer lays out again after the bar is shown.
  Pump();
  EXPECT_TRUE(frame->updateBar->IsShown());
  EXPECT_EQ(BarMessage(), "Tarnwell 2.0.0 is available.");
  EXPECT_EQ(FromWx(frame->updateBar->actionButton->GetLabel()), "Update Now");
  EXPECT_EQ(frame->updateBar->expectedDigest, std::string(64, 'b'));
  // The bar's bottom edge is at or above the main panel's top, so the two do not overlap.
  EXPECT_LE(frame->updateBar->GetPosition().y + frame->updateBar->GetSize().y, frame->mainPanel->GetPosition().y);
  GuiTest::SaveScreenshot(frame, "main_frame_update_offer");
}

TEST_F(MainFrameUpdateTest, ARestartKeepsAnEditorsUnsavedTextUntilTheUserAgrees) {
  MakeFrameStartingUpdates();
  // Weak references become null when their windows are destroyed, which is how the test sees what
  // closed.
  wxWeakRef<TextEditorFrame> editor(new TextEditorFrame(frame, ""));
  editor->Show();
  Pump();
  // Typing text marks the editor as modified, so closing it asks to save.
  GuiTest::ChildrenOf<wxTextCtrl>(editor.get()).at(0)->AppendText(wxS("draft"));
  Pump();
  wxWeakRef<MainFrame> window(frame);
  {
    // Each restart attempt scripts its own answer inside its own block.
    GuiTest::ScriptedDialogs dialogs;
    dialogs.ExpectMessage(wxID_CANCEL, "Unsaved Changes", "Save changes before closing?");
    frame->OfferUpdate(kUrl, "2.0.0", std::string(64, 'b'));
    SendButton(frame->updateBar->actionButton);
    // Cancelling the editor's question refuses the close, and the bar then shows the ready message
    // instead of closing the window.
    ASSERT_TRUE(PumpUntil([&] { return BarMessage() == kUpdateReadyMessage; }));
  }
  Pump();
  ASSERT_TRUE(window);
  ASSERT_TRUE(editor);
  // After the refused restart the action button stays hidden, so the test offers again to get it
  // back.
  EXPECT_FALSE(frame->updateBar->actionButton->IsShown());
  GuiTest::SaveScreenshot(frame, "main_frame_update_ready");

  // Once the user lets the editor go, the window closes for the update.
  {
    GuiTest::ScriptedDialogs dialogs;
    dialogs.ExpectMessage(wxID_NO, "Unsaved Changes", "Save changes before closing?");
    // The new offer shows the action button again for the second attempt.
    frame->OfferUpdate(kUrl, "2.0.0", std::string(64, 'b'));
    SendButton(frame->updateBar->actionButton);
    // Answering No discards the draft, the editor closes, and the main window is destroyed.
    ASSERT_TRUE(PumpUntil([&] { return !window; }));
  }
  // Cleared because the window it pointed to no longer exists.
  frame = nullptr;
  Pump();
  // The editor, a child of the main frame, is gone with it.
  EXPECT_FALSE(editor);
}

}  // namespace
}  // namespace Tarnwell
