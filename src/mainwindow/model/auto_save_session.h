#pragma once
#include <vector>

#include "engine/session_data.h"
#include "records/source_location.h"

namespace Tarnwell {

// The session a finished N-way run leaves as the auto-save: "Auto-save", N-way, the sources'
// locations with their type names, and the two content switches; the rest at its defaults.
SessionData AutoSaveSession(const std::vector<SourceLocation>& sources, bool deepComparison, bool ignoreCase);

// The sources an auto-save session names, each of its stored kind (a local folder where the
// type name is missing or unknown), named by its location.
std::vector<SourceLocation> AutoSavedSources(const SessionData& session);

}  // namespace Tarnwell
