#pragma once
#include <atomic>
#include <string>

namespace Tarnwell {

// Checks a path before a copy uses it. True when it may be used (error left unchanged).
// False, with the reason in error, for an empty path ("Invalid path: "), a path whose ".."
// components remain after weakly-canonical folding ("Path traversal detected: " + path; a
// name such as "report..old.txt" is fine), or a file-system failure while resolving it
// ("Path validation error: " + description).
bool ValidatePath(const std::string& path, std::string& error);

// Creates folder and its missing parents. True when something already exists at folder or
// the folder was created; false otherwise (an empty path included). Logs nothing.
bool EnsureDirectoryExists(const std::string& folder);

// Copies the local file source to destination after validating both and creating the
// destination's folder. The copy is atomic (platform/file_copy.h): a partial destination is
// never left behind, and with overwrite false an existing destination is never replaced.
// True when the file was copied. Failures are logged at ERROR as "Path validation failed
// for source: ", "Path validation failed for destination: " or "Failed to copy file: "
// <description> " (from: " <source> " to: " <destination> ")"; a destination without a
// folder part and an existing destination without overwrite fail without a log line. A cancel
// flag (when given) stops the copy as CopyFileAtomically's does: false, destination untouched.
bool SafeCopyFile(const std::string& source, const std::string& destination, bool overwrite,
                  const std::atomic<char>* cancel = nullptr);

}  // namespace Tarnwell
