#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "cli/script_result.h"

namespace Tarnwell {

// What the Run Script command (6051) adds around a script's own log lines, without a window.

// The text appended after the run: "\n--- Script complete. Exit code: %d. Differences: %zu ---".
std::string ScriptCompletionText(const ScriptResult& result);

// Runs run and returns its result. An exception that leaves it (the engine lets the services'
// exceptions pass) goes to log as its text, and the result then says exit code 1 and no
// differences, so the completion line still follows.
ScriptResult RunScriptCatching(const std::function<ScriptResult()>& run,
                               const std::function<void(const std::string&)>& log);

// Log lines handed from the threads that log them to the thread that shows them, in the order
// they were pushed.
class ScriptLineQueue {
 public:
  // Adds line; true when the queue was empty, so the showing thread must be woken (once).
  bool Push(std::string line);
  // Every waiting line, oldest first; the queue is empty afterwards.
  std::vector<std::string> TakeAll();

 private:
  std::mutex mutex_;
  std::vector<std::string> lines_;
};

}  // namespace Tarnwell
