#pragma once
#include <string>

#include "records/comparison_result.h"
#include "records/source_location.h"

namespace Tarnwell {

// Reads one source's copy of a result row's file through that source's provider, by the
// path the provider listed (never the source's location joined with the row's path, which
// alignment may have stripped). False, with content untouched, when the instance does not
// exist or its copy cannot be fetched or read; a provider that throws is logged.
bool ReadInstanceContent(const SourceLocation& source, const FileInstance& instance, std::string& content);

}  // namespace Tarnwell
