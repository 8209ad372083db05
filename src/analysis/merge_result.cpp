/*
 * Holds a merge's hunks and the strategies that fill each hunk's resolvedLines and resolved flag.
 * Every strategy skips hunks already resolved, so the first strategy to reach a hunk decides it
 * until ClearResolutions reopens it. Slot 0 of versions is the base and slot k is source k - 1,
 * which is why chosenSource is the slot minus one. Every strategy but ApplyAutoResolutions ends
 * with RecountStatistics, which rebuilds the counters from hunk states and resolved flags only.
 */
#include "analysis/merge_result.h"

#include <string_view>
#include <unordered_set>

namespace Tarnwell {

// Slot 0, the base, is never considered, and each slot is compared only against the slots already
// kept: for versions A, B, A, C in slots 1 to 4 the result is 1, 2, 4.
std::vector<uint64_t> MergeHunk::GetDistinctVersions() const {
  std::vector<uint64_t> kept;
  for (uint64_t slot = 1; slot < versions.size(); ++slot) {
    bool seen = false;
    for (uint64_t other : kept) seen = seen || SameLineTexts(versions[other], versions[slot]);
    if (!seen) kept.push_back(slot);
  }
  return kept;
}

bool MergeHunk::HasMajority(double threshold) const {
  if (versions.size() < 2) return false;
  // Truncation lowers the bar: with 5 sources and threshold 0.5 the product 2.5 becomes 2, so an
  // agreeCount of 2 already counts as a majority.
  return agreeCount >= static_cast<uint64_t>(static_cast<double>(versions.size() - 1) * threshold);
}

void MergeResult::ApplyAutoResolutions(const MergeOptions& options) {
  for (MergeHunk& hunk : hunks) {
    if (hunk.resolved) continue;
    switch (hunk.state) {
      case MergeHunkState::Unchanged:
        if (!hunk.versions.empty()) hunk.resolvedLines = hunk.versions[0];
        hunk.resolved = true;
        break;
      case MergeHunkState::Consensus:
        if (!options.autoResolveConsensus) break;
        [[fallthrough]];
      case MergeHunkState::AutoMerged:
        // When the first agreeing slot is missing or out of range, resolvedLines keep what they
        // held, yet the hunk is still marked resolved.
        if (!hunk.agreeingVersions.empty() && hunk.agreeingVersions[0] < hunk.versions.size())
          hunk.resolvedLines = hunk.versions[hunk.agreeingVersions[0]];
        hunk.resolved = true;
        break;
      case MergeHunkState::Conflict: break;
    }
  }
}

void MergeResult::ApplyMajority() {
  for (MergeHunk& hunk : hunks) {
    if (hunk.resolved || hunk.state != MergeHunkState::Consensus || hunk.agreeingVersions.empty()) continue;
    const uint64_t slot = hunk.agreeingVersions[0];
    if (slot >= hunk.versions.size()) continue;
    hunk.resolvedLines = hunk.versions[slot];
    hunk.chosenSource = static_cast<int32_t>(slot - 1);
    hunk.resolved = true;
  }
  RecountStatistics();
}

void MergeResult::PreferSource(uint64_t source) {
  for (MergeHunk& hunk : hunks) {
    if (hunk.resolved || hunk.state != MergeHunkState::Conflict || source + 1 >= hunk.versions.size()) continue;
    hunk.resolvedLines = hunk.versions[source + 1];
    hunk.chosenSource = static_cast<int32_t>(source);
    hunk.resolved = true;
  }
  RecountStatistics();
}

void MergeResult::TakeAllUnion() {
  for (MergeHunk& hunk : hunks) {
    if (hunk.resolved) continue;
    // The set holds views into the hunk's own version lines, which outlive it, and the kept lines
    // are copies. A text repeated inside one version is also kept only once.
    std::unordered_set<std::string_view> seen;
    std::vector<LineRecord> lines;
    for (const auto& version : hunk.versions)
      for (const LineRecord& line : version)
        if (seen.insert(line.text).second) lines.push_back(line);
    hunk.resolvedLines = std::move(lines);
    hunk.resolved = true;
  }
  RecountStatistics();
}

void MergeResult::ClearResolutions() {
  for (MergeHunk& hunk : hunks)
    if (hunk.state != MergeHunkState::Unchanged) hunk.resolved = false;
  RecountStatistics();
}

void MergeResult::RecountStatistics() {
  conflictCount = autoMergedCount = unchangedCount = consensusCount = 0;
  hasUnresolvedConflicts = false;
  for (const MergeHunk& hunk : hunks) {
    switch (hunk.state) {
      case MergeHunkState::Unchanged: ++unchangedCount; break;
      case MergeHunkState::AutoMerged: ++autoMergedCount; break;
      case MergeHunkState::Consensus:
        ++consensusCount;
        if (hunk.resolved) ++autoMergedCount;
        break;
      case MergeHunkState::Conflict:
        ++conflictCount;
        if (!hunk.resolved) hasUnresolvedConflicts = true;
        break;
    }
  }
}

}  // namespace Tarnwell
