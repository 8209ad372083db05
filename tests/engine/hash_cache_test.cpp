/*
 * Tests HashCache. The cache file holds lines of path|size|seconds|digest, and the fields are
 * split from the right, so a path may itself contain '|'. Lookup matches path, size and time:
 * loaded entries compare whole seconds, while inserted ones compare full ticks. Lookup counts hits
 * and misses. Clear empties the cache for good. Inserting at the cap of kMaxEntries first evicts a
 * tenth of the entries. Concurrent callers see what one map would give. HashCacheTable is the
 * storage underneath, and EraseFirst drops entries in insertion order. The process-wide file lives
 * under XDG_CONFIG_HOME.
 */
#include "engine/hash_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <latch>
#include <thread>
#include <vector>

#include "platform/file_time.h"
#include "platform/sha256.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

// Times passed to Lookup and Insert are in ticks. Cache-file times are seconds, so the tests
// multiply them by kSecond.
constexpr int64_t kSecond = kTicksPerSecond;

// prefix followed by the decimal digits of number.
std::string Numbered(std::string prefix, size_t number) { return prefix.append(std::to_string(number)); }

// "/<folder>/<thread>/<number>": a path of one test thread's own.
std::string ThreadPath(const char* folder, int thread, int number) {
  // Each thread writes under its own number, so no two threads ever insert the same path.
  std::string path("/");
  path.append(folder).append("/").append(std::to_string(thread)).append("/").append(std::to_string(number));
  return path;
}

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
  // "a|b|12|34|ff" is read from the right, giving path "a|b", size 12, 34 s and digest "ff".
  EXPECT_EQ(cache.Lookup("a|b", 12, 34 * kSecond), "ff");
  EXPECT_EQ(cache.Lookup("after", 7, 8 * kSecond), "bb");
  // The path keeps its leading spaces. The spaces around the size and the time are accepted.
  EXPECT_EQ(cache.Lookup("  spaced", 9, 10 * kSecond), "cc");
  // The later "dup" line replaces the earlier one, so its size 1 and time 1 s no longer match.
  EXPECT_EQ(cache.Lookup("dup", 2, 2 * kSecond), "new");
  EXPECT_EQ(cache.Lookup("dup", 1, 1 * kSecond), "");
  // Four entries remain: "a|b", "after", "  spaced" and "dup". The lines "nohash", "bad" and
  // "two|bars" were skipped.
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
  // Path matching is case-sensitive.
  EXPECT_EQ(cache.Lookup("/DATA/f", 100, 500 * kSecond), "");
  // One hit and three misses, counted over the four lookups above.
  EXPECT_EQ(cache.hits, 1u);
  EXPECT_EQ(cache.misses, 3u);

  // Entries made in this process match at full resolution: a rewrite within the same
  // second is not served the old digest.
  cache.Insert("/data/g", 10, 700 * kSecond + 100, "d2");
  EXPECT_EQ(cache.Lookup("/data/g", 10, 700 * kSecond + 100), "d2");
  EXPECT_EQ(cache.Lookup("/data/g", 10, 700 * kSecond + 200), "");
  // This replaces the loaded entry for /data/f with one at full resolution. From now on, one tick
  // later misses.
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
  // Clear does not read the file again, so the loaded entry stays gone.
  cache.Clear();
  EXPECT_EQ(cache.Lookup("p", 1, 2 * kSecond), "");
  EXPECT_EQ(cache.Size(), 0u);
}

TEST(HashCacheTest, MissingFileLeavesTheCacheEmpty) {
  TestKit::ScopedTempDir dir;
  HashCache cache(dir / "none.dat");
  // Both a missing file and an empty file path simply leave the cache empty.
  EXPECT_EQ(cache.Lookup("p", 1, 2), "");
  HashCache noFile("");
  EXPECT_EQ(noFile.Lookup("p", 1, 2), "");
}

TEST(HashCacheTest, InsertBeyondTheCapEvictsATenth) {
  HashCache cache("");
  // This fills the cache to kMaxEntries - 1. "new1" then reaches the cap of 100000 without any
  // eviction.
  for (size_t i = 0; i + 1 < HashCache::kMaxEntries; ++i) cache.Insert(std::to_string(i) + ".old", 1, 1, "h");
  cache.Insert("new1", 1, 1, "h");
  EXPECT_EQ(cache.Size(), 100000u);
  // An insert at the cap evicts a tenth (10000) and then adds, giving 100000 - 10000 + 1 = 90001.
  // The new entry is always kept.
  cache.Insert("new2", 1, 1, "h");
  EXPECT_EQ(cache.Size(), 90001u);
  EXPECT_EQ(cache.Lookup("new2", 1, 1), "h");
}

TEST(HashCacheTest, DigestsComeBackExactlyAsGiven) {
  const std::string hex = Sha256Hex("abc");
  std::string upper = hex;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  std::string mixed = hex;
  mixed[0] = 'B';
  std::string notHex = hex;
  notHex[10] = 'g';
  // Digests are stored as opaque text. Upper case, non-hex characters, other lengths, a prefix and
  // raw bytes including a NUL all come back unchanged.
  const std::vector<std::string> digests = {
      hex,
      std::string(63, '0') + "1",  // leading zeros
      upper,
      mixed,
      notHex,
      hex.substr(1),
      hex + "0",
      "ff",
      std::string(" ").append(hex, 1),
      "md5:0cc175b9c0f1b6a831c399e269772661",
      std::string("\x01\xff\0z", 4),
  };
  TestKit::ScopedTempDir dir;
  std::string file = dir / "hash_cache.dat";
  std::string lines;
  // Every loaded line has size 1 and time 2 s, so each lookup asks for 2 * kSecond.
  for (size_t i = 0; i < digests.size(); ++i) lines += Numbered("file", i) + "|1|2|" + digests[i] + "\n";
  TestKit::WriteFile(file, lines);
  HashCache cache(file);
  for (size_t i = 0; i < digests.size(); ++i) {
    EXPECT_EQ(cache.Lookup(Numbered("file", i), 1, 2 * kSecond), digests[i]) << i;
    cache.Insert(Numbered("made", i), 3, 4, digests[i]);
    EXPECT_EQ(cache.Lookup(Numbered("made", i), 3, 4), digests[i]) << i;
  }
}

TEST(HashCacheTest, ConcurrentCallsGiveWhatOneMapWould) {
  constexpr int kThreads = 8;
  constexpr int kOwnPaths = 2000;
  constexpr int kSharedPaths = 200;
  auto digestOf = [](const std::string& text) { return Sha256Hex(text); };
  HashCache cache("");
  // The latch holds all threads until each has arrived, so the calls really overlap.
  std::latch start(kThreads);
  std::vector<std::thread> threads;
  std::vector<int> wrongAnswers(kThreads, 0);
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      start.arrive_and_wait();
      for (int i = 0; i < kOwnPaths; ++i) {
        std::string own = ThreadPath("own", t, i);
        cache.Insert(own, i, i, digestOf(own));
        // A thread's own path is never written by another thread, so the lookup right after the
        // insert must hit.
        if (cache.Lookup(own, i, i) != digestOf(own)) ++wrongAnswers[t];
        std::string shared = Numbered("/shared/", i % kSharedPaths);
        // Every thread writes its own digest for the same 200 shared paths. The lookup must return
        // the digest some thread wrote, never a mix or an empty string.
        cache.Insert(shared, 7, 7, digestOf(Numbered(shared, t)));
        std::string seen = cache.Lookup(shared, 7, 7);
        bool fromSomeThread = false;
        for (int u = 0; u < kThreads; ++u) fromSomeThread |= seen == digestOf(Numbered(shared, u));
        if (!fromSomeThread) ++wrongAnswers[t];
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrongAnswers, std::vector<int>(kThreads, 0));
  // Each iteration makes two lookups, and both hit: 2 * 8 * 2000 = 32000 hits, with no misses.
  EXPECT_EQ(cache.hits, uint64_t{2} * kThreads * kOwnPaths);
  EXPECT_EQ(cache.misses, 0u);
  // There are 8 * 2000 own paths plus 200 shared ones, 16200 in all. That is far under the cap, so
  // nothing is evicted.
  EXPECT_EQ(cache.Size(), size_t{kThreads} * kOwnPaths + kSharedPaths);
  for (int t = 0; t < kThreads; ++t) {
    std::string own = ThreadPath("own", t, kOwnPaths - 1);
    EXPECT_EQ(cache.Lookup(own, kOwnPaths - 1, kOwnPaths - 1), digestOf(own));
  }
}

TEST(HashCacheTest, ConcurrentInsertsNeverPassTheCap) {
  constexpr int kThreads = 8;
  // The threads insert 8 * 30000 = 240000 distinct paths, well over the cap, so evictions must
  // happen while other threads insert.
  constexpr int kPathsPerThread = 30000;
  HashCache cache("");
  std::latch start(kThreads);
  std::vector<std::thread> threads;
  std::vector<size_t> largestSeen(kThreads, 0);
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      start.arrive_and_wait();
      for (int i = 0; i < kPathsPerThread; ++i) {
        cache.Insert(ThreadPath("cap", t, i), 1, 1, "h");
        // Size is sampled every 500th insert, to catch any moment where the count passes the cap.
        if (i % 500 == 0) largestSeen[t] = std::max(largestSeen[t], cache.Size());
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (size_t largest : largestSeen) EXPECT_LE(largest, HashCache::kMaxEntries);
  // The count agrees with the entries that are really there.
  size_t found = 0;
  for (int t = 0; t < kThreads; ++t) {
    for (int i = 0; i < kPathsPerThread; ++i) found += !cache.Lookup(ThreadPath("cap", t, i), 1, 1).empty();
  }
  // Every path is looked up, so the counted entries must equal Size exactly.
  EXPECT_EQ(found, cache.Size());
  // Evicting a tenth at the cap leaves more than 90% of kMaxEntries.
  EXPECT_GT(found, HashCache::kMaxEntries * 9 / 10);
  EXPECT_LE(found, HashCache::kMaxEntries);
}

TEST(HashCacheTest, ALargerLoadedCacheLosesATenthPerInsert) {
  TestKit::ScopedTempDir dir;
  std::string file = dir / "hash_cache.dat";
  std::string lines;
  for (int i = 0; i < 150000; ++i) lines += Numbered("/f", i) + "|1|1|h\n";
  TestKit::WriteFile(file, lines);
  HashCache cache(file);
  // The file is loaded first, so Size reports all 150000 loaded lines, which is over the cap.
  cache.EnsureLoaded();
  EXPECT_EQ(cache.Size(), 150000u);
  cache.Insert("/new", 1, 1, "h");
  // A tenth of 150000 is evicted, then one entry is added: 150000 - 15000 + 1 = 135001.
  EXPECT_EQ(cache.Size(), 135001u);
  // A path already present still costs a tenth; it survives that or comes back.
  cache.Insert("/new", 2, 2, "h2");
  // 135001 - 13500 = 121501 if "/new" survived and was replaced. It is 121502 if "/new" was
  // evicted and then added again.
  EXPECT_TRUE(cache.Size() == 121501u || cache.Size() == 121502u) << cache.Size();
  EXPECT_EQ(cache.Lookup("/new", 2, 2), "h2");
}

// The flat storage under eviction: the entries that came first go, every other one is found
// with its own path, size and digest after its path bytes were packed, and new ones fit in.
TEST(HashCacheTest, TableDropsTheFirstEntriesAndKeepsTheOthersWhole) {
  HashCacheTable table;
  // Paths are 1 to 23 copies of one letter, followed by "/" and the index, so every path is unique
  // and their lengths vary.
  auto path = [](size_t i) { return std::string(1 + i % 23, static_cast<char>('a' + i % 26)) + Numbered("/", i); };
  auto digest = [](size_t i) { return i % 3 == 0 ? Numbered("odd digest ", i) : Sha256Hex(std::to_string(i)); };
  auto add = [&](size_t i) {
    const std::string p = path(i);
    // Each new path must be absent before it is added.
    ASSERT_EQ(table.Find(p, std::hash<std::string_view>{}(p)), nullptr) << i;
    table.Add(p, std::hash<std::string_view>{}(p), HashCacheEntry{i, static_cast<int64_t>(i), i % 2 == 0, CachedDigest(digest(i))});
  };
  auto holds = [&](size_t i) {
    const std::string p = path(i);
    const HashCacheEntry* entry = table.Find(p, std::hash<std::string_view>{}(p));
    return entry && entry->size == i && entry->time == static_cast<int64_t>(i) && entry->digest.Text() == digest(i);
  };
  for (size_t i = 0; i < 1000; ++i) add(i);
  // EraseFirst drops the oldest insertions, entries 0 to 299, and returns how many it dropped.
  EXPECT_EQ(table.EraseFirst(300), 300u);
  EXPECT_EQ(table.Size(), 700u);
  for (size_t i = 1000; i < 1500; ++i) add(i);
  EXPECT_EQ(table.EraseFirst(100), 100u);
  // The second erase removed entries 300 to 399, so exactly the entries from 400 on must still be
  // whole.
  for (size_t i = 0; i < 1500; ++i) EXPECT_EQ(holds(i), i >= 400) << i;
  // Asking for more than the table holds erases all 1100 remaining entries and returns 1100.
  EXPECT_EQ(table.EraseFirst(5000), 1100u);
  EXPECT_EQ(table.Size(), 0u);
  // The emptied table accepts new entries again.
  add(7);
  EXPECT_TRUE(holds(7));
}

TEST(HashCacheTest, ProcessWideCacheFileIsInTheRoamingFolder) {
  TestKit::ScopedTempDir dir;
  TestKit::ScopedEnv config("XDG_CONFIG_HOME", dir.Path().c_str());
  // The path is $XDG_CONFIG_HOME/Tarnwell/hash_cache.dat.
  EXPECT_EQ(HashCache::GetCachePath(), dir.Path() + "/Tarnwell/hash_cache.dat");
}

}  // namespace
}  // namespace Tarnwell
