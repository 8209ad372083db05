/*
 * Converts between Unix times and the program's 100-ns ticks by shifting by the epoch offset in
 * whole seconds.
 */
#include "platform/file_time.h"

namespace Tarnwell {

int64_t FileTimeFromUnix(int64_t seconds, int64_t nanoseconds) {
  // Nanoseconds are cut down to whole ticks, so 150 ns adds 1 tick.
  return (seconds + kUnixEpochInTicks / kTicksPerSecond) * kTicksPerSecond + nanoseconds / 100;
}

int64_t FileTimeFromStat(const struct stat& st) {
  return FileTimeFromUnix(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
}

int64_t UnixSecondsFromFileTime(int64_t ticks) {
  return (ticks - kUnixEpochInTicks) / kTicksPerSecond;
}

int64_t LastWriteTimeOf(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return 0;
  return FileTimeFromStat(st);
}

}  // namespace Tarnwell
