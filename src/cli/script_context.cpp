#include "cli/script_context.h"

namespace Tarnwell {

uint64_t ScriptContext::DifferenceCount() const {
  uint64_t count = 0;
  for (const ComparisonResult& row : results)
    if (row.contentDifferent || row.ExistingCount() < row.instances.size()) ++count;
  return count;
}

}  // namespace Tarnwell
