/*
 * Blocks SIGTERM and SIGINT for the calling thread and receives them through a non-blocking
 * signalfd. When the signalfd cannot be made, the previous mask is restored at once, so the
 * destructor undoes nothing.
 */
#include "platform/stop_signals.h"

#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>

namespace Tarnwell {
namespace {

sigset_t StopSet() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  return set;
}

}  // namespace

StopSignals::StopSignals() {
  sigset_t set = StopSet();
  if (::pthread_sigmask(SIG_BLOCK, &set, &previousMask_) != 0) return;
  fd_ = ::signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
  if (fd_ < 0) ::pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
}

StopSignals::~StopSignals() {
  if (fd_ < 0) return;
  ::close(fd_);
  ::pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
}

bool StopSignals::TakePending() {
  signalfd_siginfo info;
  ssize_t got;
  do {
    got = ::read(fd_, &info, sizeof(info));
  } while (got < 0 && errno == EINTR);
  return got == static_cast<ssize_t>(sizeof(info));
}

}  // namespace Tarnwell
