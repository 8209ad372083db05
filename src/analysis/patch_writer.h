#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Tarnwell {

// The unified diff of one file pair.
struct FilePatch {
  std::string relativePath;  // written after "a/" and "b/"
  std::string diffText;      // header lines and hunks, or one binary notice; empty when identical
  int32_t hunkCount = 0;     // "@@" headers written; 1 for a binary notice
  bool binary = false;       // either side is binary
  bool identical = false;    // nothing to write
};

// The time stamp of a patch header line: the file's modification time in UTC as
// "YYYY-mm-dd HH:MM:SS.000000000 +0000", or the 1970 epoch when its status cannot be read.
std::string FormatPatchTimestamp(const std::string& path);

// What a patch keeps of the files' bytes.
enum class PatchForm {
  // Line ends dropped: files that differ only in CRs or a final line feed are identical,
  // each line ends with "\n", and both headers name the path also for an absent side.
  Lines,
  // Every byte: a CR before a line feed stays in its line, a last line without a line feed
  // is followed by "\ No newline at end of file", and an absent side (an empty path) is
  // /dev/null, so patch -p1 and git apply turn the old file into the new one exactly.
  Exact,
};

// Diffs the old file against the new one (an empty path, or a file that cannot be read, is
// an empty side) with contextLines unchanged lines around each change. The headers name
// a/relativePath and b/relativePath with their time stamps; every hunk header carries both
// counts. A binary pair that differs gives the one line "Binary files a/X and b/X differ"
// (/dev/null for an absent side in the exact form).
FilePatch MakeFilePatch(const std::string& oldPath, const std::string& newPath, const std::string& relativePath,
                        int32_t contextLines, PatchForm form = PatchForm::Lines);

// The patch file text: the texts of the patches that are not identical, in order, each
// ended by a line feed.
std::string JoinFilePatches(const std::vector<FilePatch>& patches);

}  // namespace Tarnwell
