#pragma once
#include <atomic>
#include <string>

#include "records/source_provider.h"

namespace Tarnwell {

// True when the caller's cancel flag is given and set.
inline bool IsCancelled(const std::atomic<char>* cancel) {
  return cancel && cancel->load(std::memory_order_relaxed) != 0;
}

// Reports through progress when it is set.
inline void Report(const ProgressCallback& progress, const std::string& message, int percent) {
  if (progress) progress(message, percent);
}

}  // namespace Tarnwell
