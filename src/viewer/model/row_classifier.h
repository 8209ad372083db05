#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "viewer/model/aligned_row.h"
#include "viewer/model/row_class.h"

namespace Tarnwell {

// Classifies aligned rows. Sources whose panel is hidden take no part in grouping; the others
// are blank where they have no line or its key is empty, and otherwise group by key.
class RowClassifier {
 public:
  // keys[s][i] is the comparison key of line i of source s; hidden[s] marks a hidden panel;
  // clusterCount (at least 1 is used) is how many minority colours exist. Holds references.
  RowClassifier(const std::vector<std::vector<std::string>>& keys, const std::vector<bool>& hidden,
                int32_t clusterCount);

  // The class of every source in the row. An identical row (no group, or one group and no
  // blank) is NoColour everywhere. Otherwise groups rank by size, ties by key in byte order;
  // a first group strictly larger than the second (or the only group beside blanks) is
  // Common and the rest are minority variants 0, 1, … wrapping at the cluster count. A source
  // without a line is Absent, a blank one NoColour; a hidden one takes its key's group, or
  // variant 0 when no group has it.
  std::vector<RowClass> Classify(const AlignedRow& row) const;

 private:
  const std::string* KeyAt(const AlignedRow& row, size_t source) const;

  const std::vector<std::vector<std::string>>& keys_;
  const std::vector<bool>& hidden_;
  int32_t clusterCount_;
};

}  // namespace Tarnwell
