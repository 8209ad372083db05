/*
 * Reads a state file in one pass under a size cap, checking the open descriptor rather than the
 * path, so the file that is checked is the file that is read. Each failure is kept as an errno
 * value. That value is put back into errno after the descriptor is closed. StateFileReadError
 * turns those values into text.
 */
#include "platform/state_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/fd_io.h"

namespace Tarnwell {

bool ReadStateFileBytes(const std::string& path, std::string& content) {
  content.clear();
  // O_NONBLOCK keeps a FIFO from blocking the open, and O_NOCTTY keeps a terminal device from
  // becoming the controlling terminal.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return false;
  struct stat st;
  int failure = 0;
  if (::fstat(fd, &st) != 0) {
    failure = errno;
  } else if (!S_ISREG(st.st_mode)) {
    failure = EINVAL;
  } else if (static_cast<uintmax_t>(st.st_size) > kMaxStateFileBytes) {
    failure = EFBIG;
  } else if (!ReadFromFdUpTo(fd, content, kMaxStateFileBytes)) {
    failure = errno;
  } else if (content.size() > kMaxStateFileBytes) {  // it grew while read
    failure = EFBIG;
  }
  ::close(fd);
  if (failure == 0) return true;
  content.clear();
  // errno is set only after close, whose own result could otherwise replace the failure's errno.
  errno = failure;
  return false;
}

std::string StateFileReadError(int errorNumber) {
  if (errorNumber == EINVAL) return "not a regular file";
  if (errorNumber == EFBIG) return "larger than " + std::to_string(kMaxStateFileBytes) + " bytes";
  return std::strerror(errorNumber);
}

}  // namespace Tarnwell
