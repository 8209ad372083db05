/*
 * Wraps a file reached through a descriptor of its folder plus a descriptor of the file opened
 * inside that folder. Open fills both descriptors and the fstat result. Reads rewind the shared
 * file descriptor each time. Replace writes a temp file in the same folder and renames it over the
 * name. Both descriptors are closed only by the destructor.
 */
#include "platform/pinned_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/fd_io.h"
#include "platform/hex.h"

namespace Tarnwell {
namespace {

// O_NOFOLLOW makes a symbolic link fail with ELOOP, and O_NONBLOCK stops opening a FIFO from
// waiting for a writer.
constexpr int kReadFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// A new file named name + ".tmp" + a random suffix in folder, mode 0600; its name in tempName.
// -1 on failure (errno set).
int CreateTempFileIn(int folder, const std::string& name, std::string& tempName) {
  // Only a name clash (EEXIST) leads to another try; any other error from getrandom or openat
  // returns at once.
  for (int attempt = 0; attempt < 100; ++attempt) {
    uint8_t random[6];
    if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) return -1;
    // For "a.txt" the name is "a.txt.tmp" followed by the hex form of 6 random bytes.
    tempName = name + ".tmp" + HexEncode(random, sizeof random);
    const int fd = ::openat(folder, tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool Fail(std::string* error, const std::string& what) {
  // errno is read here, so callers must restore it before calling Fail.
  if (error) *error = what + ": " + std::strerror(errno);
  return false;
}

}  // namespace

PinnedFile::~PinnedFile() {
  if (file_ >= 0) ::close(file_);
  if (folder_ >= 0) ::close(folder_);
}

PinnedFile::OpenResult PinnedFile::Open(const std::string& path) {
  path_ = path;
  const size_t slash = path.rfind('/');
  name_ = slash == std::string::npos ? path : path.substr(slash + 1);
  // "/x" gives folder "/", "x" gives ".", and "d/x" gives "d".
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  // A path ending in '/' leaves name_ empty and so opens nothing.
  if (name_.empty() || name_ == "." || name_ == "..") return OpenResult::kNotRegularFile;
  folder_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_ < 0) return OpenResult::kFailed;
  file_ = ::openat(folder_, name_.c_str(), kReadFlags);
  // ELOOP comes from O_NOFOLLOW meeting a link, so it is reported as not a regular file rather
  // than as a failure.
  if (file_ < 0) return errno == ELOOP ? OpenResult::kNotRegularFile : OpenResult::kFailed;
  if (::fstat(file_, &info_) != 0) return OpenResult::kFailed;
  return S_ISREG(info_.st_mode) ? OpenResult::kOpened : OpenResult::kNotRegularFile;
}

bool PinnedFile::ReadAll(std::string& content) const {
  content.clear();
  // ReadAll and CountByte share one descriptor, so each rewinds it to read from the start.
  if (::lseek(file_, 0, SEEK_SET) != 0) return false;
  return ReadAllFromFd(file_, content);
}

bool PinnedFile::CountByte(char byte, uint64_t& count) const {
  count = 0;
  if (::lseek(file_, 0, SEEK_SET) != 0) return false;
  char block[8192];
  for (;;) {
    const ssize_t n = ReadSomeFromFd(file_, block, sizeof block);
    if (n < 0) return false;
    if (n == 0) return true;
    for (ssize_t i = 0; i < n; ++i) count += block[i] == byte ? 1 : 0;
  }
}

bool PinnedFile::Replace(std::string_view content, std::string* error) const {
  std::string tempName;
  const int fd = CreateTempFileIn(folder_, name_, tempName);
  if (fd < 0) return Fail(error, "cannot create a temp file beside " + path_);
  // The permission bits are copied and the data is flushed before the rename, so the name never
  // points at a file with partial data or default permissions.
  bool written = WriteAllToFd(fd, content) && ::fchmod(fd, info_.st_mode & 07777) == 0 && ::fdatasync(fd) == 0;
  // errno is saved because close may change it; the first failure is the one reported.
  int saved = errno;
  if (::close(fd) != 0 && written) {
    written = false;
    saved = errno;
  }
  if (written && ::renameat(folder_, tempName.c_str(), folder_, name_.c_str()) == 0) return true;
  if (written) saved = errno;
  ::unlinkat(folder_, tempName.c_str(), 0);
  errno = saved;
  return Fail(error, (written ? "cannot rename " : "cannot write ") + tempName + " in the folder of " + path_);
}

}  // namespace Tarnwell
