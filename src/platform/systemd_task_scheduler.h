#pragma once
#include <string>
#include <vector>

#include "platform/task_scheduler.h"

namespace Tarnwell {

// Scheduled tasks as systemd user units: "<escaped name>.service" and "<escaped name>.timer"
// (systemd_units.h) in the user's unit folder, driven with "systemctl --user".
class SystemdTaskScheduler : public TaskScheduler {
 public:
  // unitFolder: where the user manager reads units, by default $XDG_CONFIG_HOME/systemd/user.
  explicit SystemdTaskScheduler(std::string runnerPath, std::string unitFolder = DefaultUnitFolder());

  bool Create(const ScheduledTask& task, std::string& error) override;
  std::vector<ScheduledTask> List() override;
  bool Run(const ScheduledTask& task, std::string& error) override;
  bool Delete(const std::string& name, std::string& error) override;

  // True when "systemctl --user" reaches a running user manager.
  static bool IsUserManagerAvailable();
  static std::string DefaultUnitFolder();

 private:
  std::string UnitPath(const std::string& name, const char* suffix) const;
  // Removes both unit files of name; false (error set) when one exists and cannot be removed.
  bool RemoveUnitFiles(const std::string& name, std::string& error) const;

  std::string unitFolder_;
};

}  // namespace Tarnwell
