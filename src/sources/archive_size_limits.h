#pragma once
#include <cstdint>

namespace Tarnwell {

// Caps on the bytes decompressed from one archive, so a crafted archive cannot exhaust
// memory or disk. Both are settings ("Archive/MaxEntryBytes", "Archive/MaxTotalBytes").
struct ArchiveSizeLimits {
  static constexpr int64_t kDefaultMaxEntryBytes = int64_t{4} << 30;   // 4 GiB
  static constexpr int64_t kDefaultMaxTotalBytes = int64_t{16} << 30;  // 16 GiB

  int64_t maxEntryBytes = kDefaultMaxEntryBytes;  // one entry's data
  int64_t maxTotalBytes = kDefaultMaxTotalBytes;  // all data read by one operation

  // The limits in the settings store; a missing or non-positive value keeps its default.
  static ArchiveSizeLimits FromSettings();
};

}  // namespace Tarnwell
