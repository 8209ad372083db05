#pragma once
#include <string>

#include "records/comparison_result.h"

namespace Tarnwell {

// The file that "Find Similar Files" proposes for row: the path of its first instance, in
// source order, that exists and has a local path; empty when it has none (remote sources only).
std::string SimilarityTargetOf(const ComparisonResult& row);

}  // namespace Tarnwell
