#pragma once
#include <vector>

#include "records/source_location.h"

namespace Tarnwell {

// The rows of the input panel that name a source (a non-empty location), in order. The panel
// always keeps two rows, and an empty row is no source: sessions and bookmarks neither count
// nor store one.
std::vector<SourceLocation> FilledSources(const std::vector<SourceLocation>& rows);

}  // namespace Tarnwell
