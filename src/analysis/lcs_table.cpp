#include "analysis/lcs_table.h"

#include <algorithm>

#include "analysis/line_ids.h"

namespace Tarnwell {

LcsTable::LcsTable(size_t lines1, size_t lines2)
    : width_(lines2 + 1), cells_(std::make_unique_for_overwrite<int32_t[]>((lines1 + 1) * (lines2 + 1))) {
  std::fill(cells_.get(), cells_.get() + width_, 0);
  for (size_t i = 1; i <= lines1; ++i) Row(i)[0] = 0;
}

LcsTable BuildLcsTable(const std::vector<LineRecord>& lines1, const std::vector<LineRecord>& lines2) {
  const LineIds ids = NumberLines(lines1, lines2, [](const LineRecord& line) -> std::string_view { return line.text; });
  return BuildLcsTable(ids.ids1, ids.ids2);
}

LcsTable BuildLcsTable(const std::vector<int32_t>& ids1, const std::vector<int32_t>& ids2) {
  const size_t m = ids1.size(), n = ids2.size();
  LcsTable table(m, n);
  const int32_t* id2 = ids2.data();
  for (size_t i = 0; i < m; ++i) {
    const int32_t id1 = ids1[i];
    const int32_t* above = table.Row(i);
    int32_t* row = table.Row(i + 1);
    for (size_t j = 1; j <= n; ++j)
      row[j] = id1 == id2[j - 1] ? above[j - 1] + 1 : std::max(above[j], row[j - 1]);
  }
  return table;
}

MatchedPairs BacktrackLcs(const LcsTable& table, const std::vector<LineRecord>& lines1,
                          const std::vector<LineRecord>& lines2) {
  MatchedPairs pairs;
  size_t i = lines1.size(), j = lines2.size();
  while (i > 0 && j > 0) {
    if (lines1[i - 1].text == lines2[j - 1].text) {
      pairs.emplace_back(static_cast<int32_t>(i - 1), static_cast<int32_t>(j - 1));
      --i;
      --j;
    } else if (table.At(i - 1, j) > table.At(i, j - 1)) {
      --i;
    } else {
      --j;
    }
  }
  std::reverse(pairs.begin(), pairs.end());
  return pairs;
}

}  // namespace Tarnwell
