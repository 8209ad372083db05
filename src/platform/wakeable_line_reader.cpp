/*
 * Splits the bytes of a descriptor into lines through a buffer, while an eventfd lets another
 * thread cut a blocking poll short. ReadLine hands out a buffered line first and only then polls
 * both descriptors. A wake drains the eventfd and returns kWoken with the buffer kept, and input
 * is appended to the buffer. End of input or a poll error sets ended_, after which a last
 * unterminated line is still returned once.
 */
#include "platform/wakeable_line_reader.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "platform/fd_io.h"

namespace Tarnwell {

// If eventfd fails, wakeFd_ is -1: ReadLine then polls fd alone and Wake does nothing.
WakeableLineReader::WakeableLineReader(int fd) : fd_(fd), wakeFd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

WakeableLineReader::~WakeableLineReader() {
  if (wakeFd_ >= 0) ::close(wakeFd_);
}

bool WakeableLineReader::TakeLine(std::string& line) {
  size_t end = buffered_.find('\n');
  if (end == std::string::npos) {
    if (!ended_ || buffered_.empty()) return false;
    end = buffered_.size();
  }
  line = buffered_.substr(0, end);
  buffered_.erase(0, end < buffered_.size() ? end + 1 : end);
  return true;
}

WakeableLineReader::Result WakeableLineReader::ReadLine(std::string& line) {
  for (;;) {
    if (TakeLine(line)) return Result::kLine;
    if (ended_) return Result::kEnd;
    pollfd entries[] = {{fd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    int ready = ::poll(entries, wakeFd_ >= 0 ? 2 : 1, -1);
    if (ready < 0) {
      if (errno == EINTR) continue;
      ended_ = true;
      continue;
    }
    if (wakeFd_ >= 0 && entries[1].revents) {
      uint64_t count;
      while (::read(wakeFd_, &count, sizeof(count)) > 0) {
      }
      return Result::kWoken;
    }
    char chunk[4096];
    ssize_t got = ReadSomeFromFd(fd_, chunk, sizeof(chunk));
    if (got <= 0)
      ended_ = true;
    else
      buffered_.append(chunk, static_cast<size_t>(got));
  }
}

void WakeableLineReader::Wake() {
  if (wakeFd_ < 0) return;
  uint64_t one = 1;
  [[maybe_unused]] ssize_t written = ::write(wakeFd_, &one, sizeof(one));
}

}  // namespace Tarnwell
