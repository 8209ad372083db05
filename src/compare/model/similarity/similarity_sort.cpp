/*
 * Sorts the result list by a clicked column and keeps track of which column and direction the last
 * click chose. SimilaritySort::Click updates that state. SortResults looks up the comparison for
 * the mode and column through KeyOf and applies it with a stable sort.
 */
#include "compare/model/similarity/similarity_sort.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "compare/model/similarity/similarity_search_model.h"

namespace Tarnwell {
namespace {

using ResultLess = std::function<bool(const SimilarityResult&, const SimilarityResult&)>;

// Column numbers follow SimilarityColumns: Similarity sits at 1 in mode 0 and at 2 in mode 1, with
// Algorithm right after it. A null comparison means the column has no key.
ResultLess KeyOf(int mode, int column) {
  const int similarityColumn = mode == kFindSimilarMode ? 1 : 2;
  const int algorithmColumn = similarityColumn + 1;
  if (mode == kFindSimilarMode && column == 0) {
    return [](const SimilarityResult& a, const SimilarityResult& b) {
      return FileNameOf(a.path2) < FileNameOf(b.path2);
    };
  }
  if (column == similarityColumn) {
    return [](const SimilarityResult& a, const SimilarityResult& b) { return MoreSimilar(a.similarity, b.similarity); };
  }
  if (column == algorithmColumn) {
    return [](const SimilarityResult& a, const SimilarityResult& b) { return a.matcherName < b.matcherName; };
  }
  return nullptr;
}

}  // namespace

void SimilaritySort::Click(int c) {
  if (c == column) {
    ascending = !ascending;
  } else {
    column = c;
    ascending = true;
  }
}

void SortResults(int mode, int column, bool ascending, std::vector<SimilarityResult>& results) {
  const ResultLess less = KeyOf(mode, column);
  if (!less) return;
  if (ascending) {
    std::stable_sort(results.begin(), results.end(), less);
  } else {
    // Descending swaps the arguments of the same comparison, so stable_sort keeps equal keys in
    // their earlier order in both directions.
    std::stable_sort(results.begin(), results.end(),
                     [&](const SimilarityResult& a, const SimilarityResult& b) { return less(b, a); });
  }
}

// NaN is mapped to minus infinity so it ranks below every number, which keeps the ordering strict
// and consistent: MoreSimilar(NaN, 0.2) is false and MoreSimilar(0.2, NaN) is true.
bool MoreSimilar(double a, double b) {
  const double low = -std::numeric_limits<double>::infinity();
  return (std::isnan(a) ? low : a) > (std::isnan(b) ? low : b);
}

}  // namespace Tarnwell
