#pragma once
#include <memory>
#include <string>

#include "platform/file_lock.h"
#include "platform/process_runner.h"
#include "platform/scheduled_task.h"
#include "support/test_support.h"

namespace Tarnwell::TestKit {

// The built tarnwell-cli, which the scheduled tasks of the tests run.
std::string BuiltCliPath();

// A task of the tests: its script, named scriptName in dir, compares two small folders of
// dir and writes a CSV report to ReportPathOf(task) when it runs.
ScheduledTask MakeReportTask(const ScopedTempDir& dir, const std::string& name, const std::string& scriptName);
std::string ReportPathOf(const ScheduledTask& task);

// RunProcess of the arguments with input on standard input.
ProcessResult RunProgram(const std::vector<std::string>& arguments, const std::string& input = {});

// True once path exists, false after timeoutMs.
bool WaitForFile(const std::string& path, int timeoutMs = 20000);

// This user's crontab, saved when the object is made and put back when it ends, while a lock
// keeps the test runs of other build trees, which share the crontab, waiting. Saved() says
// whether it could be saved (crontab is there and answered); only then is it put back.
class ScopedUserCrontab {
 public:
  ScopedUserCrontab();
  ~ScopedUserCrontab();
  ScopedUserCrontab(const ScopedUserCrontab&) = delete;
  ScopedUserCrontab& operator=(const ScopedUserCrontab&) = delete;

  bool Saved() const { return saved_; }
  // Why it could not be saved.
  const std::string& Error() const { return error_; }

 private:
  std::unique_ptr<ExclusiveFileLock> lock_;
  bool saved_ = false;
  bool hadCrontab_ = false;
  std::string text_;
  std::string error_;
};

}  // namespace Tarnwell::TestKit
