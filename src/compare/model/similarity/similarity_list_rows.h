#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/similarity/similarity_result.h"

namespace Tarnwell {

// One row of the similarity search window's result list: a result's row, or a band header
// of the grouped list, which stands for no result.
struct SimilarityListRow {
  std::vector<std::string> cells;  // in column order
  std::optional<size_t> result;    // the row's position in the window's results; none for a header
};

// The band header background of the grouped list: red, green, blue.
inline constexpr unsigned char kBandHeaderColour[3] = {220, 220, 220};

// One row per result, in the order of results (ResultRowCells of mode).
std::vector<SimilarityListRow> ResultListRows(int mode, const std::vector<SimilarityResult>& results);

// The duplicates list in 10-point similarity bands, most similar first (results itself is not
// reordered; ties keep its order). Results of 90 % and above lead under no header; before the
// first result below the current band a header "--- 80-90% Similarity ---" opens the band of
// floor(score × 100 / 10) × 10. A score that is not a number joins the band it follows.
std::vector<SimilarityListRow> GroupedListRows(const std::vector<SimilarityResult>& results);

// "Grouped 5 results by similarity".
std::string GroupedStatusText(size_t resultCount);
// What Delete File leaves in the count label: "Found 3 similar files" with the result rows
// still listed (header rows not counted).
std::string RemainingCountText(size_t resultRows);

}  // namespace Tarnwell
