#pragma once
#include <string>
#include <vector>

#include "analysis/merge_result.h"

namespace Tarnwell {

// The merged text, every line ended by "\n". An unresolved conflict writes, with markers,
// each distinct version after "<<<<<<< SOURCE i" (first) or "======= SOURCE i" (further),
// i the 0-based source, then ">>>>>>>"; without markers it writes nothing.
std::string BuildMergedText(const std::vector<MergeHunk>& hunks, bool withMarkers);

}  // namespace Tarnwell
