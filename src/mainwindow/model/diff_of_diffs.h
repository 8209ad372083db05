#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/result_database.h"
#include "records/comparison_result.h"

namespace Tarnwell {

// The Diff of Diffs command: two stored comparisons set against each other path by path.

inline constexpr const char* kDiffOfDiffsTitle = "Diff of Diffs";
inline constexpr const char* kDiffOfDiffsNoDatabaseText =
    "No comparison history database is open.\n\nRun comparisons first to build up history, then use Diff of Diffs "
    "to compare any two historical sessions.";
inline constexpr const char* kDiffOfDiffsTooFewText =
    "At least two saved sessions are needed.\n\nRun more comparisons to build up history.";
inline constexpr const char* kBaselineChoiceTitle = "Diff of Diffs — Step 1 of 2";
inline constexpr const char* kBaselineChoicePrompt = "Select the BASELINE session (older / reference):";
inline constexpr const char* kCurrentChoiceTitle = "Diff of Diffs — Step 2 of 2";
inline constexpr const char* kCurrentChoicePrompt =
    "Select the CURRENT session (newer / to compare against baseline):";
inline constexpr const char* kChooseTwoSessionsText = "Please select two different sessions.";
inline constexpr const char* kSessionLoadFailedText = "Failed to load session data.";

// The paths of each outcome, each list in ascending byte order.
struct DiffOfDiffsLists {
  std::vector<std::string> fixed;           // different in the baseline, not in the current session
  std::vector<std::string> broke;           // not different in the baseline, different now
  std::vector<std::string> stillDifferent;  // different in both
  std::vector<std::string> newFiles;        // only in the current session
  std::vector<std::string> removed;         // only in the baseline
};

// Classifies every path of either session by its contentDifferent flag alone (a path listed
// twice in one session counts by its later row); a path not different in either is listed nowhere.
DiffOfDiffsLists ClassifyDiffOfDiffs(const std::vector<ComparisonResult>& baseline,
                                     const std::vector<ComparisonResult>& current);

// One session's line in the choice lists: "[%lld]  %s  (%zu files)", and when it has source
// names "  — " and its first three of them joined with " vs ".
std::string SessionChoiceLabel(const StoredSession& session);

// What the report's head says of one session.
struct DiffOfDiffsSide {
  int64_t id = 0;
  std::string createdAt;
  size_t rowCount = 0;  // rows loaded
};

// Appends, for a non-empty list, "\n", the title, "\n", 50 '-' and "\n", then "  " + path + "\n"
// per path (decoded for display). An empty list appends nothing.
void FormatDiffSection(std::string& report, const std::string& title, const std::vector<std::string>& paths);

// The whole report: the head naming both sessions and a rule of 70 '=', the five sections
// (fixed, broke, still different, new, removed) and the summary line.
std::string DiffOfDiffsReport(const DiffOfDiffsSide& baseline, const DiffOfDiffsSide& current,
                              const DiffOfDiffsLists& lists);

}  // namespace Tarnwell
