/*
 * Builds a local file's FileInfo from its path below a root and its stat data.
 */
#include "records/file_info.h"

#include <sys/stat.h>

#include "platform/file_time.h"

namespace Tarnwell {

FileInfo::FileInfo(const std::filesystem::path& file, const std::filesystem::path& root)
    : name(file.filename().string()), fullPath(file.string()) {
  relativePath = std::filesystem::weakly_canonical(file).lexically_relative(std::filesystem::weakly_canonical(root))
                     .generic_string();
  struct stat st;
  // A failed stat leaves size, time, device and inode at their default 0.
  if (::stat(file.c_str(), &st) == 0) {
    size = st.st_size;
    lastWriteTime = FileTimeFromStat(st);
    device = st.st_dev;
    inode = st.st_ino;
  }
}

}  // namespace Tarnwell
