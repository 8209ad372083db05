#pragma once
#include <cstdint>
#include <string>

namespace Tarnwell {

// The unified line diff of textA (the old side, after "--- labelA") against textB (the new
// side, after "+++ labelB"): changes with context unchanged lines around them, changes whose
// context touches or overlaps sharing one "@@ -s,n +s,n @@" hunk, a replaced line written
// '+' before '-'. Lines end at line feeds and keep their carriage returns; a last line
// without a line feed differs from the same line with one and is followed by "\ No newline
// at end of file", as diff -u writes it (when only that line feed differs, the old line
// comes first, as there). Without a change (or with a negative context) the headers are
// followed by "(files are identical)".
std::string BuildUnifiedDiffText(const std::string& textA, const std::string& labelA, const std::string& textB,
                                 const std::string& labelB, int32_t context);

// The byte report of two binary texts: the differing offsets among the first 256 bytes (all
// up to 16, then at most one more and a hint); when none of those differ, the first
// offset past them where both texts hold differing bytes; and the sizes when they differ.
// Equal texts give "(Files are identical)".
std::string FormatBinaryDiffSummary(const std::string& bytesA, const std::string& bytesB);

}  // namespace Tarnwell
