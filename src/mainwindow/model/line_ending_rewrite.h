#pragma once
#include <cstdint>
#include <string>

#include "records/comparison_result.h"

namespace Tarnwell {

// What rewriting one file to LF line ends did.
enum class LineEndingRewrite {
  Rewritten,        // the file now holds its LF-only form (its mode kept)
  NothingToChange,  // it held no CR: already LF-only, left as it was
  NotText,          // it holds a zero byte: never rewritten
  NotRegularFile,   // a link, a folder or another special file, or another file than the scan saw: untouched
  Failed,           // it could not be read or replaced; the file is as it was
};

// Rewrites the regular file at path with every CR LF and lone CR as LF, replacing it atomically.
// The file is opened in its folder without following a symbolic link and read and replaced
// through that folder (platform/pinned_file.h), so a path that another user turns into a link
// meanwhile is never followed; anything but a regular file is logged as "skipped: not a regular
// file" and left untouched.
LineEndingRewrite NormalizeFileLineEndings(const std::string& path);

// The same for a copy of a comparison row, at its absolutePath, and only while that path still
// names the file the scan saw: of the recorded size and, where the scan recorded them, on the
// same device with the same inode. Any other file there counts as no regular file.
LineEndingRewrite NormalizeFileLineEndings(const FileInstance& copy);

// Whether two copies are texts (no zero byte) that differ only in their line ends: their bytes
// differ, and with every CR LF and lone CR read as LF they are equal. Both are read as
// regular files without following a link; a copy that cannot be read gives false.
bool DifferOnlyInLineEndings(const FileInstance& a, const FileInstance& b);

// The number of LF bytes in the regular file at path (no link followed); 0 when it cannot be read.
uint64_t CountLineFeeds(const std::string& path);

}  // namespace Tarnwell
