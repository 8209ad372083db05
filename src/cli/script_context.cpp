/*
 * Gives scripts their starting options and counts the rows of the last comparison that are not
 * identical across all sources.
 */
#include "cli/script_context.h"

namespace Tarnwell {

ComparisonOptions ScriptComparisonOptions() {
  ComparisonOptions options;
  options.deepComparison = true;
  return options;
}

uint64_t ScriptContext::DifferenceCount() const {
  uint64_t count = 0;
  for (const ComparisonResult& row : results)
    if (row.CopiesDiffer() || row.ExistingCount() < row.instances.size()) ++count;
  return count;
}

}  // namespace Tarnwell
