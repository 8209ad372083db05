#pragma once
#include <cstdint>
#include <string>

namespace Tarnwell {

// The name a session file or a report stores for a source type ("local", "github", "sftp", ...):
// one name per type, so that a saved source reloads as the same kind.
std::string SourceTypeName(int32_t sourceType);

// The source type of a stored name: an exact, case-sensitive match of the whole text; any
// other text, the empty one included, is a local folder (0).
int32_t SourceTypeFromName(const std::string& name);

}  // namespace Tarnwell
