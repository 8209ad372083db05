/*
 * Checks the builders and parsers of systemd unit text: unit-name escaping compared with
 * systemd-escape, quoting of ExecStart words, service and timer units, and OnCalendar expressions
 * for each schedule. Each built value is parsed back into task fields. Where systemd-escape or
 * systemd-analyze is installed, the real tool also checks the same strings.
 */
#include "platform/systemd_units.h"

#include <gtest/gtest.h>

#include "platform/scheduler_test_support.h"


namespace Tarnwell {
namespace {

// A task with a fixed name and script path; only the schedule, time and day vary.
ScheduledTask Task(std::string schedule, int hour, int minute, std::string day = {}) {
  ScheduledTask task;
  task.name = "TWL_Nightly sync";
  task.scriptPath = "/s/a.twlscript";
  task.schedule = std::move(schedule);
  task.hour = hour;
  task.minute = minute;
  task.day = std::move(day);
  return task;
}

// Seconds of a local wall-clock time. tm_isdst -1 lets mktime decide whether daylight saving
// applies.
std::time_t LocalTime(int year, int month, int day, int hour, int minute) {
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_isdst = -1;
  return std::mktime(&local);
}

TEST(SystemdUnitsTest, UnitNamesAreEscapedAsSystemdEscapeDoesIt) {
  ASSERT_FALSE(FindProgramOnPath("systemd-escape").empty()) << "systemd-escape is part of the systemd package";
  // The names cover a space, a dash and dots, a leading dot, a slash, a two-byte UTF-8 letter, a
  // backslash and colon, and shell syntax.
  for (const char* name : {"TWL_Nightly sync", "TWL_Backup-1.2_x", ".hidden", "a/b", "caf\xc3\xa9", "a\\b:c",
                           "TWL_$(id)"}) {
    ProcessResult tool = TestKit::RunProgram({"systemd-escape", name});
    ASSERT_EQ(tool.exitCode, 0) << name;
    // systemd-escape ends its output with a line feed.
    EXPECT_EQ(SystemdEscapeUnitName(name) + "\n", tool.output) << name;
    std::string back;
    ASSERT_TRUE(SystemdUnescapeUnitName(SystemdEscapeUnitName(name), back)) << name;
    EXPECT_EQ(back, name);
  }
  std::string name;
  // Strings the escaper never produces must be refused by the unescaper, such as a bare space, a
  // short or differently written \x sequence, a leading dot, or a plain letter written as \x61.
  for (const char* foreign : {"TWL a", "\\x2", "\\x2D", "\\y20", ".x", "TWL_\\x61"})
    EXPECT_FALSE(SystemdUnescapeUnitName(foreign, name)) << foreign;
}

TEST(SystemdUnitsTest, ExecWordsQuoteBackslashQuoteAndDoublePercentAndDollar) {
  // With true, $ is doubled as well as %, and the quote and backslash each get a backslash before
  // them. The whole word is wrapped in double quotes.
  EXPECT_EQ(QuoteSystemdExecWord("a\"b\\c%d$e f", true), "\"a\\\"b\\\\c%%d$$e f\"");
  EXPECT_EQ(QuoteSystemdExecWord("/opt/a$b%c", false), "\"/opt/a$b%%c\"") << "no variables in the program path";
}

TEST(SystemdUnitsTest, ServiceUnitRunsTheScriptAndReadsBackItsPath) {
  // Paths full of percent signs, dollars, quotes, backslashes and shell punctuation must come back
  // from the unit byte for byte.
  for (const char* path : {"/s/a.twlscript", "/s/100% $HOME ${X} \"q\" \\n 'x' ; & |", "/s/caf\xc3\xa9 %%$$"}) {
    ScheduledTask task = Task("DAILY", 2, 30);
    task.scriptPath = path;
    std::string unit = BuildSystemdServiceUnit(task, "/opt/t$w%l/tarnwell-cli");
    EXPECT_NE(unit.find("\nExecStart=\"/opt/t$w%%l/tarnwell-cli\" \"--script\" "), std::string::npos) << unit;
    EXPECT_NE(unit.find("\nType=exec\n"), std::string::npos);
    std::string read;
    ASSERT_TRUE(ParseSystemdServiceUnit(unit, read)) << unit;
    EXPECT_EQ(read, path);
  }
  std::string read;
  // A unit without the --script form is refused, and so is one whose path has a single percent
  // sign.
  EXPECT_FALSE(ParseSystemdServiceUnit("[Service]\nExecStart=/bin/true\n", read));
  EXPECT_FALSE(ParseSystemdServiceUnit("[Service]\nExecStart=\"/x\" \"--script\" \"a%b\"\n", read));
}

TEST(SystemdUnitsTest, CalendarsOfEachScheduleReadBackAndSystemdAcceptsThem) {
  // The reference time is 10 March 2030 at 10:00 local. ONCE takes its date from this time: 11:00
  // is still ahead that day, so it stays on the 10th, while 9:59 and 10:00 itself move to the
  // 11th.
  std::time_t morning = LocalTime(2030, 3, 10, 10, 0);
  struct Case {
    ScheduledTask task;
    std::string calendar;
    int hourBack;
    std::string dayBack;
  } cases[] = {
      {Task("DAILY", 2, 30), "*-*-* 02:30:00", 2, ""},
      {Task("HOURLY", 9, 7), "*-*-* *:07:00", 0, ""},
      {Task("WEEKLY", 6, 45, "thu,TUE"), "Thu,Tue *-*-* 06:45:00", 6, "THU,TUE"},
      {Task("WEEKLY", 6, 45), "Mon *-*-* 06:45:00", 6, "MON"},
      {Task("ONCE", 11, 0), "2030-03-10 11:00:00", 11, ""},
      {Task("ONCE", 9, 59), "2030-03-11 09:59:00", 9, ""},
      {Task("ONCE", 10, 0), "2030-03-11 10:00:00", 10, ""},
  };
  bool haveAnalyze = !FindProgramOnPath("systemd-analyze").empty();
  for (const Case& c : cases) {
    // HOURLY reads back hour 0. WEEKLY without a day gets Mon. Days are written capitalised in the
    // calendar and read back upper-cased.
    std::string calendar = BuildOnCalendar(c.task, morning);
    EXPECT_EQ(calendar, c.calendar);
    ScheduledTask read;
    ASSERT_TRUE(ParseOnCalendar(calendar, read)) << calendar;
    EXPECT_EQ(read.schedule, c.task.schedule);
    EXPECT_EQ(read.hour, c.hourBack);
    EXPECT_EQ(read.minute, c.task.minute);
    EXPECT_EQ(read.day, c.dayBack);
    if (haveAnalyze) {
      ProcessResult analyzed = TestKit::RunProgram({"systemd-analyze", "calendar", calendar});
      EXPECT_EQ(analyzed.exitCode, 0) << calendar << analyzed.errorOutput;
    }
  }
  ScheduledTask read;
  // Refused forms: a lower-case keyword, a one-digit hour or month, missing seconds, a full day
  // name, hour 24, and a weekday together with a fixed date.
  for (const char* foreign : {"daily", "*-*-* 2:30:00", "*-*-* 02:30", "Monday *-*-* 02:30:00", "*-*-* 24:00:00",
                              "Mon *-*-01 02:30:00", "2030-3-1 02:30:00"})
    EXPECT_FALSE(ParseOnCalendar(foreign, read)) << foreign;
}

TEST(SystemdUnitsTest, TimerUnitHoldsTheCalendarAndIsWantedByTimers) {
  std::string unit = BuildSystemdTimerUnit(Task("DAILY", 2, 30), "*-*-* 02:30:00");
  std::string calendar;
  ASSERT_TRUE(FindTimerOnCalendar(unit, calendar));
  EXPECT_EQ(calendar, "*-*-* 02:30:00");
  // The timer is installed into timers.target, so enabling it makes it start with the user's other
  // timers.
  EXPECT_NE(unit.find("\n[Install]\nWantedBy=timers.target\n"), std::string::npos);
}

}  // namespace
}  // namespace Tarnwell
