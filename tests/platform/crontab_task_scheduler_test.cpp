// The crontab back end against the real crontab of this user, saved before each test and
// put back after it.
#include "platform/crontab_task_scheduler.h"

#include <gtest/gtest.h>

#include <ctime>
#include <memory>

#include "platform/crontab_text.h"
#include "platform/scheduled_tasks.h"
#include "platform/scheduler_test_support.h"

namespace Tarnwell {
namespace {

// Lines of another owner, each kept byte for byte.
const std::string kForeign =
    "SHELL=/bin/sh\n"
    "# m h  dom mon dow   command  \n"
    "\n"
    "  0  0 1 1 *   /bin/true  weekly   \n"
    "0 0 1 1 * /bin/true # tarnwell-task 'TWL_looks like ours'\n"
    "0 0 1 1 * '/bin/true' '--script' '/x' # tarnwell-task 'Someone else'\n";

// Each test runs against the live crontab. ScopedUserCrontab saves it in SetUp, and a failed save
// stops the test before the body changes anything. Destroying the saver in TearDown puts the
// crontab back.
class CrontabTaskSchedulerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    crontab_ = std::make_unique<TestKit::ScopedUserCrontab>();
    ASSERT_TRUE(crontab_->Saved()) << crontab_->Error();
  }
  void TearDown() override { crontab_.reset(); }

  // "crontab -" replaces the user's whole table with the text read from standard input.
  static void Install(const std::string& text) {
    ProcessResult installed = TestKit::RunProgram({"crontab", "-"}, text);
    ASSERT_EQ(installed.exitCode, 0) << installed.errorOutput;
  }
  // Lists the table with "crontab -l". After the last task is removed, the last test expects this
  // output to be empty.
  static std::string Current() { return TestKit::RunProgram({"crontab", "-l"}).output; }

  // A task for a time twelve hours away, so that a running cron daemon does not start it.
  static ScheduledTask FarTask(std::string name, std::string schedule, std::string path) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    ScheduledTask task;
    task.name = std::move(name);
    task.schedule = std::move(schedule);
    // The hour is the current hour plus twelve, wrapped: at 15 it gives 3, at 20 it gives 8. The
    // minute is always 17.
    task.hour = (local.tm_hour + 12) % 24;
    task.minute = 17;
    task.scriptPath = std::move(path);
    return task;
  }

  // The scheduler uses the built CLI as the runner in its lines, the same runner the first test
  // passes to BuildCrontabLine so that the expected line matches.
  CrontabTaskScheduler scheduler_{TestKit::BuiltCliPath()};

 private:
  std::unique_ptr<TestKit::ScopedUserCrontab> crontab_;  // this user's crontab, put back after each test
};

TEST_F(CrontabTaskSchedulerTest, AddsReplacesAndRemovesOnlyItsOwnLines) {
  Install(kForeign);
  // A quote, a percent sign and $(...) in the script path must reach the crontab and read back
  // unchanged.
  ScheduledTask nightly = FarTask("TWL_Nightly sync", "DAILY", "/s/it's 100% $(id).twlscript");
  ScheduledTask weekly = FarTask("TWL_weekly", "WEEKLY", "/s/w.twlscript");
  weekly.day = "TUE,THU";
  std::string error;
  ASSERT_TRUE(CreateScheduledTask(scheduler_, nightly, error)) << error;
  std::string line;
  ASSERT_TRUE(BuildCrontabLine(nightly, TestKit::BuiltCliPath(), line, error));
  // The new line is appended after the foreign text, which is kept byte for byte, including
  // trailing spaces and the lines whose tags look like ours.
  EXPECT_EQ(Current(), kForeign + line + "\n");
  ASSERT_TRUE(CreateScheduledTask(scheduler_, weekly, error)) << error;

  // The same name again replaces the task.
  nightly.schedule = "HOURLY";
  nightly.minute = 44;
  ASSERT_TRUE(CreateScheduledTask(scheduler_, nightly, error)) << error;
  std::vector<ScheduledTask> listed = scheduler_.List();
  // Two tasks, not three: creating "TWL_Nightly sync" again replaced it, and the replacement is
  // listed after the weekly task. Neither tagged foreign line is listed.
  ASSERT_EQ(listed.size(), 2u) << Current();
  EXPECT_EQ(listed[0].name, "TWL_weekly");
  EXPECT_EQ(listed[0].schedule, "WEEKLY");
  EXPECT_EQ(listed[0].day, "TUE,THU");
  EXPECT_EQ(listed[0].hour, weekly.hour);
  EXPECT_EQ(listed[0].minute, 17);
  EXPECT_EQ(listed[1].name, "TWL_Nightly sync");
  EXPECT_EQ(listed[1].schedule, "HOURLY");
  EXPECT_EQ(listed[1].minute, 44);
  EXPECT_EQ(listed[1].scriptPath, "/s/it's 100% $(id).twlscript");
  EXPECT_EQ(Current().substr(0, kForeign.size()), kForeign);

  ASSERT_TRUE(DeleteScheduledTask(scheduler_, listed[1], error)) << error;
  ASSERT_TRUE(DeleteScheduledTask(scheduler_, listed[0], error)) << error;
  EXPECT_EQ(Current(), kForeign);
  // Deleting a task that is already gone fails with a message naming it and leaves the crontab as
  // it was.
  EXPECT_FALSE(DeleteScheduledTask(scheduler_, listed[0], error));
  EXPECT_EQ(error, "The crontab holds no task named TWL_weekly.");
  EXPECT_EQ(Current(), kForeign);
}

TEST_F(CrontabTaskSchedulerTest, OnceIsRefusedAndChangesNothing) {
  Install(kForeign);
  std::string error;
  // ONCE is refused before the crontab is touched.
  EXPECT_FALSE(CreateScheduledTask(scheduler_, FarTask("TWL_once", "ONCE", "/s/o.twlscript"), error));
  EXPECT_EQ(error, "The crontab scheduler cannot run a task once; choose DAILY, WEEKLY or HOURLY.");
  EXPECT_EQ(Current(), kForeign);
}

TEST_F(CrontabTaskSchedulerTest, WorksForAUserWithoutACrontab) {
  // Any existing table is removed. The result is ignored because the user may have had none.
  TestKit::RunProgram({"crontab", "-r"});
  EXPECT_TRUE(scheduler_.List().empty());
  std::string error;
  ASSERT_TRUE(CreateScheduledTask(scheduler_, FarTask("TWL_first", "DAILY", "/s/f.twlscript"), error)) << error;
  ASSERT_EQ(scheduler_.List().size(), 1u);
  ASSERT_TRUE(DeleteScheduledTask(scheduler_, scheduler_.List()[0], error)) << error;
  // Removing the only task leaves no lines at all.
  EXPECT_EQ(Current(), "");
}

TEST_F(CrontabTaskSchedulerTest, RunNowRunsTheScriptOfAListedTask) {
  Install(kForeign);
  TestKit::ScopedTempDir dir;
  ScheduledTask task = TestKit::MakeReportTask(dir, "TWL_run now", "it's 100% here.twlscript");
  // The working directory is set to where the script run writes its log.
  TestKit::ScopedWorkingDirectory cwd(dir.Path());  // where the script run writes its log
  // The task's hour is moved twelve hours away, so that cron does not also start it on its own.
  task.hour = FarTask("x", "DAILY", "x").hour;
  std::string error;
  ASSERT_TRUE(CreateScheduledTask(scheduler_, task, error)) << error;
  std::vector<ScheduledTask> listed = scheduler_.List();
  ASSERT_EQ(listed.size(), 1u);
  ASSERT_TRUE(RunScheduledTask(scheduler_, listed[0], error)) << error;
  // The report is awaited rather than checked at once, so the script may finish after
  // RunScheduledTask returns.
  EXPECT_TRUE(TestKit::WaitForFile(TestKit::ReportPathOf(task)));
  ASSERT_TRUE(DeleteScheduledTask(scheduler_, listed[0], error)) << error;
}

}  // namespace
}  // namespace Tarnwell
