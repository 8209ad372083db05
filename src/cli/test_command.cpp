/*
 * Runs the built-in self-tests named by the test command. Each test records its outcome in the
 * automation state through RecordTestResult and returns a JSON report. basic-comparison runs a
 * real compare on two folders written afresh under the process temp folder. state-management
 * replaces the configured sources with two fixed paths and leaves them set. all runs only
 * basic-comparison, state-management and json-output, in that order.
 */
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "cli/automation_state.h"
#include "cli/command_helpers.h"
#include "cli/command_processor.h"
#include "cli/results_ipc_channel.h"
#include "platform/ascii_text.h"
#include "platform/atomic_file.h"
#include "platform/temp_folder.h"

namespace Tarnwell {
namespace {

const char* Flag(bool value) { return value ? "true" : "false"; }

std::string TestReport(const std::string& name, bool passed, const std::string& message) {
  // Name and message are inserted unescaped; every caller here passes fixed text with no quotes or
  // backslashes.
  return "{\n  \"test\": \"" + name + "\",\n  \"passed\": " + Flag(passed) + ",\n  \"message\": \"" + message +
         "\"\n}\n";
}

// Two small folders in the process's private temp folder, made afresh: one file the same in
// both, one changed, one in the first only. False when they cannot be written.
bool MakeBasicComparisonFolders(std::string& first, std::string& second) {
  const std::string temp = ProcessTempFolder();
  if (temp.empty()) return false;
  first = temp + "/basic-comparison/test1";
  second = temp + "/basic-comparison/test2";
  std::error_code error;
  // Any folder left by an earlier run is removed first so stray files cannot change the result; an
  // error from the removal is ignored.
  std::filesystem::remove_all(temp + "/basic-comparison", error);
  const std::pair<std::string, std::string> files[] = {
      {first + "/same.txt", "same\n"},   {second + "/same.txt", "same\n"},
      {first + "/changed.txt", "one\n"}, {second + "/changed.txt", "two\n"},
      {first + "/only-first.txt", "first\n"}};
  for (const auto& [path, content] : files) {
    // Each file's folder is created as needed; creating one that already exists is harmless.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    if (error || !WriteFileAtomically(path, content)) return false;
  }
  return true;
}

}  // namespace

CommandResult CommandProcessor::HandleTest(const std::vector<std::string>& words) {
  if (words.size() < 2) return ErrorObjectResult("Usage: test <test-name>");
  const std::string name = AsciiLower(words[1]);
  if (name == "all") return RunAllTests();
  if (name == "basic-comparison") return TestBasicComparison();
  if (name == "ipc-sync") return TestIpcSync();
  if (name == "json-output") return TestJsonOutput();
  if (name == "query-operations") return TestQueryOperations();
  if (name == "state-management") return TestStateManagement();
  return ErrorObjectResult("Unknown test: " + name);
}

CommandResult CommandProcessor::RunAllTests() {
  // The three tests run in this fixed order; ipc-sync and query-operations are not part of all.
  const bool basic = TestBasicComparison().success;
  const bool state = TestStateManagement().success;
  const bool json = TestJsonOutput().success;
  const bool all = basic && state && json;
  std::string summary = "{\n  \"tests\": [\n";
  summary += std::string("    { \"name\": \"basic-comparison\", \"passed\": ") + Flag(basic) + " },\n";
  summary += std::string("    { \"name\": \"state-management\", \"passed\": ") + Flag(state) + " },\n";
  summary += std::string("    { \"name\": \"json-output\", \"passed\": ") + Flag(json) + " }\n";
  // The passed count is all or nothing: one failing test reports 0 of 3, not 2.
  summary += std::string("  ],\n  \"passed\": ") + (all ? "3" : "0") + ",\n  \"total\": 3\n}\n";
  return CommandResult(all, summary, all ? 0 : 1, "");
}

CommandResult CommandProcessor::TestBasicComparison() {
  std::string first, second;
  CommandResult result = MakeBasicComparisonFolders(first, second)
                             ? HandleCompare({"compare", first, second})
                             : ErrorObjectResult("Cannot create the test folders");
  // The compare's json payload is dropped, so the test answer carries only its output and status.
  result.json.clear();
  state_->RecordTestResult("basic-comparison", result.success, result.error);
  return result;
}

CommandResult CommandProcessor::TestIpcSync() {
  // ipc_ may be null, and then the test fails without touching it.
  const bool passed = ipc_ && ipc_->IsConnected();
  const std::string message = passed ? "IPC connected" : "IPC not connected";
  state_->RecordTestResult("ipc-sync", passed, message);
  // The command itself always succeeds; the outcome is carried by "passed" in the report and in
  // the recorded result.
  return SuccessResult(TestReport("ipc-sync", passed, message));
}

CommandResult CommandProcessor::TestJsonOutput() {
  // The test passes only if a last-results snapshot exists, for example after a compare.
  const bool passed = !state_->GetLastResultsJson().empty();
  const std::string message = passed ? "JSON output verified" : "No results to test JSON output";
  state_->RecordTestResult("json-output", passed, message);
  return CommandResult(passed, TestReport("json-output", passed, message), passed ? 0 : 1, message);
}

CommandResult CommandProcessor::TestQueryOperations() {
  // The second query runs only if the first one succeeded.
  const bool passed =
      HandleQuery({"query", "last-timestamp"}).success && HandleQuery({"query", "last-result-count"}).success;
  state_->RecordTestResult("query-operations", passed, "Queries executed");
  return SuccessResult(TestReport("query-operations", passed, "Query operations completed"));
}

CommandResult CommandProcessor::TestStateManagement() {
  const std::vector<std::string> paths = {"/test1", "/test2"};
  state_->SetSources(paths);
  // The test passes when the stored list reads back exactly as it was set.
  const bool passed = state_->GetSources() == paths;
  state_->RecordTestResult("state-management", passed, passed ? "State OK" : "State mismatch");
  return SuccessResult(
      TestReport("state-management", passed, passed ? "State correctly stored and retrieved" : "State mismatch"));
}

}  // namespace Tarnwell
