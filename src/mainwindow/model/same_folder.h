#pragma once
#include <optional>
#include <string>
#include <vector>

#include "records/source_location.h"

namespace Tarnwell {

inline constexpr const char* kSameFolderTitle = "Same Folder";

// "Source 1 and Source 2 are the same folder. Compare anyway?" for the first two local folder
// sources that name one folder once links are resolved; nothing when all differ.
std::optional<std::string> SameFolderQuestion(const std::vector<SourceLocation>& sources);

}  // namespace Tarnwell
