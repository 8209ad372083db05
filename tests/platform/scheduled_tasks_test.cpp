/*
 * Drives create, run and delete against an InMemoryTaskScheduler, checking that each call
 * validates its task before the scheduler is reached, that the scheduler's own error comes back
 * unchanged, and that a failed run call falls back to starting the built command-line program on
 * the script directly.
 */
#include "platform/scheduled_tasks.h"

#include <gtest/gtest.h>

#include "platform/scheduler_test_support.h"
#include "support/in_memory_task_scheduler.h"

namespace Tarnwell {
namespace {

using TestKit::InMemoryTaskScheduler;

// Passes both the input and the scheduler checks unless a test changes name or path.
ScheduledTask Task(std::string name, std::string path = "/s/a.twlscript") {
  ScheduledTask task;
  task.name = std::move(name);
  task.scriptPath = std::move(path);
  task.schedule = "DAILY";
  task.hour = 2;
  task.minute = 30;
  return task;
}

TEST(ScheduledTasksTest, CreateListRunAndDeleteGoThroughTheScheduler) {
  InMemoryTaskScheduler scheduler;
  std::string error;
  ASSERT_TRUE(CreateScheduledTask(scheduler, Task("TWL_Nightly sync"), error)) << error;
  ASSERT_TRUE(CreateScheduledTask(scheduler, Task("Not ours"), error)) << error;
  // Both creations succeed, yet only the first task is listed.
  std::vector<ScheduledTask> listed = scheduler.List();
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].name, "TWL_Nightly sync");

  // A task read back keeps its script path, so it can be run.
  ASSERT_TRUE(RunScheduledTask(scheduler, listed[0], error)) << error;
  // scheduler.runs records the script path of each run.
  EXPECT_EQ(scheduler.runs, std::vector<std::string>{"/s/a.twlscript"});

  ASSERT_TRUE(DeleteScheduledTask(scheduler, listed[0], error)) << error;
  EXPECT_TRUE(scheduler.List().empty());
}

TEST(ScheduledTasksTest, RefusedInputNeverReachesTheScheduler) {
  InMemoryTaskScheduler scheduler;
  // Any call reaching the scheduler now fails with this text, so the validation messages below
  // show it was never called.
  scheduler.failure = "scheduler error";
  std::string error;
  EXPECT_FALSE(CreateScheduledTask(scheduler, Task("TWL_a;b"), error));
  EXPECT_EQ(error, "Task name may only contain letters, numbers, spaces, '.', '_' and '-'.");
  EXPECT_FALSE(RunScheduledTask(scheduler, Task("TWL_a", ""), error));
  EXPECT_EQ(error, "Script path is empty or contains unsupported command characters.");
  // Delete checks the name with a message of its own; the tab is refused.
  EXPECT_FALSE(DeleteScheduledTask(scheduler, Task("TWL_a\tb", ""), error));
  EXPECT_EQ(error, "Task name contains unsupported command characters.");

  // Delete does not look at the script path; the scheduler's own error comes back unchanged.
  EXPECT_FALSE(DeleteScheduledTask(scheduler, Task("TWL_a", ""), error));
  EXPECT_EQ(error, "scheduler error");
  // A valid task reaches the scheduler and gets its error.
  EXPECT_FALSE(CreateScheduledTask(scheduler, Task("TWL_a"), error));
  EXPECT_EQ(error, "scheduler error");
}

TEST(ScheduledTasksTest, AFailedRunCallStartsTheScriptDirectly) {
  TestKit::ScopedTempDir dir;
  // The script file name holds a quote, '%' and '$', all allowed in script paths.
  ScheduledTask task = TestKit::MakeReportTask(dir, "TWL_direct", "it's 100% $HOME.twlscript");
  TestKit::ScopedWorkingDirectory cwd(dir.Path());  // where the script run writes its log
  // This scheduler carries the path of the built CLI, which the fallback starts.
  InMemoryTaskScheduler scheduler(TestKit::BuiltCliPath());
  scheduler.failure = "the run call failed";
  std::string error;
  ASSERT_TRUE(RunScheduledTask(scheduler, task, error)) << error;
  // The report file appearing shows the script ran; WaitForFile allows for it being written after
  // the call returns.
  EXPECT_TRUE(TestKit::WaitForFile(TestKit::ReportPathOf(task)));

  InMemoryTaskScheduler missing(dir / "no-such-cli");
  missing.failure = "the run call failed";
  // With a CLI path that does not exist the fallback fails too, with a fixed message instead of
  // the scheduler's.
  EXPECT_FALSE(RunScheduledTask(missing, task, error));
  EXPECT_EQ(error, "Failed to launch script.");
}

}  // namespace
}  // namespace Tarnwell
