/*
 * Validates both paths, makes sure the destination's folder exists, checks what is already at the
 * destination without following links, and only then hands the file to CopyFileAtomically; the
 * helpers return a reason or a boolean, and SafeCopyFile writes every log line.
 */
#include "core/safe_copy.h"

#include <filesystem>
#include <system_error>

#include "core/logger.h"
#include "platform/file_copy.h"
#include "platform/path_checks.h"

namespace fs = std::filesystem;

namespace Tarnwell {

bool ValidatePath(const std::string& path, std::string& error) {
  if (path.empty()) {
    error = "Invalid path: ";
    return false;
  }
  std::error_code ec;
  // Folding runs only when a ".." is present, and its result serves only to test whether a ".."
  // survives.
  if (HasParentComponent(path)) {
    fs::path folded = fs::weakly_canonical(path, ec);
    if (ec) {
      error = "Path validation error: " + ec.message();
      return false;
    }
    if (HasParentComponent(folded.string())) {
      error = "Path traversal detected: " + path;
      return false;
    }
  }
  if (fs::path(path).is_relative()) {
    fs::path absolute = fs::absolute(path, ec);
    if (ec) {
      error = "Path validation error: " + ec.message();
      return false;
    }
    if (absolute.empty()) {
      error = "Invalid path: " + path;
      return false;
    }
  }
  return true;
}

bool EnsureDirectoryExists(const std::string& folder) {
  if (folder.empty()) return false;
  std::error_code ec;
  // Any existing entry counts, even a file rather than a folder.
  if (fs::exists(folder, ec)) return true;
  if (ec) return false;
  bool created = fs::create_directories(folder, ec);
  return !ec && created;
}

bool SafeCopyFile(const std::string& source, const std::string& destination, bool overwrite,
                  const std::atomic<char>* cancel) {
  std::string reason;
  if (!ValidatePath(source, reason)) {
    Logger::Instance().Error("Path validation failed for source: " + reason);
    return false;
  }
  if (!ValidatePath(destination, reason)) {
    Logger::Instance().Error("Path validation failed for destination: " + reason);
    return false;
  }
  // A destination without a folder part has an empty parent, which fails here without a log line.
  if (!EnsureDirectoryExists(fs::path(destination).parent_path().string())) return false;

  std::error_code ec;
  // symlink_status looks at a link itself, so a link at the destination counts as existing;
  // not_found is the only error that does not fail.
  fs::file_status status = fs::symlink_status(destination, ec);
  bool exists = fs::exists(status);
  std::string failure;
  if (ec && status.type() != fs::file_type::not_found)
    failure = ec.message();
  else if (exists && !overwrite)
    return false;
  else if (CopyFileAtomically(source, destination, overwrite, &failure, cancel))
    return true;
  Logger::Instance().Error("Failed to copy file: " + failure + " (from: " + source + " to: " + destination + ")");
  return false;
}

}  // namespace Tarnwell
