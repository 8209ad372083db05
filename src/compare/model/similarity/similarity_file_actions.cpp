/*
 * Resolves which file a result row's single-file actions target, checks View Diff requests, and
 * copies and deletes files. Each action returns either a request or a failure reason that the
 * caller shows through the texts built here. The disk is checked at call time, so a file gone
 * since the search is reported.
 */
#include "compare/model/similarity/similarity_file_actions.h"

#include <filesystem>
#include <system_error>

#include "compare/model/similarity/similarity_search_model.h"
#include "platform/file_copy.h"

namespace Tarnwell {
namespace {

namespace fs = std::filesystem;

bool EntryExists(const std::string& path) {
  std::error_code error;
  // symlink_status counts a dangling link as existing; an error leaves a not-found status and
  // gives false.
  return fs::exists(fs::symlink_status(fs::path(path), error));
}

}  // namespace

const std::string& ResultFileOf(int mode, const SimilarityResult& result) {
  // Every mode other than kFindSimilarMode picks path1.
  return mode == kFindSimilarMode ? result.path2 : result.path1;
}

std::string SelectedResultPath(int mode, const std::vector<SimilarityResult>& results, std::optional<size_t> index) {
  // No index, or one past the end, gives an empty path.
  if (!index || *index >= results.size()) return {};
  return ResultFileOf(mode, results[*index]);
}

DiffRequest ViewDiffRequest(const std::vector<SimilarityResult>& results, std::optional<size_t> index) {
  DiffRequest request;
  // Missing selection gets caption "Info" and every other refusal "Error"; success clears the
  // caption, so an empty caption with paths set marks a usable request.
  if (!index) {
    request.message = kSelectFileForDiffText;
    request.caption = "Info";
    return request;
  }
  request.caption = "Error";
  if (*index >= results.size()) {
    request.message =
        "Invalid selection. Index: " + std::to_string(*index) + ", Size: " + std::to_string(results.size());
    return request;
  }
  const SimilarityResult& result = results[*index];
  // path1 is checked first, so when both files are missing only File 1 is reported.
  if (!EntryExists(result.path1)) {
    request.message = "File 1 does not exist: " + result.path1;
    return request;
  }
  if (!EntryExists(result.path2)) {
    request.message = "File 2 does not exist: " + result.path2;
    return request;
  }
  request.caption.clear();
  request.paths = {result.path1, result.path2};
  request.labels = {FileNameOf(result.path1), FileNameOf(result.path2)};
  return request;
}

std::string DiffViewerErrorText(const std::string& what) {
  return "Could not open the diff viewer for these files.\n\nDetails: " + what;
}

std::optional<std::string> CopyResultFile(const std::string& source, const std::string& destination) {
  std::error_code error;
  // An error here, e.g. a destination that does not exist yet, makes equivalent false and the copy
  // goes ahead.
  if (fs::equivalent(fs::path(source), fs::path(destination), error)) {
    return "the destination is the file itself: " + destination;
  }
  std::string why;
  // On failure the reason filled in by CopyFileAtomically is returned as is.
  if (!CopyFileAtomically(source, destination, true, &why)) return why;
  return std::nullopt;
}

std::string CopyFailedText(const std::string& why) {
  return "Could not copy the file.\n\nCheck that the destination is writable and has enough space.\n\nDetails: " + why;
}

std::optional<std::string> DeleteResultFile(const std::string& path) {
  std::error_code error;
  // A missing file makes remove return false without setting error, so it counts as removed; only
  // a real error yields "<message>: <path>".
  fs::remove(fs::path(path), error);
  if (error) return error.message() + ": " + path;
  return std::nullopt;
}

std::string ConfirmDeleteText(const std::string& path) {
  return "Are you sure you want to delete this file?\n\n" + path;
}

std::string DeleteFailedText(const std::string& why) {
  return "Could not delete the file.\n\nThe file may be read-only or in use by another program.\n\nDetails: " + why;
}

}  // namespace Tarnwell
