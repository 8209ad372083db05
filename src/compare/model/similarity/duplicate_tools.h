#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/similarity/similarity_result.h"

namespace Tarnwell {

// The duplicates mode's tools: which files are true duplicates, which one of each set is kept,
// the preview of that choice and the deletion of the others.

inline constexpr const char* kNoResultsToProcessText = "No results to process.";
inline constexpr const char* kNoResultsToGroupText = "No results to group.";
inline constexpr const char* kNoDuplicatesText = "No duplicate files found (100% similarity required).";

// A pair the search scored at 0.99 or more (never a score that is not a number).
bool IsNearDuplicate(const SimilarityResult& result);

// One set of byte-identical files: the union of the identical pairs that share a file.
struct IdenticalGroup {
  std::string kept;                  // the largest file; of equal sizes the byte-wise smallest path
  uint64_t size = 0;                 // kept's size in bytes
  std::vector<std::string> removable;  // the group's other files, in byte order of their paths
};

// What the duplicate tools found in a search's pairs.
struct DuplicatePlan {
  size_t identicalPairs = 0;  // near-duplicate pairs whose two files are byte-identical
  size_t skippedFiles = 0;    // second files of near-duplicate pairs that differ, and that stay
  std::vector<IdenticalGroup> groups;  // in byte order of their kept paths
};

// Checks every near-duplicate pair of results on the disk: a pair is identical when both are
// distinct, non-empty regular files of the same size, SHA-256 and bytes. Files that are one
// file (links) or cannot be read are never identical. Empty files are left alone.
DuplicatePlan PlanDuplicates(const std::vector<SimilarityResult>& results);

// The Keep Best Quality report: "Kept: %s (%zu bytes)\n" per group, then the summary of kept
// and removable files and the note that nothing was deleted.
std::string KeepBestPreviewText(const DuplicatePlan& plan);

// The question before deleting: "Found %zu duplicate file pairs. ..." with the identical pairs.
std::string ConfirmDeleteDuplicatesText(const DuplicatePlan& plan);

// The outcome of deleting a plan's removable files.
struct DeletionCounts {
  int deleted = 0;
  int failed = 0;   // gone already, changed since the plan, the kept file gone or changed, or refused
  int skipped = 0;  // the plan's skippedFiles
};

// Removes every removable file of plan whose bytes still equal its group's kept file, which
// must still be there and a different file; the rest counts as failed.
DeletionCounts DeleteDuplicates(const DuplicatePlan& plan);

// "Deleted: %d files\nFailed: %d files", then "\nSkipped (not identical): %d files" when some were.
std::string DeletionReportText(const DeletionCounts& counts);

// True when a and b are two distinct files (not links of one file) with the same bytes.
bool SameBytes(const std::string& a, const std::string& b);

}  // namespace Tarnwell
