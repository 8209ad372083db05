#pragma once
#include <string>
#include <vector>

#include "analysis/patch_reader.h"

namespace Tarnwell {

// Applies one entry to the file at path (a missing file counts as empty, so an added file is
// created with its folders). Each hunk must find all its old lines in the file at its
// expected place, or up to 3 lines above or below it (nearer first, above before below).
// The file keeps the line end of its first line (CR LF or LF) on every line, also its last
// unless the hunk that ends the file says "\ No newline at end of file", and is replaced
// atomically, keeping its mode. False, with the file untouched and error saying why, for a
// binary entry, an entry without hunks, an added file (from /dev/null) that already has
// content, a hunk that does not apply ("X: hunk N does not apply at line L") or whose lines
// differ from its header's counts, a file that cannot be read, or a folder or file that
// cannot be written.
bool ApplyFilePatch(const PatchFileEntry& entry, const std::string& path, std::string& error);

// Applies the selected entries (bit i selects entry i; missing bits select nothing) to their
// target paths under folder. A target whose resolved path (symlinks followed, "\" read as
// "/") lies outside folder is refused with "Blocked path traversal: " + path. True when no
// selected entry failed; messages gets one text per failed entry, and the others are applied.
bool ApplyPatch(const std::vector<PatchFileEntry>& entries, const std::vector<bool>& selection,
                const std::string& folder, std::vector<std::string>& messages);

}  // namespace Tarnwell
