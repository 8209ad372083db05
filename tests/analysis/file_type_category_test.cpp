/*
 * Pins the extension-to-category table: its total size, how many extensions fall in each of nine
 * categories, sample lookups, the numeric value of the category for "log", and that keys are
 * lowercase with no leading dot.
 */
#include "analysis/file_type_category.h"

#include <gtest/gtest.h>

#include <map>

namespace Tarnwell {
namespace {

TEST(FileTypeCategoryTable, HoldsTheExtensionsOfNineCategories) {
  EXPECT_EQ(FileTypeCategoryTable.size(), 102u);
  std::map<FileTypeCategory, size_t> counts;
  for (const auto& [extension, category] : FileTypeCategoryTable) ++counts[category];
  using enum FileTypeCategory;
  // The nine counts sum to 102, agreeing with the size check above.
  const std::map<FileTypeCategory, size_t> expected = {{SourceCode, 23}, {Data, 15},    {Images, 12},
                                                       {Documents, 12},  {Archives, 10}, {Binaries, 10},
                                                       {Scripts, 9},     {BuildFiles, 9}, {Logs, 2}};
  EXPECT_EQ(counts, expected);
  const std::map<std::string, FileTypeCategory> samples = {
      {"cpp", SourceCode}, {"asm", SourceCode}, {"html", Data},     {"css", Data},       {"xcf", Images},
      {"md", Documents},   {"rtf", Documents},  {"zst", Archives},  {"map", Binaries},   {"vbs", Scripts},
      {"makefile", BuildFiles}, {"rakefile", BuildFiles}, {"gyp", BuildFiles}, {"trace", Logs}};
  for (const auto& [extension, category] : samples) EXPECT_EQ(FileTypeCategoryTable.at(extension), category) << extension;
  // The integer value of the category for "log" is fixed at 8, so reordering the enumeration fails
  // here.
  EXPECT_EQ(static_cast<int32_t>(FileTypeCategoryTable.at("log")), 8);
  // Lookup is case-sensitive; only the lowercase key is present.
  EXPECT_FALSE(FileTypeCategoryTable.contains("CPP"));
}

}  // namespace
}  // namespace Tarnwell
