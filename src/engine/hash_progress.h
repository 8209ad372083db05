#pragma once
#include <chrono>
#include <cstdint>
#include <string>

#include "records/source_provider.h"

namespace Tarnwell {

// Reports the bytes hashed of one file about once a second of hashing, as
// "Hashing <path>: <done>/<size> bytes" at a fixed percentage; a file hashed
// within the first second is never reported. One object per file and thread; path must
// outlive it.
class HashProgress {
 public:
  HashProgress(const ProgressCallback& progress, int percent, const std::string& path, uint64_t size);

  // Called after every block read, with the bytes read so far.
  void operator()(uint64_t bytesRead);

 private:
  const ProgressCallback& progress_;
  int percent_;
  const std::string& path_;
  uint64_t size_;
  std::chrono::steady_clock::time_point nextReport_;
};

}  // namespace Tarnwell
