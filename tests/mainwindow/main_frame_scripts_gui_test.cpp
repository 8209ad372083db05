// The script commands of the main window: Run Script (6051) with its live output window, and
// Scheduled Scripts (6107).
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/eventfilter.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <thread>
#include <utility>

#include "dialogs/rule_dialog_controls.h"
#include "dialogs/task_scheduler_dialog.h"
#include "gui_support/scripted_dialogs.h"
#include "gui_support/window_children.h"
#include "mainwindow/main_frame_ids.h"
#include "mainwindow/main_frame_window_fixture.h"
#include "mainwindow/script_output_sink.h"
#include "support/in_memory_task_scheduler.h"

namespace Tarnwell {
namespace {

using GuiTest::ChildrenOf;
using GuiTest::ScriptedDialogs;
using TestKit::WriteFile;

// What the output window looked like when it first appeared, while the script ran.
struct RunningState : wxEventFilter {
  // Adds the filter in the constructor, so it must be made before the menu command runs if the
  // first show of the output window is to be caught. wxWidgets keeps filters in a global list, so
  // the destructor on the next line must take it out again before the object goes away.
  explicit RunningState(MainFrame* frame) : frame(frame) { wxEvtHandler::AddFilter(this); }
  ~RunningState() override { wxEvtHandler::RemoveFilter(this); }

  int FilterEvent(wxEvent& event) override {
    auto* dialog = dynamic_cast<wxDialog*>(event.GetEventObject());
    // Only the first wxEVT_SHOW of a dialog titled "Script Output" is recorded. The seen flag
    // keeps later show events, including the one wxWidgets sends when the window is hidden, from
    // overwriting the snapshot taken while the script was still running.
    if (event.GetEventType() == wxEVT_SHOW && dialog != nullptr && dialog->GetTitle() == wxS("Script Output") &&
        !seen) {
      seen = true;
      frameEnabled = frame->IsEnabled();
      // The result of FindWindow is used without a null check, so the dialog must already hold its
      // OK button when it is first shown.
      closeEnabled = dialog->FindWindow(wxID_OK)->IsEnabled();
      outputEnabled = dialog->IsEnabled();
    }
    // Event_Skip lets the event go on to its usual handlers; the filter only looks.
    return Event_Skip;
  }

  MainFrame* frame;
  bool seen = false;
  // Each default is the opposite of what the test expects, so a snapshot that was never taken
  // cannot pass the checks on these fields.
  bool frameEnabled = true;
  bool closeEnabled = true;
  bool outputEnabled = false;
};

class MainFrameScriptsTest : public TestKit::MainFrameWindowTest {
 protected:
  // Runs the script at path through the menu entry; the output window's text once it is modal.
  std::string RunScript(const std::string& path, const std::string& screenshot = "script_output") {
    // The dialog callback fills shown while SendMenu is still handling the command, so the value
    // is ready once SendMenu returns.
    std::string shown;
    ScriptedDialogs dialogs;
    // The answers are queued in the order the command opens its windows: first the file picker,
    // then the output window.
    dialogs.ExpectOpenFile(path);
    dialogs.ExpectDialog([&](wxDialog& output) {
      EXPECT_EQ(FromWx(output.GetTitle()), "Script Output");
      EXPECT_EQ(output.GetParent(), frame);
      wxTextCtrl* text = ChildrenOf<wxTextCtrl>(&output).at(0);
      EXPECT_FALSE(text->IsEditable());
      EXPECT_TRUE(text->HasFlag(wxTE_DONTWRAP));
      EXPECT_EQ(text->GetFont().GetFamily(), wxFONTFAMILY_TELETYPE);
      EXPECT_EQ(text->GetFont().GetPointSize(), 9);
      // By the time the window is modal the script has ended, so Close is enabled and the frame is
      // usable again, unlike the snapshot RunningState took.
      EXPECT_TRUE(output.FindWindow(wxID_OK)->IsEnabled());
      EXPECT_TRUE(frame->IsEnabled());
      shown = FromWx(text->GetValue());
      GuiTest::SaveScreenshot(&output, screenshot);
      // Returning wxID_OK ends the modal window as if Close had been pressed.
      return wxID_OK;
    });
    GuiTest::SendMenu(frame, kIdRunScript);
    return shown;
  }
};

TEST_F(MainFrameScriptsTest, AScriptRunsWithItsLinesShownLiveAndTheCompletionLineLast) {
  MakeFrame();
  WriteFile(dir / "a/same.txt", "same\n");
  WriteFile(dir / "a/x.txt", "one\n");
  WriteFile(dir / "b/same.txt", "same\n");
  WriteFile(dir / "b/x.txt", "two\n");
  const std::string script = dir / "check.twlscript";
  // x.txt holds "one" in a and "two" in b, while same.txt matches, so the comparison finds 2 files
  // and 1 difference. if-different then exits with 3, the code the completion line reports.
  WriteFile(script, "log \"first line\"\nset source1 \"" + dir / "a" + "\"\nset source2 \"" + dir / "b" +
                        "\"\ncompare\nif-different exit 3\n");
  // Made before RunScript, so the filter is in place when the output window first shows.
  RunningState running(frame);
  const std::string shown = RunScript(script);

  EXPECT_TRUE(running.seen);
  EXPECT_FALSE(running.frameEnabled) << "the main window waits for the script";
  EXPECT_TRUE(running.outputEnabled);
  EXPECT_FALSE(running.closeEnabled);
  EXPECT_TRUE(shown.starts_with("Running script: " + script + "\nfirst line\nComparing 2 source(s)...\n")) << shown;
  // The listings report from the pool's threads; their lines come before the ones that follow.
  const size_t listed = shown.find(": 2 files\n");
  const size_t complete = shown.find("\nComparison complete: 2 files, 1 difference(s).\n");
  EXPECT_NE(listed, std::string::npos) << shown;
  EXPECT_LT(listed, complete) << shown;
  // The completion line is the last text and has no line feed after it.
  EXPECT_TRUE(shown.ends_with("\n--- Script complete. Exit code: 3. Differences: 1 ---")) << shown;
  EXPECT_TRUE(frame->IsEnabled());
}

TEST_F(MainFrameScriptsTest, AScriptThatCannotBeReadLeavesOnlyTheCompletionLine) {
  MakeFrame();
  // A folder can be picked, but it cannot be read as a script.
  const std::string folder = dir / "folder.twlscript";  // picked, but no file to read
  std::filesystem::create_directories(folder);
  // Nothing is read, so no "Running script" line appears and the output starts with the line feed
  // before the completion line, with code 0 and 0 differences.
  EXPECT_EQ(RunScript(folder, "script_output_unreadable"), "\n--- Script complete. Exit code: 0. Differences: 0 ---");
}

TEST_F(MainFrameScriptsTest, CancellingThePickerRunsNothing) {
  MakeFrame();
  ScriptedDialogs dialogs;
  dialogs.ExpectOpenFile("", wxID_CANCEL);
  GuiTest::SendMenu(frame, kIdRunScript);
  // Only the picker was shown; a cancelled pick opens no output window.
  EXPECT_EQ(dialogs.SeenDialogs().at(0).title, "Open Script File");
}

TEST(ScriptOutputSinkTest, LinesFromOtherThreadsWaitForTheUserInterfaceThreadAndStopWithTheSink) {
  wxDialog window(nullptr, wxID_ANY, wxS("Script Output"));
  auto* text = new wxTextCtrl(&window, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
  // Declared outside the block so the callback outlives the sink, which lets the end of the test
  // log through it after the sink is gone.
  ScriptLogSink log;
  {
    ScriptOutputSink sink(text);
    log = sink.LogSink();
    log("here");
    log("ends in a line feed\n");
    // On the user interface thread each line goes in at once and always gets a line feed added, so
    // "ends in a line feed\n" leaves two line feeds.
    EXPECT_EQ(FromWx(text->GetValue()), "here\nends in a line feed\n\n");
    std::thread([&] {
      log("from a worker");
      log("and another");
    }).join();
    EXPECT_EQ(FromWx(text->GetValue()), "here\nends in a line feed\n\n");  // the control was not touched
    // Pumping delivers the queued lines in the order they were logged.
    GuiTest::Pump();
    EXPECT_EQ(FromWx(text->GetValue()), "here\nends in a line feed\n\nfrom a worker\nand another\n");
    std::thread([&] { log("waits"); }).join();
    // The worker's "waits" was still queued. A call on the user interface thread first writes the
    // pending lines, then its own, so no Pump is needed.
    log("on this thread");  // after the waiting line
    EXPECT_EQ(FromWx(text->GetValue()),
              "here\nends in a line feed\n\nfrom a worker\nand another\nwaits\non this thread\n");
  }
  // Cleared so that any later write would show up.
  text->Clear();
  std::thread([&] { log("too late"); }).join();
  log("too late");
  GuiTest::Pump();
  // Once the sink is destroyed, lines from the user interface thread and from other threads alike
  // write nothing, even after pumping.
  EXPECT_TRUE(text->IsEmpty());
}

TEST_F(MainFrameScriptsTest, ScheduledScriptsShowsTheTasksOfTheWindowsScheduler) {
  // Owned by the test until the factory hands it out as a unique_ptr.
  auto* scheduler = new TestKit::InMemoryTaskScheduler;
  ScheduledTask task;
  task.name = "TWL_Nightly";
  task.schedule = "DAILY";
  task.hour = 2;
  task.minute = 30;
  task.scriptPath = "/srv/nightly.twlscript";
  scheduler->tasks = {task};
  MainFrameServices services;
  // std::exchange hands out the pointer and nulls the captured local, so the test can see that the
  // factory ran; a second call would return an empty pointer.
  services.makeTaskScheduler = [&scheduler] { return std::unique_ptr<TaskScheduler>(std::exchange(scheduler, nullptr)); };
  MakeFrame(services);
  ScriptedDialogs dialogs;
  dialogs.ExpectDialog([&](wxDialog& dialog) {
    EXPECT_NE(dynamic_cast<TaskSchedulerDialog*>(&dialog), nullptr);
    EXPECT_EQ(FromWx(dialog.GetTitle()), "Scheduled Scripts");
    EXPECT_EQ(dialog.GetParent(), frame);
    wxListCtrl* list = ChildrenOf<wxListCtrl>(&dialog).at(0);
    EXPECT_EQ(list->GetItemCount(), 1);
    // hour 2 and minute 30 are shown with zero padding as "02:30".
    EXPECT_EQ(GuiTest::RowCells(list, 0), (std::vector<std::string>{"TWL_Nightly", "DAILY", "02:30", "/srv/nightly.twlscript"}));
    return wxID_CLOSE;
  });
  GuiTest::SendMenu(frame, kIdScheduledScripts);
  EXPECT_EQ(scheduler, nullptr);  // made for the dialog and gone with it
}

}  // namespace
}  // namespace Tarnwell
