#pragma once
#include <string>
#include <vector>

#include "viewer/model/rgb_colour.h"

namespace Tarnwell {

// The texts the viewer window is built with.

// "N-Way File Comparison - " and the compared file's name.
std::string ViewerTitle(const std::string& fileName);

// "Comparing <sourceCount> sources:".
std::string ComparingHeader(size_t sourceCount);

// The caption of source index (0-based): "Source <index + 1>: <label>" when labels has a
// non-empty entry for it, else "Source <index + 1>".
std::string SourceHeader(size_t index, const std::vector<std::string>& labels);

// The merge strategies in choice order: "Majority wins", "Prefer Source 1" … "Prefer Source
// <sourceCount>", "Show all conflicts", "Take all (union)", "Smart Structural Merge".
std::vector<std::string> MergeChoiceEntries(size_t sourceCount);

struct ImportanceLabel {
  std::string text;
  RgbColour colour;
};

// "Minor Difference" in (100, 100, 100), or "Important Difference" in (180, 40, 40).
ImportanceLabel ImportanceOf(bool minorDifference);

}  // namespace Tarnwell
