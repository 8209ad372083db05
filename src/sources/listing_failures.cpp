/*
 * Keeps a mutex-guarded map from each source's key to the reason its last listing failed. Set
 * stores or erases a reason, and Of returns an empty string when no reason is stored.
 */
#include "sources/listing_failures.h"

namespace Tarnwell {

std::string ListingFailures::KeyOf(const SourceLocation& source) {
  // Joins the four fields with newlines, so the same location with another bucket or prefix keeps
  // its own reason.
  return std::to_string(source.type) + "\n" + source.location + "\n" + source.s3Bucket + "\n" + source.s3Prefix;
}

void ListingFailures::Set(const SourceLocation& source, const std::string& reason) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (reason.empty()) {
    reasons_.erase(KeyOf(source));
  } else {
    reasons_[KeyOf(source)] = reason;
  }
}

std::string ListingFailures::Of(const SourceLocation& source) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto found = reasons_.find(KeyOf(source));
  return found == reasons_.end() ? std::string() : found->second;
}

}  // namespace Tarnwell
