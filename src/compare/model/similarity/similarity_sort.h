#pragma once
#include <vector>

#include "engine/similarity/similarity_result.h"

namespace Tarnwell {

// The column the result list was last sorted by and its direction.
struct SimilaritySort {
  int column = -1;  // none yet
  bool ascending = true;

  // A click on column c: the same column flips the direction, another one starts ascending.
  void Click(int c);
};

// Sorts results in place by column of mode's list. Ascending: mode 0 "File" by the file name of
// path2 (bytes, case-sensitive), "Similarity" highest first, "Algorithm" by matcherName's bytes;
// mode 1 "Similarity" and "Algorithm" likewise. Descending is the exact reverse. The other
// columns have no key: the order stays as it was.
void SortResults(int mode, int column, bool ascending, std::vector<SimilarityResult>& results);

// True when score a ranks before score b, highest first; a score that is not a number ranks last.
bool MoreSimilar(double a, double b);

}  // namespace Tarnwell
