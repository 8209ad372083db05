#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/result_database.h"

namespace Tarnwell {

// What the "Comparison History" dialog shows of the stored comparisons, and its texts.

inline constexpr const char* kRestoreSessionTitle = "Comparison History";
inline constexpr const char* kSelectSessionHint = "Select a session to restore.";
inline constexpr const char* kDeleteEntryQuestion =
    "Delete this history entry? The comparison results will be permanently removed.";
inline constexpr const char* kDeleteEntryCaption = "Confirm Delete";
inline constexpr const char* kDeleteEntryFailed = "Could not delete the history entry.";
inline constexpr const char* kDeleteEntryFailedCaption = "Delete Failed";

// The source names joined with "  |  "; "(no source info)" when that text is empty.
std::string JoinedSourceNames(const std::vector<std::string>& names);

// The cells of one list row: "Date" (createdAt), "Sources" (sourceCount), "Files"
// (resultCount) and "Compared Directories / Repos" (JoinedSourceNames).
std::array<std::string, 4> StoredSessionCells(const StoredSession& session);

// "Session %lld  -  %d source(s), %zu file(s) compared".
std::string StoredSessionHint(const StoredSession& session);

}  // namespace Tarnwell
