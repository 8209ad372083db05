#pragma once
#include <signal.h>

namespace Tarnwell {

// SIGTERM and SIGINT as a readable descriptor, for a serving loop that polls: while the
// object lives the two signals are blocked for the calling thread (create it before any
// other thread, which inherits the mask) and delivered through a signalfd instead of
// ending the process. The destructor restores the previous mask.
class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // False when the signalfd could not be made (the signals then keep their default action).
  bool IsOpen() const { return fd_ >= 0; }
  // Readable (poll) once a stop signal is pending.
  int Descriptor() const { return fd_; }
  // Takes one pending stop signal, without waiting; false when none was pending.
  bool TakePending();

 private:
  int fd_ = -1;
  sigset_t previousMask_;
};

}  // namespace Tarnwell
