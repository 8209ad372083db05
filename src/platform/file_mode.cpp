/*
 * Changes a mode through a descriptor rather than a path: the path is opened without following a
 * final link, fchmod acts on what was opened, and the descriptor is closed again.
 */
#include "platform/file_mode.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/user_folders.h"

namespace Tarnwell {
namespace {

bool ChangeModeOfOpened(const std::string& path, mode_t mode, int flags) {
  // O_NONBLOCK: a FIFO planted at path must not stall the open.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | flags);
  if (fd < 0) return false;
  const bool changed = ::fchmod(fd, mode) == 0;
  // close may overwrite errno, so fchmod's error is saved and put back for the caller.
  const int saved = errno;
  ::close(fd);
  errno = saved;
  return changed;
}

}  // namespace

bool SetModeNoFollow(const std::string& path, mode_t mode) { return ChangeModeOfOpened(path, mode, 0); }

bool EnsurePrivateFolder(const std::string& path) {
  return EnsureFolder(path) && ChangeModeOfOpened(path, 0700, O_DIRECTORY);
}

}  // namespace Tarnwell
