#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace Tarnwell {

// Which colour of the theme a key entry shows.
enum class KeyColour { Identical, Majority, Cluster, MovedFrom, MovedTo };

struct ColourKeyEntry {
  std::string caption;
  KeyColour colour = KeyColour::Identical;
  size_t cluster = 0;  // the cluster entry, for KeyColour::Cluster
  bool operator==(const ColourKeyEntry&) const = default;
};

// The viewer's colour key in order: "Identical", "Common version (others differ)", a
// "Minority variant A".."D" for each of the first four cluster colours the theme has, then
// "Moved (from)" and "Moved (to)".
std::vector<ColourKeyEntry> ColourKeyEntries(size_t clusterCount);

}  // namespace Tarnwell
