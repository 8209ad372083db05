#pragma once
#include <string>
#include <vector>

#include "platform/task_scheduler.h"

namespace Tarnwell::TestKit {

// A task scheduler that keeps its tasks in memory, for tests of the scheduler's callers.
// It refuses what the real back ends refuse (ValidateTaskForScheduler) and records runs.
class InMemoryTaskScheduler : public TaskScheduler {
 public:
  explicit InMemoryTaskScheduler(std::string runnerPath = "/usr/bin/tarnwell-cli");

  bool Create(const ScheduledTask& task, std::string& error) override;
  std::vector<ScheduledTask> List() override;
  bool Run(const ScheduledTask& task, std::string& error) override;
  bool Delete(const std::string& name, std::string& error) override;

  std::vector<ScheduledTask> tasks;  // every task held, in creation order
  std::vector<std::string> runs;     // script paths run, in order
  std::string failure;               // when not empty, every call fails with this error text
};

}  // namespace Tarnwell::TestKit
