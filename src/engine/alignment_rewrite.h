#pragma once
#include <string>
#include <vector>

#include "engine/scanned_file.h"

namespace Tarnwell {

// Rewrites the match paths of one source's listing after an accepted alignment: a path
// longer than the prefix that starts with it (ASCII letters compared without case) loses
// it. The prefix is taken with one trailing "/". Listings use "/" between folders, and "\"
// is a character of a Linux name, so no separator is rewritten. The listed paths stay as
// they were; with an empty prefix every file is matched by its listed path.
void ApplyAlignmentPrefix(std::vector<ScannedFile>& listing, const std::string& prefix);

}  // namespace Tarnwell
