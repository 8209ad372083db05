#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Tarnwell {

// One "@@" block of a patch.
struct PatchHunk {
  int32_t oldStart = 0;  // 1-based; 0 when absent
  int32_t oldCount = 1;
  int32_t newStart = 0;
  int32_t newCount = 1;
  std::vector<std::string> lines;  // body lines, each still starting with ' ', '+' or '-'
  // A "\ No newline at end of file" marker follows the last line of the new side: the
  // file that the hunk ends ends without a line end.
  bool newEndsWithoutLineEnd = false;
};

// One file of a patch. Paths lose their "a/" or "b/" prefix and any time stamp.
struct PatchFileEntry {
  std::string oldPath;     // from the "--- " line ("/dev/null" for an added file)
  std::string newPath;     // from the "+++ " line
  std::string targetPath;  // the file to patch: newPath, or oldPath when newPath is /dev/null
  std::string rawText;     // the entry's lines as read, each ended by "\n"
  std::vector<PatchHunk> hunks;
  bool binary = false;     // a "Binary files X and Y differ" notice: cannot be applied
};

// The entries of a unified-diff patch text, in order. A "--- " line starts an entry; a line
// beginning with "Binary files " outside a hunk body, and a git "GIT binary patch" (named by
// the "diff --git" line before it), is a binary entry of its own. Inside a hunk the header's
// counts keep body lines that look like "--- "/"+++ " headers, and leave out the signature
// line "-- " of a mailed patch after a complete hunk. Lines before the first entry are
// dropped; other lines it does not understand go into rawText. Never fails.
std::vector<PatchFileEntry> ParsePatchFile(const std::string& text);

// Whether a header path names no file: "/dev/null" or "dev/null" (an added or removed file).
bool IsDevNullPath(const std::string& path);

}  // namespace Tarnwell
