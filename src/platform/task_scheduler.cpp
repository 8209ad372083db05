/*
 * Chooses and supports the system's task scheduler. The runner is looked for beside the
 * executable. systemd units are used when the user manager answers, and crontab otherwise. A
 * script can also be started detached at once. RunSchedulerCommand turns one child-process run
 * into success, output and a one-line error.
 */
#include "platform/task_scheduler.h"

#include "platform/crontab_task_scheduler.h"
#include "platform/detached_process.h"
#include "platform/executable_path.h"
#include "platform/process_runner.h"
#include "platform/systemd_task_scheduler.h"

namespace Tarnwell {

std::string ScriptRunnerPath() {
  std::string folder = ExecutableFolder();
  // An unknown executable folder gives an empty path, which StartScriptRun refuses.
  return folder.empty() ? std::string() : folder + "/tarnwell-cli";
}

std::unique_ptr<TaskScheduler> CreateSystemTaskScheduler(const std::string& runnerPath) {
  // The probe runs systemctl each time this is called.
  if (SystemdTaskScheduler::IsUserManagerAvailable()) return std::make_unique<SystemdTaskScheduler>(runnerPath);
  return std::make_unique<CrontabTaskScheduler>(runnerPath);
}

bool StartScriptRun(const std::string& runnerPath, const std::string& scriptPath) {
  return !runnerPath.empty() && StartDetachedProcess({runnerPath, "--script", scriptPath});
}

namespace {

std::string WithoutTrailingLineBreaks(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

}  // namespace

SchedulerCommandResult RunSchedulerCommand(const std::vector<std::string>& arguments, const std::string& input) {
  ProcessRequest request;
  request.arguments = arguments;
  request.input = input;
  ProcessResult run = RunProcess(request);
  SchedulerCommandResult result;
  result.output = run.output;
  // Success needs both a started process and exit status 0.
  result.success = run.started && run.exitCode == 0;
  if (!run.started)
    result.error = arguments[0] + ": " + run.error;
  else if (!result.success)
    result.error = !run.errorOutput.empty() ? WithoutTrailingLineBreaks(run.errorOutput)
                                            : arguments[0] + " failed with exit status " + std::to_string(run.exitCode);
  return result;
}

}  // namespace Tarnwell
