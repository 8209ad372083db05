/*
 * Throttles per-file hashing progress: a call reports only once the steady clock has passed the
 * stored deadline, then moves that deadline on.
 */
#include "engine/hash_progress.h"

#include <utility>

namespace Tarnwell {
namespace {

constexpr std::chrono::seconds kReportInterval{1};

}  // namespace

HashProgress::HashProgress(const ProgressCallback& progress, int percent, const std::string& path, uint64_t size)
    : progress_(progress),
      percent_(percent),
      path_(path),
      size_(size),
      nextReport_(std::chrono::steady_clock::now() + kReportInterval) {}

void HashProgress::operator()(uint64_t bytesRead) {
  const auto now = std::chrono::steady_clock::now();
  if (now < nextReport_) return;
  // The deadline is counted from now, not from the old deadline, so a long pause between reads
  // gives one report rather than a burst.
  nextReport_ = now + kReportInterval;
  Report(progress_, "Hashing " + path_ + ": " + std::to_string(bytesRead) + "/" + std::to_string(size_) + " bytes",
         percent_);
}

}  // namespace Tarnwell
