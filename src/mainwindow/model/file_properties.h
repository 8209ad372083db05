#pragma once
#include <string>
#include <vector>

#include "records/comparison_result.h"
#include "records/source_location.h"

namespace Tarnwell {

// The File Properties command (6031): one information box titled "File Properties".
inline constexpr const char* kFilePropertiesCaption = "File Properties";

// "File: <path>\n\nStatus: <status>\n\n", then per instance, numbered from 1, "--- Source <n>"
// with " (<display name>)" when sources has that position, " ---\n", then "Size: <bytes>
// bytes\n", "Modified: <time>\n" and "Path: <path>\n" for an existing file or "(File does not
// exist)\n" otherwise, and "\n".
std::string FilePropertiesText(const ComparisonResult& row, const std::vector<SourceLocation>& sources);

}  // namespace Tarnwell
