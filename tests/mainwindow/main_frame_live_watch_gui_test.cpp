// Live watch on a running event loop: real file changes in watched temp folders.
#include <gtest/gtest.h>
#include <wx/fswatcher.h>
#include <wx/timer.h>

#include <chrono>
#include <vector>

#include "gui_support/scripted_dialogs.h"
#include "mainwindow/main_frame_ids.h"
#include "mainwindow/main_frame_window_fixture.h"

namespace Tarnwell {
namespace {

using Clock = std::chrono::steady_clock;
using GuiTest::ScriptedDialogs;
using TestKit::WriteFile;
using std::chrono::milliseconds;

// The status text the window shows whenever the watch is switched on. It is checked both after a
// real run and when every source is remote and nothing is actually watched.
constexpr const char* kActiveText = "Live Watch active \u2014 comparison will auto-refresh on file changes.";

// Each test starts with two folders, a and b, each holding an x.txt with different content. A run
// over them therefore always has one row to show.
class LiveWatchTest : public TestKit::MainFrameWindowTest {
 protected:
  void SetUp() override {
    WriteFile(dir / "a/x.txt", "one\n");
    WriteFile(dir / "b/x.txt", "two\n");
  }
  // A first run of the two folders, then the watch switched on.
  void RunAndWatch() {
    RunToEnd({dir / "a", dir / "b"});
    // The counter and the timestamps are reset after the first run, so that only runs the watch
    // itself starts are counted.
    started = 0;
    runTimes.clear();
    // Records the moment each run starts, so the test can measure the delay from the last file
    // write to the run it caused.
    timesSubscription =
        EventBus::Instance().Subscribe("comparison_started", [this](const BusEvent&) { runTimes.push_back(Clock::now()); });
    SendCheck(kIdToggleLiveWatch, true);
    PumpFor(milliseconds(200));  // the watches settle
  }
  void TearDown() override {
    // Unsubscribes before the base teardown destroys the window, because the handler writes into
    // this fixture's runTimes.
    EventBus::Instance().Unsubscribe(timesSubscription);
    MainFrameWindowTest::TearDown();
  }

  std::vector<Clock::time_point> runTimes;
  int timesSubscription = 0;
};

TEST_F(LiveWatchTest, BeforeAnyRunTheWatchExplainsItselfAndStaysOff) {
  MakeFrame();
  ScriptedDialogs dialogs;
  dialogs.ExpectMessage(wxID_OK, "Live Watch",
                        "Run a comparison first, then enable Live Watch to auto-refresh when files change.");
  SendCheck(kIdToggleLiveWatch, true);
  EXPECT_FALSE(frame->GetMenuBar()->IsChecked(kIdToggleLiveWatch));
  EXPECT_EQ(frame->fileWatcher, nullptr);
  EXPECT_EQ(frame->watchTimer, nullptr);
}

TEST_F(LiveWatchTest, ABurstOfChangesGivesOneRunAfterTheQuietPeriod) {
  MakeFrame();
  RunAndWatch();
  EXPECT_EQ(Status(), kActiveText);
  ASSERT_NE(frame->fileWatcher, nullptr);
  EXPECT_EQ(frame->fileWatcher->GetWatchedPathsCount(), 2);

  Clock::time_point lastChange;
  // Five writes 200 ms apart, then a run is expected 1400 to 2300 ms after the last one. The quiet
  // period therefore counts from the final change of a burst, not from the first.
  for (int i = 0; i < 5; ++i) {
    WriteFile(dir / "a/x.txt", "change " + std::to_string(i) + "\n");
    lastChange = Clock::now();
    PumpFor(milliseconds(200));
  }
  EXPECT_EQ(started, 0);  // still within the quiet period
  PumpFor(milliseconds(2500));
  ASSERT_EQ(runTimes.size(), 1u);
  auto delay = std::chrono::duration_cast<milliseconds>(runTimes[0] - lastChange).count();
  EXPECT_GE(delay, 1400);
  EXPECT_LE(delay, 2300);
  WaitForIdle();
  // The window stays watched for 1800 ms after the run, and the count must still be one.
  PumpFor(milliseconds(1800));  // the run's own writes start no further run
  EXPECT_EQ(runTimes.size(), 1u);

  SendCheck(kIdToggleLiveWatch, false);
  EXPECT_EQ(Status(), "Live Watch stopped.");
  EXPECT_EQ(frame->fileWatcher, nullptr);
  EXPECT_EQ(frame->watchTimer, nullptr);
}

TEST_F(LiveWatchTest, SwitchingOffWithinTheQuietPeriodDropsThePendingRun) {
  MakeFrame();
  RunAndWatch();
  WriteFile(dir / "b/new.txt", "new\n");
  // changePending is set by the watcher's event before the quiet period ends; switching off must
  // clear it and stop the timer from ever firing.
  ASSERT_TRUE(GuiTest::PumpUntil([&] { return frame->changePending; }));
  SendCheck(kIdToggleLiveWatch, false);
  EXPECT_FALSE(frame->changePending);
  PumpFor(milliseconds(2000));
  EXPECT_TRUE(runTimes.empty());
}

TEST_F(LiveWatchTest, TheProgramsOwnStateFilesInAWatchedFolderStartNoRun) {
  MainFrameServices services;
  // Both the session auto-save and the history database are put inside the watched folders. Any
  // write the program makes there would otherwise look like a user's change.
  services.sessionsFolder = dir / "a/sessions";  // the auto-save lands in a watched folder
  services.historyPath = dir / "b/history.db";
  MakeFrame(services);
  RunAndWatch();
  WriteFile(dir / "a/x.txt", "changed by the user\n");
  ASSERT_TRUE(GuiTest::PumpUntil([&] { return runTimes.size() == 1; }));
  WaitForIdle();
  // Joins the history writer so that its file write has happened before the 2 s check, not after
  // it.
  if (frame->historySaveThread.joinable()) frame->historySaveThread.join();
  PumpFor(milliseconds(2000));
  EXPECT_EQ(runTimes.size(), 1u);
  EXPECT_FALSE(frame->changePending);
}

TEST_F(LiveWatchTest, RemoteSourcesAreNotWatchedButTheWatchReportsActive) {
  MakeFrame();
  SourceLocation ftp("ftp://127.0.0.1/data");
  ftp.type = FTP_SERVER;
  SourceLocation s3("s3://bucket/prefix");
  s3.type = S3_BUCKET;
  // Only remote sources: the watcher exists with zero paths, but the timer is still created, so
  // the status reads as active.
  frame->lastSources = {ftp, s3};
  SendCheck(kIdToggleLiveWatch, true);
  EXPECT_EQ(Status(), kActiveText);
  ASSERT_NE(frame->fileWatcher, nullptr);
  EXPECT_EQ(frame->fileWatcher->GetWatchedPathsCount(), 0);
  EXPECT_NE(frame->watchTimer, nullptr);
}

TEST_F(LiveWatchTest, ATickDuringARunWaitsForTheRunToEnd) {
  MakeFrame();
  RunAndWatch();
  frame->changePending = true;
  SetSources({dir / "a", dir / "b"});
  GuiTest::SendButton(frame->compareButton);  // a run in progress
  ASSERT_TRUE(frame->IsRunning());
  // Delivers a timer tick directly instead of waiting out the quiet period. Because a run is in
  // progress, the tick must leave the change pending and restart the timer rather than start a
  // second run.
  wxTimerEvent tick(*frame->watchTimer);
  frame->ProcessWindowEvent(tick);
  EXPECT_TRUE(frame->changePending);
  EXPECT_TRUE(frame->watchTimer->IsRunning());  // re-armed
  WaitForIdle();
  // Once the user's run ends, the still-pending change makes the re-armed timer start the watch's
  // own run.
  ASSERT_TRUE(GuiTest::PumpUntil([&] { return runTimes.size() == 2; }));  // the user's run, then the watch's
  WaitForIdle();
}

}  // namespace
}  // namespace Tarnwell
