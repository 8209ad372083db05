#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/result_database.h"

namespace Tarnwell {

// The Change Heatmap command: the paths that differed in the most stored comparisons, as a
// fixed-width table with bars.

inline constexpr int kHeatmapRowLimit = 50;       // rows asked of the history database
inline constexpr size_t kHeatmapNameWidth = 50;  // characters of the File column
inline constexpr int64_t kHeatmapBarWidth = 20;   // '#' of the most frequent row

inline constexpr const char* kChangeHeatmapTitle = "Change Heatmap";
inline constexpr const char* kHeatmapNoDatabaseText =
    "No comparison history database is open.\n\nRun a few comparisons first — results are stored automatically and "
    "the heatmap will show which files change most often.";
inline constexpr const char* kHeatmapNoHistoryText =
    "No change history found yet.\n\nRun comparisons to build up history, then the heatmap will show your most "
    "frequently changing files.";
inline constexpr const char* kHeatmapDialogTitle = "Change Heatmap — Most Frequently Differing Files";

// "Top %zu files by number of sessions where they appeared as different:".
std::string HeatmapHeading(size_t rowCount);

// A stored path as the File column shows it: decoded for display, and a name longer than 50
// characters as "..." and its last 47 characters (characters, never a cut inside one).
std::string HeatmapFileName(const std::string& stored);

// count × 20 ÷ largest '#' characters (integer division); none when largest is below 1.
std::string HeatmapBar(int64_t count, int64_t largest);

// The header "%-50s  %5s  %s\n" of "File", "Count" and "Change frequency", 80 '-', then one line
// per row in the order given: the name padded to 50 characters, the count right-aligned in 5,
// and the bar against the first row's count.
std::string ChangeHeatmapTable(const std::vector<FileChangeCount>& rows);

}  // namespace Tarnwell
