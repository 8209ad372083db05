#pragma once
#include <string>

#include "platform/scheduled_task.h"
#include "platform/task_scheduler.h"

namespace Tarnwell {

// The operations of the scheduler dialogs. Each returns false with error set on failure.

// ValidateTaskInput, then the scheduler's create call.
bool CreateScheduledTask(TaskScheduler& scheduler, const ScheduledTask& task, std::string& error);

// ValidateTaskInput, then the scheduler's run call; when that fails, the script is
// started directly (StartScriptRun), and only when that fails too the error is
// "Failed to launch script.".
bool RunScheduledTask(TaskScheduler& scheduler, const ScheduledTask& task, std::string& error);

// The scheduler's delete call for a task whose name IsValidTaskName accepts (otherwise
// "Task name contains unsupported command characters."); the script path is not looked at.
bool DeleteScheduledTask(TaskScheduler& scheduler, const ScheduledTask& task, std::string& error);

}  // namespace Tarnwell
