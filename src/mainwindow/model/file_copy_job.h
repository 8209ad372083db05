#pragma once
#include <atomic>
#include <string>
#include <thread>

namespace Tarnwell {

// One file copy (SafeCopyFile with overwrite) on a short-lived thread of its own, for a caller
// that keeps its window painted meanwhile and may cancel. The thread touches no window; it
// writes the result first and the done flag second, and is always joined.
class FileCopyJob {
 public:
  // Starts copying source over destination.
  FileCopyJob(std::string source, std::string destination);
  ~FileCopyJob();  // waits for the copy
  FileCopyJob(const FileCopyJob&) = delete;
  FileCopyJob& operator=(const FileCopyJob&) = delete;

  // True once the copy has ended, either way.
  bool Done() const { return done_.load(); }
  // Asks the copy to stop; it stops between blocks or before its final rename.
  void Cancel() { cancel_.store(1); }

  // Waits for the copy and returns true when it succeeded and was not cancelled. After a
  // cancel, a destination that existed before keeps its old bytes (or the copied ones, when
  // the copy had already completed), and one that did not exist before is removed.
  bool Finish();

 private:
  std::string source_;
  std::string destination_;
  bool destinationExisted_ = false;
  std::atomic<char> cancel_{0};
  std::atomic<bool> result_{false};
  std::atomic<bool> done_{false};
  std::thread thread_;  // last: started once everything it reads is set
};

}  // namespace Tarnwell
