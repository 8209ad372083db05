#pragma once
#include <string>
#include <vector>

#include "records/comparison_result.h"
#include "records/source_location.h"

namespace Tarnwell::TestKit {

// A result row: one instance per character of presence ('1' the source holds the path).
ComparisonResult MakeRow(const std::string& path, const std::string& presence, bool contentDifferent = false,
                         const std::string& status = "");

// Local-folder locations "s1", "s2", ... for count sources.
std::vector<SourceLocation> MakeLocations(size_t count);

// Stores the rows as the last comparison of the process's automation record.
void StoreRows(const std::vector<ComparisonResult>& rows);

}  // namespace Tarnwell::TestKit
