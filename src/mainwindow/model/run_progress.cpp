/*
 * Turns the engine's progress messages into a throttled feed for the window and into report lists.
 * LatestProgress keeps the newest report; Put asks for a delivery only when none is pending and
 * the interval has passed, and Take hands the report over and reopens the slot. RunProgressLog
 * files each message under the lists ClassifyProgressMessage names.
 */
#include "mainwindow/model/run_progress.h"

#include <array>

namespace Tarnwell {
namespace {

constexpr std::string_view kSkippedSymlinkPrefix = "Skipped symlink: ";
constexpr std::array<std::string_view, 5> kSourceErrorMarks = {
    "Failed to fetch", "ERROR:", "WARNING: Source", "Failed to open Git", "Failed to resolve ref"};

}  // namespace

ProgressNote ClassifyProgressMessage(std::string_view message) {
  ProgressNote note;
  if (message.substr(0, kSkippedSymlinkPrefix.size()) == kSkippedSymlinkPrefix) {
    note.skippedSymlink = std::string(message.substr(kSkippedSymlinkPrefix.size()));
  }
  for (std::string_view mark : kSourceErrorMarks) {
    // A message matching several marks is still filed once, as the flag is only ever set true.
    if (message.find(mark) != std::string_view::npos) note.sourceError = true;
  }
  return note;
}

bool LatestProgress::Put(const std::string& message, int percent, Clock::time_point now) {
  std::lock_guard<std::mutex> lock(mutex_);
  message_ = message;
  if (MovesGauge(percent)) percent_ = percent;
  // The message is kept even when false is returned, so the pending delivery takes the newest
  // text; a report 30 ms after the last take returns false.
  if (queued_ || (lastTaken_ && now - *lastTaken_ < kInterval)) return false;
  queued_ = true;
  return true;
}

std::pair<std::string, int> LatestProgress::Take(Clock::time_point now) {
  std::lock_guard<std::mutex> lock(mutex_);
  queued_ = false;
  lastTaken_ = now;
  std::pair<std::string, int> latest{message_, percent_};
  // Resetting to -1 keeps the next delivery from moving the gauge again unless a new valid
  // percentage arrives.
  percent_ = -1;
  return latest;
}

void RunProgressLog::Record(std::string_view message) {
  ProgressNote note = ClassifyProgressMessage(message);
  if (note.skippedSymlink) {
    std::lock_guard<std::mutex> lock(skippedMutex_);
    skippedSymlinks_.push_back(std::move(*note.skippedSymlink));
  }
  if (note.sourceError) {
    std::lock_guard<std::mutex> lock(errorMutex_);
    sourceErrors_.emplace_back(message);
  }
}

void RunProgressLog::Clear() {
  {
    std::lock_guard<std::mutex> lock(skippedMutex_);
    skippedSymlinks_.clear();
  }
  std::lock_guard<std::mutex> lock(errorMutex_);
  sourceErrors_.clear();
}

std::vector<std::string> RunProgressLog::SkippedSymlinks() const {
  std::lock_guard<std::mutex> lock(skippedMutex_);
  return skippedSymlinks_;
}

std::vector<std::string> RunProgressLog::SourceErrors() const {
  std::lock_guard<std::mutex> lock(errorMutex_);
  return sourceErrors_;
}

}  // namespace Tarnwell
