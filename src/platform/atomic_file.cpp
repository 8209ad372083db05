/*
 * Writes files by replacement: the content goes to a temp file beside the target, which is given
 * its mode, flushed with fdatasync, closed and renamed over the target, so readers see either the
 * old file or the new one. A failure records the step, the temp path and strerror, and can be
 * turned into a message. The reading side opens with chosen flags, can require a privately owned
 * regular file, and offers a read capped at a maximum size.
 */
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/fd_io.h"

namespace Tarnwell {
namespace {

// Must be called while errno still holds the failing call's error.
bool Fail(AtomicWriteFailure& failure, AtomicWriteStep step, const std::string& tempPath) {
  failure.step = step;
  failure.tempPath = tempPath;
  failure.reason = std::strerror(errno);
  return false;
}

// Replaces path with content in a new file of exactly mode, written and flushed under a unique
// temp name beside it and renamed over path.
bool ReplaceWithNewFile(const std::string& path, std::string_view content, AtomicWriteFailure& failure,
                        mode_t mode) {
  std::string tempPath;
  int fd = CreateTempFileBeside(path, tempPath);
  // Creation failed, so no temp name exists; path + ".tmp" stands in for it in the report.
  if (fd < 0) return Fail(failure, AtomicWriteStep::kCreateTemp, path + ".tmp");

  // The && chain skips later steps after a failure; fdatasync runs before rename so the data is on
  // disk before the name points at it.
  bool ok = WriteAllToFd(fd, content) && ::fchmod(fd, mode) == 0 && ::fdatasync(fd) == 0;
  // A failing close also counts as a failed write.
  if (::close(fd) != 0) ok = false;
  AtomicWriteStep failed = ok ? AtomicWriteStep::kNone : AtomicWriteStep::kWriteTemp;
  if (ok && ::rename(tempPath.c_str(), path.c_str()) != 0) failed = AtomicWriteStep::kReplace;
  if (failed != AtomicWriteStep::kNone) {
    // errno is saved so the unlink cannot replace the reason that is reported.
    int saved = errno;
    ::unlink(tempPath.c_str());
    errno = saved;
    return Fail(failure, failed, tempPath);
  }
  return true;
}

// Always returns false so it can follow || and pass the failure through.
bool Described(const std::string& path, const AtomicWriteFailure& failure, std::string* error) {
  if (error) {
    switch (failure.step) {
      case AtomicWriteStep::kCreateTemp: *error = "cannot create a temp file beside " + path; break;
      case AtomicWriteStep::kReplace: *error = "cannot rename " + failure.tempPath + " to " + path; break;
      // Every other step, kWriteTemp in particular, is reported as a failed write of the temp
      // file.
      default: *error = "cannot write " + failure.tempPath; break;
    }
    *error += ": " + failure.reason;
  }
  return false;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view content, AtomicWriteFailure& failure,
                         mode_t mode) {
  struct stat existing;
  // An existing file keeps its permission bits (07777, including setuid, setgid and sticky); mode
  // is used only when stat fails, as for a new file.
  mode_t finalMode = ::stat(path.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : mode;
  return ReplaceWithNewFile(path, content, failure, finalMode);
}

bool WriteFileAtomically(const std::string& path, std::string_view content, std::string* error, mode_t mode) {
  AtomicWriteFailure failure;
  return WriteFileAtomically(path, content, failure, mode) || Described(path, failure, error);
}

bool WritePrivateFileAtomically(const std::string& path, std::string_view content, std::string* error) {
  AtomicWriteFailure failure;
  // Always 0600, even when the file being replaced had another mode.
  return ReplaceWithNewFile(path, content, failure, 0600) || Described(path, failure, error);
}

namespace {

// A regular file owned by this user that neither its group nor others may write.
bool IsOwnedPrivately(int fd) {
  struct stat st;
  // 022 covers the group and other write bits.
  return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 022) == 0;
}

bool ReadWholeFileWithFlags(const std::string& path, std::string& content, int flags, int* errorNumber,
                            bool requireOwned = false) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | flags);
  if (fd < 0) {
    if (errorNumber) *errorNumber = errno;
    return false;
  }
  if (requireOwned && !IsOwnedPrivately(fd)) {
    // A file that fails the ownership check is reported as EPERM.
    if (errorNumber) *errorNumber = EPERM;
    ::close(fd);
    return false;
  }
  bool read = ReadAllFromFd(fd, content);
  // errno is whatever the failed read left.
  if (!read && errorNumber) *errorNumber = errno;
  ::close(fd);
  return read;
}

}  // namespace

bool ReadWholeFileBytes(const std::string& path, std::string& content, int* errorNumber) {
  return ReadWholeFileWithFlags(path, content, 0, errorNumber);
}

BoundedReadStatus ReadWholeFileBytesUpTo(const std::string& path, std::string& content, size_t maxBytes) {
  content.clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return BoundedReadStatus::kUnreadable;
  struct stat st;
  BoundedReadStatus status = BoundedReadStatus::kRead;
  if (::fstat(fd, &st) != 0) {
    status = BoundedReadStatus::kUnreadable;
  } else if (S_ISREG(st.st_mode) && static_cast<uintmax_t>(st.st_size) > maxBytes) {
    status = BoundedReadStatus::kTooLarge;
  } else if (!ReadFromFdUpTo(fd, content, maxBytes)) {
    status = BoundedReadStatus::kUnreadable;
  } else if (content.size() > maxBytes) {
    status = BoundedReadStatus::kTooLarge;
  }
  ::close(fd);
  // On any failure the caller gets empty content.
  if (status != BoundedReadStatus::kRead) content.clear();
  return status;
}

bool ReadWholeFileBytesNoFollow(const std::string& path, std::string& content, int* errorNumber) {
  return ReadWholeFileWithFlags(path, content, O_NOFOLLOW, errorNumber);
}

bool ReadOwnedFileBytes(const std::string& path, std::string& content, int* errorNumber) {
  // O_NOFOLLOW refuses a symbolic link as the final path part, and O_NONBLOCK keeps the open from
  // blocking on a FIFO.
  return ReadWholeFileWithFlags(path, content, O_NOFOLLOW | O_NONBLOCK, errorNumber, true);
}

}  // namespace Tarnwell
