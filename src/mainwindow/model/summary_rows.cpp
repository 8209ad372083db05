/*
 * Turns comparison rows or identity groups into summary rows of title, count and description. Each
 * builder counts in one pass over its input, then emits fixed rows followed by one row per source,
 * numbered from 1 in the titles.
 */
#include "mainwindow/model/summary_rows.h"

#include "mainwindow/model/row_counts.h"

namespace Tarnwell {
std::vector<SummaryRow> ComparisonSummaryRows(const std::vector<ComparisonResult>& results,
                                              const std::vector<SourceLocation>& sources) {
  size_t n = sources.size();
  int identical = 0, different = 0, partial = 0;
  std::vector<int> onlyIn(n, 0);
  for (const ComparisonResult& row : results) {
    size_t present = row.ExistingCount();
    const RowClass rowClass = ClassifyRow(row);
    // Every class but Missing is counted, Identical under identical and every other class under
    // different.
    if (rowClass != RowClass::Missing) {
      (rowClass == RowClass::Identical ? identical : different)++;
    } else if (present == 1 && n != 1) {
      for (size_t i = 0; i < row.instances.size(); ++i) {
        if (!row.instances[i].exists) continue;
        // The first existing instance decides the source; an index beyond the source list is
        // dropped but still ends the loop.
        if (i < n) ++onlyIn[i];
        break;
      }
    } else {
      // Missing rows with zero or several present instances, such as 2 of 3, count as partial.
      ++partial;
    }
  }
  std::vector<SummaryRow> rows = {
      {"Total Files", std::to_string(static_cast<int>(results.size())), "Total files compared"},
      {"Identical (all sources)", std::to_string(identical), "Files that are identical across all sources"},
      {"Different", std::to_string(different), "Files with differences"},
      {"Partial Existence", std::to_string(partial), "Files that exist in some but not all sources"},
  };
  for (size_t i = 0; i < n; ++i) {
    rows.push_back({"Only in Source " + std::to_string(i + 1), std::to_string(onlyIn[i]),
                    "Files only in " + sources[i].displayName});
  }
  return rows;
}

std::vector<SummaryRow> IdentitySummaryRows(const std::vector<IdentityResult>& groups,
                                            const std::vector<SourceLocation>& sources) {
  size_t n = sources.size();
  size_t inAll = 0, inSome = 0, verified = 0, differing = 0, multiple = 0;
  bool anyHashed = false;
  std::vector<size_t> perSource(n, 0);
  for (const IdentityResult& group : groups) {
    size_t holding = 0, places = 0;
    for (size_t i = 0; i < group.perSource.size(); ++i) {
      if (group.perSource[i].empty()) continue;
      ++holding;
      places += group.perSource[i].size();
      if (i < n) ++perSource[i];
    }
    // Example with 3 sources: a group in sources 0 and 2 gives holding 2, so inSome; held twice in
    // source 0 it gives places 3 > 2, so multiple as well.
    if (holding == n) ++inAll;
    if (holding > 0 && holding < n) ++inSome;
    if (holding < places) ++multiple;
    if (group.hashed) {
      anyHashed = true;
      // Only hashed groups split into verified or differing; unhashed ones count in neither.
      ++(group.contentDiffers ? differing : verified);
    }
  }
  std::vector<SummaryRow> rows = {
      {"Total Unique Files", std::to_string(groups.size()), "Files with unique name+size combinations"},
      {"In All Sources", std::to_string(inAll), "Files found in every source"},
      {"In Some Sources", std::to_string(inSome), "Files found in some but not all sources"},
  };
  if (anyHashed) {
    rows.push_back({"Verified Identical", std::to_string(verified), "Content hash verified as identical"});
    rows.push_back({"Different Content", std::to_string(differing), "Same name+size but different content"});
  }
  rows.push_back(
      {"Multiple Locations", std::to_string(multiple), "Files appearing in multiple paths (e.g., src/ and build/)"});
  for (size_t i = 0; i < n; ++i) {
    rows.push_back({"Files in Source " + std::to_string(i + 1), std::to_string(perSource[i]), sources[i].displayName});
  }
  return rows;
}

}  // namespace Tarnwell
