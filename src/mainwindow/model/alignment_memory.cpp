/*
 * Remembers whether the alignment for one source list, identified by AlignmentKey, was accepted or
 * declined. Plan comes first; on Detect the caller runs the detector and then calls Accept or
 * Decline, which store the new key. Later runs with the same key get UseRemembered, followed by
 * ApplyRemembered, or Nothing.
 */
#include "mainwindow/model/alignment_memory.h"

#include "mainwindow/model/run_start.h"

namespace Tarnwell {

AlignmentMemory::Step AlignmentMemory::Plan(const std::vector<SourceLocation>& sources) const {
  if (AlignmentKey(sources) != alignmentKey_) return Step::Detect;
  // Even with a matching key, a remembered path count that differs from the source count gives
  // Nothing, so a partial mapping is never applied.
  return alignmentApplied_ && alignedPaths_.size() == sources.size() ? Step::UseRemembered : Step::Nothing;
}

void AlignmentMemory::ApplyRemembered(std::vector<SourceLocation>& sources) const {
  // Stops at the shorter of the two lists, so any extra source keeps its location.
  for (size_t i = 0; i < sources.size() && i < alignedPaths_.size(); ++i) sources[i].location = alignedPaths_[i];
}

void AlignmentMemory::Decline(const std::vector<SourceLocation>& sources) {
  alignmentKey_ = AlignmentKey(sources);
  alignmentApplied_ = false;
  alignedPaths_.clear();
  listingPrefixes_.clear();
}

void AlignmentMemory::Accept(std::vector<SourceLocation>& sources, const std::vector<std::string>& alignedRoots,
                             const std::vector<std::string>& prefixes) {
  alignmentKey_ = AlignmentKey(sources);
  alignmentApplied_ = true;
  alignedPaths_.clear();
  listingPrefixes_.clear();
  std::vector<std::string> listingPrefixes(sources.size());
  bool anyPrefix = false;
  for (size_t i = 0; i < sources.size(); ++i) {
    // A non-local source keeps its location and takes the prefix of its index, or empty when
    // prefixes is shorter. A local folder takes its aligned root only when one exists for that
    // index.
    if (sources[i].type != LOCAL_PATH) {
      listingPrefixes[i] = i < prefixes.size() ? prefixes[i] : std::string();
      anyPrefix = anyPrefix || !listingPrefixes[i].empty();
    } else if (i < alignedRoots.size()) {
      sources[i].location = alignedRoots[i];
    }
    alignedPaths_.push_back(sources[i].location);
  }
  // Prefixes are stored only when one is non-empty, so ListingPrefixes stays empty when no source
  // needs a prefix.
  if (anyPrefix) listingPrefixes_ = std::move(listingPrefixes);
}

}  // namespace Tarnwell
