/*
 * Drops a comparison's progress lines from a recorded log while keeping the lines that open and
 * close it.
 */
#include "cli/script_test_support.h"

namespace Tarnwell::TestKit {

std::vector<std::string> RecordingScriptEngine::LinesWithoutProgress() const {
  std::vector<std::string> kept;
  bool comparing = false;
  for (const std::string& line : lines_) {
    // The flag clears before the push and sets after it, so "Comparing " and "Comparison complete:
    // " lines themselves are kept and only the lines between them are dropped.
    if (line.rfind("Comparison complete: ", 0) == 0) comparing = false;
    if (!comparing) kept.push_back(line);
    if (line.rfind("Comparing ", 0) == 0) comparing = true;
  }
  return kept;
}

}  // namespace Tarnwell::TestKit
