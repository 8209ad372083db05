/*
 * Checks the plain record types of a comparison: the status text and presence queries of a
 * ComparisonResult, the text of a file time, the defaults of the options and of a source, and a
 * FileInfo read from disk. Rows are built from FileInstance values made by two helpers, one
 * present with a size and one absent, so each case states a whole row in one line.
 */
#include <gtest/gtest.h>

#include "records/comparison_options.h"
#include "records/comparison_result.h"
#include "records/file_info.h"
#include "records/source_location.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

// A copy that exists in the source of the given index with the given size; other fields keep their
// defaults.
FileInstance Present(uint64_t index, int64_t size) {
  FileInstance instance;
  instance.sourceIndex = index;
  instance.exists = true;
  instance.size = size;
  return instance;
}

// Sets only the index and relies on a default FileInstance not existing, which the absent rows of
// the status table need.
FileInstance Absent(uint64_t index) {
  FileInstance instance;
  instance.sourceIndex = index;
  return instance;
}

TEST(ComparisonRecordsTest, StatusTexts) {
  struct Case {
    std::vector<FileInstance> instances;
    bool contentDifferent;
    const char* expected;
  };
  // One present copy of three names its source one-based (index 2 gives "Only in Source 3"), two
  // of three give a count, equal presence with unequal sizes gives "Different sizes", and a
  // content difference wins over the unequal sizes of its own row.
  const Case cases[] = {
      {{Absent(0), Absent(1), Present(2, 5)}, false, "Only in Source 3"},
      {{Present(0, 1), Absent(1), Present(2, 9)}, false, "2/3 sources"},
      {{Present(0, 10), Present(1, 10), Present(2, 12)}, false, "Different sizes"},
      {{Present(0, 10), Present(1, 10), Present(2, 10)}, false, "Identical"},
      {{Present(0, 10), Present(1, 12)}, true, "Different across sources"},
      {{Absent(0), Absent(1)}, false, "Missing from all sources"},
  };
  for (const Case& c : cases) {
    ComparisonResult row;
    row.instances = c.instances;
    row.contentDifferent = c.contentDifferent;
    EXPECT_EQ(row.GetStatusText(), c.expected);
  }
}

TEST(ComparisonRecordsTest, ExistsInAndExistingCount) {
  ComparisonResult row;
  row.instances = {Present(0, 1), Absent(1)};
  EXPECT_TRUE(row.ExistsIn(0));
  EXPECT_FALSE(row.ExistsIn(1));
  EXPECT_FALSE(row.ExistsIn(2));  // beyond the row's instances
  EXPECT_EQ(row.ExistingCount(), 1u);
}

TEST(ComparisonRecordsTest, FileTimeText) {
  // The time is formatted in local time, so TZ is pinned to UTC and tzset makes the C library read
  // it again before formatting.
  TestKit::ScopedEnv tz("TZ", "UTC");
  tzset();
  // In 100-nanosecond ticks from 1601: (133000000000000000 - 116444736000000000) / 10^7 =
  // 1655526400 seconds from 1970, which is 168 days and 16000 seconds into 2022, so June 18 at
  // 04:26:40.
  EXPECT_EQ(FormatFileTime(133000000000000000), "2022-06-18 04:26:40");
  // A zero time stands for no time and gives empty text rather than a 1601 date.
  EXPECT_EQ(FormatFileTime(0), "");
}

TEST(ComparisonRecordsTest, Defaults) {
  ComparisonOptions options;
  EXPECT_TRUE(options.checkMissingFiles && options.checkFileSizes && options.checkModDates);
  EXPECT_FALSE(options.ignoreCase || options.deepComparison);
  EXPECT_TRUE(options.contentCheck);
  EXPECT_FALSE(options.matchByIdentity || options.verifyIdentityContent);
  EXPECT_TRUE(options.enableAlignment);
  EXPECT_TRUE(options.filters.empty());

  SourceLocation source;
  EXPECT_EQ(source.type, LOCAL_PATH);
  // A new source defaults to a local path, yet its FTP fields already hold port 21, passive mode
  // and no TLS.
  EXPECT_EQ(source.ftpPort, 21);
  EXPECT_TRUE(source.passive);
  EXPECT_FALSE(source.useTls);

  // A source built from a path uses that path as its location and as its display name.
  SourceLocation fromPath("/data");
  EXPECT_EQ(fromPath.type, LOCAL_PATH);
  EXPECT_EQ(fromPath.location, "/data");
  EXPECT_EQ(fromPath.displayName, "/data");
}

TEST(ComparisonRecordsTest, FileInfoOfLocalFile) {
  TestKit::ScopedTempDir dir;
  TestKit::WriteFile(dir / "a/b.txt", "hello");
  // Name is the last component, and the relative path is taken against the root given second, so
  // the subfolder is kept.
  FileInfo info(dir / "a/b.txt", dir.Path());
  EXPECT_EQ(info.name, "b.txt");
  EXPECT_EQ(info.relativePath, "a/b.txt");
  EXPECT_EQ(info.size, 5);
  // The write time must fall after 1970 in the same tick units, so a fresh file cannot give zero.
  EXPECT_GT(info.lastWriteTime, 116444736000000000);

  // A file that does not exist still gets its relative path, with size and time left at zero
  // rather than failing.
  FileInfo vanished(dir / "a/gone.txt", dir.Path());
  EXPECT_EQ(vanished.relativePath, "a/gone.txt");
  EXPECT_EQ(vanished.size, 0);
  EXPECT_EQ(vanished.lastWriteTime, 0);
}

}  // namespace
}  // namespace Tarnwell
