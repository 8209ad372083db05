#pragma once
#include <cstdint>
#include <string>

namespace Tarnwell {

// Which way a synchronisation copies files and which copy wins (SyncRules::direction).
// Fixed underlying type: a stored value out of range stays representable.
enum class SyncDirection : int32_t {
  SourceToTarget = 0,
  NewerWins = 1,
  LargerWins = 2,
  Bidirectional = 3,
};

// Which files a synchronisation takes part in (SyncRules::scope).
enum class SyncScope : int32_t {
  AllDiffering = 0,
  MissingOnly = 1,
  SourceNewer = 2,
};

// The main window's synchronisation settings, replaced whole by the sync rules dialog.
struct SyncRules {
  SyncDirection direction = SyncDirection::SourceToTarget;
  SyncScope scope = SyncScope::AllDiffering;
  bool deleteOrphans = false;  // delete destination files that the source lacks
  bool dryRun = false;         // report what would happen without changing files

  bool operator==(const SyncRules&) const = default;

  // The one-line summary, e.g. "Newer file wins (both directions), only if source is newer,
  // delete orphans  [DRY RUN]". A direction or scope out of range contributes nothing, so a
  // record with both out of range and both flags clear reads "".
  std::string Describe() const;
};

// The label of the radio button that selects direction (UTF-8): "Source → Target  (<source>
// → <target>)" for SourceToTarget, a fixed text for the others, "" out of range.
std::string SyncDirectionLabel(SyncDirection direction, const std::string& sourceName, const std::string& targetName);

// The label of the radio button that selects scope; "" out of range.
std::string SyncScopeLabel(SyncScope scope);

inline constexpr int32_t kSyncDirectionCount = 4;
inline constexpr int32_t kSyncScopeCount = 3;

}  // namespace Tarnwell
