/*
 * Lays out identity groups for a list control. It gives the column headers, and per group a parent
 * row plus child rows for any source that holds the group in several places.
 */
#include "mainwindow/model/identity_rows.h"

namespace Tarnwell {

std::vector<std::string> IdentityListColumns(size_t sourceCount) {
  std::vector<std::string> columns = {"Filename", "Status", "Size"};
  for (size_t i = 1; i <= sourceCount; ++i) columns.push_back("S" + std::to_string(i) + " Paths");
  return columns;
}

std::vector<IdentityListRow> IdentityListRows(const std::vector<IdentityResult>& groups, size_t sourceCount) {
  std::vector<IdentityListRow> rows;
  rows.reserve(groups.size());
  for (const IdentityResult& group : groups) {
    IdentityListRow row;
    row.cells = {group.name, group.summary, std::to_string(group.size)};
    for (size_t g = 0; g < sourceCount; ++g) {
      // A group with fewer per-source lists than sourceCount shows "-" for the sources beyond
      // them.
      const std::vector<IdentityEntry>* places = g < group.perSource.size() ? &group.perSource[g] : nullptr;
      if (places == nullptr || places->empty()) {
        row.cells.push_back("-");
      } else if (places->size() == 1) {
        row.cells.push_back(places->front().relativePath);
      } else {
        row.cells.push_back("[" + std::to_string(places->size()) + " paths] " + places->front().relativePath);
        for (const IdentityEntry& place : *places) {
          // Each child row has all 3 + sourceCount cells, empty except this source's column. With
          // two sources and source index 1 holding two places, two children fill only cell 4.
          std::vector<std::string> child(3 + sourceCount);
          child[3 + g] = place.relativePath;
          row.children.push_back(std::move(child));
        }
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace Tarnwell
