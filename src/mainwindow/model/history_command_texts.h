#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace Tarnwell {

// The texts of Restore from History and Clear History.

inline constexpr const char* kHistoryErrorTitle = "Error";
inline constexpr const char* kHistoryUnavailableText = "History database is not available.";
inline constexpr const char* kHistoryEmptyTitle = "History Empty";
inline constexpr const char* kHistoryEmptyText =
    "No comparison history found.\n\nRun a comparison first - results are saved automatically.";
inline constexpr const char* kRestoreFromHistoryTitle = "Restore from History";
// A restore would replace the sources that the running comparison reports its rows against.
inline constexpr const char* kRestoreWhileRunningText =
    "A comparison is running.\n\nWait until it has finished, or stop it, and then restore from history.";

// "Failed to load session from history:\n" and the database's error text.
std::string RestoreFailedText(const std::string& error);
// "Restored %zu results from history (session %lld)".
std::string RestoredStatusText(size_t rowCount, int64_t sessionId);

inline constexpr const char* kClearHistoryTitle = "Clear History";
inline constexpr const char* kHistoryInfoTitle = "Info";
inline constexpr const char* kHistoryAlreadyEmptyText = "History is already empty.";
inline constexpr const char* kHistoryClearedTitle = "Done";
inline constexpr const char* kHistoryClearedText = "History cleared.";
inline constexpr const char* kClearHistoryFailedTitle = "Clear History Failed";

// "Delete all %zu saved comparison sessions from history?\nThis cannot be undone."
std::string ClearHistoryQuestion(size_t sessionCount);
// How many of the sessions stayed, and what to check.
std::string ClearHistoryFailedText(size_t failed, size_t sessionCount);

}  // namespace Tarnwell
