/*
 * Checks the rules a ScheduledTask must meet: the defaults of a new record, the allowed characters
 * in task names and script paths, the schedule, time, weekday and runner checks made for the
 * scheduler, and the reading and writing of weekday lists. Error texts are compared word for word
 * against fixed strings, so a changed message must change here too; a bad name is reported before
 * a bad path.
 */
#include "platform/scheduled_task.h"

#include <gtest/gtest.h>

namespace Tarnwell {
namespace {

constexpr const char* kNameError = "Task name may only contain letters, numbers, spaces, '.', '_' and '-'.";
constexpr const char* kPathError = "Script path is empty or contains unsupported command characters.";

// Schedule is set to DAILY so only name and path decide ValidateTaskInput; hour and minute keep
// their defaults.
ScheduledTask Task(std::string name, std::string path) {
  ScheduledTask task;
  task.name = std::move(name);
  task.scriptPath = std::move(path);
  task.schedule = "DAILY";
  return task;
}

TEST(ScheduledTaskTest, NewRecordStartsAtEightOClock) {
  ScheduledTask task;
  EXPECT_EQ(task.hour, 8);
  EXPECT_EQ(task.minute, 0);
  EXPECT_TRUE(task.name.empty() && task.scriptPath.empty() && task.day.empty());
}

TEST(ScheduledTaskTest, TaskNamesAllowLettersDigitsBlankDotUnderscoreDash) {
  struct Case {
    std::string name;
    bool valid;
  } cases[] = {
      {"Backup-1.2_x", true}, {"a b", true},         {"TWL_Nightly sync", true}, {"a/b", false},
      {"a\tb", false},        {"", false},           {"a\nb", false},            {"a\x7f", false},
      {"caf\xc3\xa9", false}, {"a;b", false},        {"a%b", false},             {"a'b", false},
  };
  // Both checks must agree on every name: anything outside ASCII letters, digits, blank, '.', '_'
  // and '-' fails, control bytes, UTF-8 letters and shell characters included.
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(IsValidTaskName(Task(c.name, "/s/a.twlscript")), c.valid) << c.name;
    EXPECT_EQ(ValidateTaskInput(Task(c.name, "/s/a.twlscript"), error), c.valid) << c.name;
    if (!c.valid) {
      EXPECT_EQ(error, kNameError);
    }
  }
}

TEST(ScheduledTaskTest, ScriptPathRefusesControlBytesAndQuotesOnly) {
  struct Case {
    std::string path;
    bool valid;
  } cases[] = {
      {"/s/a & b | c.twlscript", true}, {"/s/caf\xc3\xa9 100%.twlscript", true}, {"/s/it's $HOME", true},
      {"", false},                      {"/s/a\"b", false},                     {"/s/a\nb", false},
      {"/s/a\rb", false},               {"/s/a\x7f", false},                    {"/s/a\x1b[2J", false},
  };
  // Paths may hold shell characters, '%', '\'' and UTF-8, but not be empty, hold a double quote or
  // any control byte such as CR, LF, DEL or ESC.
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(ValidateTaskInput(Task("TWL_x", c.path), error), c.valid) << c.path;
    if (!c.valid) {
      EXPECT_EQ(error, kPathError);
    }
  }
  std::string error;
  // Name and path both bad: only the name error is reported.
  EXPECT_FALSE(ValidateTaskInput(Task("a/b", ""), error));
  EXPECT_EQ(error, kNameError) << "the name is checked first";
}

TEST(ScheduledTaskTest, SchedulerChecksScheduleTimeDayAndRunner) {
  struct Case {
    std::string schedule;
    int hour, minute;
    std::string day;
    std::string runner;
    const char* error;  // null: accepted
  } cases[] = {
      {"DAILY", 0, 0, "", "/usr/bin/tarnwell-cli", nullptr},
      {"HOURLY", 23, 59, "", "/usr/bin/tarnwell-cli", nullptr},
      {"WEEKLY", 2, 30, "", "/usr/bin/tarnwell-cli", nullptr},
      {"WEEKLY", 2, 30, "mon,Fri", "/usr/bin/tarnwell-cli", nullptr},
      {"ONCE", 2, 30, "", "/usr/bin/tarnwell-cli", nullptr},
      {"daily", 2, 30, "", "/usr/bin/tarnwell-cli", "Schedule must be DAILY, WEEKLY, HOURLY or ONCE."},
      {"MONTHLY", 2, 30, "", "/usr/bin/tarnwell-cli", "Schedule must be DAILY, WEEKLY, HOURLY or ONCE."},
      {"DAILY", 24, 0, "", "/usr/bin/tarnwell-cli", "Start time must be between 00:00 and 23:59."},
      {"DAILY", 0, -1, "", "/usr/bin/tarnwell-cli", "Start time must be between 00:00 and 23:59."},
      {"WEEKLY", 2, 30, "MONDAY", "/usr/bin/tarnwell-cli",
       "Weekly day must be MON, TUE, WED, THU, FRI, SAT or SUN, or a comma-separated list of them."},
      {"WEEKLY", 2, 30, "MON, TUE", "/usr/bin/tarnwell-cli",
       "Weekly day must be MON, TUE, WED, THU, FRI, SAT or SUN, or a comma-separated list of them."},
      {"WEEKLY", 2, 30, "MON,MON", "/usr/bin/tarnwell-cli",
       "Weekly day must be MON, TUE, WED, THU, FRI, SAT or SUN, or a comma-separated list of them."},
      {"DAILY", 2, 30, "", "tarnwell-cli", "Program path is not absolute or contains control characters."},
      {"DAILY", 2, 30, "", "/opt/a\nb/tarnwell-cli", "Program path is not absolute or contains control characters."},
  };
  // Schedule names are upper case only; hours run 0 to 23 and minutes 0 to 59; WEEKLY takes an
  // empty day or a comma list of three-letter days in any case, without spaces or repeats; the
  // runner must be absolute and free of control characters.
  for (const Case& c : cases) {
    ScheduledTask task = Task("TWL_x", "/s/a.twlscript");
    task.schedule = c.schedule;
    task.hour = c.hour;
    task.minute = c.minute;
    task.day = c.day;
    std::string error;
    EXPECT_EQ(ValidateTaskForScheduler(task, c.runner, error), c.error == nullptr) << c.schedule << " " << c.day;
    if (c.error) {
      EXPECT_EQ(error, c.error);
    }
  }
}

TEST(ScheduledTaskTest, WeekdaysReadInOrderAndFormatInCapitals) {
  std::vector<int> days;
  // Days count from Sunday as 0, and formatting writes the names in capitals.
  ASSERT_TRUE(ParseWeekdays("sun,Wed,SAT", days));
  EXPECT_EQ(days, (std::vector<int>{0, 3, 6}));
  EXPECT_EQ(FormatWeekdays(days), "SUN,WED,SAT");
  // An empty list is accepted and formats as MON.
  ASSERT_TRUE(ParseWeekdays("", days));
  EXPECT_EQ(FormatWeekdays(days), "MON");
  // A trailing comma and a wildcard are refused.
  EXPECT_FALSE(ParseWeekdays("MON,", days));
  EXPECT_FALSE(ParseWeekdays("*", days));
}

}  // namespace
}  // namespace Tarnwell
