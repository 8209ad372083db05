/*
 * Pairs lines by position only, with no content matching. For example, sources of 3 and 1 lines
 * give the rows {0,0}, {1,-1} and {2,-1}.
 */
#include "viewer/model/aligned_row.h"

#include <algorithm>

namespace Tarnwell {

std::vector<AlignedRow> AlignByIndex(const std::vector<std::vector<std::string>>& lineLists) {
  size_t longest = 0;
  for (const auto& lines : lineLists) longest = std::max(longest, lines.size());
  std::vector<AlignedRow> rows(longest, AlignedRow(lineLists.size(), kNoLine));
  for (size_t source = 0; source < lineLists.size(); ++source)
    for (size_t r = 0; r < lineLists[source].size(); ++r) rows[r][source] = static_cast<int32_t>(r);
  return rows;
}

}  // namespace Tarnwell
