/*
 * Runs a script for the window and catches anything it throws, so a result still comes back. It
 * words the closing line and passes log lines between threads through a locked queue.
 */
#include "mainwindow/model/script_run.h"

#include <cinttypes>
#include <cstdio>
#include <exception>
#include <utility>

namespace Tarnwell {

std::string ScriptCompletionText(const ScriptResult& result) {
  // 128 bytes hold the fixed text plus an int and a 64-bit count at full width; snprintf would
  // truncate rather than overflow.
  char text[128];
  std::snprintf(text, sizeof text, "\n--- Script complete. Exit code: %d. Differences: %" PRIu64 " ---",
                static_cast<int>(result.exitCode), result.differenceCount);
  return text;
}

ScriptResult RunScriptCatching(const std::function<ScriptResult()>& run,
                               const std::function<void(const std::string&)>& log) {
  std::string failure;
  try {
    return run();
  } catch (const std::exception& error) {
    failure = error.what();
  } catch (...) {
    failure = "Unknown error";
  }
  log(failure);
  ScriptResult result;
  result.exitCode = 1;
  return result;
}

bool ScriptLineQueue::Push(std::string line) {
  std::lock_guard<std::mutex> lock(mutex_);
  lines_.push_back(std::move(line));
  // Only the push that finds the queue empty returns true, so one wake-up covers a burst until
  // TakeAll empties the queue.
  return lines_.size() == 1;
}

std::vector<std::string> ScriptLineQueue::TakeAll() {
  std::lock_guard<std::mutex> lock(mutex_);
  return std::exchange(lines_, {});
}

}  // namespace Tarnwell
