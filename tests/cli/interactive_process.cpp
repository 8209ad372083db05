/*
 * Runs a child program with pipes on its standard input, output and error. Two reader threads
 * append output and error into strings under one mutex and wake a condition variable, which
 * WaitForOutput and Wait sleep on. Write feeds the input pipe, and CloseInput gives the child end
 * of input. Wait polls for the exit, kills after a deadline, then waits briefly for both readers
 * to drain. The destructor waits and joins the readers.
 */
#include "cli/interactive_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>

extern char** environ;

namespace Tarnwell::TestKit {

InteractiveProcess::InteractiveProcess(const std::vector<std::string>& arguments) {
  int in[2], out[2], err[2];
  // O_CLOEXEC keeps every pipe end out of the child except the three that dup2 copies to 0, 1 and
  // 2, because dup2 does not carry the flag over.
  if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0)
    throw std::runtime_error("InteractiveProcess: no pipes");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  // posix_spawn, not posix_spawnp, so argv[0] must be a path; no PATH search is done.
  int error = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent closes the child's ends so that readers see end of file once the child side closes.
  for (int fd : {in[0], out[1], err[1]}) ::close(fd);
  input_ = in[1];
  // The readers start even if spawning failed, so the error path can join them; with every write
  // end closed, they end at once.
  outputReader_ = std::thread(&InteractiveProcess::Collect, this, out[0], std::ref(output_));
  errorReader_ = std::thread(&InteractiveProcess::Collect, this, err[0], std::ref(errorOutput_));
  if (error != 0) {
    CloseInput();
    outputReader_.join();
    errorReader_.join();
    throw std::runtime_error("InteractiveProcess: cannot start " + arguments[0]);
  }
}

InteractiveProcess::~InteractiveProcess() {
  Wait();
  outputReader_.join();
  errorReader_.join();
}

// Reads until end of file or error, retrying on EINTR; each chunk is appended under the mutex and
// announced.
void InteractiveProcess::Collect(int fd, std::string& into) {
  char buffer[4096];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    std::lock_guard<std::mutex> lock(mutex_);
    into.append(buffer, static_cast<size_t>(got));
    changed_.notify_all();
  }
  ::close(fd);
  // Counted only after the pipe closed, so Wait knows that stream is complete.
  std::lock_guard<std::mutex> lock(mutex_);
  ++readersAtEnd_;
  changed_.notify_all();
}

// Loops over partial writes; it gives up silently on an error, and does nothing once the input is
// closed.
void InteractiveProcess::Write(const std::string& text) {
  size_t done = 0;
  while (input_ >= 0 && done < text.size()) {
    ssize_t wrote = ::write(input_, text.data() + done, text.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) break;
    done += static_cast<size_t>(wrote);
  }
}

void InteractiveProcess::CloseInput() {
  if (input_ >= 0) ::close(input_);
  input_ = -1;
}

bool InteractiveProcess::WaitForOutput(const std::string& text, size_t from, int timeoutMs) {
  std::unique_lock<std::mutex> lock(mutex_);
  return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
    // find starts at from, so text written before that mark does not count.
    return output_.size() >= from && output_.find(text, from) != std::string::npos;
  });
}

std::string InteractiveProcess::Output() {
  std::lock_guard<std::mutex> lock(mutex_);
  return output_;
}

std::string InteractiveProcess::ErrorOutput() {
  std::lock_guard<std::mutex> lock(mutex_);
  return errorOutput_;
}

void InteractiveProcess::Signal(int signal) {
  // waited_ stops a signal from reaching a pid that has already been reaped and may be reused.
  if (!waited_) ::kill(pid_, signal);
}

void InteractiveProcess::Kill() {
  if (!waited_) ::kill(pid_, SIGKILL);
}

int InteractiveProcess::Wait(int timeoutMs, bool closeInput) {
  if (closeInput) CloseInput();
  // Later calls return the cached status.
  if (waited_) return exitCode_;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  int status = 0;
  // Polls every 10 ms, so the default 10000 ms allows about 1000 checks before the kill.
  while (::waitpid(pid_, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status, 0);
      waited_ = true;
      return exitCode_ = -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  waited_ = true;
  // The readers may still hold its last lines; a process it started may keep the pipes open,
  // so the wait for their end is bounded.
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait_for(lock, std::chrono::seconds(2), [&] { return readersAtEnd_ == 2; });
  // A child ended by a signal also reports -1.
  return exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace Tarnwell::TestKit
