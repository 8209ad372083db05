/*
 * Builds the colour key as two fixed entries, then up to four cluster entries lettered 'A' + i,
 * then the two moved entries. For example, clusterCount 2 gives six entries with variants A and B,
 * and 0 gives four entries.
 */
#include "viewer/model/colour_key.h"

#include <algorithm>

namespace Tarnwell {

std::vector<ColourKeyEntry> ColourKeyEntries(size_t clusterCount) {
  constexpr size_t kKeyedClusters = 4;
  std::vector<ColourKeyEntry> entries = {{"Identical", KeyColour::Identical, 0},
                                         {"Common version (others differ)", KeyColour::Majority, 0}};
  for (size_t i = 0; i < std::min(clusterCount, kKeyedClusters); ++i)
    entries.push_back({std::string("Minority variant ") + static_cast<char>('A' + i), KeyColour::Cluster, i});
  entries.push_back({"Moved (from)", KeyColour::MovedFrom, 0});
  entries.push_back({"Moved (to)", KeyColour::MovedTo, 0});
  return entries;
}

}  // namespace Tarnwell
