#include "platform/scheduler_test_support.h"

#include <chrono>
#include <filesystem>
#include <thread>

namespace Tarnwell::TestKit {

std::string BuiltCliPath() { return TARNWELL_BINARY_DIR "/src/cli/tarnwell-cli"; }

ScheduledTask MakeReportTask(const ScopedTempDir& dir, const std::string& name, const std::string& scriptName) {
  WriteFile(dir / "a/same.txt", "s");
  WriteFile(dir / "b/same.txt", "s");
  ScheduledTask task;
  task.name = name;
  task.schedule = "DAILY";
  task.scriptPath = dir / scriptName;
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
  while (!std::filesystem::exists(path)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

}  // namespace Tarnwell::TestKit
