// The systemd back end against the user manager of this session, where one answers. Its
// units go to the user's unit folder under test names and are removed again.
#include "platform/systemd_task_scheduler.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/atomic_file.h"
#include "platform/scheduled_tasks.h"
#include "platform/scheduler_test_support.h"
#include "platform/systemd_units.h"
#include "platform/user_folders.h"

namespace Tarnwell {
namespace {

class SystemdTaskSchedulerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skips rather than fails where no user manager answers, so hosts without a systemd session
    // still pass the suite.
    if (!SystemdTaskScheduler::IsUserManagerAvailable())
      GTEST_SKIP() << "no systemd user manager answers `systemctl --user` here; the systemd back end is not tested";
    homeLog_ = HomeFolder() + "/Tarnwell-cli.log";
    // Remembers whether the log already existed, so TearDown removes only a log that this test
    // created.
    hadHomeLog_ = std::filesystem::exists(homeLog_);
  }
  void TearDown() override {
    // The service runs in the home folder, where the console program writes its log.
    if (!homeLog_.empty() && !hadHomeLog_) std::filesystem::remove(homeLog_);
    std::string ignored;
    // Deletes every listed task under this run's prefix, even after a failed assertion. Delete
    // errors are collected in ignored and dropped.
    for (const ScheduledTask& task : scheduler_.List())
      if (task.name.rfind(prefix_, 0) == 0) scheduler_.Delete(task.name, ignored);
  }

  static std::string Systemctl(const std::string& verb, const std::string& unit) {
    return TestKit::RunProgram({"systemctl", "--user", verb, unit}).output;
  }

  std::string homeLog_;
  bool hadHomeLog_ = false;
  // The process id in the prefix keeps concurrent runs from touching each other's tasks.
  const std::string prefix_ = "TWL_tarnwell test " + std::to_string(::getpid());
  SystemdTaskScheduler scheduler_{TestKit::BuiltCliPath()};
};

TEST_F(SystemdTaskSchedulerTest, CreateListRunAndDelete) {
  TestKit::ScopedTempDir dir;
  // The script name holds an apostrophe, a percent sign, $HOME and a backslash, so the unit text's
  // quoting and the read-back of the path are both exercised.
  ScheduledTask task = TestKit::MakeReportTask(dir, prefix_ + " a-b.c", "it's 100% $HOME \\ x.twlscript");
  task.schedule = "WEEKLY";
  task.day = "SAT";
  task.hour = 3;
  task.minute = 5;
  std::string error;
  ASSERT_TRUE(CreateScheduledTask(scheduler_, task, error)) << error;
  // The timer's file name is the task name escaped as systemd unit names are, plus ".timer".
  std::string timer = SystemdEscapeUnitName(task.name) + ".timer";
  EXPECT_EQ(Systemctl("is-enabled", timer), "enabled\n");
  EXPECT_EQ(Systemctl("is-active", timer), "active\n");

  ScheduledTask once = task;
  once.name = prefix_ + " once";
  once.schedule = "ONCE";
  ASSERT_TRUE(CreateScheduledTask(scheduler_, once, error)) << error;

  std::vector<ScheduledTask> listed;
  for (const ScheduledTask& t : scheduler_.List())
    if (t.name.rfind(prefix_, 0) == 0) listed.push_back(t);
  // Only this run's two tasks count. listed[0] is expected to be the weekly task, so List must
  // return them in creation order.
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0].name, task.name);
  EXPECT_EQ(listed[0].schedule, "WEEKLY");
  EXPECT_EQ(listed[0].day, "SAT");
  EXPECT_EQ(listed[0].hour, 3);
  EXPECT_EQ(listed[0].minute, 5);
  EXPECT_EQ(listed[0].scriptPath, task.scriptPath);
  EXPECT_EQ(listed[1].schedule, "ONCE");

  ASSERT_TRUE(RunScheduledTask(scheduler_, listed[0], error)) << error;
  // Starts the task at once instead of waiting for its timer, then waits up to the default 20
  // seconds for the report it writes.
  EXPECT_TRUE(TestKit::WaitForFile(TestKit::ReportPathOf(task)));

  for (const ScheduledTask& t : listed) ASSERT_TRUE(DeleteScheduledTask(scheduler_, t, error)) << error;
  std::string unit;
  EXPECT_FALSE(ReadWholeFileBytes(SystemdTaskScheduler::DefaultUnitFolder() + "/" + timer, unit));
  // Deleting the same task a second time must fail and leave systemctl's message in error.
  EXPECT_FALSE(DeleteScheduledTask(scheduler_, listed[0], error));
  EXPECT_FALSE(error.empty()) << "systemctl's own message";
}

}  // namespace
}  // namespace Tarnwell
