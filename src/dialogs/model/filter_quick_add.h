#pragma once
#include <string>
#include <vector>

namespace Tarnwell {

// The common exclude patterns the filter dialog offers to add in one step.

inline constexpr const char* kQuickAddPlaceholder = "-- Select a common pattern --";

// The items of the quick-add choice after its placeholder, in the order shown.
const std::vector<std::string>& QuickAddItems();

// The pattern an item adds: its text up to the first blank (or, when that is empty, up to
// the first '('), without trailing white space; "bin/ (Binary output)" gives "bin/".
std::string QuickAddPattern(const std::string& item);

}  // namespace Tarnwell
