#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "cli/shared_state_file.h"

namespace Tarnwell {

// What the recent-comparisons window shows of the shared state file's history, and its texts.

inline constexpr const char* kHistoryWindowTitle = "Comparison History";
inline constexpr const char* kHistoryHeading = "Recent Comparisons (GUI and CLI)";
inline constexpr const char* kClearHistoryQuestion = "Clear all comparison history?";
inline constexpr const char* kClearHistoryCaption = "Confirm Clear";
inline constexpr const char* kClearHistoryFailed = "Failed to clear the history: the file could not be written.";
inline constexpr const char* kHistoryLoadFailedLog = "PopulateHistory failed: ";
inline constexpr const char* kHistoryErrorCaption = "Error";

// How many entries one fill asks the shared state file for.
inline constexpr int kHistoryEntriesShown = 100;

// Paths longer than this many bytes are cut and end in "...".
inline constexpr size_t kHistoryPathsMaxBytes = 120;

// "Failed to load history: <what>".
std::string HistoryLoadFailedMessage(const std::string& what);

// timestamp as local "%m/%d %H:%M".
std::string HistoryTimeText(int64_t timestamp);

// The stored sources array as one cell: without its outer "[" and "]", every "\\" read as
// "\", and when longer than 120 bytes its first 117 (never splitting a UTF-8 character)
// followed by "...". The quotes and commas stay.
std::string HistoryPathsText(const std::string& sources);

// "<identical> identical, <different> diff, <missing> missing".
std::string HistoryStatisticsText(const SharedStateEntry& entry);

// The cells "Time", "Source", "Paths" and "Statistics" of one entry.
using HistoryRow = std::array<std::string, 4>;
HistoryRow HistoryRowOf(const SharedStateEntry& entry);

}  // namespace Tarnwell
