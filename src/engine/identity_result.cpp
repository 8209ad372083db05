/*
 * Derives an identity group's count of present sources and its one-line summary from the
 * per-source lists and the verification flags.
 */
#include "engine/identity_result.h"

namespace Tarnwell {

size_t IdentityResult::PresentSources() const {
  size_t present = 0;
  for (const auto& entries : perSource)
    if (!entries.empty()) ++present;
  return present;
}

std::string IdentityResult::GetSummary(size_t sourceCount) const {
  const size_t present = PresentSources();
  if (present == 0) return "Not found";
  size_t files = 0;
  for (const auto& entries : perSource) files += entries.size();
  std::string summary = !hashed ? "Same name+size" : contentDiffers ? "Different content" : "Identical";
  if (present < sourceCount)
    summary += " (" + std::to_string(present) + "/" + std::to_string(sourceCount) + " sources)";
  // With two sources holding one and two copies, files is 3 and present is 2, which appends " [3
  // locations]".
  if (files > present) summary += " [" + std::to_string(files) + " locations]";
  return summary;
}

}  // namespace Tarnwell
