/*
 * Implements the two byte sources: a view of bytes in memory and a regular file read with pread.
 * Both Read methods check the requested span against the size before touching out. This way, a
 * span past the end fails at once, and a file read fails again if the file turns out shorter than
 * its recorded size.
 */
#include "platform/byte_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace Tarnwell {

bool MemoryByteSource::Read(uint64_t offset, size_t length, std::string& out) const {
  // Written as length > size - offset so that offset + length can never wrap around. An offset
  // equal to the size with length 0 succeeds with an empty string.
  if (offset > bytes.size() || length > bytes.size() - offset) return false;
  out.assign(bytes.substr(offset, length));
  return true;
}

std::unique_ptr<FileByteSource> FileByteSource::Open(const std::string& path) {
  // O_NONBLOCK keeps open from waiting for a writer on a FIFO before the type check below turns it
  // away.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return nullptr;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  // The size is taken once, here, so later growth of the file is never visible through Size() or
  // Read.
  return std::unique_ptr<FileByteSource>(new FileByteSource(fd, static_cast<uint64_t>(info.st_size)));
}

FileByteSource::~FileByteSource() { ::close(fd); }

bool FileByteSource::Read(uint64_t offset, size_t length, std::string& out) const {
  if (offset > size || length > size - offset) return false;
  out.resize(length);
  size_t done = 0;
  while (done < length) {
    // pread takes the offset itself, so reads share no file position and leave none behind.
    const ssize_t got = ::pread(fd, out.data() + done, length - done, static_cast<off_t>(offset + done));
    // An interrupted call has read nothing and is simply retried.
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;  // an error, or the file has shrunk since it was opened
    done += static_cast<size_t>(got);
  }
  return true;
}

}  // namespace Tarnwell
