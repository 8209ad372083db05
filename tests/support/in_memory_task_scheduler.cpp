#include "support/in_memory_task_scheduler.h"

#include <algorithm>

namespace Tarnwell::TestKit {

InMemoryTaskScheduler::InMemoryTaskScheduler(std::string runnerPath) : TaskScheduler(std::move(runnerPath)) {}

bool InMemoryTaskScheduler::Create(const ScheduledTask& task, std::string& error) {
  if (!failure.empty()) {
    error = failure;
    return false;
  }
  if (!ValidateTaskForScheduler(task, RunnerPath(), error)) return false;
  auto same = std::find_if(tasks.begin(), tasks.end(), [&](const ScheduledTask& t) { return t.name == task.name; });
  if (same != tasks.end())
    *same = task;
  else
    tasks.push_back(task);
  return true;
}

std::vector<ScheduledTask> InMemoryTaskScheduler::List() {
  std::vector<ScheduledTask> listed;
  if (!failure.empty()) return listed;
  for (const ScheduledTask& task : tasks)
    if (task.name.rfind(kTaskNamePrefix, 0) == 0) listed.push_back(task);
  return listed;
}

bool InMemoryTaskScheduler::Run(const ScheduledTask& task, std::string& error) {
  if (!failure.empty()) {
    error = failure;
    return false;
  }
  runs.push_back(task.scriptPath);
  return true;
}

bool InMemoryTaskScheduler::Delete(const std::string& name, std::string& error) {
  if (!failure.empty()) {
    error = failure;
    return false;
  }
  auto same = std::find_if(tasks.begin(), tasks.end(), [&](const ScheduledTask& t) { return t.name == name; });
  if (same == tasks.end()) {
    error = "No task named " + name;
    return false;
  }
  tasks.erase(same);
  return true;
}

}  // namespace Tarnwell::TestKit
