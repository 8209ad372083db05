#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Tarnwell {

// One file or folder of a folder snapshot.
struct SnapshotEntry {
  std::string path;  // relative to the captured folder, "/"-separated
  uint64_t size = 0;  // bytes; 0 for a folder
  int64_t mtime = 0;  // last-write time in Unix seconds; 0 for a folder
  std::string hash;   // SHA-256 as 64 lower-case hex digits; empty for folders, without hashing, or unreadable
  bool isDirectory = false;

  bool operator==(const SnapshotEntry&) const = default;
};

// The state of a folder tree at one moment.
struct Snapshot {
  std::string name;    // given by the user or script; also the base of the file name
  std::string source;  // the captured folder exactly as passed to the capture
  int64_t taken = 0;   // capture time in Unix seconds
  bool hasHashes = false;
  std::vector<SnapshotEntry> entries;  // in capture order

  bool operator==(const Snapshot&) const = default;
};

}  // namespace Tarnwell
