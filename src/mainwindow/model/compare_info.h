#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "records/comparison_result.h"

namespace Tarnwell {

// The rows of a run by class, and the summed size of every present copy.
struct CompareInfoCounts {
  size_t different = 0;
  size_t minor = 0;
  size_t identical = 0;
  size_t missing = 0;  // fewer than two copies present
  uint64_t totalBytes = 0;
};

// Minor before different, so a row both minor and content-different counts as minor; the status
// text plays no part.
CompareInfoCounts CountCompareInfo(const std::vector<ComparisonResult>& rows);

// "%llu bytes" below 1024, then "%.1f KB", "%.2f MB" and "%.2f GB" (binary units).
std::string CompareInfoSizeText(uint64_t bytes);

// The box's text for a run over sourceCount sources; the "Comparison time" line only when the
// duration of the last completed run is known.
std::string CompareInfoText(const std::vector<ComparisonResult>& rows, size_t sourceCount,
                            std::optional<double> runSeconds);

inline constexpr const char* kCompareInfoTitle = "Compare Info";
inline constexpr const char* kNoCompareInfoText = "No comparison results available.\n\nRun a comparison first.";

}  // namespace Tarnwell
