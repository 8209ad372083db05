#pragma once
#include <gtest/gtest.h>

#include <string>

#include "cli/cli_test_support.h"
#include "cli/command_processor.h"
#include "cli/results_broadcaster.h"

namespace Tarnwell::TestKit {

// A processor in a private sandbox (also its working directory) with a results channel that
// is not connected unless a test connects it.
class CommandTest : public testing::Test {
 protected:
  // Runs one line; what it wrote to standard error goes to err.
  CommandResult Run(const std::string& line) {
    testing::internal::CaptureStderr();
    CommandResult result = processor.Execute(line);
    err = testing::internal::GetCapturedStderr();
    return result;
  }

  // Writes the files (relative path -> content) below the sandbox.
  void Files(std::initializer_list<std::pair<std::string, std::string>> files) {
    for (const auto& [path, content] : files) WriteFile(sandbox / path, content);
  }

  CliSandbox sandbox;
  FakeResultsChannel channel;
  ResultsBroadcaster broadcaster{&channel};
  CommandProcessor processor{&channel, &broadcaster};
  std::string err;
};

}  // namespace Tarnwell::TestKit
