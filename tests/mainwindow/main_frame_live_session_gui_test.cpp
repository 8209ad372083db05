// The main window in a live session with the real broker and real tarnwell-cli --live
// consoles: it joins at start, its runs and opened files reach the consoles, the consoles'
// window commands change it, and it follows the broker going and coming back.
#include <gtest/gtest.h>
#include <signal.h>
#include <wx/checkbox.h>
#include <wx/dataview.h>
#include <wx/notebook.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

#include <filesystem>

#include "cli/collab_sandbox.h"
#include "cli/collab_session.h"
#include "cli/interactive_process.h"
#include "cli/tree_differences.h"
#include "gui_support/scripted_dialogs.h"
#include "mainwindow/main_frame_ids.h"
#include "mainwindow/main_frame_window_fixture.h"
#include "mainwindow/results_model.h"
#include "mainwindow/model/row_counts.h"
#include "presentation/theme_manager.h"

namespace Tarnwell {
namespace {

using GuiTest::PumpUntil;
using GuiTest::ScriptedDialogs;
using TestKit::CollabSandbox;
using TestKit::InteractiveProcess;
using TestKit::kCliProgram;
using TestKit::kLiveConnected;
using TestKit::TreeDifferences;
using TestKit::WriteFile;

constexpr auto kWait = std::chrono::milliseconds(8000);

class LiveSessionWindowTest : public TestKit::MainFrameWindowTest {
 protected:
  void SetUp() override {
    WriteFile(left + "/same.txt", "same\n");
    WriteFile(right + "/same.txt", "same\n");
    WriteFile(left + "/sub/changed.txt", "one\n");
    WriteFile(right + "/sub/changed.txt", "two\n");
    WriteFile(left + "/only_left.txt", "l\n");
    WriteFile(right + "/only_right.txt", "r\n");
  }

  void MakeLiveFrame(std::chrono::milliseconds retry = std::chrono::seconds(10)) {
    MainFrameServices services;
    services.collabSession = std::make_shared<CollabSession>(TestKit::kBrokerProgram);
    services.collabRetryInterval = retry;
    MakeFrame(std::move(services));
    ASSERT_TRUE(PumpUntil([&] { return LiveStatus() == "Live session: connected"; }, kWait)) << LiveStatus();
  }
  std::string LiveStatus() { return FromWx(frame->GetStatusBar()->GetStatusText(2)); }

  // Keeps the window's loop going until the console has printed text after the first from bytes.
  bool Printed(InteractiveProcess& console, const std::string& text, size_t from = 0,
               std::chrono::milliseconds timeout = kWait) {
    bool found = PumpUntil([&] { return console.Output().find(text, from) != std::string::npos; }, timeout);
    if (!found) ADD_FAILURE() << "not printed: " << text << "\nin:\n" << console.Output().substr(from);
    return found;
  }
  std::unique_ptr<InteractiveProcess> JoinedConsole(size_t participants) {
    auto console = std::make_unique<InteractiveProcess>(std::vector<std::string>{kCliProgram, "--live"});
    EXPECT_TRUE(Printed(*console, kLiveConnected));
    EXPECT_TRUE(PumpUntil([&] { return collab.LogHas("; " + std::to_string(participants) + " connected"); }, kWait))
        << collab.LogText();
    return console;
  }
  // The window's rows that are not identical, as diff -rq would name them.
  TreeDifferences WindowDifferences() {
    TreeDifferences differences;
    for (const ComparisonResult& row : frame->allResults) {
      if (ClassifyRow(row) == RowClass::Identical) continue;
      const bool inLeft = row.instances[0].exists;
      const bool inRight = row.instances[1].exists;
      differences.insert({row.relativePath, inLeft && inRight ? 'M' : inLeft ? 'D' : 'A'});
    }
    return differences;
  }
  CollabSandbox collab;
  std::string left = collab / "left";
  std::string right = collab / "right";
};

TEST_F(LiveSessionWindowTest, TheWindowJoinsAtStartAndItsRunsAndOpenedFilesReachTheConsole) {
  MakeLiveFrame();
  EXPECT_TRUE(collab.LogHas("CollabBroker: Joined: participant 1 (GUI); 1 connected")) << collab.LogText();
  std::unique_ptr<InteractiveProcess> console = JoinedConsole(2);

  RunToEnd({left, right});
  EXPECT_TRUE(Printed(*console, ">> Comparison started: " + left + "... [deep]\n"));
  EXPECT_TRUE(Printed(*console, ">> Done \u2014 1 different, 2 missing, 1 identical\n"));
  for (const char* path : {"  sub/changed.txt  [", "  only_left.txt  [", "  only_right.txt  ["})
    EXPECT_TRUE(Printed(*console, path));

  SelectRow("sub/changed.txt");
  ScriptedDialogs dialogs;
  dialogs.ExpectDialog([](wxDialog&) { return wxID_CANCEL; });  // the N-way viewer
  GuiTest::SendMenu(frame, kIdOpenSelectedResult);
  EXPECT_TRUE(Printed(*console, ">> Opened: sub/changed.txt\n"));

  // What the console types reaches the window's status line.
  console->Write("hello window\n");
  EXPECT_TRUE(PumpUntil([&] { return Status() == "[CLI] hello window"; }, kWait)) << Status();
  GuiTest::SaveScreenshot(frame, "live_session_chat");
}

TEST_F(LiveSessionWindowTest, TheConsolesWindowCommandsChangeTheWindow) {
  MakeLiveFrame();
  std::unique_ptr<InteractiveProcess> first = JoinedConsole(2);
  std::unique_ptr<InteractiveProcess> second = JoinedConsole(3);

  // A comparison asked for in one console runs in the window; both consoles see it end.
  first->Write("/compare " + left + " " + right + "\n");
  ASSERT_TRUE(PumpUntil([&] { return started == 1 && Idle(); }, kWait));
  EXPECT_EQ(WindowDifferences(), TestKit::DiffRqDifferences(left, right));
  EXPECT_EQ(frame->inputPanel->ShownPathTexts(), (std::vector<std::string>{left, right}));
  EXPECT_TRUE(Printed(*first, ">> Done \u2014 1 different, 2 missing, 1 identical\n"));
  EXPECT_TRUE(Printed(*second, ">> Done \u2014 1 different, 2 missing, 1 identical\n"));

  // Controls, navigation and commands, read back from the window's own controls.
  const std::string other = collab / "other";
  WriteFile(other + "/extra.txt", "x\n");
  first->Write("/set source1 " + other + "\n/set deep_compare false\n/set results_tab 0\n");
  EXPECT_TRUE(PumpUntil([&] {
    return frame->inputPanel->ShownPathTexts()[0] == other && !frame->deepComparison->GetValue() &&
           frame->resultsNotebook->GetSelection() == 0;
  }, kWait));
  first->Write("/goto only_right\n");
  EXPECT_TRUE(PumpUntil([&] {
    const ComparisonResult* selected = frame->GetSelectedResult();
    return selected && selected->relativePath == "only_right.txt" && frame->resultsNotebook->GetSelection() == 1;
  }, kWait));
  first->Write("/cmd compare\n");
  ASSERT_TRUE(PumpUntil([&] { return started == 2 && Idle(); }, kWait));
  EXPECT_EQ(frame->lastSources[0].location, other);
  EXPECT_FALSE(frame->options.deepComparison);

  // The state goes to every other participant.
  size_t mark = second->Output().size();
  first->Write("/get\n");
  EXPECT_TRUE(Printed(*second,
                      ">> State of GUI: sources " + other + ", " + right +
                          "; 4 rows: 0 identical, 0 different, 4 missing; deep off, ignore case off, alignment off",
                      mark));

  // What the window cannot do is answered with the reason.
  mark = first->Output().size();
  first->Write("/cmd stop\n/cmd 6999\n/set results_tab 7\n/goto nothing-like-this\n");
  EXPECT_TRUE(Printed(*first, ">> GUI could not do INVOKE_CMD: the command stop (6001) is disabled now\n", mark));
  EXPECT_TRUE(Printed(
      *first, ">> GUI could not do INVOKE_CMD: the command 6999 is not available in this version\n", mark));
  EXPECT_TRUE(Printed(*first, ">> GUI could not do SET_CONTROL: results_tab takes a page number from 0 to 1\n", mark));
  EXPECT_TRUE(Printed(*first, ">> GUI could not do NAVIGATE_TO: no result row matches 'nothing-like-this'\n", mark));

  // A command that shows a box of its own runs as if chosen in the menu.
  const std::string theme = ThemeManager::Instance()->GetBaseThemeName();
  ScriptedDialogs dialogs;
  dialogs.ExpectMessage(wxID_OK, "Theme Changed");
  first->Write("/cmd toggle_theme\n");
  EXPECT_TRUE(PumpUntil([&] { return ThemeManager::Instance()->GetBaseThemeName() != theme; }, kWait));
  GuiTest::SaveScreenshot(frame, "live_session_driven");
}

// While a dialog or a script holds the window, a console can neither run a command there (Exit
// would destroy the window under them) nor start a comparison.
TEST_F(LiveSessionWindowTest, ABusyWindowRefusesCommandsAndRuns) {
  MakeLiveFrame();
  std::unique_ptr<InteractiveProcess> console = JoinedConsole(2);
  {
    wxWindowDisabler busy;  // as a modal dialog or Run Script does
    console->Write("/cmd 5006\n/compare " + left + " " + right + "\n");
    EXPECT_TRUE(Printed(*console, ">> GUI could not do INVOKE_CMD: the window is busy with a dialog or a script\n"));
    EXPECT_TRUE(Printed(*console, ">> GUI could not do RUN_COMPARISON: the window is busy with a dialog or a script\n"));
  }
  EXPECT_TRUE(frame->IsShown());
  EXPECT_EQ(started, 0);
  console->Write("/compare " + left + " " + right + "\n");
  EXPECT_TRUE(PumpUntil([&] { return started == 1 && Idle(); }, kWait));
}

TEST_F(LiveSessionWindowTest, TheWindowShowsALostBrokerAndJoinsTheNextOne) {
  MakeLiveFrame(std::chrono::milliseconds(1000));
  std::unique_ptr<InteractiveProcess> console = JoinedConsole(2);
  CollabSessionInfo session;
  ASSERT_TRUE(collab.FindSession(session));

  const size_t mark = console->Output().size();
  ASSERT_EQ(::kill(session.brokerPid, SIGKILL), 0);
  EXPECT_TRUE(Printed(*console, "[Collab] Connection to the broker lost\n", mark, std::chrono::milliseconds(1000)));
  EXPECT_TRUE(PumpUntil([&] { return LiveStatus() == "Live session: disconnected"; }, std::chrono::seconds(1)));
  GuiTest::SaveScreenshot(frame, "live_session_disconnected");

  // The console starts a new broker a second later; the window joins it at its next attempt.
  EXPECT_TRUE(Printed(*console, "[Collab] Reconnected.\n", mark));
  EXPECT_TRUE(PumpUntil([&] { return LiveStatus() == "Live session: connected"; }, kWait)) << LiveStatus();
  CollabSessionInfo next;
  ASSERT_TRUE(collab.FindSession(next, session.brokerPid));
  console->Write("back again\n");
  EXPECT_TRUE(PumpUntil([&] { return Status() == "[CLI] back again"; }, kWait)) << Status();
}

}  // namespace
}  // namespace Tarnwell
