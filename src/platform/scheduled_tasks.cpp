/*
 * Create, run and delete operations for the scheduler dialogs: each validates the task and then
 * calls the TaskScheduler. A run that the scheduler cannot start falls back to starting the script
 * directly.
 */
#include "platform/scheduled_tasks.h"

namespace Tarnwell {

bool CreateScheduledTask(TaskScheduler& scheduler, const ScheduledTask& task, std::string& error) {
  return ValidateTaskInput(task, error) && scheduler.Create(task, error);
}

bool RunScheduledTask(TaskScheduler& scheduler, const ScheduledTask& task, std::string& error) {
  if (!ValidateTaskInput(task, error)) return false;
  // The scheduler's own error goes into runError and is dropped, so a successful fallback leaves
  // error untouched.
  std::string runError;
  if (scheduler.Run(task, runError) || StartScriptRun(scheduler.RunnerPath(), task.scriptPath)) return true;
  error = "Failed to launch script.";
  return false;
}

bool DeleteScheduledTask(TaskScheduler& scheduler, const ScheduledTask& task, std::string& error) {
  if (!IsValidTaskName(task)) {
    error = "Task name contains unsupported command characters.";
    return false;
  }
  return scheduler.Delete(task.name, error);
}

}  // namespace Tarnwell
