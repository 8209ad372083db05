// The scheduled-scripts dialogs on real windows: over a scheduler kept in memory, and once over
// this user's real crontab.
#include "dialogs/task_scheduler_dialog.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "dialogs/labelled_control.h"
#include "dialogs/new_task_dialog.h"
#include "dialogs/rule_dialog_controls.h"
#include "gui_support/gui_test.h"
#include "gui_support/scripted_dialogs.h"
#include "platform/crontab_task_scheduler.h"
#include "platform/scheduler_test_support.h"
#include "support/in_memory_task_scheduler.h"

namespace Tarnwell {
namespace {

using GuiTest::ChildrenOf;
using GuiTest::Labelled;
using GuiTest::ScriptedDialogs;
using Row = std::vector<std::string>;

struct SchedulerControls {
  explicit SchedulerControls(wxDialog& dialog)
      : list(ChildrenOf<wxListCtrl>(&dialog).at(0)),
        add(Labelled<wxButton>(&dialog, "Add...")),
        remove(Labelled<wxButton>(&dialog, "Remove")),
        runNow(Labelled<wxButton>(&dialog, "Run Now")),
        close(Labelled<wxButton>(&dialog, "Close")) {}

  // Each list row as its cell texts, so the whole list compares with one value.
  std::vector<Row> Rows() const { return GuiTest::AllRowCells(list); }
  // Pumping lets the selection event reach the dialog, which enables Remove and Run Now only while
  // a row is selected.
  void Select(long row) const {
    GuiTest::SelectRow(list, row);
    GuiTest::Pump();
  }

  wxListCtrl* list;
  wxButton *add, *remove, *runNow, *close;
};

// What the user types into "Schedule Script".
struct NewTask {
  std::string name;
  std::string script;
  // 0 is DAILY, 1 WEEKLY, 2 HOURLY, 3 ONCE, in the order the choice lists them.
  int schedule = 0;  // entry of the schedule choice
  // 8:00 matches the spin values the dialog opens with, so a task that leaves them alone types
  // nothing new.
  int hour = 8;
  int minute = 0;
  // When false, the path is typed straight into the script field and no file chooser is scripted.
  bool pickScript = true;  // with "..." and its chooser, else typed
};

// Fills "Schedule Script" as a user would and presses OK.
std::function<int(wxDialog&)> FillNewTask(ScriptedDialogs& dialogs, NewTask typed) {
  // dialogs is captured by reference, so it must outlive the call that shows the dialog. typed is
  // copied into the hook.
  return [&dialogs, typed](wxDialog& dialog) {
    EXPECT_NE(dynamic_cast<NewTaskDialog*>(&dialog), nullptr);
    EXPECT_EQ(FromWx(dialog.GetTitle()), "Schedule Script");
    const std::vector<wxTextCtrl*> fields = ChildrenOf<wxTextCtrl>(&dialog);
    // Field 0 is the task name and field 1 is the script path.
    fields.at(0)->SetValue(ToWx(typed.name));
    if (typed.pickScript) {
      // The file chooser is scripted before "..." is pressed, and the chosen path must then fill
      // the script field.
      dialogs.ExpectOpenFile(typed.script);
      GuiTest::SendButton(Labelled<wxButton>(&dialog, "..."));
      EXPECT_EQ(FromWx(fields.at(1)->GetValue()), typed.script);
    } else {
      fields.at(1)->SetValue(ToWx(typed.script));
    }
    ChildrenOf<wxChoice>(&dialog).at(0)->SetSelection(typed.schedule);
    ChildrenOf<wxSpinCtrl>(&dialog).at(0)->SetValue(typed.hour);
    ChildrenOf<wxSpinCtrl>(&dialog).at(1)->SetValue(typed.minute);
    GuiTest::SendButton(dialog.FindWindow(wxID_OK));
    // The hook returns the dialog's own return code, so a dialog that rejected OK reports that it
    // did not end with OK.
    return dialog.GetReturnCode();
  };
}

TEST(TaskSchedulerDialogTest, OpensWithTheStoredTasksAndAddsOneWithThePrefix) {
  TestKit::ScopedTempDir dir;
  const std::string script = dir / "nightly.twlscript";
  TestKit::WriteFile(script, "log hello\n");
  // The in-memory scheduler starts with one task whose name already carries the TWL_ prefix.
  TestKit::InMemoryTaskScheduler scheduler;
  ScheduledTask stored;
  stored.name = "TWL_Weekly report";
  stored.scriptPath = "/srv/scripts/weekly.twlscript";
  stored.schedule = "WEEKLY";
  stored.hour = 23;
  stored.minute = 45;
  scheduler.tasks = {stored};

  TaskSchedulerDialog dialog(nullptr, scheduler);
  dialog.Show();
  GuiTest::Pump();
  SchedulerControls controls(dialog);
  EXPECT_EQ(FromWx(dialog.GetTitle()), "Scheduled Scripts");
  EXPECT_EQ(GuiTest::ColumnTitles(controls.list), (Row{"Name", "Schedule", "Time", "Script"}));
  EXPECT_EQ(controls.Rows(), (std::vector<Row>{{"TWL_Weekly report", "WEEKLY", "23:45", "/srv/scripts/weekly.twlscript"}}));
  // No row is selected yet, so both per-task buttons start disabled.
  EXPECT_FALSE(controls.remove->IsEnabled());
  EXPECT_FALSE(controls.runNow->IsEnabled());

  {
    // Each block's expectations are answered in order, and the block ends them before the list is
    // checked.
    ScriptedDialogs dialogs;
    // First Add checks the new-task dialog's defaults, then that an empty OK is refused with a
    // message. The hook answers Cancel, so the task count stays at 1.
    dialogs.ExpectDialog([&](wxDialog& newTask) {
      // As it opens, and OK with nothing typed.
      const std::vector<wxSpinCtrl*> spins = ChildrenOf<wxSpinCtrl>(&newTask);
      EXPECT_EQ(spins.at(0)->GetValue(), 8);
      EXPECT_EQ(spins.at(1)->GetValue(), 0);
      wxChoice* schedule = ChildrenOf<wxChoice>(&newTask).at(0);
      EXPECT_EQ(FromWx(schedule->GetStringSelection()), "DAILY");
      std::vector<std::string> schedules;
      for (unsigned i = 0; i < schedule->GetCount(); ++i) schedules.push_back(FromWx(schedule->GetString(i)));
      EXPECT_EQ(schedules, (std::vector<std::string>{"DAILY", "WEEKLY", "HOURLY", "ONCE"}));
      for (const char* label : {"Task name:", "Script:", "Schedule:", "Time:", "Hour:", "Minute:"})
        EXPECT_NO_THROW(Labelled<wxWindow>(&newTask, label)) << label;
      newTask.Show();  // drawn only for the screenshot
      GuiTest::Pump();
      GuiTest::SaveScreenshot(&newTask, "new_task_dialog");
      newTask.Hide();
      dialogs.ExpectMessage(wxID_OK, "Validation", "Please fill in all required fields.");
      GuiTest::SendButton(newTask.FindWindow(wxID_OK));
      EXPECT_NE(newTask.GetReturnCode(), wxID_OK);  // it stays open
      return wxID_CANCEL;
    });
    GuiTest::SendButton(controls.add);
    EXPECT_EQ(scheduler.tasks.size(), 1u);

    // Schedule 0 and 02:30. The dialog stores the name with the TWL_ prefix, so the row reads
    // TWL_Nightly, DAILY, 02:30.
    dialogs.ExpectDialog(FillNewTask(dialogs, {"Nightly", script, 0, 2, 30}));
    GuiTest::SendButton(controls.add);
  }
  EXPECT_EQ(controls.Rows(), (std::vector<Row>{{"TWL_Weekly report", "WEEKLY", "23:45", "/srv/scripts/weekly.twlscript"},
                                               {"TWL_Nightly", "DAILY", "02:30", script}}));
  ASSERT_EQ(scheduler.tasks.size(), 2u);
  EXPECT_EQ(scheduler.tasks[1].name, "TWL_Nightly");
  EXPECT_EQ(scheduler.tasks[1].scriptPath, script);
  GuiTest::SaveScreenshot(&dialog, "task_scheduler_dialog");

  {
    ScriptedDialogs dialogs;
    // The name contains a slash, so the scheduler refuses it. Its reason follows the fixed "Failed
    // to create" line, and list and store stay at two.
    dialogs.ExpectDialog(FillNewTask(dialogs, {"a/b", script, 0, 8, 0, false}));
    dialogs.ExpectMessage(wxID_OK, "Error",
                          "Failed to create scheduled task:\n"
                          "Task name may only contain letters, numbers, spaces, '.', '_' and '-'.");
    GuiTest::SendButton(controls.add);
  }
  EXPECT_EQ(controls.list->GetItemCount(), 2);
  EXPECT_EQ(scheduler.tasks.size(), 2u);
}

TEST(TaskSchedulerDialogTest, RunsAndRemovesTheSelectedTaskAndSaysWhatFailed) {
  // Two HOURLY tasks with no time set, which the list later shows as 08:00.
  TestKit::InMemoryTaskScheduler scheduler("/nonexistent/tarnwell-cli");
  for (const char* name : {"TWL_Nightly", "TWL_Other"}) {
    ScheduledTask task;
    task.name = name;
    task.schedule = "HOURLY";
    task.scriptPath = std::string("/s/") + name + ".twlscript";
    scheduler.tasks.push_back(task);
  }
  TaskSchedulerDialog dialog(nullptr, scheduler);
  dialog.Show();
  GuiTest::Pump();
  SchedulerControls controls(dialog);
  controls.Select(0);
  EXPECT_TRUE(controls.remove->IsEnabled());
  EXPECT_TRUE(controls.runNow->IsEnabled());
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectMessage(wxID_OK, "Info", "Task 'TWL_Nightly' started.");
    GuiTest::SendButton(controls.runNow);
    // Run Now hands the selected task's script path to the scheduler.
    EXPECT_EQ(scheduler.runs, (std::vector<std::string>{"/s/TWL_Nightly.twlscript"}));

    // Answering No to the question leaves both the task and its row.
    dialogs.ExpectMessage(wxID_NO, "Confirm", "Remove scheduled task 'TWL_Nightly'?");
    GuiTest::SendButton(controls.remove);
    EXPECT_EQ(scheduler.tasks.size(), 2u);
    EXPECT_EQ(controls.list->GetItemCount(), 2);

    // With a failure set, a confirmed removal shows the failure text after a fixed line, and the
    // row stays. Run Now reports its own message, not the failure text.
    scheduler.failure = "scheduler unavailable";
    dialogs.ExpectMessage(wxID_YES, "Confirm");
    dialogs.ExpectMessage(wxID_OK, "Error", "Failed to remove task:\nscheduler unavailable");
    GuiTest::SendButton(controls.remove);
    EXPECT_EQ(controls.list->GetItemCount(), 2);
    dialogs.ExpectMessage(wxID_OK, "Error", "Failed to run task:\nFailed to launch script.");
    GuiTest::SendButton(controls.runNow);

    // Once the failure is cleared, the same removal goes through.
    scheduler.failure.clear();
    dialogs.ExpectMessage(wxID_YES, "Confirm", "Remove scheduled task 'TWL_Nightly'?");
    GuiTest::SendButton(controls.remove);
  }
  EXPECT_EQ(controls.Rows(), (std::vector<Row>{{"TWL_Other", "HOURLY", "08:00", "/s/TWL_Other.twlscript"}}));
  ASSERT_EQ(scheduler.tasks.size(), 1u);
  EXPECT_EQ(scheduler.tasks[0].name, "TWL_Other");
  EXPECT_FALSE(controls.remove->IsEnabled());  // the removed row was the selected one
  EXPECT_FALSE(controls.runNow->IsEnabled());
}

// The crontab back end: the new task is written to this user's crontab, read back by a new
// dialog with its real schedule, time and script, run at once and removed again.
TEST(TaskSchedulerDialogTest, ManagesTasksInTheUsersCrontab) {
  // The user's crontab is saved first and stays untouched if saving failed.
  TestKit::ScopedUserCrontab crontab;
  ASSERT_TRUE(crontab.Saved()) << crontab.Error();
  TestKit::ScopedTempDir dir;
  const ScheduledTask task = TestKit::MakeReportTask(dir, "Nightly", "nightly.twlscript");
  // Twelve hours away, so that a running cron daemon does not start it meanwhile.
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const int hour = (local.tm_hour + 12) % 24;
  char time[8];
  std::snprintf(time, sizeof time, "%02d:17", hour);
  // The real scheduler uses the built CLI, which the run step below starts for real.
  CrontabTaskScheduler scheduler(TestKit::BuiltCliPath());
  {
    // This dialog is never shown. Add still works through the button event, and the dialog is gone
    // before the crontab is read back.
    TaskSchedulerDialog dialog(nullptr, scheduler);
    SchedulerControls controls(dialog);
    ScriptedDialogs dialogs;
    dialogs.ExpectDialog(FillNewTask(dialogs, {"Nightly", task.scriptPath, 0, hour, 17}));
    GuiTest::SendButton(controls.add);
  }
  // The entry must be written to the user's crontab, not only kept in the dialog.
  EXPECT_NE(TestKit::RunProgram({"crontab", "-l"}).output.find("TWL_Nightly"), std::string::npos);

  // A fresh dialog reads the crontab back. Other user entries may be listed as well, so the row is
  // found by name.
  TaskSchedulerDialog dialog(nullptr, scheduler);
  dialog.Show();
  GuiTest::Pump();
  SchedulerControls controls(dialog);
  std::vector<Row> rows = controls.Rows();
  auto nightly = std::find_if(rows.begin(), rows.end(), [](const Row& row) { return row[0] == "TWL_Nightly"; });
  ASSERT_NE(nightly, rows.end());
  EXPECT_EQ(*nightly, (Row{"TWL_Nightly", "DAILY", time, task.scriptPath}));
  // The row index is the found row's distance from the start of the list.
  controls.Select(nightly - rows.begin());
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectMessage(wxID_OK, "Info", "Task 'TWL_Nightly' started.");
    GuiTest::SendButton(controls.runNow);
    // The run launches the script, and its report file proves that it ran.
    EXPECT_TRUE(TestKit::WaitForFile(TestKit::ReportPathOf(task))) << "the script's report";
    dialogs.ExpectMessage(wxID_YES, "Confirm", "Remove scheduled task 'TWL_Nightly'?");
    GuiTest::SendButton(controls.remove);
  }
  // One row fewer than before, and the entry is gone from crontab as well.
  EXPECT_EQ(controls.list->GetItemCount(), static_cast<int>(rows.size()) - 1);
  EXPECT_EQ(TestKit::RunProgram({"crontab", "-l"}).output.find("TWL_Nightly"), std::string::npos);
}

}  // namespace
}  // namespace Tarnwell
