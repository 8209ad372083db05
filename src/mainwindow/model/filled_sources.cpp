/*
 * Keeps, in order, copies of the input panel's rows whose location is non-empty.
 */
#include "mainwindow/model/filled_sources.h"

namespace Tarnwell {

std::vector<SourceLocation> FilledSources(const std::vector<SourceLocation>& rows) {
  std::vector<SourceLocation> filled;
  for (const SourceLocation& row : rows) {
    if (!row.location.empty()) filled.push_back(row);
  }
  return filled;
}

}  // namespace Tarnwell
