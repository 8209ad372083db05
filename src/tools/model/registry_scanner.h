#pragma once
#include <cstdint>
#include <string>

#include "platform/registry_backend.h"
#include "tools/model/registry_snapshot.h"

namespace Tarnwell {

// What a scan tells the window that shows its progress.
class ScanProgress {
 public:
  virtual ~ScanProgress() = default;
  // Called by the scan every kScanPulseInterval keys with "Scanning... (N keys)";
  // the window pulses its progress dialog and lets pending events run.
  virtual void Pulse(const std::string& message) = 0;
  // True once the user asked to stop: the scan then descends no further and ends soon.
  virtual bool Cancelled() const { return false; }
};

// Keys below a root that a scan reads: depth 0 (the root) to kMaxScanDepth.
inline constexpr int kMaxScanDepth = 6;
inline constexpr int32_t kScanPulseInterval = 200;
// An enumeration gives up after this many failing indices in a row, so a key that answers
// every index with an error (deleted while open) still ends.
inline constexpr uint32_t kMaxConsecutiveEnumFailures = 64;

// Every key of both RegistryRoots down to kMaxScanDepth, with its values and subkey names;
// keys that cannot be opened are left out with everything below them. progress may be null.
RegistryKeyMap ScanRegistry(RegistryBackend& backend, ScanProgress* progress);

// Reads the key at subPath ("" for the root itself) of the root named rootName, at depth,
// into keys (replacing an entry of its path), counts it in keyCounter, pulses progress at
// each multiple of kScanPulseInterval, and recurses into its subkeys, each opened from the
// root with its whole path. Does nothing beyond kMaxScanDepth or when the key cannot be opened.
void ScanKey(RegistryBackend& backend, RegistryRootKey root, const std::string& rootName, const std::string& subPath,
             int depth, RegistryKeyMap& keys, ScanProgress* progress, int32_t& keyCounter);

}  // namespace Tarnwell
