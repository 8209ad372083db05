/*
 * Tests FileVersionStore, which keeps earlier copies of files under versionsDir in one folder per
 * file. Each folder is named by PathKey of the exact path string. Each version file name starts
 * with a 19-character local timestamp, followed by the reason and the original file name; listing,
 * trimming, expiry and statistics all read that prefix. maxVersions and retentionDays are plain
 * fields that the tests set directly, and a value of zero switches off the matching limit.
 * versionsDir is created only when a version is actually saved or when a directory is set.
 */
#include "core/file_version_store.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <regex>
#include <thread>

#include "support/test_support.h"

namespace fs = std::filesystem;

namespace Tarnwell {
namespace {

using TestKit::ReadFile;
using TestKit::ScopedTempDir;
using TestKit::WriteFile;

class FileVersionStoreTest : public ::testing::Test {
 protected:
  // Set before any save, so every version lands in the test's temporary folder.
  FileVersionStoreTest() { store.versionsDir = dir / "versions"; }

  // Saves a version, a little apart from the last so that names never collide.
  std::string Save(const std::string& path, const std::string& reason = "copy_overwrite") {
    // A 3 ms pause gives each version a later timestamp, so the newest-first order of ListVersions
    // matches the order of saving.
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    return store.SaveVersion(path, reason);
  }

  // A version file made by hand in the folder of key.
  void Plant(const std::string& key, const std::string& name, const std::string& content = "v") {
    // Written straight into the key folder, so cleanup and statistics can be tested with chosen
    // timestamps and sizes without waiting for real time to pass.
    WriteFile(store.versionsDir + "/" + key + "/" + name, content);
  }

  ScopedTempDir dir;
  FileVersionStore store;
};

// Local "YYYYmmdd" of a day offset from now's local calendar day at midday.
std::string LocalDay(std::time_t midday, int offsetDays) {
  std::tm tm{};
  localtime_r(&midday, &tm);
  // mktime normalises an out-of-range tm_mday across the ends of months and years. A tm_isdst of
  // -1 lets it decide daylight saving time for the new day.
  tm.tm_mday += offsetDays;
  tm.tm_isdst = -1;
  std::time_t shifted = std::mktime(&tm);
  char text[16];
  std::strftime(text, sizeof text, "%Y%m%d", std::localtime(&shifted));
  return text;
}

TEST(FileVersionStoreKeyTest, KeysAreFnv1aOfThePathBytes) {
  EXPECT_EQ(FileVersionStore::PathKey(""), "811c9dc5");
  EXPECT_EQ(FileVersionStore::PathKey("a"), "e40c292c");
  EXPECT_EQ(FileVersionStore::PathKey("foobar"), "bf9cf968");
  // Keys hash the raw bytes, so a change of case or a doubled slash gives a different key; paths
  // are not normalised first.
  EXPECT_NE(FileVersionStore::PathKey("/data/A/b.txt"), FileVersionStore::PathKey("/data/a/b.txt"));
  EXPECT_NE(FileVersionStore::PathKey("/data/a/b.txt"), FileVersionStore::PathKey("/data/a//b.txt"));

  EXPECT_EQ(FileVersionStore::FileNamePart("/v/20240131_142501_007_copy_overwrite_report.txt"),
            "20240131_142501_007");
  // A name too short to hold the 19-character stamp yields an empty string.
  EXPECT_EQ(FileVersionStore::FileNamePart("/v/short.txt"), "");
  std::string stamp = FileVersionStore::VersionTimestamp();
  EXPECT_TRUE(std::regex_match(stamp, std::regex(R"(\d{8}_\d{6}_\d{3})"))) << stamp;
}

TEST_F(FileVersionStoreTest, SavedVersionsListNewestFirstWithTheirReason) {
  WriteFile(dir / "docs/report.txt", "first");
  std::string first = Save(dir / "docs/report.txt");
  ASSERT_FALSE(first.empty());
  WriteFile(dir / "docs/report.txt", "second");
  std::string second = Save(dir / "docs/report.txt", "manual");

  std::string key = FileVersionStore::PathKey(dir / "docs/report.txt");
  EXPECT_EQ(fs::path(first).parent_path(), fs::path(store.versionsDir) / key);
  EXPECT_TRUE(std::regex_match(fs::path(first).filename().string(),
                               std::regex(R"(\d{8}_\d{6}_\d{3}_copy_overwrite_report\.txt)")));

  auto versions = store.ListVersions(dir / "docs/report.txt");
  ASSERT_EQ(versions.size(), 2u);
  EXPECT_EQ(versions[0].versionPath, second);
  EXPECT_EQ(versions[0].reason, "manual");
  EXPECT_EQ(versions[1].versionPath, first);
  EXPECT_EQ(versions[1].reason, "copy_overwrite");
  // The timestamp is the 19-character stamp from the file name, and size is the byte count of the
  // copy: 5 for "first".
  EXPECT_EQ(versions[1].timestamp.size(), 19u);
  EXPECT_EQ(versions[1].filePath, dir / "docs/report.txt");
  EXPECT_EQ(versions[1].size, 5u);
  EXPECT_EQ(ReadFile(first), "first");

  // Another spelling of the same file is another key.
  EXPECT_TRUE(store.ListVersions(dir / "docs//report.txt").empty());
}

TEST_F(FileVersionStoreTest, SavesWithinOneMillisecondKeepEveryVersion) {
  // Saved back to back, with no pause: names that would share a timestamp move on instead of
  // replacing the version before.
  const std::string file = dir / "fast.txt";
  std::vector<std::string> saved;
  for (int i = 0; i < 20; ++i) {
    WriteFile(file, "content " + std::to_string(i));
    saved.push_back(store.SaveVersion(file, "copy_overwrite"));
  }
  const auto versions = store.ListVersions(file);
  ASSERT_EQ(versions.size(), saved.size());
  for (size_t i = 0; i < saved.size(); ++i) {
    // Position i in the order of saving is position size-1-i in the newest-first list, and each
    // copy still holds what was written just before it was saved.
    EXPECT_EQ(versions[saved.size() - 1 - i].versionPath, saved[i]);
    EXPECT_EQ(ReadFile(saved[i]), "content " + std::to_string(i));
  }
}

TEST_F(FileVersionStoreTest, NothingIsSavedWhenDisabledOrMissing) {
  WriteFile(dir / "a.txt", "a");
  store.enabled = false;
  EXPECT_EQ(store.SaveVersion(dir / "a.txt", "copy_overwrite"), "");
  store.enabled = true;
  EXPECT_EQ(store.SaveVersion(dir / "missing.txt", "copy_overwrite"), "");
  // A missing source saves nothing and does not even create versionsDir.
  EXPECT_FALSE(fs::exists(store.versionsDir));
  EXPECT_EQ(store.SaveVersion(dir / "folder-is-not-copied", "x"), "");
  fs::create_directories(dir / "folder");
  EXPECT_EQ(store.SaveVersion(dir / "folder", "x"), "");
}

TEST_F(FileVersionStoreTest, SavingTrimsToMaxVersions) {
  WriteFile(dir / "a.txt", "a");
  store.maxVersions = 3;
  std::vector<std::string> saved;
  for (int i = 0; i < 4; ++i) saved.push_back(Save(dir / "a.txt"));
  auto versions = store.ListVersions(dir / "a.txt");
  ASSERT_EQ(versions.size(), 3u);
  // The fourth save pushed the count past 3, so the oldest version, saved[0], was deleted and
  // saved[1] is now last in the list.
  EXPECT_FALSE(fs::exists(saved[0]));
  EXPECT_EQ(versions.back().versionPath, saved[1]);

  store.maxVersions = 0;
  for (int i = 0; i < 3; ++i) Save(dir / "a.txt");
  // A maxVersions of 0 means no limit: the 3 versions kept plus 3 new ones give 6.
  EXPECT_EQ(store.ListVersions(dir / "a.txt").size(), 6u);
}

TEST_F(FileVersionStoreTest, RestoreAndDelete) {
  WriteFile(dir / "gone/a.txt", "old");
  Save(dir / "gone/a.txt");
  FileVersion version = store.ListVersions(dir / "gone/a.txt").at(0);
  fs::remove_all(dir / "gone");

  EXPECT_TRUE(store.RestoreVersion(version, ""));  // its own path, folder recreated
  EXPECT_EQ(ReadFile(dir / "gone/a.txt"), "old");
  WriteFile(dir / "elsewhere/b.txt", "replace me");
  EXPECT_TRUE(store.RestoreVersion(version, dir / "elsewhere/b.txt"));
  EXPECT_EQ(ReadFile(dir / "elsewhere/b.txt"), "old");
  EXPECT_EQ(store.ListVersions(dir / "gone/a.txt").size(), 1u);  // restoring saved nothing, removed nothing
  // Restoring to another path creates no versions under that path's key.
  EXPECT_TRUE(store.ListVersions(dir / "elsewhere/b.txt").empty());

  EXPECT_TRUE(store.DeleteVersion(version));
  // A second delete returns false, and a deleted version can no longer be restored.
  EXPECT_FALSE(store.DeleteVersion(version));
  EXPECT_FALSE(store.RestoreVersion(version, ""));
}

TEST_F(FileVersionStoreTest, ExpiryCountsWholeDaysFromLocalMidnight) {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  tm.tm_hour = 12;
  tm.tm_min = tm.tm_sec = 0;
  tm.tm_isdst = -1;
  std::time_t midday = std::mktime(&tm);
  // Midday keeps the day offsets away from midnight, so a daylight saving shift cannot move
  // LocalDay onto the wrong date.
  auto at = std::chrono::system_clock::from_time_t(midday);

  store.retentionDays = 7;
  // With 7 days kept, the cutoff is local midnight seven days before today. The first instant of
  // that day is kept, while the last millisecond of the day before it is expired.
  EXPECT_FALSE(store.IsExpired(LocalDay(midday, -7) + "_000000_000", at));
  EXPECT_TRUE(store.IsExpired(LocalDay(midday, -8) + "_235959_999", at));
  // A future stamp is not expired, and a bare day without a time part is accepted.
  EXPECT_FALSE(store.IsExpired(LocalDay(midday, 30), at));
  // Text that cannot be read as a year, month and day is treated as not expired.
  EXPECT_FALSE(store.IsExpired("abcd0101", at));
  EXPECT_FALSE(store.IsExpired("2001130", at));   // too short
  EXPECT_FALSE(store.IsExpired("20011301", at));  // no month 13
  EXPECT_TRUE(store.IsExpired("20011x1y", at));   // leading digits 2001, 1, 1
  EXPECT_FALSE(store.IsExpired("2001x101", at));  // a month without leading digits
  store.retentionDays = 0;
  EXPECT_FALSE(store.IsExpired("20010101", at));
}

TEST_F(FileVersionStoreTest, CleanupRemovesSurplusAndExpiredVersions) {
  for (const char* stamp : {"20240101_000000_001", "20240102_000000_001", "20240103_000000_001",
                            "20240104_000000_001", "20240105_000000_001"})
    Plant("0000000a", std::string(stamp) + "_copy_overwrite_a.txt");
  Plant("0000000b", "20000101_000000_000_copy_overwrite_b.txt");
  Plant("0000000b", "20000102_000000_000_copy_overwrite_b.txt");
  WriteFile(store.versionsDir + "/stray-file", "not a version folder");

  store.maxVersions = 2;
  // A maxVersions of 2 keeps the two newest versions in 0000000a and removes its three older ones.
  // Folder 0000000b holds exactly 2 and loses none.
  EXPECT_EQ(store.CleanupExpiredVersions(), 3);
  EXPECT_TRUE(fs::exists(store.versionsDir + "/0000000a/20240105_000000_001_copy_overwrite_a.txt"));
  EXPECT_TRUE(fs::exists(store.versionsDir + "/0000000a/20240104_000000_001_copy_overwrite_a.txt"));
  EXPECT_EQ(std::distance(fs::directory_iterator(store.versionsDir + "/0000000a"), fs::directory_iterator()), 2);

  store.maxVersions = 0;
  store.retentionDays = 365 * 10;  // only the versions from 2000 are that old
  // Both versions in 0000000b expire, and the now empty key folder is removed as well. The loose
  // file beside the key folders is left alone.
  EXPECT_EQ(store.CleanupExpiredVersions(), 2);
  EXPECT_FALSE(fs::exists(store.versionsDir + "/0000000b"));
  EXPECT_TRUE(fs::exists(store.versionsDir + "/stray-file"));
}

TEST_F(FileVersionStoreTest, StatisticsCountVersionFolders) {
  Plant("00000001", "20240101_000000_001_copy_overwrite_a.txt", "123");
  Plant("00000001", "20240301_000000_001_copy_overwrite_a.txt", "45");
  Plant("00000001", "20240201_000000_001_copy_overwrite_a.txt", "6");
  Plant("00000002", "20231231_235959_999_copy_overwrite_b.txt", "7890");
  fs::create_directories(store.versionsDir + "/00000003");  // empty: not counted
  WriteFile(store.versionsDir + "/loose.txt", "ignored");

  VersionStatistics statistics = store.GetStatistics();
  EXPECT_EQ(statistics.filesWithVersions, 2);
  EXPECT_EQ(statistics.totalVersions, 4);
  // Bytes add up over all versions: 3 + 2 + 1 + 4 = 10.
  EXPECT_EQ(statistics.totalBytes, 10u);
  // Oldest and newest come from comparing the stamps, not from the order of planting, which put
  // the newest version second.
  EXPECT_EQ(statistics.oldestTimestamp, "20231231_235959_999");
  EXPECT_EQ(statistics.newestTimestamp, "20240301_000000_001");
}

TEST_F(FileVersionStoreTest, AMissingStoreIsEmptyAndStaysMissing) {
  store.maxVersions = 1;
  store.retentionDays = 1;
  EXPECT_EQ(store.CleanupExpiredVersions(), 0);
  VersionStatistics statistics = store.GetStatistics();
  EXPECT_EQ(statistics.totalVersions, 0);
  EXPECT_EQ(statistics.oldestTimestamp, "");
  EXPECT_TRUE(store.ListVersions(dir / "a.txt").empty());
  EXPECT_FALSE(fs::exists(store.versionsDir));

  store.SetVersionsDirectory(dir / "chosen/versions");
  EXPECT_TRUE(fs::is_directory(dir / "chosen/versions"));
  // SetVersionsDirectory creates the folder at once, unlike a save, and stores the path.
  EXPECT_EQ(store.versionsDir, dir / "chosen/versions");
}

}  // namespace
}  // namespace Tarnwell
