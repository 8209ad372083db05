/*
 * Orders version strings by splitting them at dots and comparing the pieces pairwise, numerically
 * where both pieces are all digits.
 */
#include "tools/model/version_order.h"

#include <algorithm>
#include <vector>

#include "platform/ascii_text.h"

namespace Tarnwell {
namespace {

std::vector<std::string_view> Components(std::string_view version) {
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    const size_t dot = version.find('.', start);
    // Empty pieces are kept: "1..2" gives "1", "" and "2", and an empty string gives one empty
    // piece.
    parts.push_back(version.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (dot == std::string_view::npos) return parts;
    start = dot + 1;
  }
}

bool IsNumber(std::string_view text) { return !text.empty() && std::all_of(text.begin(), text.end(), IsAsciiDigit); }

// Negative, zero or positive as a is before, equal to or after b.
int CompareComponents(std::string_view a, std::string_view b) {
  if (IsNumber(a) && IsNumber(b)) {
    // Leading zeros are stripped so that length decides first. "010" against "9" becomes "10"
    // against "9", and the longer one is later. All-zero pieces become empty and tie with "0".
    a.remove_prefix(std::min(a.find_first_not_of('0'), a.size()));
    b.remove_prefix(std::min(b.find_first_not_of('0'), b.size()));
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  }
  // Digit strings of equal length order correctly as bytes. A pair where either piece is not a
  // number falls to plain byte order.
  return a.compare(b);
}

}  // namespace

bool IsNewerVersion(std::string_view offered, std::string_view current) {
  if (offered.empty()) return false;
  const std::vector<std::string_view> mine = Components(current);
  const std::vector<std::string_view> theirs = Components(offered);
  for (size_t i = 0; i < std::max(mine.size(), theirs.size()); ++i) {
    // The offer goes first, so a positive order means it is newer. A piece missing on either side
    // reads as "0".
    const int order = CompareComponents(i < theirs.size() ? theirs[i] : "0", i < mine.size() ? mine[i] : "0");
    if (order != 0) return order > 0;
  }
  return false;
}

}  // namespace Tarnwell
