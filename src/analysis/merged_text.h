#pragma once
#include <string>
#include <vector>

#include "analysis/merge_result.h"

namespace Tarnwell {

// The merged text, every line ended by "\n". An unresolved conflict writes, with markers,
// each distinct version after "<<<<<<< SOURCE i" (first) or "======= SOURCE i" (further),
// i the 0-based source, then ">>>>>>>"; without markers it writes nothing. sourceNumbers,
// when given, holds the source number each merged text came from (a caller that left some
// sources out); otherwise text k is source k.
std::string BuildMergedText(const std::vector<MergeHunk>& hunks, bool withMarkers,
                            const std::vector<size_t>& sourceNumbers = {});

}  // namespace Tarnwell
