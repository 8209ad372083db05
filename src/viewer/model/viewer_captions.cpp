/*
 * Builds the fixed captions of the viewer window from counts and labels.
 */
#include "viewer/model/viewer_captions.h"

namespace Tarnwell {

std::string ViewerTitle(const std::string& fileName) { return "N-Way File Comparison - " + fileName; }

std::string ComparingHeader(size_t sourceCount) { return "Comparing " + std::to_string(sourceCount) + " sources:"; }

std::string SourceHeader(size_t index, const std::vector<std::string>& labels) {
  std::string header = "Source " + std::to_string(index + 1);
  // A missing or empty label leaves the bare number, so index 1 with labels {"x"} gives "Source
  // 2".
  if (index < labels.size() && !labels[index].empty()) header += ": " + labels[index];
  return header;
}

std::vector<std::string> MergeChoiceEntries(size_t sourceCount) {
  std::vector<std::string> entries = {"Majority wins"};
  for (size_t source = 1; source <= sourceCount; ++source) entries.push_back("Prefer Source " + std::to_string(source));
  // For three sources the list has seven entries, the per-source ones at positions 1 to 3.
  entries.insert(entries.end(), {"Show all conflicts", "Take all (union)", "Smart Structural Merge"});
  return entries;
}

ImportanceLabel ImportanceOf(bool minorDifference) {
  if (minorDifference) return {"Minor Difference", {100, 100, 100}};
  return {"Important Difference", {180, 40, 40}};
}

}  // namespace Tarnwell
