#pragma once
#include <string>
#include <vector>

#include "engine/identity_result.h"
#include "records/comparison_result.h"
#include "records/source_location.h"

namespace Tarnwell {

// One row of the summary list: title, count, description.
struct SummaryRow {
  std::string title;
  std::string count;
  std::string description;
};

// The counts of an N-way run: total, identical in all sources, different, partial existence,
// and per source the files only it holds.
std::vector<SummaryRow> ComparisonSummaryRows(const std::vector<ComparisonResult>& results,
                                              const std::vector<SourceLocation>& sources);

// The counts of an identity run; the two hashed rows only when something was hashed.
std::vector<SummaryRow> IdentitySummaryRows(const std::vector<IdentityResult>& groups,
                                            const std::vector<SourceLocation>& sources);

}  // namespace Tarnwell
