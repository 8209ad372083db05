#include "engine/file_sha256.h"

#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

#include "engine/hash_cache.h"
#include "platform/file_time.h"

namespace Tarnwell {
namespace {

// File systems stamp times with a coarse clock (a few ms on ext4, 2 s on FAT): a file
// rewritten within that granule keeps its time, so only older files are cached.
constexpr int64_t kTimeGranule = 2 * kTicksPerSecond;

int64_t NowInTicks() {
  struct timespec now;
  ::clock_gettime(CLOCK_REALTIME, &now);
  return FileTimeFromUnix(now.tv_sec, now.tv_nsec);
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         FileTimeFromStat(a) == FileTimeFromStat(b);
}

}  // namespace

std::string ComputeFileSha256(const std::string& path, const BytesReadObserver& onBlock) {
  HashCache& cache = HashCache::Instance();
  // The open file's status serves the cache lookup, so a file that is read costs no stat
  // of its path. One that cannot be opened is still looked up by its path's status.
  struct stat before;
  const int fd = OpenRegularFileForReading(path, &before);
  if (fd < 0) {
    if (::stat(path.c_str(), &before) != 0) return {};
    return cache.Lookup(path, static_cast<uint64_t>(before.st_size), FileTimeFromStat(before));
  }
  std::string cached = cache.Lookup(path, static_cast<uint64_t>(before.st_size), FileTimeFromStat(before));
  if (!cached.empty()) {
    ::close(fd);
    return cached;
  }
  int64_t startedAt = NowInTicks();
  struct stat after;
  std::string digest = Sha256OfRegularFile(fd, before, after, onBlock);
  const bool cacheable =
      !digest.empty() && SameFile(before, after) && FileTimeFromStat(after) < startedAt - kTimeGranule;
  ::close(fd);
  if (cacheable) cache.Insert(path, static_cast<uint64_t>(before.st_size), FileTimeFromStat(before), digest);
  return digest;
}

}  // namespace Tarnwell
