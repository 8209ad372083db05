/*
 * A single process-wide status, created on first use, that is read and replaced whole, as copies
 * made under one mutex.
 */
#include "core/comparison_status.h"

namespace Tarnwell {

ComparisonStatusStore& ComparisonStatusStore::Instance() {
  static ComparisonStatusStore store;
  return store;
}

ComparisonStatus ComparisonStatusStore::Get() {
  std::lock_guard<std::mutex> lock(mutex_);
  return current_;
}

void ComparisonStatusStore::Set(const ComparisonStatus& status) {
  std::lock_guard<std::mutex> lock(mutex_);
  current_ = status;
}

}  // namespace Tarnwell
