#pragma once
#include <string>
#include <vector>

#include "engine/identity_result.h"

namespace Tarnwell {

// One group of the identity list: its cells ("Filename", "Status", "Size", then one paths
// cell per source) and, for a source holding the group in several places, one child row per
// place with only that source's cell filled.
struct IdentityListRow {
  std::vector<std::string> cells;
  std::vector<std::vector<std::string>> children;
};

// "Filename", "Status", "Size", then "S%zu Paths" per source.
std::vector<std::string> IdentityListColumns(size_t sourceCount);

// The rows of the groups in order: a source's cell is "-" without places, the place's path for
// one place, "[N paths] <first>" for several.
std::vector<IdentityListRow> IdentityListRows(const std::vector<IdentityResult>& groups, size_t sourceCount);

}  // namespace Tarnwell
