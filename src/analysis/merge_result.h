#pragma once
#include <cstdint>
#include <vector>

#include "analysis/line_record.h"
#include "analysis/merge_options.h"

namespace Tarnwell {

enum class MergeHunkState : int32_t { Unchanged = 0, AutoMerged = 1, Consensus = 2, Conflict = 3 };

// One region of a merge. Slot 0 holds the base's lines, slot k the lines of source k - 1
// that correspond to them; over all hunks a source's slots give its whole text once.
struct MergeHunk {
  MergeHunkState state = MergeHunkState::Unchanged;
  std::vector<int32_t> startLines;  // per slot: 0-based index of its first line in the hunk
  std::vector<std::vector<LineRecord>> versions;
  std::vector<LineRecord> resolvedLines;  // what the merged text takes
  bool resolved = false;
  uint64_t agreeCount = 0;
  std::vector<uint64_t> agreeingVersions;  // slot numbers of the agreeing (or largest) group
  int32_t chosenSource = -1;  // 0-based source a strategy took; -1 none, -2 the base (merge dialog)

  // Source slots (1 … S) whose version differs from every slot kept before them.
  std::vector<uint64_t> GetDistinctVersions() const;
  // At least two slots and agreeCount ≥ (source slots × threshold) truncated.
  bool HasMajority(double threshold) const;
};

// The outcome of a merge. The counters always follow RecountStatistics, except right after
// ApplyAutoResolutions, which leaves them alone.
struct MergeResult {
  std::vector<MergeHunk> hunks;
  uint32_t conflictCount = 0;
  uint32_t autoMergedCount = 0;  // AutoMerged hunks plus resolved Consensus hunks
  uint32_t unchangedCount = 0;
  uint32_t consensusCount = 0;
  bool hasUnresolvedConflicts = false;

  // Resolves unresolved Unchanged and AutoMerged hunks, and Consensus ones when
  // options.autoResolveConsensus, to their base or first agreeing slot. No recount.
  void ApplyAutoResolutions(const MergeOptions& options);
  // Unresolved Consensus hunks take their first agreeing slot. Recounts.
  void ApplyMajority();
  // Unresolved conflicts take the given 0-based source's lines. Recounts.
  void PreferSource(uint64_t source);
  // Every unresolved hunk takes the first occurrence of each line text over all its slots,
  // slot 0 first. Recounts.
  void TakeAllUnion();
  // Every hunk but the Unchanged ones becomes unresolved (lines and choice kept). Recounts.
  void ClearResolutions();
  void RecountStatistics();
};

}  // namespace Tarnwell
