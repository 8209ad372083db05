/*
 * Builds the Compare Info box text. CountCompareInfo sorts each row into one class and sums the
 * sizes of present copies. CompareInfoSizeText turns the byte total into a binary-unit string.
 * CompareInfoText lines these up with the row and source counts.
 */
#include "mainwindow/model/compare_info.h"

#include <cstdio>

namespace Tarnwell {
namespace {

template <class Value>
std::string Format(const char* format, Value value) {
  // Each format here yields one short line, well within 128 bytes including the terminator.
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

}  // namespace

CompareInfoCounts CountCompareInfo(const std::vector<ComparisonResult>& rows) {
  CompareInfoCounts counts;
  for (const ComparisonResult& row : rows) {
    size_t present = 0;
    for (const FileInstance& instance : row.instances) {
      // Absent copies neither count as present nor add to the total, so the byte sum covers only
      // existing files.
      if (!instance.exists) continue;
      ++present;
      counts.totalBytes += static_cast<uint64_t>(instance.size);
    }
    // A row with one copy, or none, is missing whatever its diff flags say.
    if (present < 2) {
      ++counts.missing;
    } else if (row.isMinorDiff) {
      ++counts.minor;
    } else if (row.contentDifferent) {
      ++counts.different;
    } else {
      ++counts.identical;
    }
  }
  return counts;
}

std::string CompareInfoSizeText(uint64_t bytes) {
  constexpr uint64_t kKb = 1024;
  const double value = static_cast<double>(bytes);
  // Thresholds are checked from largest to smallest; 1536 bytes passes neither GB nor MB, is not
  // below 1024, and reads 1.5 KB.
  if (bytes >= kKb * kKb * kKb) return Format("%.2f GB", value / static_cast<double>(kKb * kKb * kKb));
  if (bytes >= kKb * kKb) return Format("%.2f MB", value / static_cast<double>(kKb * kKb));
  if (bytes < kKb) return Format("%llu bytes", static_cast<unsigned long long>(bytes));
  return Format("%.1f KB", value / static_cast<double>(kKb));
}

std::string CompareInfoText(const std::vector<ComparisonResult>& rows, size_t sourceCount,
                            std::optional<double> runSeconds) {
  const CompareInfoCounts counts = CountCompareInfo(rows);
  std::string text = Format("Sources compared:   %zu\n", sourceCount);
  text += Format("Total items:        %zu\n\n", rows.size());
  text += Format("  Different:        %zu\n", counts.different);
  text += Format("  Minor diff:       %zu\n", counts.minor);
  text += Format("  Identical:        %zu\n", counts.identical);
  text += Format("  Missing/orphan:   %zu\n\n", counts.missing);
  text += "Total size (all):   " + CompareInfoSizeText(counts.totalBytes) + "\n";
  if (runSeconds) text += Format("Comparison time:    %.1f s\n", *runSeconds);
  return text;
}

}  // namespace Tarnwell
