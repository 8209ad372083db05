/*
 * Compares paths byte by byte, or on ASCII-lowered unsigned bytes with ignoreCase. It also gives a
 * strict sort order that breaks ties on plain bytes.
 */
#include "engine/path_order.h"

#include <algorithm>

#include "platform/ascii_text.h"

namespace Tarnwell {

int PathOrder::Compare(std::string_view a, std::string_view b) const {
  if (!ignoreCase_) return a.compare(b);
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    const auto x = static_cast<unsigned char>(AsciiLower(a[i])), y = static_cast<unsigned char>(AsciiLower(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool PathOrder::SortsBefore(std::string_view a, std::string_view b) const {
  const int order = Compare(a, b);
  // So with ignoreCase, "README" sorts before "readme" when both are listed.
  return order != 0 ? order < 0 : a < b;
}

}  // namespace Tarnwell
