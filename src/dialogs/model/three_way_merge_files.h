#pragma once
#include <set>
#include <string>
#include <vector>

#include "dialogs/model/three_way_merge_item.h"

namespace Tarnwell {

// The file-level steps of the three-way folder merge. Full paths are the root, "/" and the
// relative path.

// Adds to paths the relative path ("/" between components) of every regular file, or link to
// a regular file, under root. Folders are walked without entering links to folders (nor
// deeper than kMaxMergeFolderDepth); folders themselves, FIFOs, sockets, devices and broken
// links are no items. A missing root adds nothing. Each folder or entry that cannot be read is
// skipped and, when problems is given, named there with the reason.
void CollectFiles(std::set<std::string>& paths, const std::string& root,
                  std::vector<std::string>* problems = nullptr);

inline constexpr int kMaxMergeFolderDepth = 256;

// True when path is non-empty and names an existing regular file (links followed).
bool IsExistingFile(const std::string& path);

// True when both paths are existing regular files with the same bytes. Sizes are compared
// first; contents only when they agree, block by block.
bool FilesEqual(const std::string& a, const std::string& b);

// The state of relativePath across the three roots. A file changed on one side and deleted on
// the other is a Conflict, never a silent deletion.
ThreeWayMergeState ClassifyPath(const std::string& relativePath, const std::string& baseRoot,
                                const std::string& oursRoot, const std::string& theirsRoot);

// Copies source to destination, creating destination's missing folders and replacing a file
// there atomically. A source that is the destination itself is left alone and counts as
// copied. False on failure, with *error (when given) naming the step and the reason.
bool CopyFileTo(const std::string& source, const std::string& destination, std::string* error = nullptr);

// Writes text as the file at destination byte for byte, creating its missing folders and
// replacing a file there atomically. False on failure, with *error (when given) as above.
bool WriteFileTo(const std::string& destination, const std::string& text, std::string* error = nullptr);

// The whole file's bytes; empty when it cannot be read.
std::string ReadFileText(const std::string& path);

}  // namespace Tarnwell
