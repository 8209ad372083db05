#pragma once
#include <string>
#include <vector>

#include "cli/source_copies.h"
#include "records/comparison_result.h"

namespace Tarnwell {

inline constexpr const char* kNoFilesToSearchText = "Run a comparison first to have files to search in.";
inline constexpr const char* kNoFilesToSearchTitle = "No Files";

// What find in files searches: path i is a local copy of one present version of a row, shown
// under displayNames[i], that row's relative path.
struct SearchableCopies {
  std::vector<std::string> filePaths;
  std::vector<std::string> displayNames;
};

// Every present copy of every row, rows in order and copies in source order: the recorded
// path when a file is there, else a copy fetched through copies (a remote source, or a local
// file gone since the run); a copy that cannot be had, or is no regular file, is left out, and
// so is a file already collected (a snapshot's copies are the live folder's files).
// Fetched copies stay readable while copies lives.
SearchableCopies CollectSearchableCopies(const std::vector<ComparisonResult>& rows, SourceCopies& copies);

}  // namespace Tarnwell
