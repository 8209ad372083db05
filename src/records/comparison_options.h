#pragma once
#include <string>
#include <vector>

#include "records/filter_rule.h"

namespace Tarnwell {

// The switches of one comparison run.
struct ComparisonOptions {
  bool checkMissingFiles = true;
  bool checkFileSizes = true;
  bool checkModDates = true;
  bool ignoreCase = false;       // the N-way merge matches paths without regard to ASCII case
  bool deepComparison = false;  // with contentCheck: run the content check
  bool contentCheck = true;
  bool matchByIdentity = false;
  bool verifyIdentityContent = false;
  bool enableAlignment = true;
  std::vector<FilterRule> filters;
  bool recursive = true;  // off: only the files directly in each source's top folder
  // Per source, a folder prefix that the merge matches the source's files without (an accepted
  // alignment of a source whose location is no folder); when set it replaces the engine's own
  // alignment. Empty: none.
  std::vector<std::string> listingPrefixes;
  // A source whose provider could not list it at all (ISourceProvider::ListingFailure) ends
  // the run with an error naming the source, instead of taking part with no files.
  bool failOnUnlistableSource = false;

  // The ScanOptions handed to every provider: the first four flags, whether the content
  // check runs, the filters and recursive.
  ScanOptions ToScanOptions() const {
    return ScanOptions{checkMissingFiles, checkFileSizes, checkModDates, ignoreCase, deepComparison && contentCheck,
                       filters, recursive};
  }
};

}  // namespace Tarnwell
