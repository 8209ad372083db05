#pragma once
#include <string_view>

namespace Tarnwell {

// The order in which the N-way merge matches listed paths: byte-wise, or with ignoreCase
// byte-wise on ASCII-lowered bytes (so "README" and "readme" name one row).
class PathOrder {
 public:
  explicit PathOrder(bool ignoreCase) : ignoreCase_(ignoreCase) {}

  // Negative, 0 or positive as a sorts before, with or after b.
  int Compare(std::string_view a, std::string_view b) const;
  bool Same(std::string_view a, std::string_view b) const { return Compare(a, b) == 0; }
  // The sort order of one listing: Compare, then plain bytes, so that paths which Compare
  // finds the same keep one order whatever the listing's order was.
  bool SortsBefore(std::string_view a, std::string_view b) const;

 private:
  bool ignoreCase_;
};

}  // namespace Tarnwell
