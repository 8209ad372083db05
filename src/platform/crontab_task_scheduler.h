#pragma once
#include <string>
#include <vector>

#include "platform/task_scheduler.h"

namespace Tarnwell {

// Scheduled tasks as lines of the user's crontab (crontab_text.h), read with "crontab -l"
// and written back whole with "crontab -". Only the task's own line is added, replaced or
// removed; every other line stays byte for byte. Cron cannot run a task once, so ONCE is
// refused, and it has no "run now": Run starts the script directly.
class CrontabTaskScheduler : public TaskScheduler {
 public:
  explicit CrontabTaskScheduler(std::string runnerPath);

  bool Create(const ScheduledTask& task, std::string& error) override;
  std::vector<ScheduledTask> List() override;
  bool Run(const ScheduledTask& task, std::string& error) override;
  bool Delete(const std::string& name, std::string& error) override;

 private:
  // The user's crontab text; a user without a crontab has an empty one.
  bool ReadCrontab(std::string& text, std::string& error);
  bool WriteCrontab(const std::string& text, std::string& error);
};

}  // namespace Tarnwell
