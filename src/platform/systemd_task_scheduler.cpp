/*
 * Keeps scheduled tasks as systemd user units. Create validates the task, writes the service and
 * timer files with the systemd_units builders, then runs daemon-reload, enable and restart; if any
 * step fails, restore puts the old files back. List reads every timer file in the unit folder back
 * into a task. Run starts the service once, and Delete disables the timer, removes both files and
 * reloads. Every systemctl call goes through RunSchedulerCommand with "systemctl --user" in front.
 */
#include "platform/systemd_task_scheduler.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "platform/atomic_file.h"
#include "platform/systemd_units.h"
#include "platform/user_folders.h"
#include "platform/utf8.h"

namespace Tarnwell {
namespace {

constexpr const char* kService = ".service";
constexpr const char* kTimer = ".timer";
// The longest unit name Create accepts, counted with its ".service" suffix.
constexpr size_t kMaxUnitNameBytes = 255;

SchedulerCommandResult Systemctl(std::vector<std::string> arguments) {
  // The arguments are taken by value so the prefix can be inserted in place. For example,
  // {"start", "x.service"} runs "systemctl --user start x.service".
  arguments.insert(arguments.begin(), {"systemctl", "--user"});
  return RunSchedulerCommand(arguments);
}

bool RemoveIfPresent(const std::string& path, std::string& error) {
  // A file that is already missing counts as removed, so removing twice still succeeds.
  if (std::remove(path.c_str()) == 0 || errno == ENOENT) return true;
  error = "Cannot remove " + path + ": " + std::strerror(errno);
  return false;
}

}  // namespace

SystemdTaskScheduler::SystemdTaskScheduler(std::string runnerPath, std::string unitFolder)
    : TaskScheduler(std::move(runnerPath)), unitFolder_(std::move(unitFolder)) {}

std::string SystemdTaskScheduler::DefaultUnitFolder() {
  std::string config = ConfigHomeFolder();
  return config.empty() ? std::string() : config + "/systemd/user";
}

// show-environment only asks the user manager for its environment, so success shows that the
// manager is reachable without changing anything.
bool SystemdTaskScheduler::IsUserManagerAvailable() { return Systemctl({"show-environment"}).success; }

std::string SystemdTaskScheduler::UnitPath(const std::string& name, const char* suffix) const {
  return unitFolder_ + "/" + SystemdEscapeUnitName(name) + suffix;
}

bool SystemdTaskScheduler::RemoveUnitFiles(const std::string& name, std::string& error) const {
  // The timer file goes first. Because of &&, the first failure stops the removal, error holds
  // that file's message, and the service file is left in place.
  return RemoveIfPresent(UnitPath(name, kTimer), error) && RemoveIfPresent(UnitPath(name, kService), error);
}

bool SystemdTaskScheduler::Create(const ScheduledTask& task, std::string& error) {
  if (!ValidateTaskForScheduler(task, RunnerPath(), error)) return false;
  if (!IsValidUtf8(task.scriptPath) || !IsValidUtf8(RunnerPath())) {
    error = "Script path is not valid UTF-8, which systemd units require.";
    return false;
  }
  std::string unit = SystemdEscapeUnitName(task.name);
  // For example, a name that escapes to 248 bytes plus ".service" (8 bytes) gives 256, which is
  // over 255 and refused.
  if (unit.size() + std::strlen(kService) > kMaxUnitNameBytes) {
    error = "Task name is too long for a systemd unit.";
    return false;
  }
  if (unitFolder_.empty() || !EnsureFolder(unitFolder_)) {
    error = "Cannot create the systemd user unit folder " + unitFolder_;
    return false;
  }
  // A failed create leaves the task as it was before.
  std::string servicePath = UnitPath(task.name, kService), timerPath = UnitPath(task.name, kTimer);
  std::string oldService, oldTimer, ignored;
  // existed is true only when both old files could be read. With just one of them present, restore
  // removes both rather than rewriting one.
  bool existed = ReadWholeFileBytes(servicePath, oldService) && ReadWholeFileBytes(timerPath, oldTimer);
  // restore does not check its own writes or removals, so the error already set is the one
  // reported. Its daemon-reload makes the manager read the restored state.
  auto restore = [&] {
    if (existed) {
      WriteFileAtomically(servicePath, oldService);
      WriteFileAtomically(timerPath, oldTimer);
    } else {
      RemoveUnitFiles(task.name, ignored);
    }
    Systemctl({"daemon-reload"});
  };
  if (!WriteFileAtomically(servicePath, BuildSystemdServiceUnit(task, RunnerPath()), &error) ||
      !WriteFileAtomically(timerPath, BuildSystemdTimerUnit(task, BuildOnCalendar(task, std::time(nullptr))), &error)) {
    restore();
    return false;
  }
  // restart: a timer that ran before takes up the new schedule.
  for (const char* verb : {"daemon-reload", "enable", "restart"}) {
    std::vector<std::string> step{verb};
    // Only enable and restart name the timer unit; daemon-reload takes no unit.
    if (step[0] != "daemon-reload") step.push_back(unit + kTimer);
    SchedulerCommandResult result = Systemctl(step);
    if (result.success) continue;
    error = result.error;
    restore();
    return false;
  }
  return true;
}

std::vector<ScheduledTask> SystemdTaskScheduler::List() {
  std::vector<ScheduledTask> tasks;
  std::error_code ec;
  // The error_code overload turns a missing or unreadable folder into an empty iteration, and so
  // an empty list, instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(unitFolder_, ec)) {
    std::string file = entry.path().filename().string();
    // A timer name is required before the suffix, so a file named only ".timer" is skipped.
    if (file.size() <= std::strlen(kTimer) || !file.ends_with(kTimer)) continue;
    ScheduledTask task;
    std::string timerText, serviceText, onCalendar;
    // Only timers whose names unescape exactly and start with kTaskNamePrefix are taken; any other
    // unit in the folder is skipped.
    if (!SystemdUnescapeUnitName(file.substr(0, file.size() - std::strlen(kTimer)), task.name) ||
        !task.name.starts_with(kTaskNamePrefix) || !IsValidTaskName(task))
      continue;
    // A task whose files cannot be read or parsed is left out; the rest of the list is still
    // returned.
    if (!ReadWholeFileBytes(entry.path().string(), timerText) ||
        !ReadWholeFileBytes(UnitPath(task.name, kService), serviceText) ||
        !FindTimerOnCalendar(timerText, onCalendar) || !ParseOnCalendar(onCalendar, task) ||
        !ParseSystemdServiceUnit(serviceText, task.scriptPath))
      continue;
    tasks.push_back(task);
  }
  // Directory order is unspecified, so the tasks are sorted by name to give a stable result.
  std::sort(tasks.begin(), tasks.end(), [](const ScheduledTask& a, const ScheduledTask& b) { return a.name < b.name; });
  return tasks;
}

bool SystemdTaskScheduler::Run(const ScheduledTask& task, std::string& error) {
  // Starts the service itself, running the script once now without touching the timer.
  SchedulerCommandResult result = Systemctl({"start", SystemdEscapeUnitName(task.name) + kService});
  if (!result.success) error = result.error;
  return result.success;
}

bool SystemdTaskScheduler::Delete(const std::string& name, std::string& error) {
  // --now also stops the timer if it is running. When this step fails, no file is removed.
  SchedulerCommandResult disabled = Systemctl({"disable", "--now", SystemdEscapeUnitName(name) + kTimer});
  if (!disabled.success) {
    error = disabled.error;
    return false;
  }
  if (!RemoveUnitFiles(name, error)) return false;
  // The reload runs after removal so that the manager drops the deleted units.
  SchedulerCommandResult reloaded = Systemctl({"daemon-reload"});
  if (!reloaded.success) error = reloaded.error;
  return reloaded.success;
}

}  // namespace Tarnwell
