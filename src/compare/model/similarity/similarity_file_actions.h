#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/similarity/similarity_result.h"

namespace Tarnwell {

// What the result list's single-file actions act on, and how they copy and delete.

inline constexpr const char* kSelectFileForDiffText = "Please select a file to view differences.";
inline constexpr const char* kFileCopiedText = "File copied successfully";
inline constexpr const char* kFileDeletedText = "File deleted successfully";
inline constexpr const char* kPathCopiedText = "Path copied to clipboard";
inline constexpr const char* kUnknownDiffErrorText = "Unknown error opening diff viewer";

// The file a row's single-file actions use: the candidate (path2) in mode 0, the pair's first
// file (path1) in mode 1.
const std::string& ResultFileOf(int mode, const SimilarityResult& result);

// The file of the result at index, or empty when there is no index (no row, or a band header)
// or it lies past the end of results.
std::string SelectedResultPath(int mode, const std::vector<SimilarityResult>& results, std::optional<size_t> index);

// What View Diff may open for the row at index: both paths of its result, or the message and
// caption of the box that says why not. index is none without a selected row or on a band
// header.
struct DiffRequest {
  std::vector<std::string> paths;  // path1, path2; empty when refused
  std::vector<std::string> labels;  // their file names
  std::string message;
  std::string caption;
};
DiffRequest ViewDiffRequest(const std::vector<SimilarityResult>& results, std::optional<size_t> index);

// "Could not open the diff viewer for these files.\n\nDetails: " and what.
std::string DiffViewerErrorText(const std::string& what);

// Copies source onto destination (replacing a file there) through a temp file beside it.
// Refuses a destination that is source itself. The reason when it fails, nothing on success.
std::optional<std::string> CopyResultFile(const std::string& source, const std::string& destination);
// "Could not copy the file.\n\nCheck that the destination is writable and has enough space.\n\nDetails: " and why.
std::string CopyFailedText(const std::string& why);

// Removes path; a file that is already gone counts as removed. The reason when it fails.
std::optional<std::string> DeleteResultFile(const std::string& path);
// "Are you sure you want to delete this file?\n\n" and path.
std::string ConfirmDeleteText(const std::string& path);
// "Could not delete the file.\n\nThe file may be read-only or in use by another program.\n\nDetails: " and why.
std::string DeleteFailedText(const std::string& why);

}  // namespace Tarnwell
