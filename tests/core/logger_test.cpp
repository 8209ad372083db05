/*
 * Tests the file logger end to end: the session banners, each line's timestamp and padded level
 * field, level filtering, and dropping writes made while no file is open. The rotation tests grow
 * files with resize_file so the size threshold is reached without writing the bytes. They show
 * that size is checked only on every hundredth written line, after that line is written, and
 * rotation happens when the size is at or above maxFileSize. On rotation, numbered copies shift up
 * by one across gaps, the old file gets a rotation note, and the new file starts with a rotated
 * banner. Open also moves aside a file that is already at the threshold.
 */
#include "core/logger.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <regex>

#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::ReadFile;
using TestKit::ScopedTempDir;
using TestKit::WriteFile;

// The banner separator line, made of 80 '=' characters.
const std::string kSeparator(80, '=');

// Makes a file of the given size without writing its bytes.
void MakeSizedFile(const std::string& path, uint64_t size) {
  WriteFile(path, "");
  std::filesystem::resize_file(path, size);
}

TEST(LoggerTest, BannersAndLineFormat) {
  ScopedTempDir dir;
  // The nested folders don't exist yet, so Open must create them.
  std::string path = dir / "logs/nested/t.log";
  {
    Logger logger;
    logger.Warning("dropped before open");
    logger.Open(path, INFO);
    // A second Open while a file is open changes nothing; the later check confirms other.log never
    // appears.
    logger.Open(dir / "other.log", TRACE);  // ignored while open
    logger.Log(DEBUG, "below the level");
    logger.Log(INFO, "info line", "src/x.cpp", 10);
    logger.Warning("careful", "C:\\a/b\\x", 7);
    logger.Log(9, "odd level", "dir/f.cpp", 3);
    logger.Error("no position", nullptr, 5);
    logger.Close();
    logger.Warning("dropped after close");
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "other.log"));
  auto lines = TestKit::Lines(ReadFile(path));
  // Fourteen lines: five opening banner lines ending in a blank, four messages, then a blank,
  // separator, end line, separator and the empty tail left by the final newline. The DEBUG line
  // and both dropped warnings are absent.
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[0], kSeparator);
  EXPECT_EQ(lines[1], "Tarnwell - Log Session Started");
  EXPECT_TRUE(std::regex_match(lines[2], std::regex(R"(Timestamp: \d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3})")));
  EXPECT_EQ(lines[3], kSeparator);
  EXPECT_EQ(lines[4], "");
  const std::string stamp = R"(\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}\] )";
  EXPECT_TRUE(std::regex_match(lines[5], std::regex(stamp + R"(\[INFO    \] info line)")));
  // Only the name after the last '/' or '\\' is kept, so "C:\\a/b\\x" gives "x".
  EXPECT_TRUE(std::regex_match(lines[6], std::regex(stamp + R"(\[WARNING \] careful \(x:7\))")));
  EXPECT_TRUE(std::regex_match(lines[7], std::regex(stamp + R"(\[UNKNOWN \] odd level \(f\.cpp:3\))")));
  // A null file name leaves out the position even though a line number was given.
  EXPECT_TRUE(std::regex_match(lines[8], std::regex(stamp + R"(\[ERROR   \] no position)")));
  EXPECT_EQ(lines[9], "");
  EXPECT_EQ(lines[10], kSeparator);
  EXPECT_EQ(lines[11].rfind("Log Session Ended: ", 0), 0u);
  EXPECT_EQ(lines[12], kSeparator);
  EXPECT_EQ(lines[13], "");
}

TEST(LoggerTest, LevelFields) {
  const std::pair<int, const char*> cases[] = {{TRACE, "TRACE   "}, {DEBUG, "DEBUG   "},  {INFO, "INFO    "},
                                               {WARNING, "WARNING "}, {ERROR, "ERROR   "}, {CRITICAL, "CRITICAL"},
                                               {-1, "UNKNOWN "}};
  // Every field is eight characters wide. Levels with no name, such as -1 or 9, become "UNKNOWN ".
  for (auto [level, field] : cases) EXPECT_EQ(Logger::LevelField(level), field);
}

// Writes lines until the file's written-line count reaches a multiple of 100.
void LogHundred(Logger& logger) {
  for (int i = 0; i < 100; ++i) logger.Warning("line " + std::to_string(i));
}

TEST(LoggerTest, RotatesAtThresholdAndShiftsCopies) {
  ScopedTempDir dir;
  std::string path = dir / "r.log";
  Logger logger;
  logger.Open(path, INFO);
  // Copies .1 to .5 exist beforehand. After rotation .5 holds what .4 held, so the earlier .5
  // content is not kept.
  for (int n = 1; n <= 5; ++n) WriteFile(path + "." + std::to_string(n), "copy " + std::to_string(n));
  // The size is exactly the threshold, so equality is enough to rotate once the hundredth line
  // lands.
  MakeSizedFile(path, Logger::maxFileSize);
  LogHundred(logger);
  EXPECT_EQ(ReadFile(path + ".5"), "copy 4");
  EXPECT_EQ(ReadFile(path + ".2"), "copy 1");
  std::string old = ReadFile(path + ".1");
  // The rotated file keeps its bytes plus the appended note, so it is at least maxFileSize.
  EXPECT_GE(old.size(), Logger::maxFileSize);
  EXPECT_TRUE(old.ends_with("\n[Log rotation - file size exceeded 10MB]\n\n"));
  auto fresh = TestKit::Lines(ReadFile(path));
  ASSERT_GE(fresh.size(), 5u);
  EXPECT_EQ(fresh[0], kSeparator);
  EXPECT_EQ(fresh[1], "Tarnwell - Log Rotated");
  EXPECT_EQ(fresh[4], "");
}

TEST(LoggerTest, RotatesExactlyFromThreshold) {
  // "[YYYY-mm-dd HH:MM:SS.mmm] [WARNING ] x\n" is 39 bytes.
  const uint64_t kLineLength = 39;
  // The hundredth "x" line brings the file to maxFileSize minus shortBy. With shortBy 0 it
  // rotates, and one byte short it does not, which shows the check runs after the write and
  // compares with greater-or-equal.
  for (uint64_t shortBy : {0, 1}) {
    ScopedTempDir dir;
    std::string path = dir / "r.log";
    Logger logger;
    logger.Open(path, INFO);
    // These 99 lines only advance the logger's written-line count. resize_file then sets the file
    // to the chosen size.
    for (int i = 0; i < 99; ++i) logger.Warning("x");
    MakeSizedFile(path, Logger::maxFileSize - kLineLength - shortBy);
    logger.Warning("x");  // the 100th written line
    EXPECT_EQ(std::filesystem::exists(path + ".1"), shortBy == 0) << "short by " << shortBy;
  }
}

TEST(LoggerTest, RotationSkipsMissingCopies) {
  ScopedTempDir dir;
  std::string path = dir / "r.log";
  Logger logger;
  logger.Open(path, INFO);
  WriteFile(path + ".1", "one");
  WriteFile(path + ".3", "three");
  // .1 moves to .2 and .3 moves to .4 although .2 was missing. Nothing is left at .3.
  MakeSizedFile(path, Logger::maxFileSize + 5);
  LogHundred(logger);
  EXPECT_EQ(ReadFile(path + ".2"), "one");
  EXPECT_EQ(ReadFile(path + ".4"), "three");
  EXPECT_FALSE(std::filesystem::exists(path + ".3"));
}

TEST(LoggerTest, OpenMovesLargeFileAside) {
  ScopedTempDir dir;
  std::string path = dir / "big.log";
  // A file already at the threshold when Open runs is moved whole to .1, and the fresh file starts
  // with the session banner.
  MakeSizedFile(path, Logger::maxFileSize);
  Logger logger;
  logger.Open(path, INFO);
  EXPECT_EQ(std::filesystem::file_size(path + ".1"), Logger::maxFileSize);
  EXPECT_EQ(TestKit::Lines(ReadFile(path))[1], "Tarnwell - Log Session Started");
}

TEST(LoggerTest, DroppedLinesDoNotCountTowardRotation) {
  ScopedTempDir dir;
  std::string path = dir / "r.log";
  Logger logger;
  // The level is WARNING, so the INFO line is filtered out and does not advance the count. Only
  // the hundredth warning triggers the size check.
  logger.Open(path, WARNING);
  for (int i = 0; i < 99; ++i) logger.Warning("x");
  MakeSizedFile(path, Logger::maxFileSize);
  logger.Log(INFO, "dropped");
  EXPECT_FALSE(std::filesystem::exists(path + ".1"));
  logger.Warning("100th");
  EXPECT_TRUE(std::filesystem::exists(path + ".1"));
}

}  // namespace
}  // namespace Tarnwell
