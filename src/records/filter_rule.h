#pragma once
#include <atomic>
#include <string>
#include <vector>

namespace Tarnwell {

// One include or exclude pattern of a comparison.
struct FilterRule {
  std::string pattern;
  bool isRegex = false;    // ECMAScript regular expression instead of a wildcard pattern
  bool isExclude = false;  // matching files are dropped; otherwise an include rule
};

// The scan settings handed to every provider. Providers read `filters`; a provider may
// also skip subfolders when `recursive` is off (the engine drops their files anyway).
struct ScanOptions {
  bool checkMissingFiles = true;
  bool checkFileSizes = true;
  bool checkModDates = true;
  bool ignoreCase = false;
  bool deepComparison = false;  // a content check follows the listing
  std::vector<FilterRule> filters;
  bool recursive = true;  // off: only the files directly in the source's top folder
  // The run's cancel flag (may be null): providers whose listing takes many requests check
  // it before each one and give up with an empty list once it is set.
  const std::atomic<char>* cancel = nullptr;
};

}  // namespace Tarnwell
