/*
 * Holds the logic of the scheduled-script dialogs around a borrowed TaskScheduler. LoadTasks fills
 * tasks from the scheduler. Add, Remove and RunNow call the scheduler first and change the local
 * list only when the call succeeds, handing back the message box to show. The free functions build
 * row cells, the validation box and the removal question.
 */
#include "dialogs/model/task_scheduler_model.h"

#include <cstdio>

#include "platform/scheduled_tasks.h"

namespace Tarnwell {

std::array<std::string, kTaskColumns> TaskRowTexts(const ScheduledTask& task) {
  char time[16];
  // For example, hour 9 and minute 5 print as "09:05".
  std::snprintf(time, sizeof time, "%02d:%02d", task.hour, task.minute);
  return {task.name, task.schedule, time, task.scriptPath};
}

std::optional<BoxText> MissingTaskFields(const ScheduledTask& task) {
  if (!task.name.empty() && !task.scriptPath.empty()) return std::nullopt;
  return BoxText{"Please fill in all required fields.", "Validation", BoxIcon::Warning};
}

std::string RemoveTaskQuestion(const ScheduledTask& task) { return "Remove scheduled task '" + task.name + "'?"; }

void TaskSchedulerModel::LoadTasks() { tasks = scheduler_.List(); }

std::optional<BoxText> TaskSchedulerModel::Add(ScheduledTask typed) {
  // The prefix is added before creating the task, so the name sent to the scheduler and the name
  // kept in tasks are the same.
  typed.name = kTaskNamePrefix + typed.name;
  std::string error;
  if (!CreateScheduledTask(scheduler_, typed, error))
    return BoxText{"Failed to create scheduled task:\n" + error, "Error", BoxIcon::Error};
  tasks.push_back(std::move(typed));
  return std::nullopt;
}

std::optional<BoxText> TaskSchedulerModel::Remove(size_t index) {
  std::string error;
  // tasks.at throws std::out_of_range for a bad index before the scheduler is called.
  if (!DeleteScheduledTask(scheduler_, tasks.at(index), error))
    return BoxText{"Failed to remove task:\n" + error, "Error", BoxIcon::Error};
  // Erasing only after a successful delete keeps the list in step with the scheduler.
  tasks.erase(tasks.begin() + static_cast<std::ptrdiff_t>(index));
  return std::nullopt;
}

BoxText TaskSchedulerModel::RunNow(size_t index) {
  const ScheduledTask& task = tasks.at(index);
  std::string error;
  if (!RunScheduledTask(scheduler_, task, error))
    return BoxText{"Failed to run task:\n" + error, "Error", BoxIcon::Error};
  return BoxText{"Task '" + task.name + "' started.", "Info", BoxIcon::Information};
}

}  // namespace Tarnwell
