/*
 * Runs a program with its standard streams on fresh pipes and collects what it writes. RunProcess
 * opens the pipes, blocks SIGPIPE for the calling thread and starts the program through Spawn. It
 * then closes the child's ends in this process and lets Exchange write the input and drain both
 * outputs with poll until the output pipes reach their end. Last, it reaps the child with
 * WaitForExit. Fd and Pipe own the descriptors, so every early return closes them.
 * FindProgramOnPath is a separate lookup of an executable along PATH.
 */
#include "platform/process_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <set>

extern char** environ;

namespace Tarnwell {
namespace {

// A descriptor closed when the object goes.
class Fd {
 public:
  Fd() = default;
  ~Fd() { Close(); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int& Ref() { return fd_; }
  int Get() const { return fd_; }
  bool IsOpen() const { return fd_ >= 0; }
  // Resets to -1 so a second Close, or the destructor after it, does not close a number that may
  // have been reused.
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
};

struct Pipe {
  Fd read;
  Fd write;
  bool Open() {
    int ends[2];
    // O_CLOEXEC keeps these ends out of programs started elsewhere in this process; the child
    // still gets its own, because the dup2 copies onto 0, 1 and 2 carry no close-on-exec flag.
    if (::pipe2(ends, O_CLOEXEC) != 0) return false;
    read.Ref() = ends[0];
    write.Ref() = ends[1];
    return true;
  }
};

// Blocks SIGPIPE on the calling thread while a run writes to the program's stdin, so that
// a program that exits early gives EPIPE instead of ending this process; a SIGPIPE raised
// meanwhile is consumed before the old mask comes back.
class SigpipeBlock {
 public:
  SigpipeBlock() {
    sigemptyset(&pipeOnly_);
    sigaddset(&pipeOnly_, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    // A SIGPIPE already pending before the block was not raised by this run, so the destructor
    // leaves it for the old mask to deliver.
    wasPending_ = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipeOnly_, &old_);
  }
  ~SigpipeBlock() {
    if (!wasPending_) {
      timespec zero{0, 0};
      // A zero timeout makes sigtimedwait take only SIGPIPEs already pending, never wait for one.
      while (sigtimedwait(&pipeOnly_, nullptr, &zero) == SIGPIPE) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }
  SigpipeBlock(const SigpipeBlock&) = delete;
  SigpipeBlock& operator=(const SigpipeBlock&) = delete;

 private:
  sigset_t pipeOnly_;
  sigset_t old_;
  bool wasPending_ = false;
};

// This process's environment with the request's variables set on top, as "NAME=value".
std::vector<std::string> BuildEnvironment(const ProcessRequest& request) {
  // Example: with PATH=/x in the request, the inherited PATH entry is dropped and PATH=/x is added
  // after the kept entries; an entry without '=' is compared as a whole.
  std::set<std::string> replaced;
  for (const auto& [name, value] : request.environment) replaced.insert(name);
  std::vector<std::string> entries;
  for (char** entry = environ; entry && *entry; ++entry) {
    std::string text(*entry);
    if (!replaced.count(text.substr(0, text.find('=')))) entries.push_back(std::move(text));
  }
  for (const auto& [name, value] : request.environment) entries.push_back(name + "=" + value);
  return entries;
}

// The pointers point into the buffers of texts, so texts must stay alive and unchanged until the
// spawn call has used them; the trailing null ends argv and envp.
std::vector<char*> PointersTo(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Starts the program with its stdin, stdout and stderr on the given descriptors.
int Spawn(const ProcessRequest& request, int input, int output, int errors, pid_t& pid) {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attributes);
  posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, errors, STDERR_FILENO);
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);  // also descriptors opened without O_CLOEXEC
  sigset_t none;
  sigset_t pipeOnly;
  sigemptyset(&none);
  sigemptyset(&pipeOnly);
  sigaddset(&pipeOnly, SIGPIPE);
  // The child starts with nothing blocked and SIGPIPE at its default, undoing the block it would
  // inherit from the calling thread.
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &pipeOnly);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  // Copies, because PointersTo needs modifiable strings; they live until the spawn call below
  // returns.
  std::vector<std::string> arguments = request.arguments;
  std::vector<std::string> environment = BuildEnvironment(request);
  std::vector<char*> argv = PointersTo(arguments);
  std::vector<char*> envp = PointersTo(environment);
  const char* program = request.arguments[0].c_str();
  // A bare name goes to posix_spawnp, which searches PATH; a name with '/' is used as a path. The
  // result is 0 or an error number, not -1 with errno.
  int status = request.arguments[0].find('/') == std::string::npos
                   ? ::posix_spawnp(&pid, program, &actions, &attributes, argv.data(), envp.data())
                   : ::posix_spawn(&pid, program, &actions, &attributes, argv.data(), envp.data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return status;
}

// Appends what is available on fd to text; closes fd at its end or on an error.
void Drain(Fd& fd, std::string& text) {
  char buffer[65536];
  ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
  if (n > 0) {
    text.append(buffer, static_cast<size_t>(n));
  } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
    fd.Close();
  }
}

// Feeds the input and collects the outputs until both output pipes are closed.
void Exchange(const std::string& input, Fd& toChild, Fd& fromOutput, Fd& fromErrors, ProcessResult& result) {
  size_t written = 0;
  // With no input the child sees end of file at once instead of waiting on a pipe nobody writes.
  if (input.empty()) toChild.Close();
  // The loop ends on the outputs alone; input still unwritten when both close is dropped when
  // RunProcess closes the pipe.
  while (fromOutput.IsOpen() || fromErrors.IsOpen()) {
    pollfd fds[3];
    nfds_t count = 0;
    auto watch = [&](Fd& fd, short events) {
      if (fd.IsOpen()) fds[count++] = pollfd{fd.Get(), events, 0};
    };
    watch(toChild, POLLOUT);
    watch(fromOutput, POLLIN);
    watch(fromErrors, POLLIN);
    if (::poll(fds, count, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (nfds_t i = 0; i < count; ++i) {
      if (fds[i].revents == 0) continue;
      // Matched by descriptor number; a closed Fd reports -1, so a pipe closed earlier in this
      // pass no longer matches its entry.
      if (fds[i].fd == toChild.Get()) {
        ssize_t n = ::write(toChild.Get(), input.data() + written, input.size() - written);
        if (n > 0) written += static_cast<size_t>(n);
        // The write end is non-blocking, so a full pipe gives a short write or EAGAIN instead of
        // stalling the reads; EPIPE from a program that has exited closes it and reading goes on.
        if ((n < 0 && errno != EINTR && errno != EAGAIN) || written == input.size()) toChild.Close();
      } else if (fds[i].fd == fromOutput.Get()) {
        Drain(fromOutput, result.output);
      } else if (fds[i].fd == fromErrors.Get()) {
        Drain(fromErrors, result.errorOutput);
      }
    }
  }
}

int WaitForExit(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // Example: a program ended by SIGKILL (9) yields 137.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace

ProcessResult RunProcess(const ProcessRequest& request) {
  ProcessResult result;
  if (request.arguments.empty() || request.arguments[0].empty()) {
    result.error = "no program given";
    return result;
  }
  Pipe input;
  Pipe output;
  Pipe errors;
  // With combineOutput the errors pipe stays unopened, its Fds stay -1, and closing them below
  // does nothing.
  if (!input.Open() || !output.Open() || (!request.combineOutput && !errors.Open())) {
    result.error = std::string("cannot make pipes: ") + std::strerror(errno);
    return result;
  }
  SigpipeBlock blockSigpipe;
  pid_t pid = -1;
  int errorsFd = request.combineOutput ? output.write.Get() : errors.write.Get();
  int status = Spawn(request, input.read.Get(), output.write.Get(), errorsFd, pid);
  // The child's ends must close here: while this process holds output's write end, its read end
  // never reaches end of file and Exchange would not return.
  input.read.Close();
  output.write.Close();
  errors.write.Close();
  if (status != 0) {
    result.error = std::strerror(status);
    return result;
  }
  result.started = true;
  ::fcntl(input.write.Get(), F_SETFL, ::fcntl(input.write.Get(), F_GETFL) | O_NONBLOCK);
  // Exchange relies on the write end having just been made non-blocking.
  Exchange(request.input, input.write, output.read, errors.read, result);
  input.write.Close();
  result.exitCode = WaitForExit(pid);
  return result;
}

std::string FindProgramOnPath(const std::string& name) {
  // A name holding '/' is already a path and is not searched.
  if (name.empty() || name.find('/') != std::string::npos) return {};
  const char* path = std::getenv("PATH");
  if (!path) return {};
  std::string folders(path);
  size_t start = 0;
  // The <= test also covers the part after the last ':'; example: "/bin:/usr/bin" tries /bin then
  // /usr/bin, and the empty part in "/bin::/usr/bin" is skipped rather than taken as the current
  // folder.
  while (start <= folders.size()) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    std::string folder = folders.substr(start, end - start);
    if (!folder.empty()) {
      std::string candidate = folder + "/" + name;
      struct stat info;
      // stat follows links, so a link to an executable regular file counts; access checks execute
      // permission for the real user.
      if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
        return candidate;
    }
    start = end + 1;
  }
  return {};
}

}  // namespace Tarnwell
