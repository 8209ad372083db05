#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Tarnwell {
namespace {

// True when path still names the file open at fd: a holder that removed it has not left a
// stale descriptor behind for this locker.
bool PathNamesDescriptor(const std::string& path, int fd) {
  struct stat atPath;
  struct stat held;
  return ::lstat(path.c_str(), &atPath) == 0 && ::fstat(fd, &held) == 0 && atPath.st_dev == held.st_dev &&
         atPath.st_ino == held.st_ino;
}

}  // namespace

ExclusiveFileLock::ExclusiveFileLock(const std::string& lockPath) : path_(lockPath) {
  for (;;) {
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
      error_ = "cannot open " + lockPath + ": " + std::strerror(errno);
      return;
    }
    int rc;
    do {
      rc = ::flock(fd, LOCK_EX);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
      error_ = "cannot lock " + lockPath + ": " + std::strerror(errno);
      ::close(fd);
      return;
    }
    if (PathNamesDescriptor(lockPath, fd)) {
      fd_ = fd;
      return;
    }
    ::close(fd);  // the file was removed while this waited: lock the one at the path now
  }
}

ExclusiveFileLock::~ExclusiveFileLock() {
  if (fd_ >= 0) ::close(fd_);  // closing the last descriptor releases the lock
}

void ExclusiveFileLock::RemoveFile() {
  if (fd_ >= 0 && PathNamesDescriptor(path_, fd_)) ::unlink(path_.c_str());
}

}  // namespace Tarnwell
