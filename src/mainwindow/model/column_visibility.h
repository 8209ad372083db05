#pragma once
#include <optional>

namespace Tarnwell {

// Which optional columns of the results view the user wants to see.
struct ColumnSwitches {
  bool status = true;
  bool actions = true;
  bool sizes = true;
  bool modified = true;
};

// Whether column index of the results view is hidden (2 status, 3 actions, then a size column
// at every even and a modified column at every odd index per source); none for the path and
// file-name columns, which always stay as they are.
std::optional<bool> ColumnHidden(unsigned index, const ColumnSwitches& switches);

inline constexpr const char* kCustomiseColumnsTitle = "Customise Columns";
inline constexpr const char* kCustomiseColumnsText = "Choose which columns to show in the results list:";

}  // namespace Tarnwell
