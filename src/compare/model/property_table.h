#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "viewer/model/rgb_colour.h"

namespace Tarnwell {

// The named values read from one file (version fields, media properties), keys in byte order.
using PropertyFields = std::map<std::string, std::string>;

// One file's column of a property grid: its file name (the column label) and its fields,
// which must outlive the column.
struct PropertyColumn {
  std::string fileName;
  const PropertyFields* fields = nullptr;
};

// The columns of records that have fileName and fields members (VersionRecord, the media
// compare dialog's records), in their order.
template <class Record>
std::vector<PropertyColumn> PropertyColumnsOf(const std::vector<Record>& records) {
  std::vector<PropertyColumn> columns;
  columns.reserve(records.size());
  for (const Record& record : records) columns.push_back({record.fileName, &record.fields});
  return columns;
}

// "<file name>: <error>" for every record (as PropertyColumnsOf) whose error is not empty.
template <class Record>
std::vector<std::string> ErrorLinesOf(const std::vector<Record>& records) {
  std::vector<std::string> lines;
  for (const Record& record : records)
    if (!record.error.empty()) lines.push_back(record.fileName + ": " + record.error);
  return lines;
}

// The cell text of a file that has no value for a row's key.
inline constexpr std::string_view kPropertyNotFound = "(not found)";
// The label of the key column.
inline constexpr std::string_view kPropertyKeyColumnLabel = "Field";
// The background of a row whose values differ (agreeing rows and key cells take theme colours),
// and its text, dark on that light colour whatever the theme.
inline constexpr RgbColour kDifferingPropertyRowColour{255, 220, 180};
inline constexpr RgbColour kDifferingPropertyRowTextColour{0, 0, 0};

// One row of the grid: its key, one cell per file, and whether the files agree.
struct PropertyRow {
  std::string key;
  std::vector<std::string> cells;  // the file's value, or kPropertyNotFound
  bool agrees = true;
};

// What a property grid shows.
struct PropertyTable {
  std::vector<std::string> columnLabels;  // kPropertyKeyColumnLabel, then each file's name
  std::vector<PropertyRow> rows;
};

// The rows are the base keys in their order, then every key of a file's fields that is not
// among them yet (files in order, each file's keys in map order). A row agrees when every
// file's value equals the first file's byte for byte, a file without the key counting as
// having the empty text; so a row that no file has, and every row of a single file, agrees.
PropertyTable BuildPropertyTable(const std::vector<PropertyColumn>& columns, const std::vector<std::string>& baseKeys);

}  // namespace Tarnwell
