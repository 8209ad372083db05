#pragma once
#include <vector>

#include "analysis/line_record.h"
#include "analysis/merge_options.h"
#include "analysis/merge_result.h"

namespace Tarnwell {

// Cuts the base into unchanged stretches and change regions, each holding every source's
// corresponding lines, and classifies every change region. Change runs of different sources
// that overlap share one region, widened until no run crosses its end, so every source's
// slots over all hunks give its whole text once. The lines are moved into the hunks, so a
// caller done with the texts passes them with std::move and they are held only once.
std::vector<MergeHunk> ComputeMergeHunks(std::vector<LineRecord> base, std::vector<std::vector<LineRecord>> sources,
                                         const MergeOptions& options);

// Sets state, resolvedLines, resolved, agreeCount and agreeingVersions from the versions.
void ClassifyMergeHunk(MergeHunk& hunk, const MergeOptions& options);

}  // namespace Tarnwell
