#pragma once
#include <ctime>
#include <string>

#include "platform/scheduled_task.h"

namespace Tarnwell {

// The unit files of a scheduled task for the systemd user manager: "<name>.service", which
// runs `runner --script path`, and "<name>.timer", which starts it on the schedule, where
// <name> is the task name escaped as `systemd-escape` does it.

// name escaped as a unit name: ASCII letters, digits, ':', '_' and '.' (not leading) stay,
// '/' becomes '-', every other byte becomes "\xNN" (lower-case hex).
std::string SystemdEscapeUnitName(const std::string& name);

// The reverse of SystemdEscapeUnitName. False for a text that it cannot have written.
bool SystemdUnescapeUnitName(const std::string& escaped, std::string& name);

// argument as one word of an ExecStart line: in double quotes, with '\' and '"' escaped by
// a backslash and '%' doubled (specifiers); with expandVariables, '$' doubled as well
// (variables are expanded in the arguments, not in the program path).
std::string QuoteSystemdExecWord(const std::string& argument, bool expandVariables);

// The OnCalendar value of the task's schedule: DAILY "*-*-* HH:MM:00", HOURLY
// "*-*-* *:MM:00", WEEKLY "Mon,Wed *-*-* HH:MM:00", ONCE the next such local time after
// now as "YYYY-MM-DD HH:MM:00". The task must have passed ValidateTaskForScheduler.
std::string BuildOnCalendar(const ScheduledTask& task, std::time_t now);

// Reads an OnCalendar value that BuildOnCalendar wrote into the task's schedule, hour,
// minute and day (HOURLY gives hour 0). False for any other value.
bool ParseOnCalendar(const std::string& value, ScheduledTask& task);

// The service unit that runs the task's script with runnerPath.
std::string BuildSystemdServiceUnit(const ScheduledTask& task, const std::string& runnerPath);

// The timer unit of the task, with onCalendar as its schedule.
std::string BuildSystemdTimerUnit(const ScheduledTask& task, const std::string& onCalendar);

// The script path of a service unit that BuildSystemdServiceUnit wrote (the third word of
// its ExecStart line). False for any other text.
bool ParseSystemdServiceUnit(const std::string& unitText, std::string& scriptPath);

// The OnCalendar value of a timer unit; false when it has none.
bool FindTimerOnCalendar(const std::string& unitText, std::string& onCalendar);

}  // namespace Tarnwell
