#pragma once
#include <gtest/gtest.h>

#include <string>

#include "core/json_reader.h"
#include "support/test_support.h"

namespace Tarnwell::TestKit {

// Runs tests/analysis/csv_tables.py (Python's csv module) with arguments and returns the JSON
// it prints (Null when it prints nothing); a failing run fails the test.
inline JsonValue RunCsvTables(const std::string& arguments) {
  const std::string script = std::string(TARNWELL_SOURCE_DIR) + "/tests/analysis/csv_tables.py";
  const CommandOutput python = RunShell("/usr/bin/python3 " + ShellQuote(script) + " " + arguments);
  EXPECT_EQ(python.exitCode, 0) << arguments;
  return python.out.empty() ? JsonValue() : ParseJson(python.out);
}

}  // namespace Tarnwell::TestKit
