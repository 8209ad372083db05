#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/merge_result.h"

namespace Tarnwell {

// The most cautious merge strategy: resolves only an unresolved AutoMerged hunk in which
// one source inserts lines where the base has none, and only when those lines are a
// self-contained block (code_scope.h) inserted at top level or directly inside a type or
// namespace scope of that source. Every other hunk is left as it is; the result is
// recounted. Language is a SyntaxLanguage code; for 0 (unset) and 28 (none) nothing is
// touched, not even the counters. sourceTexts are the merged texts in source order; run
// MergeResult::ClearResolutions first so that the hunks are open.
void SmartStructuralMerge(MergeResult& result, const std::vector<std::string>& sourceTexts, int32_t language);

}  // namespace Tarnwell
