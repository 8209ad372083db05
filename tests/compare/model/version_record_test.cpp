// Version records of real PE files: the fixed versions, the language block that gives the
// values, and the two errors.
#include "compare/model/version_record.h"

#include <gtest/gtest.h>

#include "platform/pe_fixtures.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::BuildPeFile;
using TestKit::RcStringTable;
using TestKit::ScopedTempDir;
using TestKit::VersionScript;

// Each 32-bit word is split into its high and low 16-bit halves and printed in decimal. 0x000A0000
// gives 10 and 0, and 0x4A610001 gives 0x4A61 = 19041 and 1. 0xFFFF becomes 65535.
TEST(VersionRecordTest, FixedVersionsAreWrittenWithoutLeadingZeros) {
  EXPECT_EQ(FormatFixedVersion(0x000A0000, 0x4A610001), "10.0.19041.1");
  EXPECT_EQ(FormatFixedVersion(0, 0), "0.0.0.0");
  EXPECT_EQ(FormatFixedVersion(0xFFFFFFFF, 0xFFFF0000), "65535.65535.65535.0");
  // The grid starts with the two fixed rows and then lists the ten string names in a set order.
  EXPECT_EQ(VersionGridBaseKeys(),
            (std::vector<std::string>{"FileVersion (fixed)", "ProductVersion (fixed)", "FileDescription", "ProductName",
                                      "FileVersion", "ProductVersion", "CompanyName", "InternalName",
                                      "OriginalFilename", "LegalCopyright", "LegalTrademarks", "Comments"}));
}

// The blocks are tried in the order the cases show, and the first block with any non-empty value
// among the listed names supplies all the string fields. The letter case of the block key does not
// matter. The block named 000004B0 is read before 000004E4 whatever the file's order. The 0407
// block gives nothing, and names outside the list are ignored.
TEST(VersionRecordTest, TheFirstLanguageBlockThatGivesAnyValueIsTheOneRead) {
  struct Case {
    const char* what;
    std::vector<RcStringTable> tables;
    PropertyFields strings;  // the fields other than the two "(fixed)" rows
  };
  const std::vector<Case> cases{
      {"first block all empty: the second block's values",
       {{"040904B0", {{"ProductName", ""}, {"Comments", ""}}},
        {"040904E4", {{"ProductName", "Tool"}, {"CompanyName", "Acme"}}}},
       {{"CompanyName", "Acme"}, {"ProductName", "Tool"}}},
      {"first block one value: the others are not looked for in later blocks",
       {{"040904B0", {{"Comments", "only this"}}}, {"040904E4", {{"ProductName", "Tool"}}}},
       {{"Comments", "only this"}}},
      {"the key as the file writes it, in small letters",
       {{"040904e4", {{"FileDescription", "Small"}}}},
       {{"FileDescription", "Small"}}},
      {"the order of the keys, not of the file",
       {{"000004E4", {{"LegalCopyright", "late"}}}, {"000004B0", {{"LegalTrademarks", "early"}}}},
       {{"LegalTrademarks", "early"}}},
      {"another language only: no string values", {{"040704B0", {{"ProductName", "Werkzeug"}}}}, {}},
      {"names outside the list are not read", {{"040904B0", {{"PrivateBuild", "x"}, {"FileVersion", "1.0"}}}},
       {{"FileVersion", "1.0"}}},
  };
  ScopedTempDir dir;
  for (const Case& c : cases) {
    // Every case uses the fixed versions 10,0,19041,1 and 6,3,0,0.
    const std::string path = BuildPeFile(dir.Path(), "tool.exe", VersionScript("10,0,19041,1", "6,3,0,0", c.tables));
    const VersionRecord record = ReadVersionRecord(path);
    EXPECT_TRUE(record.loaded) << c.what;
    EXPECT_EQ(record.error, "") << c.what;
    EXPECT_EQ(record.path, path);
    EXPECT_EQ(record.fileName, "tool.exe");
    // The two fixed rows are present in every case, even when no string value is found.
    PropertyFields expected = c.strings;
    expected.emplace("FileVersion (fixed)", "10.0.19041.1");
    expected.emplace("ProductVersion (fixed)", "6.3.0.0");
    EXPECT_EQ(record.fields, expected) << c.what;
  }
}

// A file that is not PE and a missing file share one message. Version data cut short gives a
// different message. Damaged root data counts as loaded with no error, but it yields no fields at
// all, not even the fixed rows.
TEST(VersionRecordTest, FilesWithoutReadableVersionDataGetTheirError) {
  ScopedTempDir dir;
  const std::string cut = TestKit::BuildPeFileCutInItsVersionData(
      dir.Path(), "cut.exe", VersionScript("1,0,0,0", "1,0,0,0", {{"040904B0", {{"ProductName", "Tool"}}}}));
  // Version data whose root block is not VS_VERSION_INFO: read, but it holds nothing.
  const std::string damaged =
      BuildPeFile(dir.Path(), "damaged.exe", VersionScript("1,0,0,0", "1,0,0,0", {{"040904B0", {{"ProductName", "x"}}}}));
  // One 2-byte little-endian character of the root block's key is overwritten, so the key no
  // longer matches while the sizes stay intact.
  TestKit::WriteLe(damaged, TestKit::ResourceSectionOffset(damaged) + 0x58 + 6, 'W', 2);
  struct Case {
    std::string path;
    std::string fileName;
    bool loaded;
    std::string error;
  };
  for (const Case& c : std::vector<Case>{{"/bin/ls", "ls", false, "No version information found"},
                                         {dir / "missing.dll", "missing.dll", false, "No version information found"},
                                         {cut, "cut.exe", false, "Failed to read version information"},
                                         {damaged, "damaged.exe", true, ""}}) {
    const VersionRecord record = ReadVersionRecord(c.path);
    EXPECT_EQ(record.fileName, c.fileName);
    EXPECT_EQ(record.loaded, c.loaded) << c.path;
    EXPECT_EQ(record.error, c.error) << c.path;
    // fields is empty in all four cases, including the one marked loaded.
    EXPECT_TRUE(record.fields.empty()) << c.path;
  }
}

}  // namespace
}  // namespace Tarnwell
