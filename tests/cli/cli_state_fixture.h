#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/automation_state.h"
#include "cli/cli_test_support.h"
#include "cli/command_processor.h"

namespace Tarnwell::TestKit {

// A sandbox and a processor without a window instance over the process's automation
// record, whose source list, session name and rows start empty.
class CliStateTest : public testing::Test {
 protected:
  CliStateTest() {
    state.SetSources({});
    state.SetSessionName("");
    state.SetResults({}, {});
  }

  CommandResult Run(const std::string& line) { return processor.Execute(line); }

  // Runs the line and checks the answer of a text-only command: the output, success with
  // exit code 0 or failure with 1, and never an error text (the prompt shows the output alone).
  void ExpectAnswer(const std::string& line, bool success, const std::string& output) {
    CommandResult result = Run(line);
    EXPECT_EQ(result.output, output) << line;
    EXPECT_EQ(result.success, success) << line;
    EXPECT_EQ(result.exitCode, success ? 0 : 1) << line;
    EXPECT_TRUE(result.error.empty()) << line;
  }

  CliSandbox sandbox;
  AutomationState& state = AutomationState::Instance();
  CommandProcessor processor{nullptr, nullptr};
};

// A result row of that relative path held by one source.
inline ComparisonResult RowOf(const std::string& path) {
  ComparisonResult row;
  row.relativePath = path;
  row.status = "Identical";
  FileInstance instance;
  instance.exists = true;
  row.instances.push_back(instance);
  return row;
}

}  // namespace Tarnwell::TestKit
