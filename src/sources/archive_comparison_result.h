#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Tarnwell {

// The outcome of one path in an archive comparison.
enum class ArchiveCompareStatus : uint32_t {
  Identical = 0,       // same size and bytes
  ContentDiffers = 1,  // same size, different bytes
  SizeDiffers = 2,     // sizes differ; bytes not read
  OnlyInFirst = 4,     // only in the archive (the first archive)
  OnlyInSecond = 5,    // only in the folder (the second archive)
  Unreadable = 6,      // could not be compared (also: byte comparison still pending)
};

// One row of an archive comparison.
struct ArchiveComparisonEntry {
  std::string path;  // stored entry path, or a folder file's path below the folder with '/'
  ArchiveCompareStatus status = ArchiveCompareStatus::Unreadable;
  int64_t firstSize = 0;
  int64_t firstModified = 0;  // seconds since 1970; 0 when absent
  bool inFirst = false;
  int64_t secondSize = 0;
  // A folder file's time in 100-ns ticks since 1601, or a second archive entry's time in
  // seconds since 1970; 0 when absent or unreadable.
  int64_t secondModified = 0;
  bool inSecond = false;
};

struct ArchiveComparisonResult {
  // The first side's paths in ascending byte order, then those only on the second side.
  std::vector<ArchiveComparisonEntry> rows;
  int32_t identical = 0;
  int32_t different = 0;  // ContentDiffers and SizeDiffers
  int32_t onlyInFirst = 0;
  int32_t onlyInSecond = 0;
  int32_t errors = 0;  // unreadable files and folders that could not be walked
  std::string firstPath;
  std::string secondPath;
  bool success = false;  // true only when the comparison ran to its end
  std::string error;     // why not; empty on success
};

}  // namespace Tarnwell
