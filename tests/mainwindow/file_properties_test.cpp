// The File Properties text of a row.
#include "mainwindow/model/file_properties.h"

#include <gtest/gtest.h>

#include "mainwindow/result_rows.h"

namespace Tarnwell {
namespace {

// The -1 size and empty time given for source 2 give a block with the not-exist line in place of
// size, time and path. The row has three copies but only two SourceLocation entries, so block 3
// has no display name in brackets. 5368709120 is above 32 bits, so the size must be printed from
// the full value.
TEST(FilePropertiesTest, OneBlockPerSourceNamedByItsDisplayNameAndFullSixtyFourBitSizes) {
  ComparisonResult row = TestKit::Row("docs/big.iso", {5368709120, -1, 7}, false, false,
                                      {"2026-03-01 08:00:00", "", "2026-03-02 09:30:00"});
  row.instances[0].absolutePath = "/data/a/docs/big.iso";
  row.instances[2].absolutePath = "/data/c/docs/big.iso";
  std::vector<SourceLocation> sources = {SourceLocation("/data/a"), SourceLocation("/data/b")};
  sources[0].displayName = "Left";
  sources[1].displayName = "Right";
  EXPECT_EQ(FilePropertiesText(row, sources),
            "File: docs/big.iso\n\n"
            "Status: " + row.status + "\n\n"
            "--- Source 1 (Left) ---\nSize: 5368709120 bytes\nModified: 2026-03-01 08:00:00\n"
            "Path: /data/a/docs/big.iso\n\n"
            "--- Source 2 (Right) ---\n(File does not exist)\n\n"
            "--- Source 3 ---\nSize: 7 bytes\nModified: 2026-03-02 09:30:00\nPath: /data/c/docs/big.iso\n\n");
  EXPECT_EQ(kFilePropertiesCaption, std::string("File Properties"));
}

}  // namespace
}  // namespace Tarnwell
