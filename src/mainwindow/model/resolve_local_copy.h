#pragma once
#include <cstddef>
#include <string>

#include "cli/source_copies.h"
#include "records/comparison_result.h"

namespace Tarnwell {

// The local file holding source `position`'s version of the row: empty when the row has no
// instance there or the instance does not exist; the recorded absolute path when a file
// exists there; else a copy fetched through that source's provider in `providers`, by the
// path the provider listed (alignment may have stripped a prefix from the row's path), empty
// when the fetch fails. A fetched copy stays readable only while `providers` lives, so the
// command keeps it until its last viewer or dialog has closed.
std::string ResolveLocalCopy(const ComparisonResult& row, size_t position, SourceCopies& providers);

}  // namespace Tarnwell
