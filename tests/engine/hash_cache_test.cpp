#include "engine/hash_cache.h"

#include <gtest/gtest.h>

#include "platform/file_time.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

constexpr int64_t kSecond = kTicksPerSecond;

TEST(HashCacheTest, ReadsTheCacheFileLineFormat) {
  TestKit::ScopedTempDir dir;
  std::string file = dir / "hash_cache.dat";
  TestKit::WriteFile(file,
                     "a|b|12|34|ff\n"    // the path keeps its own '|'
                     "nohash|5|6|\n"     // empty digest: skipped
                     "bad|x1|6|aa\n"     // size without digits: skipped
                     "after|7|8|bb\r\n"  // read on after the bad line; CR dropped
                     "  spaced| 9|10 |cc\n"
                     "dup|1|1|old\n"
                     "dup|2|2|new\n"
                     "two|bars\n");
  HashCache cache(file);
  EXPECT_EQ(cache.Lookup("a|b", 12, 34 * kSecond), "ff");
  EXPECT_EQ(cache.Lookup("after", 7, 8 * kSecond), "bb");
  EXPECT_EQ(cache.Lookup("  spaced", 9, 10 * kSecond), "cc");
  EXPECT_EQ(cache.Lookup("dup", 2, 2 * kSecond), "new");
  EXPECT_EQ(cache.Lookup("dup", 1, 1 * kSecond), "");
  EXPECT_EQ(cache.Size(), 4u);
}

TEST(HashCacheTest, LookupMatchesPathSizeAndTime) {
  TestKit::ScopedTempDir dir;
  std::string file = dir / "hash_cache.dat";
  TestKit::WriteFile(file, "/data/f|100|500|d1\n");
  HashCache cache(file);
  // Entries from the file know whole seconds only.
  EXPECT_EQ(cache.Lookup("/data/f", 100, 500 * kSecond + 1234567), "d1");
  EXPECT_EQ(cache.Lookup("/data/f", 100, 501 * kSecond), "");
  EXPECT_EQ(cache.Lookup("/data/f", 101, 500 * kSecond), "");
  EXPECT_EQ(cache.Lookup("/DATA/f", 100, 500 * kSecond), "");
  EXPECT_EQ(cache.hits, 1u);
  EXPECT_EQ(cache.misses, 3u);

  // Entries made in this process match at full resolution: a rewrite within the same
  // second is not served the old digest.
  cache.Insert("/data/g", 10, 700 * kSecond + 100, "d2");
  EXPECT_EQ(cache.Lookup("/data/g", 10, 700 * kSecond + 100), "d2");
  EXPECT_EQ(cache.Lookup("/data/g", 10, 700 * kSecond + 200), "");
  cache.Insert("/data/f", 100, 500 * kSecond, "d3");
  EXPECT_EQ(cache.Lookup("/data/f", 100, 500 * kSecond + 1), "");
  EXPECT_EQ(cache.Lookup("/data/f", 100, 500 * kSecond), "d3");
}

TEST(HashCacheTest, ClearDropsEntriesAndNeverReloads) {
  TestKit::ScopedTempDir dir;
  std::string file = dir / "hash_cache.dat";
  TestKit::WriteFile(file, "p|1|2|aa\n");
  HashCache cache(file);
  EXPECT_EQ(cache.Lookup("p", 1, 2 * kSecond), "aa");
  cache.Clear();
  EXPECT_EQ(cache.Lookup("p", 1, 2 * kSecond), "");
  EXPECT_EQ(cache.Size(), 0u);
}

TEST(HashCacheTest, MissingFileLeavesTheCacheEmpty) {
  TestKit::ScopedTempDir dir;
  HashCache cache(dir / "none.dat");
  EXPECT_EQ(cache.Lookup("p", 1, 2), "");
  HashCache noFile("");
  EXPECT_EQ(noFile.Lookup("p", 1, 2), "");
}

TEST(HashCacheTest, InsertBeyondTheCapEvictsATenth) {
  HashCache cache("");
  for (size_t i = 0; i + 1 < HashCache::kMaxEntries; ++i) cache.Insert(std::to_string(i) + ".old", 1, 1, "h");
  cache.Insert("new1", 1, 1, "h");
  EXPECT_EQ(cache.Size(), 100000u);
  cache.Insert("new2", 1, 1, "h");
  EXPECT_EQ(cache.Size(), 90001u);
  EXPECT_EQ(cache.Lookup("new2", 1, 1), "h");
}

TEST(HashCacheTest, ProcessWideCacheFileIsInTheRoamingFolder) {
  TestKit::ScopedTempDir dir;
  TestKit::ScopedEnv config("XDG_CONFIG_HOME", dir.Path().c_str());
  EXPECT_EQ(HashCache::GetCachePath(), dir.Path() + "/Tarnwell/hash_cache.dat");
}

}  // namespace
}  // namespace Tarnwell
