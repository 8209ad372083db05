/*
 * Copies each source's location string into a parallel list, keeping order and count.
 */
#include "mainwindow/model/source_list.h"

namespace Tarnwell {

std::vector<std::string> LocationsOf(const std::vector<SourceLocation>& sources) {
  std::vector<std::string> locations;
  locations.reserve(sources.size());
  for (const SourceLocation& source : sources) locations.push_back(source.location);
  return locations;
}

}  // namespace Tarnwell
