#pragma once
#include <map>
#include <mutex>
#include <string>

#include "records/source_location.h"

namespace Tarnwell {

// Why the last listing of each source of one provider failed, as ISourceProvider::ListingFailure
// answers it: a reason in words a user reads ("login refused (HTTP 401)"), or empty when the
// source was listed. Safe to use from several threads at once.
class ListingFailures {
 public:
  // Records the reason for source; an empty reason clears it.
  void Set(const SourceLocation& source, const std::string& reason);
  std::string Of(const SourceLocation& source) const;

 private:
  static std::string KeyOf(const SourceLocation& source);

  mutable std::mutex mutex_;
  std::map<std::string, std::string> reasons_;
};

}  // namespace Tarnwell
