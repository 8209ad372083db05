/*
 * Implements TaskScheduler over the crontab command. Every change is a read-modify-write of the
 * whole crontab: it is read with "crontab -l" and replaced by feeding the new text to "crontab -".
 * Create and Delete edit only the task's own lines through the crontab_text helpers. List parses
 * those lines back, and Run does not go through cron at all but starts the script directly.
 */
#include "platform/crontab_task_scheduler.h"

#include "platform/crontab_text.h"

namespace Tarnwell {

CrontabTaskScheduler::CrontabTaskScheduler(std::string runnerPath) : TaskScheduler(std::move(runnerPath)) {}

bool CrontabTaskScheduler::ReadCrontab(std::string& text, std::string& error) {
  SchedulerCommandResult listed = RunSchedulerCommand({"crontab", "-l"});
  if (listed.success) {
    text = listed.output;
    return true;
  }
  // "crontab -l" fails for a user who has no crontab yet. That message is taken as an empty
  // crontab, so the first Create can still proceed.
  if (listed.error.starts_with("no crontab for ")) {
    text.clear();
    return true;
  }
  error = listed.error;
  return false;
}

bool CrontabTaskScheduler::WriteCrontab(const std::string& text, std::string& error) {
  // The text goes to standard input and replaces the entire crontab, so it must hold every line to
  // keep.
  SchedulerCommandResult written = RunSchedulerCommand({"crontab", "-"}, text);
  if (!written.success) error = written.error;
  return written.success;
}

bool CrontabTaskScheduler::Create(const ScheduledTask& task, std::string& error) {
  std::string line, crontab;
  // The line is built before anything is read, so an invalid task or a ONCE schedule fails without
  // running any command.
  if (!BuildCrontabLine(task, RunnerPath(), line, error) || !ReadCrontab(crontab, error)) return false;
  // Dropping every line with the same name first turns Create into a replace: re-creating a task
  // leaves a single line for it, now at the end.
  return WriteCrontab(AppendCrontabLine(RemoveCrontabTask(crontab, task.name), line), error);
}

std::vector<ScheduledTask> CrontabTaskScheduler::List() {
  std::string crontab, error;
  if (!ReadCrontab(crontab, error)) return {};
  return ListCrontabTasks(crontab);
}

bool CrontabTaskScheduler::Run(const ScheduledTask& task, std::string& error) {
  // Only task.scriptPath is used; the schedule fields play no part in a direct run.
  if (StartScriptRun(RunnerPath(), task.scriptPath)) return true;
  error = "Could not start " + RunnerPath();
  return false;
}

bool CrontabTaskScheduler::Delete(const std::string& name, std::string& error) {
  std::string crontab;
  if (!ReadCrontab(crontab, error)) return false;
  bool removed = false;
  std::string kept = RemoveCrontabTask(crontab, name, &removed);
  // An unknown name is an error, and the crontab is then left unwritten.
  if (!removed) {
    error = "The crontab holds no task named " + name + ".";
    return false;
  }
  return WriteCrontab(kept, error);
}

}  // namespace Tarnwell
