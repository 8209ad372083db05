#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Tarnwell {

// One source's view of a path inside a comparison row.
struct FileInstance {
  uint64_t sourceIndex = 0;
  bool exists = false;
  bool isLocal = false;  // beside exists: a row holds one instance per source, so padding counts
  // The content check found this copy equal to the row's other ones by their Git blob ids
  // without reading it: hash is empty until FillDeferredDigests reads one of them.
  bool digestDeferred = false;
  int64_t size = 0;
  std::string absolutePath;  // local-folder sources only, when the file exists
  std::string modified;      // FormatFileTime of the listed time
  std::string hash;          // listed hash, replaced by the SHA-256 of the local copy when checked
  // The relative path this source's provider listed. It differs from the row's path when
  // alignment stripped a prefix; everything that reads the file uses this one.
  std::string listedPath;
  // A local file's st_dev and st_ino as the scan saw them (0 when unknown), so that a later
  // rewrite can tell that the path still names that file.
  uint64_t device = 0;
  uint64_t inode = 0;
};

// One row of an N-way comparison.
struct ComparisonResult {
  std::string relativePath;
  std::vector<FileInstance> instances;  // one per source, in source order
  std::string status;
  bool contentDifferent = false;
  bool isMinorDiff = false;

  // The status computed from the instances and contentDifferent.
  std::string GetStatusText() const;

  // True when the row has an instance at sourceIndex and that source holds the path.
  bool ExistsIn(size_t sourceIndex) const {
    return sourceIndex < instances.size() && instances[sourceIndex].exists;
  }

  // True when the sources that hold the path disagree about it: the content check found a
  // difference, or their sizes differ (also when no content check ran).
  bool CopiesDiffer() const;

  // The number of sources that hold the path.
  size_t ExistingCount() const {
    size_t count = 0;
    for (const FileInstance& instance : instances) count += instance.exists ? 1 : 0;
    return count;
  }
};

// Local "YYYY-mm-dd HH:MM:SS" of a file time in 100-ns ticks since 1601; empty for times
// before 1970 (providers store 0 when they know no time).
std::string FormatFileTime(int64_t fileTime);

}  // namespace Tarnwell
