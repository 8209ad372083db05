#pragma once
#include <string>

namespace Tarnwell {

// An exclusive advisory lock (flock) on a lock file, held for the object's lifetime. The lock
// file is created when missing (mode 0600). Every open of the lock file locks on its own, so
// two objects exclude each other within one process as well as across processes. A holder may
// remove the lock file (RemoveFile); whoever then gets the lock of the removed file notices
// and locks the file at the path afresh, so two holders never overlap.
class ExclusiveFileLock {
 public:
  // Blocks until the lock is held or fails.
  explicit ExclusiveFileLock(const std::string& lockPath);
  ~ExclusiveFileLock();
  ExclusiveFileLock(const ExclusiveFileLock&) = delete;
  ExclusiveFileLock& operator=(const ExclusiveFileLock&) = delete;

  // True when the lock is held.
  bool IsHeld() const { return fd_ >= 0; }
  // What failed when the lock is not held.
  const std::string& Error() const { return error_; }

  // Removes the lock file while the lock is held. The next locker may start at once, so this
  // is the last step of the work the lock guards.
  void RemoveFile();

 private:
  int fd_ = -1;
  std::string path_;
  std::string error_;
};

}  // namespace Tarnwell
