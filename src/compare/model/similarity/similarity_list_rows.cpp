/*
 * Turns similarity results into list rows, either flat in result order or grouped into similarity
 * bands with header rows. Each result row keeps its index into results, so a selected row maps
 * back to its result after grouping reorders the rows; header rows carry no index.
 */
#include "compare/model/similarity/similarity_list_rows.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "compare/model/similarity/similarity_search_model.h"
#include "compare/model/similarity/similarity_sort.h"

namespace Tarnwell {

std::vector<SimilarityListRow> ResultListRows(int mode, const std::vector<SimilarityResult>& results) {
  std::vector<SimilarityListRow> rows;
  rows.reserve(results.size());
  for (size_t i = 0; i < results.size(); ++i) rows.push_back({ResultRowCells(mode, results[i]), i});
  return rows;
}

std::vector<SimilarityListRow> GroupedListRows(const std::vector<SimilarityResult>& results) {
  std::vector<size_t> order(results.size());
  std::iota(order.begin(), order.end(), size_t{0});
  // Sorting an index vector leaves results untouched, and stable_sort keeps equal scores in their
  // original order.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return MoreSimilar(results[a].similarity, results[b].similarity);
  });

  std::vector<SimilarityListRow> rows;
  // Starting the bound at 90 lets results of 90 % and above lead without a header.
  double lowerBound = 90;
  for (size_t index : order) {
    const double percent = results[index].similarity * 100.0;
    if (percent < lowerBound) {
      // 0.834 gives 83.4, below 90, so the bound becomes 80 with header "80-90%"; 0.81 stays in
      // it; 0.79 opens "70-80%". After 0.95, a 0.55 opens only "50-60%", so empty bands get no
      // header. A NaN score fails the comparison and opens no band.
      lowerBound = std::floor(percent / 10.0) * 10.0;
      const int low = static_cast<int>(lowerBound);
      rows.push_back({{"", "--- " + std::to_string(low) + "-" + std::to_string(low + 10) + "% Similarity ---"},
                      std::nullopt});
    }
    // Grouped rows always use the duplicates-mode cells, whatever mode the window is in.
    rows.push_back({ResultRowCells(kFindDuplicatesMode, results[index]), index});
  }
  return rows;
}

std::string GroupedStatusText(size_t resultCount) {
  return "Grouped " + std::to_string(resultCount) + " results by similarity";
}

std::string RemainingCountText(size_t resultRows) {
  return "Found " + std::to_string(resultRows) + " similar files";
}

}  // namespace Tarnwell
