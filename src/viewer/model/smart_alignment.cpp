/*
 * Aligns several sources progressively. NumberKeys gives every key of every source a shared id.
 * The rows start as the first source's lines. Each further source is matched by ComputeLcsPairs
 * against the row ids from RowIds, then either woven in by Weave or, with too few matches,
 * appended below. RowsWithSeveralSources finally judges whether the result shares enough rows to
 * be used.
 */
#include "viewer/model/smart_alignment.h"

#include <algorithm>

#include "analysis/line_diff.h"
#include "analysis/line_ids.h"

namespace Tarnwell {
namespace {

// The keys of every source as numbers, equal keys (in any sources) getting equal numbers.
std::vector<std::vector<int32_t>> NumberKeys(const std::vector<std::vector<std::string>>& keys) {
  size_t total = 0;
  for (const auto& source : keys) total += source.size();
  LineNumbering numbering(total);
  std::vector<std::vector<int32_t>> ids(keys.size());
  for (size_t source = 0; source < keys.size(); ++source) {
    ids[source].reserve(keys[source].size());
    for (const std::string& key : keys[source])
      ids[source].push_back(numbering.NumberOf(key, LineNumbering::HashOf(key)));
  }
  return ids;
}

// Each row's key number: that of the line of the lowest-numbered source in it (every row
// holds a line).
std::vector<int32_t> RowIds(const std::vector<AlignedRow>& rows, const std::vector<std::vector<int32_t>>& sourceIds) {
  std::vector<int32_t> ids;
  ids.reserve(rows.size());
  for (const AlignedRow& row : rows) {
    // Relies on every row holding a line. Each row the initial pass, Weave or the append path adds
    // carries one.
    const auto first = std::find_if(row.begin(), row.end(), [](int32_t line) { return line != kNoLine; });
    ids.push_back(sourceIds[first - row.begin()][*first]);
  }
  return ids;
}

// The rows with source's lines woven in along the matched pairs.
std::vector<AlignedRow> Weave(const std::vector<AlignedRow>& rows, size_t sourceCount, size_t source,
                              int32_t lineCount, const MatchedPairs& pairs) {
  std::vector<AlignedRow> woven;
  woven.reserve(rows.size() + lineCount);
  const int32_t rowCount = static_cast<int32_t>(rows.size());
  // a walks the existing rows and n the new source's lines. After each pair, both point just past
  // it.
  int32_t a = 0, n = 0;
  auto withLine = [&](int32_t row, int32_t line) {
    woven.push_back(rows[row]);
    woven.back()[source] = line;
  };
  auto lineAlone = [&](int32_t line) {
    woven.emplace_back(sourceCount, kNoLine);
    woven.back()[source] = line;
  };
  // Pairs off the gap from the top, then the rows and the lines left over, up to (r, l).
  auto fillGap = [&](int32_t r, int32_t l) {
    // With 3 rows and 2 lines between two pairs, 2 rows each take a line and the third row follows
    // alone.
    const int32_t together = std::min(l - n, r - a);
    for (int32_t i = 0; i < together; ++i) withLine(a++, n++);
    while (a < r) woven.push_back(rows[a++]);
    while (n < l) lineAlone(n++);
  };
  for (const auto& [r, l] : pairs) {
    fillGap(r, l);
    withLine(r, l);
    a = r + 1;
    n = l + 1;
  }
  // Treats the ends of both lists as a final pair, flushing everything after the last match.
  fillGap(rowCount, lineCount);
  return woven;
}

size_t RowsWithSeveralSources(const std::vector<AlignedRow>& rows) {
  return std::count_if(rows.begin(), rows.end(), [](const AlignedRow& row) {
    return std::count_if(row.begin(), row.end(), [](int32_t line) { return line != kNoLine; }) >= 2;
  });
}

}  // namespace

std::vector<AlignedRow> AlignSourcesSmart(const std::vector<std::vector<std::string>>& lineLists) {
  if (lineLists.size() < 2) return {};
  const size_t sourceCount = lineLists.size();
  const std::vector<std::vector<int32_t>> sourceIds = NumberKeys(lineLists);

  std::vector<AlignedRow> rows;
  rows.reserve(lineLists[0].size());
  for (size_t i = 0; i < lineLists[0].size(); ++i) {
    rows.emplace_back(sourceCount, kNoLine);
    rows.back()[0] = static_cast<int32_t>(i);
  }

  for (size_t g = 1; g < sourceCount; ++g) {
    const int32_t lineCount = static_cast<int32_t>(lineLists[g].size());
    const MatchedPairs pairs = ComputeLcsPairs(RowIds(rows, sourceIds), sourceIds[g]);
    // With 100 lines, 9 pairs is under a tenth, so the source goes below. A source with no lines
    // skips this and goes through Weave, which then only copies the rows.
    const bool tooFewMatches = pairs.size() < 2 || pairs.size() * 10 < static_cast<size_t>(lineCount);
    if (lineCount > 0 && tooFewMatches) {
      for (int32_t j = 0; j < lineCount; ++j) {
        rows.emplace_back(sourceCount, kNoLine);
        rows.back()[g] = j;
      }
      continue;
    }
    rows = Weave(rows, sourceCount, g, lineCount, pairs);
  }

  const size_t shared = RowsWithSeveralSources(rows);
  if (shared < 2) return {};
  // 200 rows need at least 10 shared rows, while a result of 50 rows or fewer passes with just 2.
  if (rows.size() > 50 && shared * 20 < rows.size()) return {};
  return rows;
}

}  // namespace Tarnwell
