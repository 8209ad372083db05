#pragma once
#include <vector>

#include "engine/session_data.h"
#include "records/source_location.h"

namespace Tarnwell {

// The session a finished N-way run leaves as the auto-save: "Auto-save", N-way, the sources'
// locations with their type names, and the two content switches; the rest at its defaults.
SessionData AutoSaveSession(const std::vector<SourceLocation>& sources, bool deepComparison, bool ignoreCase);

}  // namespace Tarnwell
