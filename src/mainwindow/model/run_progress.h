#pragma once
#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tarnwell {

// What a progress message of the engine tells the completion report.
struct ProgressNote {
  std::optional<std::string> skippedSymlink;  // the path after "Skipped symlink: "
  bool sourceError = false;                   // names a failing source
};

ProgressNote ClassifyProgressMessage(std::string_view message);

// True when a percentage moves the progress gauge (0 to 100); other values change only the text.
inline bool MovesGauge(int percent) { return percent >= 0 && percent <= 100; }

// The latest progress of a run, handed to the window at most once per interval: the engine's
// threads report every file, and one queued call per report starves the window of a large
// run (Stop, the tabs and the menus wait behind 100,000 calls). Every call may come from any
// thread.
class LatestProgress {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr Clock::duration kInterval = std::chrono::milliseconds(50);  // 20 a second

  // Keeps message as the latest (and percent, when it moves the gauge). True when the caller
  // is to queue one delivery: none is queued and the last was taken at least kInterval ago.
  bool Put(const std::string& message, int percent, Clock::time_point now);

  // The latest message and the latest gauge-moving percentage since the last take (-1 when
  // none), for the queued delivery; afterwards a new one may be queued.
  std::pair<std::string, int> Take(Clock::time_point now);

 private:
  std::mutex mutex_;
  std::string message_;
  int percent_ = -1;
  bool queued_ = false;
  std::optional<Clock::time_point> lastTaken_;
};

// The lines a run collects for its completion report while the engine's threads report
// progress; every call may come from any thread.
class RunProgressLog {
 public:
  // Files the message under the lists its note names.
  void Record(std::string_view message);

  void Clear();
  std::vector<std::string> SkippedSymlinks() const;
  std::vector<std::string> SourceErrors() const;

 private:
  mutable std::mutex skippedMutex_;  // the window's runMutex
  std::vector<std::string> skippedSymlinks_;
  mutable std::mutex errorMutex_;
  std::vector<std::string> sourceErrors_;
};

}  // namespace Tarnwell
