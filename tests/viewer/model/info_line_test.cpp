/*
 * Checks the one-line file summary of date, size, encoding and line ending, the size format it
 * uses, and the reading of a file's size and write time.
 */
#include "viewer/model/info_line.h"

#include <gtest/gtest.h>

#include <ctime>

#include "platform/file_time.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

TEST(FormatFileSize, UsesBinaryUnitsWithOneDecimal) {
  const struct {
    uint64_t bytes;
    std::string text;
  } cases[] = {
      {0, "0 bytes"},        {1023, "1023 bytes"}, {1024, "1.0 KB"},          {1536, "1.5 KB"},
      {1048575, "1024.0 KB"}, {1048576, "1.0 MB"},  {5ull << 40, "5242880.0 MB"},
  };
  // Units step by 1024 and stop at MB, so 5 TiB prints as 5242880.0 MB. 1048575 bytes round to
  // 1024.0 KB.
  for (const auto& c : cases) EXPECT_EQ(FormatFileSize(c.bytes), c.text) << c.bytes;
}

TEST(FormatInfoLine, ShowsDateSizeEncodingAndLineEnding) {
  const TextFormat format{"UTF-8", "CRLF"};
  {
    // TZ is set to UTC and tzset is called, so the local-time date and hour come out fixed for the
    // given moment.
    TestKit::ScopedEnv utc("TZ", "UTC0");
    tzset();
    const FileStamp stamp{1536, FileTimeFromUnix(1709647620)};  // 2024-03-05 14:07 UTC
    EXPECT_EQ(FormatInfoLine("/data/a.cpp", stamp, format), "05/03/2024 14:07  |  1.5 KB  |  UTF-8 | CRLF");
  }
  // The zone is re-read once the scoped variable is gone, so later tests see the environment's own
  // time zone.
  tzset();
  // Without a stamp, with or without a path, the date and size both show as ---.
  EXPECT_EQ(FormatInfoLine("", std::nullopt, format), "---  |  ---  |  UTF-8 | CRLF");
  EXPECT_EQ(FormatInfoLine("/vanished/file", std::nullopt, format), "---  |  ---  |  UTF-8 | CRLF");
}

TEST(ReadFileStamp, ReadsSizeAndTimeOfAnExistingFile) {
  TestKit::ScopedTempDir dir;
  TestKit::WriteFile(dir / "a.txt", std::string(1536, 'x'));
  const std::optional<FileStamp> stamp = ReadFileStamp(dir / "a.txt");
  ASSERT_TRUE(stamp.has_value());
  EXPECT_EQ(stamp->size, 1536u);
  EXPECT_EQ(stamp->lastWriteTime, LastWriteTimeOf(dir / "a.txt"));
  EXPECT_FALSE(ReadFileStamp(dir / "missing.txt").has_value());
  EXPECT_FALSE(ReadFileStamp("").has_value());
}

}  // namespace
}  // namespace Tarnwell
