/*
 * Builds the property grid of several files: the union of their field keys as rows, one column per
 * file, and a flag per row telling whether all files agree. Columns only point at each file's
 * fields, which ValueOf looks up, so the fields must stay alive while BuildPropertyTable runs.
 */
#include "compare/model/property_table.h"

#include <set>

namespace Tarnwell {
namespace {

const std::string* ValueOf(const PropertyColumn& column, const std::string& key) {
  const auto found = column.fields->find(key);
  return found == column.fields->end() ? nullptr : &found->second;
}

}  // namespace

PropertyTable BuildPropertyTable(const std::vector<PropertyColumn>& columns, const std::vector<std::string>& baseKeys) {
  std::vector<std::string> keys = baseKeys;
  // Base keys are kept exactly as given; the set only stops a file's key from adding a second row
  // for a key already listed.
  std::set<std::string> known(keys.begin(), keys.end());
  for (const PropertyColumn& column : columns)
    for (const auto& [key, value] : *column.fields)
      if (known.insert(key).second) keys.push_back(key);

  PropertyTable table;
  table.columnLabels.emplace_back(kPropertyKeyColumnLabel);
  for (const PropertyColumn& column : columns) table.columnLabels.push_back(column.fileName);

  static const std::string kEmpty;
  for (const std::string& key : keys) {
    PropertyRow row{key, {}, true};
    // Each row compares against the first file's value; with no columns a row has no cells and
    // agrees.
    const std::string* first = columns.empty() ? nullptr : ValueOf(columns.front(), key);
    for (const PropertyColumn& column : columns) {
      const std::string* value = ValueOf(column, key);
      row.cells.emplace_back(value ? *value : std::string(kPropertyNotFound));
      // A missing key shows "(not found)" but compares as empty, so a missing value and an empty
      // one agree, while "1.2" against a missing value makes the row disagree.
      if ((value ? *value : kEmpty) != (first ? *first : kEmpty)) row.agrees = false;
    }
    table.rows.push_back(std::move(row));
  }
  return table;
}

}  // namespace Tarnwell
