#pragma once
#include <cstdint>
#include <string>
#include <utility>

namespace Tarnwell {

// The outcome of one console command. A default value is a failure with exit code 1, the
// starting point of most handlers.
struct CommandResult {
  bool success = false;
  std::string output;  // printed unchanged; carries its own line feeds
  std::string json;    // one-shot JSON output; empty when the command produced none
  int32_t exitCode = 1;  // 0 success, 1 error, 2 unresolved merge conflicts
  std::string error;     // shown after "[ERROR] " at the prompt when success is false

  CommandResult() = default;
  CommandResult(bool success, std::string output, int32_t exitCode, std::string error)
      : success(success), output(std::move(output)), exitCode(exitCode), error(std::move(error)) {}
};

}  // namespace Tarnwell
