#pragma once
#include <atomic>
#include <cstddef>
#include <string>

#include "records/source_provider.h"

namespace Tarnwell {

// True when the caller's cancel flag is given and set.
inline bool IsCancelled(const std::atomic<char>* cancel) {
  return cancel && cancel->load(std::memory_order_relaxed) != 0;
}

// True for two or more sources; otherwise reports "Error: At least 2 sources required" at 0.
inline bool HasTwoSources(size_t sourceCount, const ProgressCallback& progress) {
  if (sourceCount >= 2) return true;
  Report(progress, "Error: At least 2 sources required", 0);
  return false;
}

}  // namespace Tarnwell
