#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/scheduled_task.h"

namespace Tarnwell {

// The operating system's task scheduler as the scheduled script tasks use it. A task runs
// RunnerPath() with the arguments "--script" and its script path. Every call waits for the
// scheduler's tools to finish; their exit status 0 is success, and on failure their
// standard error is the error text.
class TaskScheduler {
 public:
  explicit TaskScheduler(std::string runnerPath) : runnerPath_(std::move(runnerPath)) {}
  virtual ~TaskScheduler() = default;
  TaskScheduler(const TaskScheduler&) = delete;
  TaskScheduler& operator=(const TaskScheduler&) = delete;

  // The program that the tasks run.
  const std::string& RunnerPath() const { return runnerPath_; }

  // Creates the task, replacing a task of the same name. False, with error set, when the
  // task is refused (ValidateTaskForScheduler) or the scheduler fails.
  virtual bool Create(const ScheduledTask& task, std::string& error) = 0;

  // The tasks whose names begin with kTaskNamePrefix, each with the script path, schedule,
  // time and day stored in the scheduler. Empty when there are none or the scheduler
  // cannot be read.
  virtual std::vector<ScheduledTask> List() = 0;

  // Starts the task's script now without waiting for it to end.
  virtual bool Run(const ScheduledTask& task, std::string& error) = 0;

  // Removes the task named name; a running script goes on.
  virtual bool Delete(const std::string& name, std::string& error) = 0;

 private:
  std::string runnerPath_;
};

// The program a task runs: "tarnwell-cli" in the folder of the running executable; empty
// when that folder cannot be determined.
std::string ScriptRunnerPath();

// The scheduler of this user: systemd user timers when a systemd user manager answers,
// otherwise the user's crontab.
std::unique_ptr<TaskScheduler> CreateSystemTaskScheduler(const std::string& runnerPath = ScriptRunnerPath());

// Starts `runnerPath --script scriptPath` as a detached process, without a shell and
// without waiting for it. False when it cannot be started.
bool StartScriptRun(const std::string& runnerPath, const std::string& scriptPath);

// The outcome of one call of a scheduler tool.
struct SchedulerCommandResult {
  bool success = false;  // started and exit status 0
  std::string output;    // its standard output
  std::string error;     // on failure: its standard error, or why it did not start or what status it gave
};

// Runs one scheduler tool (arguments[0], found on PATH) with input on its standard input.
SchedulerCommandResult RunSchedulerCommand(const std::vector<std::string>& arguments, const std::string& input = {});

}  // namespace Tarnwell
