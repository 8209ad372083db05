/*
 * Validates scheduled-task fields before they reach a scheduler back end, and converts weekly day
 * lists between text and weekday numbers. ValidateTaskForScheduler runs ValidateTaskInput first,
 * then the schedule, time, weekday and runner checks, stopping at the first failure with its
 * message in error. ParseWeekdays and FormatWeekdays share kWeekdayNames, whose index is the
 * weekday number, so a parsed list formats back in upper case.
 */
#include "platform/scheduled_task.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/ascii_text.h"

namespace Tarnwell {
namespace {

// The index is the weekday number: 0 is Sunday and 6 is Saturday.
constexpr std::array<const char*, 7> kWeekdayNames = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};

// Bytes 0 to 31 and DEL count as control bytes. Bytes 128 and above pass, so UTF-8 paths are
// allowed.
bool IsControlByte(unsigned char c) { return c < 32 || c == 127; }

bool HasControlByte(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return IsControlByte(static_cast<unsigned char>(c)); });
}

bool IsKnownSchedule(const std::string& schedule) {
  return schedule == "DAILY" || schedule == "WEEKLY" || schedule == "HOURLY" || schedule == "ONCE";
}

// Matches the table without regard to case and returns -1 for anything else, including a name with
// blanks around it.
int WeekdayOf(const std::string& text) {
  const std::string name = AsciiUpper(text);
  for (size_t i = 0; i < kWeekdayNames.size(); ++i)
    if (name == kWeekdayNames[i]) return static_cast<int>(i);
  return -1;
}

}  // namespace

bool IsValidTaskName(const ScheduledTask& task) {
  if (task.name.empty()) return false;
  return std::all_of(task.name.begin(), task.name.end(), [](char c) {
    unsigned char u = static_cast<unsigned char>(c);
    // The u < 128 test runs before isalnum, so letters above ASCII are rejected whatever the
    // locale.
    return u < 128 && (std::isalnum(u) || c == ' ' || c == '.' || c == '_' || c == '-');
  });
}

bool ValidateTaskInput(const ScheduledTask& task, std::string& error) {
  if (!IsValidTaskName(task)) {
    error = "Task name may only contain letters, numbers, spaces, '.', '_' and '-'.";
    return false;
  }
  if (task.scriptPath.empty() || HasControlByte(task.scriptPath) ||
      task.scriptPath.find('"') != std::string::npos) {
    error = "Script path is empty or contains unsupported command characters.";
    return false;
  }
  return true;
}

bool ValidateTaskForScheduler(const ScheduledTask& task, const std::string& runnerPath, std::string& error) {
  if (!ValidateTaskInput(task, error)) return false;
  if (!IsKnownSchedule(task.schedule)) {
    error = "Schedule must be DAILY, WEEKLY, HOURLY or ONCE.";
    return false;
  }
  if (task.hour < 0 || task.hour > 23 || task.minute < 0 || task.minute > 59) {
    error = "Start time must be between 00:00 and 23:59.";
    return false;
  }
  std::vector<int> weekdays;
  // The day text is checked only for WEEKLY; other schedules accept any day text. The parsed list
  // is used only for this check.
  if (task.schedule == "WEEKLY" && !ParseWeekdays(task.day, weekdays)) {
    error = "Weekly day must be MON, TUE, WED, THU, FRI, SAT or SUN, or a comma-separated list of them.";
    return false;
  }
  // The runner path must start with '/'. Whether the path exists is not checked.
  if (runnerPath.empty() || runnerPath[0] != '/' || HasControlByte(runnerPath)) {
    error = "Program path is not absolute or contains control characters.";
    return false;
  }
  return true;
}

bool ParseWeekdays(const std::string& day, std::vector<int>& weekdays) {
  weekdays.clear();
  if (day.empty()) {
    // An empty day text means Monday alone, number 1.
    weekdays.push_back(1);
    return true;
  }
  size_t start = 0;
  for (;;) {
    size_t comma = day.find(',', start);
    // The last segment takes the rest of the text. For example, "mon,Wed" gives [1, 3], while
    // "MON," fails on its empty last segment.
    int weekday = WeekdayOf(day.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    // A repeated day such as "MON,MON" also fails. On failure, weekdays may still hold the days
    // parsed before the bad one.
    if (weekday < 0 || std::find(weekdays.begin(), weekdays.end(), weekday) != weekdays.end()) return false;
    weekdays.push_back(weekday);
    if (comma == std::string::npos) return true;
    start = comma + 1;
  }
}

std::string FormatWeekdays(const std::vector<int>& weekdays) {
  std::string text;
  for (int weekday : weekdays) {
    if (!text.empty()) text += ',';
    text += WeekdayName(weekday);
  }
  return text;
}

// at() throws std::out_of_range for a weekday outside 0..6 instead of reading past the table.
const char* WeekdayName(int weekday) { return kWeekdayNames.at(static_cast<size_t>(weekday)); }

}  // namespace Tarnwell
