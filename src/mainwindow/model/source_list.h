#pragma once
#include <string>
#include <vector>

#include "records/source_location.h"

namespace Tarnwell {

// The location of every source, in order (what notices and records of a run name).
std::vector<std::string> LocationsOf(const std::vector<SourceLocation>& sources);

}  // namespace Tarnwell
