// The rows, cells and agreement of a property grid (the version and media compare dialogs).
#include "compare/model/property_table.h"

#include <gtest/gtest.h>

#include "compare/model/version_record.h"

namespace Tarnwell {
namespace {

// Has just the fileName and fields that PropertyColumnsOf reads, so plain test data can stand
// beside VersionRecord.
struct File {
  std::string fileName;
  PropertyFields fields;
};

// "key: cell | cell [agrees|differs]" per row.
std::vector<std::string> RowsText(const PropertyTable& table) {
  std::vector<std::string> rows;
  for (const PropertyRow& row : table.rows) {
    std::string text = row.key + ":";
    // The first cell follows a single space and later cells follow " | ", so an empty value shows
    // as two spaces before the bar.
    for (size_t i = 0; i < row.cells.size(); ++i) text += (i == 0 ? " " : " | ") + row.cells[i];
    rows.push_back(text + (row.agrees ? " [agrees]" : " [differs]"));
  }
  return rows;
}

TEST(PropertyTableTest, RowsAgreeWhenEveryFileHasTheSameValue) {
  struct Case {
    const char* what;
    std::vector<File> files;
    std::vector<std::string> rows;
  };
  // The cases show the rules: base keys come first in their given order; a value that is missing
  // shows as "(not found)" but compares as the empty text; values compare byte for byte; extra
  // keys follow file by file, each file's in byte order, and a key already listed ("Alpha") is not
  // repeated.
  const std::vector<Case> cases{
      {"same values everywhere",
       {{"a.exe", {{"Comments", "x"}, {"Version", "1"}}}, {"b.exe", {{"Comments", "x"}, {"Version", "1"}}}},
       {"Version: 1 | 1 [agrees]", "Comments: x | x [agrees]"}},
      {"one file lacks a value",
       {{"a.exe", {{"Comments", "x"}, {"Version", "1"}}}, {"b.exe", {{"Version", "1"}}}},
       {"Version: 1 | 1 [agrees]", "Comments: x | (not found) [differs]"}},
      {"a row that no file has",
       {{"a.exe", {}}, {"b.exe", {}}},
       {"Version: (not found) | (not found) [agrees]", "Comments: (not found) | (not found) [agrees]"}},
      {"a single file", {{"a.exe", {{"Version", "1"}}}}, {"Version: 1 [agrees]", "Comments: (not found) [agrees]"}},
      {"a missing value counts as the empty text",
       {{"a.exe", {{"Comments", ""}}}, {"b.exe", {}}},
       {"Version: (not found) | (not found) [agrees]", "Comments:  | (not found) [agrees]"}},
      {"values are compared byte for byte",
       {{"a.exe", {{"Version", "1.0"}}}, {"b.exe", {{"Version", "1.0 "}}}, {"c.exe", {{"Version", "1.0"}}}},
       {"Version: 1.0 | 1.0  | 1.0 [differs]", "Comments: (not found) | (not found) | (not found) [agrees]"}},
      {"keys beyond the base keys follow, files in order, each file's in byte order",
       {{"a.exe", {{"Zeta", "z"}, {"Alpha", "a"}, {"Version", "1"}}}, {"b.exe", {{"Beta", "b"}, {"Alpha", "a"}}}},
       {"Version: 1 | (not found) [differs]", "Comments: (not found) | (not found) [agrees]",
        "Alpha: a | a [agrees]", "Zeta: z | (not found) [differs]", "Beta: (not found) | b [differs]"}},
  };
  for (const Case& c : cases) {
    // Every case uses the same base keys, Version then Comments, so those two rows always come
    // first.
    const PropertyTable table = BuildPropertyTable(PropertyColumnsOf(c.files), {"Version", "Comments"});
    EXPECT_EQ(RowsText(table), c.rows) << c.what;
    // The column labels are "Field" followed by each file name in order.
    std::vector<std::string> labels{"Field"};
    for (const File& file : c.files) labels.push_back(file.fileName);
    EXPECT_EQ(table.columnLabels, labels) << c.what;
  }
}

TEST(PropertyTableTest, AVersionRecordWithOneStringValueStillShowsEveryRow) {
  VersionRecord record;
  record.fileName = "tool.exe";
  record.fields = {{"FileVersion (fixed)", "1.0.0.0"}, {"ProductVersion (fixed)", "1.0.0.0"}, {"ProductName", "Tool"}};
  const PropertyTable table = BuildPropertyTable(PropertyColumnsOf(std::vector<VersionRecord>{record}), VersionGridBaseKeys());
  // With one file there is one cell per row, so every row agrees; the three values fill three rows
  // and the other nine show (not found).
  ASSERT_EQ(table.rows.size(), 12u);
  int notFound = 0;
  for (const PropertyRow& row : table.rows) {
    notFound += row.cells.at(0) == kPropertyNotFound;
    EXPECT_TRUE(row.agrees) << row.key;
  }
  EXPECT_EQ(notFound, 9);
  // Row 3 is where ProductName falls among the base keys, holding the record's value.
  EXPECT_EQ(table.rows[3].key, "ProductName");
  EXPECT_EQ(table.rows[3].cells, std::vector<std::string>{"Tool"});
}

}  // namespace
}  // namespace Tarnwell
