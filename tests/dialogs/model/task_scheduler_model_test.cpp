// What the scheduled-scripts dialogs do through a scheduler, over one kept in memory.
#include "dialogs/model/task_scheduler_model.h"

#include <gtest/gtest.h>

#include "support/in_memory_task_scheduler.h"

namespace Tarnwell {
namespace {

using Row = std::array<std::string, kTaskColumns>;

// Builds a task as the add dialog would hand it, with the name as the user typed it and no prefix.
// The defaults are a DAILY run at 08:00.
ScheduledTask Typed(std::string name, std::string script, std::string schedule = "DAILY", int hour = 8,
                    int minute = 0) {
  ScheduledTask task;
  task.name = std::move(name);
  task.scriptPath = std::move(script);
  task.schedule = std::move(schedule);
  task.hour = hour;
  task.minute = minute;
  return task;
}

// ASSERT_TRUE in a helper returns only from the helper, so the calling test keeps running after a
// missing box. The icon defaults to Error because most of the checked boxes report failures.
void ExpectBox(const std::optional<BoxText>& box, const std::string& message, const std::string& caption,
               BoxIcon icon = BoxIcon::Error) {
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->message, message);
  EXPECT_EQ(box->caption, caption);
  EXPECT_EQ(box->icon, icon);
}

TEST(TaskSchedulerModelTest, AddPutsThePrefixBeforeTheTypedNameAndListsTheTaskAsCreated) {
  TestKit::InMemoryTaskScheduler scheduler;
  TaskSchedulerModel model(scheduler);
  // Loading from an empty scheduler gives an empty list.
  model.LoadTasks();
  EXPECT_TRUE(model.tasks.empty());

  // Quotes, '&', '|' and "$(...)" in the script path are accepted and stored verbatim. Only the
  // double quote in the refused cases is turned away. Hour 2 and minute 5 are shown as "02:05".
  EXPECT_FALSE(model.Add(Typed("Nightly", "/s/it's & | $(x).twlscript", "WEEKLY", 2, 5)).has_value());
  EXPECT_FALSE(model.Add(Typed("b", "/s/b.twlscript")).has_value());
  ASSERT_EQ(model.tasks.size(), 2u);
  // The row columns are the prefixed name, the schedule, the zero-padded HH:MM time and the script
  // path.
  EXPECT_EQ(TaskRowTexts(model.tasks[0]), (Row{"TWL_Nightly", "WEEKLY", "02:05", "/s/it's & | $(x).twlscript"}));
  EXPECT_EQ(TaskRowTexts(model.tasks[1]), (Row{"TWL_b", "DAILY", "08:00", "/s/b.twlscript"}));
  // The scheduler receives the prefixed name as well, not just the list in the model.
  ASSERT_EQ(scheduler.tasks.size(), 2u);
  EXPECT_EQ(scheduler.tasks[0].name, "TWL_Nightly");
  EXPECT_EQ(scheduler.tasks[0].scriptPath, "/s/it's & | $(x).twlscript");
}

TEST(TaskSchedulerModelTest, ARefusedTaskLeavesTheListAndTheSchedulerAsTheyWere) {
  const std::string nameRule = "Task name may only contain letters, numbers, spaces, '.', '_' and '-'.";
  const std::string pathRule = "Script path is empty or contains unsupported command characters.";
  struct Case {
    ScheduledTask typed;
    std::string reason;
  };
  // Each case breaks one rule. The name cases fail through '/' and a tab, the path case through a
  // double quote, and the schedule case through YEARLY, which is not one of the four allowed
  // schedules. The box puts "Failed to create scheduled task:\n" before the reason.
  const Case cases[] = {
      {Typed("a/b", "/s/a.twlscript"), nameRule},
      {Typed("tab\there", "/s/a.twlscript"), nameRule},
      {Typed("Nightly", "/s/\"quoted\".twlscript"), pathRule},
      {Typed("Nightly", "/s/a.twlscript", "YEARLY"), "Schedule must be DAILY, WEEKLY, HOURLY or ONCE."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.name + " " + c.typed.scriptPath);
    // A fresh scheduler and model for each case ensure that a task left by an earlier case cannot
    // hide a refusal.
    TestKit::InMemoryTaskScheduler scheduler;
    TaskSchedulerModel model(scheduler);
    ExpectBox(model.Add(c.typed), "Failed to create scheduled task:\n" + c.reason, "Error");
    EXPECT_TRUE(model.tasks.empty());
    EXPECT_TRUE(scheduler.tasks.empty());
  }
}

TEST(TaskSchedulerModelTest, TasksReadBackKeepTheirScheduleTimeAndScriptAndRunNow) {
  TestKit::InMemoryTaskScheduler scheduler;
  // "Other" has no TWL_ prefix, so LoadTasks leaves it out. The remaining tasks keep the
  // scheduler's order.
  scheduler.tasks = {Typed("TWL_Weekly", "/s/w.twlscript", "WEEKLY", 23, 59), Typed("Other", "/s/o.twlscript"),
                     Typed("TWL_Hourly", "/s/h.twlscript", "HOURLY", 0, 30)};
  TaskSchedulerModel model(scheduler);
  model.LoadTasks();
  ASSERT_EQ(model.tasks.size(), 2u);
  EXPECT_EQ(TaskRowTexts(model.tasks[0]), (Row{"TWL_Weekly", "WEEKLY", "23:59", "/s/w.twlscript"}));
  EXPECT_EQ(TaskRowTexts(model.tasks[1]), (Row{"TWL_Hourly", "HOURLY", "00:30", "/s/h.twlscript"}));

  // RunNow takes an index into model.tasks, which was filtered. Index 1 is therefore TWL_Hourly,
  // whose script path is the one run. Success yields an Information box captioned "Info".
  ExpectBox(model.RunNow(1), "Task 'TWL_Hourly' started.", "Info", BoxIcon::Information);
  EXPECT_EQ(scheduler.runs, (std::vector<std::string>{"/s/h.twlscript"}));
}

TEST(TaskSchedulerModelTest, RunNowSaysWhyATaskCouldNotStart) {
  // The scheduler is given a program path that does not exist, so a direct start cannot succeed.
  TestKit::InMemoryTaskScheduler scheduler("/nonexistent/tarnwell-cli");
  TaskSchedulerModel model(scheduler);
  // Setting the list directly bypasses Add's checks. The empty script path of index 1 is refused
  // before anything is started.
  model.tasks = {Typed("TWL_a", "/s/a.twlscript"), Typed("TWL_b", "")};
  ExpectBox(model.RunNow(1), "Failed to run task:\nScript path is empty or contains unsupported command characters.",
            "Error");
  scheduler.failure = "the scheduler is down";  // and the direct start finds no program either
  // The box gives the generic launch failure, not the scheduler's failure text.
  ExpectBox(model.RunNow(0), "Failed to run task:\nFailed to launch script.", "Error");
  // Neither failed attempt is recorded as a run.
  EXPECT_TRUE(scheduler.runs.empty());
}

TEST(TaskSchedulerModelTest, RemoveDropsOnlyTheRemovedTaskAndKeepsOneThatCouldNotBeRemoved) {
  TestKit::InMemoryTaskScheduler scheduler;
  TaskSchedulerModel model(scheduler);
  // The three tasks share one script path, and only their names tell them apart.
  for (const char* name : {"one", "two", "three"}) ASSERT_FALSE(model.Add(Typed(name, "/s/x.twlscript")).has_value());
  EXPECT_EQ(RemoveTaskQuestion(model.tasks[1]), "Remove scheduled task 'TWL_two'?");
  // Success returns no box and drops only index 1. The later tasks move down one place in order.
  EXPECT_FALSE(model.Remove(1).has_value());
  ASSERT_EQ(model.tasks.size(), 2u);
  EXPECT_EQ(model.tasks[0].name, "TWL_one");
  EXPECT_EQ(model.tasks[1].name, "TWL_three");
  EXPECT_EQ(scheduler.tasks.size(), 2u);

  // The scheduler's failure text is passed through after "Failed to remove task:\n". Both lists
  // stay as they were.
  scheduler.failure = "crontab: cannot write";
  ExpectBox(model.Remove(0), "Failed to remove task:\ncrontab: cannot write", "Error");
  EXPECT_EQ(model.tasks.size(), 2u);
  EXPECT_EQ(scheduler.tasks.size(), 2u);

  model.tasks.push_back(Typed("TWL_bad/name", "/s/x.twlscript"));  // never reaches the scheduler
  // The check on the name fails with its own wording, which differs from Add's name rule.
  ExpectBox(model.Remove(2), "Failed to remove task:\nTask name contains unsupported command characters.", "Error");
}

TEST(TaskSchedulerModelTest, OkNeedsANameAndAScriptButTakesThemAsTyped) {
  struct Case {
    std::string name, script;
    bool complete;
  };
  // Only emptiness is checked. A name of a single space counts as filled, since nothing is
  // trimmed.
  const Case cases[] = {{"", "/s/a.twlscript", false}, {"n", "", false}, {"", "", false}, {" ", "x", true},
                        {"Nightly", "/s/a.twlscript", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("'" + c.name + "' '" + c.script + "'");
    // An incomplete form yields a Warning box captioned "Validation".
    std::optional<BoxText> missing = MissingTaskFields(Typed(c.name, c.script));
    if (c.complete)
      EXPECT_FALSE(missing.has_value());
    else
      ExpectBox(missing, "Please fill in all required fields.", "Validation", BoxIcon::Warning);
  }
}

}  // namespace
}  // namespace Tarnwell
