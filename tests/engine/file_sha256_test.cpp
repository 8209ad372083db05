/*
 * Tests ComputeFileSha256 against the system sha256sum and its use of HashCache::Instance(). A
 * file whose modification time is an hour old is hashed once and then served from the cache. A
 * same-size rewrite that changes only the sub-second part of the time is hashed again. Files with
 * a current time make no cache entry. Missing paths and directories give an empty digest. The
 * fixture supplies the temporary folder dir_.
 */
#include "engine/file_sha256.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>

#include "engine/hash_cache.h"
#include "platform/sha256.h"
#include "private_hash_cache_test.h"
#include "sha256sum_oracle.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::WriteFile;

// Sets the file's modification time to seconds (Unix) plus nanoseconds.
void SetModified(const std::string& path, time_t seconds, long nanoseconds) {
  // The first entry is the access time and the second the modification time; both get the same
  // value, and flags 0 follows symlinks.
  struct timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

class FileSha256Test : public TestKit::PrivateHashCacheTest {
 protected:
  HashCache& cache_ = HashCache::Instance();
};

TEST_F(FileSha256Test, EqualsSha256sumAndServesUnchangedFilesFromTheCache) {
  std::string path = dir_ / "data.bin";
  WriteFile(path, std::string(300000, 'q') + "tail");
  // An hour in the past makes the file old enough to be cached. The 500 ns keep the sub-second
  // part non-zero.
  SetModified(path, std::time(nullptr) - 3600, 500);
  std::string expected = TestKit::Sha256sumOf(path);
  // The first call must miss, so hits stays unchanged. Only the second call is served from the
  // cache.
  uint64_t hitsBefore = cache_.hits;
  EXPECT_EQ(ComputeFileSha256(path), expected);
  EXPECT_EQ(cache_.hits, hitsBefore);
  EXPECT_EQ(ComputeFileSha256(path), expected);
  EXPECT_EQ(cache_.hits, hitsBefore + 1);
}

TEST_F(FileSha256Test, SameSizeRewriteWithinTheSameSecondIsHashedAgain) {
  std::string path = dir_ / "f.txt";
  time_t past = std::time(nullptr) - 3600;
  WriteFile(path, "version-1");
  // Both versions are 9 bytes long and share the same second (0.1 s and then 0.6 s). Only the
  // nanoseconds tell the rewrite apart.
  SetModified(path, past, 100000000);
  EXPECT_EQ(ComputeFileSha256(path), Sha256Hex("version-1"));
  WriteFile(path, "version-2");
  SetModified(path, past, 600000000);
  EXPECT_EQ(ComputeFileSha256(path), Sha256Hex("version-2"));
}

TEST_F(FileSha256Test, FreshFilesAreNotCachedSinceTheirTimeCannotTellARewrite) {
  std::string path = dir_ / "fresh.txt";
  // Rewrites within the file system's time granule keep the file's time.
  for (const char* content : {"aaaa", "bbbb", "cccc"}) {
    WriteFile(path, content);
    EXPECT_EQ(ComputeFileSha256(path), Sha256Hex(content));
  }
  // None of the three writes left an entry, because each file carries the current time.
  EXPECT_EQ(cache_.Size(), 0u);
}

TEST_F(FileSha256Test, MissingFileGivesEmptyAndNoEntry) {
  EXPECT_EQ(ComputeFileSha256(dir_ / "gone.txt"), "");
  // A directory is not hashed either.
  EXPECT_EQ(ComputeFileSha256(dir_.Path()), "");
  EXPECT_EQ(cache_.Size(), 0u);
}

}  // namespace
}  // namespace Tarnwell
