#pragma once
#include <string>

namespace Tarnwell {

// Reads lines from a descriptor (a terminal or a pipe) for a loop that another thread must be
// able to wake while it waits for input: Wake makes the waiting ReadLine return at once, and
// the next ReadLine goes on where this one stopped. Lines end at a line feed, which is
// dropped; a last line without one is a line too. One thread reads; any thread may wake.
class WakeableLineReader {
 public:
  // Reads from fd, which stays open and is not owned.
  explicit WakeableLineReader(int fd);
  ~WakeableLineReader();
  WakeableLineReader(const WakeableLineReader&) = delete;
  WakeableLineReader& operator=(const WakeableLineReader&) = delete;

  enum class Result { kLine, kEnd, kWoken };
  // kLine with line set; kEnd at the end of input or on a read error; kWoken after Wake.
  Result ReadLine(std::string& line);

  // Ends the wait of ReadLine now, or of the next one when none waits.
  void Wake();

 private:
  bool TakeLine(std::string& line);

  const int fd_;
  int wakeFd_ = -1;  // an eventfd; readable once woken
  std::string buffered_;
  bool ended_ = false;
};

}  // namespace Tarnwell
