#pragma once
#include <string>
#include <vector>

namespace Tarnwell {

// One automation script run on a schedule by the operating system's task scheduler.
struct ScheduledTask {
  std::string name;        // the scheduler's task name; the program's tasks begin with kTaskNamePrefix
  std::string scriptPath;  // the script that `tarnwell-cli --script` runs
  std::string schedule;    // "DAILY", "WEEKLY", "HOURLY" or "ONCE"
  int hour = 8;            // start hour, 0 to 23 (not used by HOURLY)
  int minute = 0;          // start minute, 0 to 59
  std::string day;         // WEEKLY only: "MON" .. "SUN" or a comma-separated list; empty means MON
};

// Only tasks whose names begin with this are read back from the scheduler.
inline constexpr const char* kTaskNamePrefix = "TWL_";

// True when the name is not empty and holds only ASCII letters, digits, blanks, '.', '_' and '-'.
bool IsValidTaskName(const ScheduledTask& task);

// The checks before a task is created or run: a valid name, and a script path that is not
// empty and holds no control byte, DEL or double quote. On false, error holds the reason.
bool ValidateTaskInput(const ScheduledTask& task, std::string& error);

// What a scheduler back end needs beyond ValidateTaskInput: a known schedule, a start time
// within 00:00 .. 23:59, a weekly day list that ParseWeekdays reads, and an absolute
// runner path without control bytes. On false, error holds the reason.
bool ValidateTaskForScheduler(const ScheduledTask& task, const std::string& runnerPath, std::string& error);

// The weekdays of a weekly day text, 0 = Sunday .. 6 = Saturday, in the order given:
// three-letter English names in any letter case, separated by commas; an empty text is
// Monday. False for anything else (unknown names, blanks, repeated days).
bool ParseWeekdays(const std::string& day, std::vector<int>& weekdays);

// The day text of weekdays (0 = Sunday): upper-case names joined by commas ("MON,WED").
std::string FormatWeekdays(const std::vector<int>& weekdays);

// The three-letter name of weekday (0 = Sunday) in upper case.
const char* WeekdayName(int weekday);

}  // namespace Tarnwell
