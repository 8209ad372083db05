#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "records/comparison_result.h"

namespace Tarnwell::TestKit {

// A row of n sources: sizes[i] < 0 means source i lacks the file; modified[i] is source i's
// date, "2026-01-01 10:00:00" where none is given. The status is the row's own status text.
inline ComparisonResult Row(const std::string& path, std::vector<int64_t> sizes, bool different = false,
                            bool minor = false, std::vector<std::string> modified = {}) {
  ComparisonResult row;
  row.relativePath = path;
  for (size_t i = 0; i < sizes.size(); ++i) {
    FileInstance instance;
    instance.sourceIndex = i;
    instance.exists = sizes[i] >= 0;
    instance.size = instance.exists ? sizes[i] : 0;
    instance.modified = i < modified.size() ? modified[i] : "2026-01-01 10:00:00";
    row.instances.push_back(instance);
  }
  row.contentDifferent = different;
  row.isMinorDiff = minor;
  row.status = row.GetStatusText();
  return row;
}

}  // namespace Tarnwell::TestKit
