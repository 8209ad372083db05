#pragma once
#include <vector>

#include "records/filter_rule.h"

namespace Tarnwell {

// The switches of one comparison run.
struct ComparisonOptions {
  bool checkMissingFiles = true;
  bool checkFileSizes = true;
  bool checkModDates = true;
  bool ignoreCase = false;
  bool deepComparison = false;  // with contentCheck: run the content check
  bool contentCheck = true;
  bool matchByIdentity = false;
  bool verifyIdentityContent = false;
  bool enableAlignment = true;
  std::vector<FilterRule> filters;

  // The ScanOptions handed to every provider: the first five flags and the filters.
  ScanOptions ToScanOptions() const {
    return ScanOptions{checkMissingFiles, checkFileSizes, checkModDates, ignoreCase, deepComparison, filters};
  }
};

}  // namespace Tarnwell
