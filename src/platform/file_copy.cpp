#include "platform/file_copy.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/fd_io.h"

namespace Tarnwell {
namespace {

bool Fail(std::string* error, const std::string& what, int code) {
  if (error) *error = what + ": " + std::strerror(code);
  return false;
}

// Closes a descriptor on every way out.
struct Descriptor {
  int fd = -1;
  explicit Descriptor(int value) : fd(value) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
  int Release() {
    int value = fd;
    fd = -1;
    return value;
  }
};

bool IsCancelled(const std::atomic<char>* cancel) { return cancel != nullptr && cancel->load() != 0; }

// 0 when every byte of in went to out, else the errno of the failed call (ECANCELED when the
// cancel flag was raised between two blocks).
int CopyBytes(int in, int out, const std::atomic<char>* cancel) {
  std::vector<char> buffer(1 << 18);
  for (;;) {
    if (IsCancelled(cancel)) return ECANCELED;
    ssize_t n = ReadSomeFromFd(in, buffer.data(), buffer.size());
    if (n < 0) return errno;
    if (n == 0) return 0;
    if (!WriteAllToFd(out, std::string_view(buffer.data(), static_cast<size_t>(n)))) return errno;
  }
}

// Renames from to to unless to exists (then EEXIST); 0 or the errno of the failed step.
int RenameWithoutReplacing(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system without RENAME_NOREPLACE: link() refuses an existing name as well.
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  if (::unlink(from.c_str()) != 0) {
    const int code = errno;
    ::unlink(to.c_str());  // keep one name, the old one
    return code;
  }
  return 0;
}

// Moves temp onto destination; without replace an existing destination makes it fail with EEXIST.
int MoveIntoPlace(const std::string& temp, const std::string& destination, bool replace) {
  if (replace) return ::rename(temp.c_str(), destination.c_str()) == 0 ? 0 : errno;
  return RenameWithoutReplacing(temp, destination);
}

}  // namespace

bool CopyFileAtomically(const std::string& source, const std::string& destination, bool replace,
                        std::string* error, const std::atomic<char>* cancel) {
  // Non-blocking, so that a FIFO is refused below instead of waiting for a writer.
  Descriptor in(::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (in.fd < 0) return Fail(error, "cannot open " + source, errno);
  struct stat info;
  if (::fstat(in.fd, &info) != 0) return Fail(error, "cannot read the status of " + source, errno);
  if (S_ISDIR(info.st_mode)) return Fail(error, "cannot copy " + source, EISDIR);
  if (!S_ISREG(info.st_mode)) {
    if (error) *error = "cannot copy " + source + ": not a regular file";
    return false;
  }

  std::string temp;
  Descriptor out(CreateTempFileBeside(destination, temp));
  if (out.fd < 0) return Fail(error, "cannot create a temp file beside " + destination, errno);

  int code = CopyBytes(in.fd, out.fd, cancel);
  std::string step = "cannot copy " + source + " to " + temp;
  if (code == 0 && ::fchmod(out.fd, info.st_mode & 0777) != 0) {
    code = errno;
    step = "cannot set the mode of " + temp;
  }
  if (::close(out.Release()) != 0 && code == 0) {
    code = errno;
    step = "cannot close " + temp;
  }
  if (code == 0 && IsCancelled(cancel)) code = ECANCELED;  // the last moment the old file can stay
  if (code == 0) {
    code = MoveIntoPlace(temp, destination, replace);
    step = "cannot move " + temp + " to " + destination;
  }
  if (code != 0) {
    ::unlink(temp.c_str());
    return Fail(error, step, code);
  }
  return true;
}

bool RenameNoReplace(const std::string& from, const std::string& to, std::string* error) {
  const int code = RenameWithoutReplacing(from, to);
  return code == 0 || Fail(error, "cannot rename " + from + " to " + to, code);
}

}  // namespace Tarnwell
