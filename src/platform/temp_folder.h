#pragma once
#include <string>

namespace Tarnwell {

// The shared temp folder: $TMPDIR when it is an absolute path, else /tmp.
std::string SystemTempFolder();

// Creates a new private folder (mode 0700) named prefix + a unique suffix in the shared temp
// folder, e.g. "twl_archive_" -> /tmp/twl_archive_Ab3xQ9. Never reuses an existing folder.
// Empty on failure.
std::string MakePrivateTempFolder(const std::string& prefix);

// The same inside parent: parent + "/" + prefix + a unique suffix. Empty on failure.
std::string MakePrivateFolderIn(const std::string& parent, const std::string& prefix);

// The process's own private temp folder ("twl_…"), created on first use and removed with
// everything in it when the process exits. Empty when it cannot be created.
std::string ProcessTempFolder();

// Removes a folder tree, ignoring errors.
void RemoveTree(const std::string& path);

}  // namespace Tarnwell
