#pragma once
#include <string>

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

}  // namespace Tarnwell::TestKit
