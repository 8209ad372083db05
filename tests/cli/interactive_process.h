#pragma once
#include <sys/types.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Tarnwell::TestKit {

// A program run with pipes on its standard input, output and error, for tests that talk to
// it while it runs (the live mode). It inherits the environment and working directory.
class InteractiveProcess {
 public:
  // Starts arguments[0] (a path) with the other arguments; throws when it cannot start.
  explicit InteractiveProcess(const std::vector<std::string>& arguments);
  // Closes its input and waits for it; kills it when it does not end within 10 s.
  ~InteractiveProcess();
  InteractiveProcess(const InteractiveProcess&) = delete;
  InteractiveProcess& operator=(const InteractiveProcess&) = delete;

  void Write(const std::string& text);
  void CloseInput();
  // True once its standard output holds text after the first `from` bytes, false after timeoutMs.
  bool WaitForOutput(const std::string& text, size_t from = 0, int timeoutMs = 5000);
  std::string Output();
  std::string ErrorOutput();
  // Ends it at once (SIGKILL), as a crash would.
  void Kill();
  // Sends it signal (SIGSTOP, SIGCONT, ...) while it runs.
  void Signal(int signal);
  // Its exit status after it ended (closing its input first, unless closeInput is false); -1
  // when it had to be killed. What it wrote last has been collected when this returns.
  int Wait(int timeoutMs = 10000, bool closeInput = true);

 private:
  void Collect(int fd, std::string& into);

  pid_t pid_ = -1;
  int input_ = -1;
  int exitCode_ = -1;
  bool waited_ = false;
  int readersAtEnd_ = 0;  // output readers that have seen their pipe close
  std::mutex mutex_;
  std::condition_variable changed_;
  std::string output_;
  std::string errorOutput_;
  std::thread outputReader_;
  std::thread errorReader_;
};

}  // namespace Tarnwell::TestKit
