#pragma once
#include <cstdint>
#include <string>

#include "platform/remote_limits.h"
#include "records/filter_rule.h"
#include "records/source_provider.h"

namespace Tarnwell {

// What one remote listing may still do: it stops when the run's cancel flag is set or once
// it has seen RemoteLimits::maxListedEntries entries and folders, so a server that answers
// every folder with more folders cannot hold a run forever. Not thread-safe: one per walk.
class ListingBudget {
 public:
  // source names the listed source in the stop text.
  ListingBudget(const ScanOptions& options, std::string source);

  // True while the walk may send its next request (not cancelled, cap not reached).
  bool MayRequest();
  // Counts n more entries; false once the total passes the cap.
  bool Count(int64_t n = 1);

  bool Stopped() const { return cancelled_ || capped_; }
  bool Cancelled() const { return cancelled_; }

  // True when the walk was stopped, so its listing is to be dropped. When the cap stopped it:
  // "<module>: " + the cap text as a progress error at 0 and an ERROR log line first. Nothing
  // is reported for a cancelled walk (the run itself reports that).
  bool ReportIfStopped(const ProgressCallback& progress, const std::string& module) const;

 private:
  const std::atomic<char>* cancel_;
  std::string source_;
  RemoteLimits limits_ = RemoteLimits::FromSettings();
  int64_t counted_ = 0;
  bool cancelled_ = false;
  bool capped_ = false;
};

}  // namespace Tarnwell
