#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/fd_io.h"

namespace Tarnwell {
namespace {

bool Fail(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
  return false;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view content, std::string* error, mode_t mode) {
  std::string tempPath;
  int fd = CreateTempFileBeside(path, tempPath);
  if (fd < 0) return Fail(error, "cannot create a temp file beside " + path);

  struct stat existing;
  mode_t finalMode = ::stat(path.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : mode;
  bool ok = WriteAllToFd(fd, content) && ::fchmod(fd, finalMode) == 0 && ::fdatasync(fd) == 0;
  std::string failure = ok ? std::string() : "cannot write " + tempPath;
  if (::close(fd) != 0 && ok) {
    ok = false;
    failure = "cannot close " + tempPath;
  }
  if (ok && ::rename(tempPath.c_str(), path.c_str()) != 0) {
    ok = false;
    failure = "cannot rename " + tempPath + " to " + path;
  }
  if (!ok) {
    int saved = errno;
    ::unlink(tempPath.c_str());
    errno = saved;
    return Fail(error, failure);
  }
  return true;
}

bool ReadWholeFileBytes(const std::string& path, std::string& content) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  content.clear();
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    content.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}

}  // namespace Tarnwell
