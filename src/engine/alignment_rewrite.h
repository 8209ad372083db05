#pragma once
#include <string>
#include <vector>

#include "engine/scanned_file.h"

namespace Tarnwell {

// Rewrites the match paths of one source's listing after an accepted alignment: every "\"
// becomes "/", and a path longer than the prefix that starts with it (ASCII letters
// compared without case) loses it. A non-empty prefix is taken with "/" separators and
// one trailing "/". The listed paths stay as they were.
void ApplyAlignmentPrefix(std::vector<ScannedFile>& listing, const std::string& prefix);

}  // namespace Tarnwell
