/*
 * Derives a row's status text and whether its present copies disagree from its per-source
 * instances and content flag, and formats listed file times as local text.
 */
#include "records/comparison_result.h"

#include "platform/file_time.h"
#include "platform/local_time.h"

namespace Tarnwell {

std::string ComparisonResult::GetStatusText() const {
  size_t present = 0;
  size_t onlyIndex = 0;
  for (size_t i = 0; i < instances.size(); ++i) {
    if (instances[i].exists) {
      ++present;
      onlyIndex = i;
    }
  }
  if (present == 0) return "Missing from all sources";
  // Example: with instances {absent, present, absent}, present is 1 and onlyIndex 1, giving "Only
  // in Source 2"; three present out of four reads "3/4 sources".
  if (present == 1) return "Only in Source " + std::to_string(onlyIndex + 1);
  if (present < instances.size())
    return std::to_string(present) + "/" + std::to_string(instances.size()) + " sources";
  if (contentDifferent) return "Different across sources";
  for (size_t i = 1; i < instances.size(); ++i)
    if (instances[i].size != instances[i - 1].size) return "Different sizes";
  return "Identical";
}

bool ComparisonResult::CopiesDiffer() const {
  if (contentDifferent) return true;
  const FileInstance* first = nullptr;
  for (const FileInstance& instance : instances) {
    if (!instance.exists) continue;
    if (first && instance.size != first->size) return true;
    if (!first) first = &instance;
  }
  return false;
}

std::string FormatFileTime(int64_t fileTime) {
  // Unknown times (0) and pre-1970 ones yield empty text.
  if (fileTime < kUnixEpochInTicks) return {};
  return FormatLocalTime(static_cast<std::time_t>(UnixSecondsFromFileTime(fileTime)));
}

}  // namespace Tarnwell
