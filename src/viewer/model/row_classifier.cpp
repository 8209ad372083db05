/*
 * Classifies one aligned row by grouping the sources' comparison keys. Classify first counts the
 * visible sources' keys into KeyGroup entries. It then ranks the groups to choose a Common group
 * and minority variants. Finally it maps every source, hidden ones included, back to a class
 * through its key. KeyAt turns a row's line index into a key and returns null for absent or
 * out-of-range lines.
 */
#include "viewer/model/row_classifier.h"

#include <algorithm>
#include <string_view>

namespace Tarnwell {
namespace {

struct KeyGroup {
  // Points into the classifier's key lists and is used only within one Classify call.
  std::string_view key;
  int32_t size = 0;
  RowClass rowClass = RowClass::NoColour;
};

KeyGroup* FindGroup(std::vector<KeyGroup>& groups, std::string_view key) {
  for (KeyGroup& group : groups)
    if (group.key == key) return &group;
  return nullptr;
}

}  // namespace

RowClassifier::RowClassifier(const std::vector<std::vector<std::string>>& keys, const std::vector<bool>& hidden,
                             int32_t clusterCount)
    : keys_(keys), hidden_(hidden), clusterCount_(std::max(clusterCount, 1)) {}

const std::string* RowClassifier::KeyAt(const AlignedRow& row, size_t source) const {
  const int32_t line = row[source];
  // A line index past the source's key list counts as no line, so the source is treated as blank
  // while grouping and Absent when mapped.
  if (line == kNoLine || static_cast<size_t>(line) >= keys_[source].size()) return nullptr;
  return &keys_[source][line];
}

std::vector<RowClass> RowClassifier::Classify(const AlignedRow& row) const {
  std::vector<KeyGroup> groups;
  bool anyBlank = false;
  for (size_t source = 0; source < row.size(); ++source) {
    if (hidden_[source]) continue;
    const std::string* key = KeyAt(row, source);
    if (!key || key->empty()) {
      anyBlank = true;
    } else if (KeyGroup* group = FindGroup(groups, *key)) {
      ++group->size;
    } else {
      groups.push_back({*key, 1});
    }
  }
  // One group beside a blank source still counts as a difference, so that row goes on to be
  // ranked.
  if (groups.empty() || (groups.size() == 1 && !anyBlank)) return std::vector<RowClass>(row.size(), RowClass::NoColour);

  std::sort(groups.begin(), groups.end(), [](const KeyGroup& a, const KeyGroup& b) {
    return a.size != b.size ? a.size > b.size : a.key < b.key;
  });
  // Sizes 3 and 2 give Common plus variant 0. Sizes 2 and 2 give no Common, and the groups become
  // variants 0 and 1 in key order.
  const bool hasCommon = groups.size() == 1 || groups[0].size > groups[1].size;
  int32_t variant = 0;
  for (size_t g = 0; g < groups.size(); ++g)
    groups[g].rowClass = g == 0 && hasCommon ? RowClass::Common : MinorityVariant(variant++ % clusterCount_);

  std::vector<RowClass> classes(row.size());
  for (size_t source = 0; source < row.size(); ++source) {
    const std::string* key = KeyAt(row, source);
    // Hidden sources are looked up here too. Since they were never grouped, their key may match no
    // group.
    const KeyGroup* group = key ? FindGroup(groups, *key) : nullptr;
    if (!key)
      classes[source] = RowClass::Absent;
    else if (hidden_[source])
      classes[source] = group ? group->rowClass : MinorityVariant(0);
    else
      classes[source] = group ? group->rowClass : RowClass::NoColour;  // only blanks have no group
  }
  return classes;
}

}  // namespace Tarnwell
