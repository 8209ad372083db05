/*
 * Thin loops over read, write and mkostemp that retry after EINTR and short transfers.
 */
#include "platform/fd_io.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <vector>

namespace Tarnwell {

bool WriteAllToFd(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A short write advances the view, and the loop writes the rest.
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

ssize_t ReadSomeFromFd(int fd, void* data, size_t size) {
  for (;;) {
    ssize_t n = ::read(fd, data, size);
    if (n >= 0 || errno != EINTR) return n;
  }
}

bool ReadAllFromFd(int fd, std::string& content) { return ReadFromFdUpTo(fd, content, SIZE_MAX); }

bool ReadFromFdUpTo(int fd, std::string& content, size_t maxBytes) {
  content.clear();
  char buffer[65536];
  // The check runs before each read, so content can end up to one buffer past maxBytes; e.g.
  // maxBytes 10 and a 100-byte read stop with 100 bytes, which tells the caller it was too big.
  while (content.size() <= maxBytes) {
    ssize_t n = ReadSomeFromFd(fd, buffer, sizeof buffer);
    if (n < 0) return false;
    if (n == 0) return true;
    content.append(buffer, static_cast<size_t>(n));
  }
  return true;
}

int CreateTempFileBeside(const std::string& path, std::string& tempPath) {
  std::string pattern = path + ".tmpXXXXXX";
  // mkostemp rewrites the XXXXXX in place, so it needs a writable, null-terminated copy.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd >= 0) tempPath = name.data();
  return fd;
}

}  // namespace Tarnwell
