#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/model/box_text.h"
#include "platform/scheduled_task.h"
#include "platform/task_scheduler.h"

namespace Tarnwell {

// What the "Scheduled Scripts" and "Schedule Script" dialogs decide, without a window: the
// tasks listed, the texts they show, and what Add, Remove and Run Now do through the scheduler.

inline constexpr size_t kTaskColumns = 4;

// The schedules the new-task dialog offers, in order; the first is selected.
inline constexpr std::array<const char*, 4> kTaskSchedules = {"DAILY", "WEEKLY", "HOURLY", "ONCE"};

// The cells of a task's row: name, schedule, "%02d:%02d" start time, script path.
std::array<std::string, kTaskColumns> TaskRowTexts(const ScheduledTask& task);

// The new-task dialog's OK check: nothing when name and script path are both filled in, else
// "Please fill in all required fields." ("Validation", warning).
std::optional<BoxText> MissingTaskFields(const ScheduledTask& task);

// "Remove scheduled task '<name>'?"
std::string RemoveTaskQuestion(const ScheduledTask& task);

class TaskSchedulerModel {
 public:
  explicit TaskSchedulerModel(TaskScheduler& scheduler) : scheduler_(scheduler) {}

  // Replaces tasks with those the scheduler holds, with their stored schedule, time and script.
  void LoadTasks();

  // Creates typed with kTaskNamePrefix put before its name; on success the task is appended
  // to tasks (the scheduler is not read again) and nothing is returned, else the box
  // "Failed to create scheduled task:\n" + the reason.
  std::optional<BoxText> Add(ScheduledTask typed);

  // Deletes task index; on success it leaves tasks (the others keep their order), else the
  // box "Failed to remove task:\n" + the reason and the task stays.
  std::optional<BoxText> Remove(size_t index);

  // Starts task index now: "Task '<name>' started." ("Info"), or "Failed to run task:\n" +
  // the reason ("Error").
  BoxText RunNow(size_t index);

  std::vector<ScheduledTask> tasks;  // row i of the list shows task i

 private:
  TaskScheduler& scheduler_;
};

}  // namespace Tarnwell
