#pragma once
#include <string>
#include <vector>

#include "records/filter_rule.h"
#include "records/source_location.h"

namespace Tarnwell {

// A saved N-way comparison setup.
struct NWayBookmark {
  std::string name;  // shown in the bookmark choice; not required to be unique
  std::vector<SourceLocation> sources;  // in comparison order
  std::vector<FilterRule> filters;
};

}  // namespace Tarnwell
