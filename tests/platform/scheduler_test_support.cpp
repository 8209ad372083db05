/*
 * Helpers for the scheduler tests: a report task whose script compares two folders that hold the
 * same file, a process runner, a poll that waits for a file to appear, and a guard that saves the
 * user's crontab under a per-user lock and puts it back when it is destroyed. MakeReportTask
 * builds its script's report path with ReportPathOf, so a test that runs the task waits with
 * WaitForFile on that same path.
 */
#include "platform/scheduler_test_support.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace Tarnwell::TestKit {

std::string BuiltCliPath() { return TARNWELL_BINARY_DIR "/src/cli/tarnwell-cli"; }

ScheduledTask MakeReportTask(const ScopedTempDir& dir, const std::string& name, const std::string& scriptName) {
  // Two folders with one identical file each give the compare something to report.
  WriteFile(dir / "a/same.txt", "s");
  WriteFile(dir / "b/same.txt", "s");
  ScheduledTask task;
  task.name = name;
  task.schedule = "DAILY";
  task.scriptPath = dir / scriptName;
  // ReportPathOf reads task.scriptPath, so the script path must be set before this line builds the
  // script text.
  WriteFile(task.scriptPath, "set source1 \"" + dir / "a" + "\"\nset source2 \"" + dir / "b" +
                                 "\"\ncompare\nreport csv \"" + ReportPathOf(task) + "\"\n");
  return task;
}

std::string ReportPathOf(const ScheduledTask& task) { return task.scriptPath + ".csv"; }

ProcessResult RunProgram(const std::vector<std::string>& arguments, const std::string& input) {
  ProcessRequest request;
  request.arguments = arguments;
  request.input = input;
  return RunProcess(request);
}

bool WaitForFile(const std::string& path, int timeoutMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  // Polls every 20 ms. The deadline is only checked after a failed exists check, so a file that is
  // already there returns true even with timeoutMs 0.
  while (!std::filesystem::exists(path)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

ScopedUserCrontab::ScopedUserCrontab() {
  if (FindProgramOnPath("crontab").empty()) {
    error_ = "crontab comes with Debian's cron package";
    return;
  }
  // There is one lock file per effective user id, so runs by the same user from other build trees
  // wait for each other, while runs by other users do not.
  lock_ = std::make_unique<ExclusiveFileLock>("/tmp/tarnwell-crontab-test-" + std::to_string(::geteuid()) + ".lock");
  if (!lock_->IsHeld()) {
    error_ = lock_->Error();
    return;
  }
  ProcessResult current = RunProgram({"crontab", "-l"});
  // A failing crontab -l whose error output starts with "no crontab for " means there is no
  // crontab, which still counts as saved. Any other failure leaves saved_ false, with the message
  // in error_.
  if (current.exitCode != 0 && current.errorOutput.rfind("no crontab for ", 0) != 0) {
    error_ = current.errorOutput;
    return;
  }
  hadCrontab_ = current.exitCode == 0;
  text_ = current.output;
  saved_ = true;
}

ScopedUserCrontab::~ScopedUserCrontab() {
  if (!saved_) return;
  // A user who had no crontab gets crontab -r. Its exit code is not checked, because the
  // expectation passes whenever hadCrontab_ is false.
  ProcessResult restored = hadCrontab_ ? RunProgram({"crontab", "-"}, text_) : RunProgram({"crontab", "-r"});
  EXPECT_TRUE(restored.exitCode == 0 || !hadCrontab_) << restored.errorOutput;
}

}  // namespace Tarnwell::TestKit
