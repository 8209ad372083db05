#pragma once
#include <cstdint>
#include <string>

namespace Tarnwell {

// The outcome of one automation-script run (and of each block inside it).
struct ScriptResult {
  bool success = true;           // false only when the script file cannot be opened
  int32_t exitCode = 0;          // set by "if-different exit <code>"
  std::string error;             // "Cannot open script: <path>" when success is false
  uint64_t differenceCount = 0;  // the run's difference count when it ended
  std::string message;           // the path of the block's last written report
};

}  // namespace Tarnwell
