#pragma once
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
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
