#pragma once
#include <string_view>

namespace Tarnwell {

// Whether offered names a later version than current. The dot-separated components are
// compared left to right: as numbers when both are all digits (so "1.10.0" is later than
// "1.9.3"), otherwise as byte strings; a missing component counts as "0" ("1.9.3.1" is later
// than "1.9.3", "1.9.3.0" is not). An empty offer is never newer.
bool IsNewerVersion(std::string_view offered, std::string_view current);

}  // namespace Tarnwell
