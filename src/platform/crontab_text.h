#pragma once
#include <string>
#include <vector>

#include "platform/scheduled_task.h"

namespace Tarnwell {

// The crontab lines of scheduled tasks, as text. A task is one line
//   M H * * DOW 'runner' '--script' 'script path' # tarnwell-task 'name'
// whose command words are single-quoted for sh, with every '%' written as '\%' outside the
// quotes, since cron turns an unescaped '%' into a line break. Every other line of a
// crontab is left as it is.

// The line of task (without a line feed). False, with error set, for a task that
// ValidateTaskForScheduler refuses or a ONCE schedule, which cron cannot express.
bool BuildCrontabLine(const ScheduledTask& task, const std::string& runnerPath, std::string& line,
                      std::string& error);

// Reads back a line that BuildCrontabLine wrote: name, script path, schedule, time and
// day (HOURLY gives hour 0, since only its minute is part of the schedule); runnerPath
// (when given) receives the program. False for every other line.
bool ParseCrontabLine(const std::string& line, ScheduledTask& task, std::string* runnerPath = nullptr);

// The tasks of a crontab text whose names begin with kTaskNamePrefix, in line order.
std::vector<ScheduledTask> ListCrontabTasks(const std::string& crontab);

// crontab without the lines of the task named name; every other byte is kept. removed
// (when given) tells whether there was such a line.
std::string RemoveCrontabTask(const std::string& crontab, const std::string& name, bool* removed = nullptr);

// crontab with line added as its last line (a line feed is put before it when the text
// does not end with one, and after it).
std::string AppendCrontabLine(const std::string& crontab, const std::string& line);

// word as one sh word inside a crontab command: single-quoted, with "'" and '%' written
// outside the quotes as \' and \%.
std::string QuoteCrontabWord(const std::string& word);

}  // namespace Tarnwell
