#pragma once
#include <string>

#include "engine/content_copy.h"

namespace Tarnwell {

// The whitespace test of the content check. A file's normalised text drops every carriage
// return and turns each run of blanks and tabs into one blank; a file that cannot be
// opened has an empty normalised text.

// True when the two files' normalised texts are equal. Their common leading bytes are
// skipped at memory speed; the rest is streamed in 64 KiB blocks, so memory stays flat
// whatever their size, and reading stops at the first difference.
bool NormalizedTextsEqual(const std::string& firstPath, const std::string& secondPath);

// The same for two copies, each a file or bytes in memory.
bool NormalizedTextsEqual(const ContentCopy& first, const ContentCopy& second);

}  // namespace Tarnwell
