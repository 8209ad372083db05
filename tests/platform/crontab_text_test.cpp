/*
 * Tests the text side of the crontab back end: building a task's line, reading such a line back,
 * and adding or removing task lines in a whole crontab text. Lines are built with a fixed runner
 * and checked as text. CronCommand models how cron treats '%' and backslashes, and through it each
 * line is also run in /bin/sh to see that every awkward path arrives byte for byte. Parsing is
 * checked for round trips and for refusing lines of any other form.
 */
#include "platform/crontab_text.h"

#include <gtest/gtest.h>

#include "platform/scheduler_test_support.h"


namespace Tarnwell {
namespace {

constexpr const char* kRunner = "/usr/bin/tarnwell-cli";

// The task is built with no day set, so a weekly task falls back to the default day.
ScheduledTask Task(std::string name, std::string schedule, int hour, int minute, std::string path = "/s/a.twlscript") {
  ScheduledTask task;
  task.name = std::move(name);
  task.schedule = std::move(schedule);
  task.hour = hour;
  task.minute = minute;
  task.scriptPath = std::move(path);
  return task;
}

// A failed build marks the test failed and still returns whatever the line holds.
std::string Line(const ScheduledTask& task, const std::string& runner = kRunner) {
  std::string line, error;
  EXPECT_TRUE(BuildCrontabLine(task, runner, line, error)) << error;
  return line;
}

// What cron hands to the shell (crontab(5)): "\%" becomes '%', any other backslash stays,
// and the first bare '%' ends the command.
std::string CronCommand(const std::string& command) {
  std::string out;
  for (size_t i = 0; i < command.size(); ++i) {
    // Trace of "a\%b%c": 'a' is copied, "\%" gives '%', 'b' is copied, and the bare '%' stops the
    // loop, so the result is "a%b". A lone trailing backslash fails the bound check and is copied
    // as it is.
    if (command[i] == '\\' && i + 1 < command.size()) {
      if (command[i + 1] != '%') out += '\\';
      out += command[++i];
    } else if (command[i] == '%') {
      break;
    } else {
      out += command[i];
    }
  }
  return out;
}

TEST(CrontabTextTest, LinesQuoteEveryWordAndCarryTheTaskName) {
  EXPECT_EQ(Line(Task("TWL_Nightly sync", "DAILY", 2, 30)),
            "30 2 * * * '/usr/bin/tarnwell-cli' '--script' '/s/a.twlscript' # tarnwell-task 'TWL_Nightly sync'");
  // An HOURLY task uses only the minute; the hour 5 is dropped.
  EXPECT_EQ(Line(Task("TWL_h", "HOURLY", 5, 7)).substr(0, 10), "7 * * * * ");
  ScheduledTask weekly = Task("TWL_w", "WEEKLY", 23, 0);
  // Day names ignore case and keep their order, with Friday as 5 and Sunday as 0.
  EXPECT_EQ(Line(weekly).substr(0, 11), "0 23 * * 1 ") << "no day is Monday";
  weekly.day = "fri,SUN";
  EXPECT_EQ(Line(weekly).substr(0, 13), "0 23 * * 5,0 ");
}

TEST(CrontabTextTest, RefusesOnceAndWhatTheSchedulerCannotTake) {
  std::string line, error;
  EXPECT_FALSE(BuildCrontabLine(Task("TWL_o", "ONCE", 2, 30), kRunner, line, error));
  EXPECT_EQ(error, "The crontab scheduler cannot run a task once; choose DAILY, WEEKLY or HOURLY.");
  // A newline in the path is refused. A newline in the runner is refused too, since it would start
  // a crontab line of its own.
  EXPECT_FALSE(BuildCrontabLine(Task("TWL_o", "DAILY", 2, 30, "/s/a\nb"), kRunner, line, error));
  EXPECT_EQ(error, "Script path is empty or contains unsupported command characters.");
  EXPECT_FALSE(BuildCrontabLine(Task("TWL_o", "DAILY", 2, 30), "/opt/x\n* * * * * evil", line, error));
}

// Each path holds a quote, a percent sign, a backslash, shell syntax, a '#', UTF-8 bytes or a fake
// tag.
const char* const kAwkwardPaths[] = {
    "/s/it's here.twlscript", "/s/100% sure.twlscript", "/s/a\\%b",       "/s/ends with\\",
    "/s/$(touch x) `id` ;|&", "/s/# not a comment",     "/s/caf\xc3\xa9", "/s/%%'%'\\'",
    "/s/x # tarnwell-task 'TWL_fake'",
};

TEST(CrontabTextTest, TheShellGetsEachPathByteForByte) {
  for (const char* path : kAwkwardPaths) {
    // With /bin/echo as the runner, the shell prints the arguments back, so the output must be
    // "--script " plus the path and a newline.
    std::string line = Line(Task("TWL_q", "DAILY", 1, 2, path), "/bin/echo");
    // A DAILY task at hour 1, minute 2 starts with "2 1 * * * ". Cutting those 10 characters
    // leaves the command.
    std::string command = line.substr(std::string("2 1 * * * ").size());
    ProcessResult run = TestKit::RunProgram({"/bin/sh", "-c", CronCommand(command)});
    EXPECT_EQ(run.exitCode, 0) << line;
    EXPECT_EQ(run.output, std::string("--script ") + path + "\n") << line;
  }
}

TEST(CrontabTextTest, ReadsBackNameScheduleTimeAndPath) {
  ScheduledTask weekly = Task("TWL_w x", "WEEKLY", 6, 45);
  weekly.day = "TUE,THU";
  ScheduledTask tasks[] = {Task("TWL_Nightly sync", "DAILY", 2, 30), Task("TWL_h", "HOURLY", 0, 15), weekly};
  for (const ScheduledTask& task : tasks) {
    for (const char* path : kAwkwardPaths) {
      ScheduledTask written = task;
      written.scriptPath = path;
      ScheduledTask read;
      std::string runner;
      // The runner is read back from the first quoted word and must equal kRunner.
      ASSERT_TRUE(ParseCrontabLine(Line(written), read, &runner)) << Line(written);
      EXPECT_EQ(read.name, written.name);
      EXPECT_EQ(read.scriptPath, written.scriptPath);
      EXPECT_EQ(read.schedule, written.schedule);
      EXPECT_EQ(read.hour, written.hour);
      EXPECT_EQ(read.minute, written.minute);
      EXPECT_EQ(read.day, written.day);
      EXPECT_EQ(runner, kRunner);
    }
  }
  ScheduledTask read;
  // These are refused: an empty line, a variable assignment, a bare tag comment, an untagged
  // command, unquoted words, a set day-of-month field, a bare '%' inside quotes, and a trailing
  // CR.
  for (const char* foreign : {"", "SHELL=/bin/sh", "# tarnwell-task 'TWL_a'", "30 2 * * * backup.sh",
                              "30 2 * * * tarnwell-cli --script a # tarnwell-task 'TWL_a'",
                              "30 2 1 * * '/x' '--script' 'a' # tarnwell-task 'TWL_a'",
                              "30 2 * * * '/x' '--script' 'a%' # tarnwell-task 'TWL_a'",
                              "30 2 * * * '/x' '--script' 'a' # tarnwell-task 'TWL_a'\r"})
    EXPECT_FALSE(ParseCrontabLine(foreign, read)) << foreign;
}

TEST(CrontabTextTest, AddingAndRemovingKeepsEveryOtherByte) {
  const std::string foreign =
      "SHELL=/bin/sh\n"
      "# m h dom mon dow command\n"
      "  5  4 * * *   run-parts /etc/x  \n"
      "\n"
      "@reboot echo '%' # tarnwell-task 'TWL_a'\r\n"
      "15 3 * * * '/x' '--script' '/y' # tarnwell-task 'Other task'\n"
      "0 0 * * 0 last line without line feed";
  std::string ours = Line(Task("TWL_a", "DAILY", 2, 30));
  std::string added = AppendCrontabLine(foreign, ours);
  // The foreign last line without a line feed gets one before our line, and our line ends with its
  // own line feed.
  EXPECT_EQ(added, foreign + "\n" + ours + "\n");

  std::string replaced = AppendCrontabLine(RemoveCrontabTask(added, "TWL_a"), Line(Task("TWL_a", "HOURLY", 0, 5)));
  // The @reboot line, with its tag and CR, and the "Other task" line are not listed.
  ASSERT_EQ(ListCrontabTasks(replaced).size(), 1u) << "Other task has no prefix, the @reboot line is foreign";
  EXPECT_EQ(ListCrontabTasks(replaced)[0].schedule, "HOURLY");

  bool removed = false;
  // Removing our line leaves the foreign text plus the line feed that was added, not the original
  // text.
  EXPECT_EQ(RemoveCrontabTask(replaced, "TWL_a", &removed), foreign + "\n");
  EXPECT_TRUE(removed);
  EXPECT_EQ(RemoveCrontabTask(foreign, "TWL_a", &removed), foreign);
  EXPECT_FALSE(removed);
  // Appending to empty text gives just our line.
  EXPECT_EQ(AppendCrontabLine("", ours), ours + "\n");
}

}  // namespace
}  // namespace Tarnwell
