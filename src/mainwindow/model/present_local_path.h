#pragma once
#include <string>

#include "records/comparison_result.h"

namespace Tarnwell {

// The local path of row's first instance, in source order, that exists and has a local path;
// empty when it has none (the file lies in remote sources only).
std::string FirstPresentLocalPath(const ComparisonResult& row);

}  // namespace Tarnwell
