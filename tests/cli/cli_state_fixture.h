#pragma once
#include <gtest/gtest.h>

#include <string>

#include "cli/automation_state.h"
#include "cli/command_test_fixture.h"

namespace Tarnwell::TestKit {

// A command test over the process's automation record, whose source list, session name and
// rows start empty.
class CliStateTest : public CommandTest {
 protected:
  CliStateTest() {
    state.SetSources({});
    state.SetSessionName("");
    state.SetResults({}, {});
  }

  // Runs the line and checks the answer of a text-only command: the output, success with
  // exit code 0 or failure with 1, and never an error text (the prompt shows the output alone).
  void ExpectAnswer(const std::string& line, bool success, const std::string& output) {
    CommandResult result = Run(line);
    EXPECT_EQ(result.output, output) << line;
    EXPECT_EQ(result.success, success) << line;
    EXPECT_EQ(result.exitCode, success ? 0 : 1) << line;
    EXPECT_TRUE(result.error.empty()) << line;
  }

  AutomationState& state = AutomationState::Instance();
};

}  // namespace Tarnwell::TestKit
