#pragma once
#include <set>
#include <string>
#include <vector>

#include "records/source_location.h"

namespace Tarnwell {

// Where a run's skipped symbolic links are reported: the "Symbolic Links Skipped" box the first
// time a source list is compared in a session, the status line on every later run (the live
// watch re-runs the same list again and again).
class SkippedLinksNotice {
 public:
  // True, once, for each source list and session name; false on every later call for them.
  bool ShowsBoxFor(const std::vector<SourceLocation>& sources, const std::string& sessionName);

 private:
  std::set<std::string> shown_;
};

// "%zu symbolic links skipped (see the log)".
std::string SkippedLinksStatusText(size_t count);

}  // namespace Tarnwell
