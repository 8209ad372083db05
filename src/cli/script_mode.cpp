/*
 * Entry point of script mode: checks that exactly two arguments were given, runs arguments[1] on
 * an engine with the console sink, and maps the outcome to a process exit code. Failures are
 * reported as one line on standard error.
 */
#include "cli/script_mode.h"

#include <cstdio>
#include <exception>

#include "cli/script_engine.h"

namespace Tarnwell {
namespace {

void PrintError(const std::string& text) {
  std::string line = text + "\n";
  std::fputs(line.c_str(), stderr);
}

int ProcessExitCode(int32_t scriptExitCode) {
  // For example, 3 stays 3, while 256 or -1 becomes 1.
  return scriptExitCode >= 0 && scriptExitCode <= 255 ? scriptExitCode : 1;
}

}  // namespace

int RunScriptMode(const std::vector<std::string>& arguments) {
  // Any other count, including a path with no flag before it, gets the usage line.
  if (arguments.size() != 2) {
    PrintError("Usage: tarnwell-cli --script <path>");
    return 1;
  }
  try {
    ScriptEngine engine(ConsoleScriptSink());
    ScriptResult result = engine.RunFile(arguments[1]);
    if (!result.success) {
      PrintError(result.error);
      return 1;
    }
    return ProcessExitCode(result.exitCode);
  } catch (const std::exception& e) {
    PrintError(e.what());
    return 1;
  }
}

}  // namespace Tarnwell
