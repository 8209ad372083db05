#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Tarnwell {

// One file of an identity group.
struct IdentityEntry {
  uint64_t sourceIndex = 0;
  std::string relativePath;  // as the provider listed it (never case-folded)
  std::string absolutePath;  // local-folder sources only, when the file exists
  uint64_t size = 0;
  std::string modified;  // FormatFileTime of the listed time
  std::string hash;      // SHA-256, filled by the content verification
};

// The files of all sources that share one name and size, wherever they lie.
struct IdentityResult {
  std::string name;  // lower-cased when the run ignores case
  uint64_t size = 0;
  std::string hash;                                 // smallest distinct digest once verified
  std::vector<std::vector<IdentityEntry>> perSource;  // one list per source, in source order
  std::string summary;                              // GetSummary of the run's source count
  bool hashed = false;          // at least one digest was computed
  bool contentDiffers = false;  // two or more distinct digests

  // "Not found" when no source holds the identity; otherwise "Same name+size" (not
  // hashed), "Different content" or "Identical", then " (present/n sources)" when some
  // sources lack it and " [files locations]" when a source holds it more than once.
  std::string GetSummary(size_t sourceCount) const;

  // The number of sources whose list is not empty.
  size_t PresentSources() const;
};

}  // namespace Tarnwell
