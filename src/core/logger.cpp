/*
 * Writes log lines to one file through a raw descriptor, with a mutex serialising Open, Close and
 * Log. Open records the path, level and access, moves an oversized file aside, opens the file
 * through OpenFile and writes the start banner; only after that does Log write. On every hundredth
 * written line, Log checks the file's size on disk. When it has reached maxFileSize, Rotate writes
 * a notice, closes the file, shifts the numbered copies and reopens. The destructor calls Close,
 * so the end banner goes out when the static instance is destroyed.
 */
#include "core/logger.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/fd_io.h"
#include "platform/local_time.h"

namespace Tarnwell {
namespace {

namespace fs = std::filesystem;

const std::string kSeparator(80, '=');

std::string Timestamp() { return FormatLocalTimeMillis(std::chrono::system_clock::now()); }

}  // namespace

Logger& Logger::Instance() {
  // A function-local static is built on first use, and C++ makes its initialisation thread-safe.
  static Logger instance;
  return instance;
}

Logger::~Logger() { Close(); }

std::string Logger::LevelField(int level) {
  switch (level) {
    case TRACE: return "TRACE   ";
    case DEBUG: return "DEBUG   ";
    case INFO: return "INFO    ";
    case WARNING: return "WARNING ";
    case ERROR: return "ERROR   ";
    case CRITICAL: return "CRITICAL";
    default: return "UNKNOWN ";
  }
}

std::string Logger::FileBaseName(const char* file) {
  // A null file gives "" rather than being read.
  std::string text = file ? file : "";
  // "src/core/logger.cpp" gives "logger.cpp"; a name with no separator is returned whole.
  size_t slash = text.find_last_of("/\\");
  return slash == std::string::npos ? text : text.substr(slash + 1);
}

void Logger::WriteBanner(const std::string& text) {
  // Nothing is written while no file is open.
  if (fd_ >= 0) WriteAllToFd(fd_, text);
}

bool Logger::OpenFile() {
  // Non-blocking and without following a link, so a FIFO or a planted link cannot stall
  // start-up or send the log into another file.
  const bool privateFile = access_ == LogFileAccess::kPrivate;
  // O_APPEND keeps each write at the end. The mode applies only when the file is created.
  // O_CLOEXEC keeps the descriptor out of child processes.
  fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
               privateFile ? 0600 : 0644);
  std::string refusal;
  struct stat st;
  if (fd_ < 0) {
    // ELOOP comes from O_NOFOLLOW on a link, and ENXIO from a non-blocking write-only open of a
    // FIFO with no reader. Other open errors set no refusal, so nothing goes to stderr.
    if (errno == ELOOP || errno == ENXIO) refusal = "it is a symbolic link or a FIFO";
  } else if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    refusal = "it is not a regular file";
    CloseFile();
  } else if (privateFile && (st.st_mode & 0077) != 0 && ::fchmod(fd_, st.st_mode & 0700) != 0) {
    refusal = std::string("it cannot be made private: ") + std::strerror(errno);
    CloseFile();
  }
  // refusalShown_ is never reset, so at most one refusal line is printed over every Open and
  // Rotate.
  if (!refusal.empty() && !refusalShown_) {
    refusalShown_ = true;
    std::fprintf(stderr, "Logger: no log is written to %s: %s\n", path_.c_str(), refusal.c_str());
  }
  return fd_ >= 0;
}

void Logger::CloseFile() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void Logger::Open(const std::string& path, int level, LogFileAccess access) {
  std::lock_guard<std::mutex> lock(mutex_);
  // A second Open while initialised is ignored, together with its new path, level and access.
  if (initialized_) return;
  minLevel_ = level;
  path_ = path;
  access_ = access;
  std::error_code ec;
  fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);
  // A missing file sets ec, so no copies are shifted for it.
  uint64_t size = fs::file_size(path, ec);
  if (!ec && size >= maxFileSize) ShiftCopies();
  // On failure initialized_ stays false, so a later Open can try again.
  if (!OpenFile()) return;
  initialized_ = true;
  WriteBanner(kSeparator + "\nTarnwell - Log Session Started\nTimestamp: " + Timestamp() + "\n" + kSeparator + "\n\n");
}

void Logger::Close() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!initialized_ || fd_ < 0) return;
  WriteBanner("\n" + kSeparator + "\nLog Session Ended: " + Timestamp() + "\n" + kSeparator + "\n\n");
  CloseFile();
  initialized_ = false;
}

void Logger::Log(int level, const std::string& message, const char* file, int line) {
  // minLevel_ is atomic and tested before locking, so filtered lines never wait on the mutex.
  if (level < minLevel_) return;
  std::lock_guard<std::mutex> lock(mutex_);
  if (!initialized_ || fd_ < 0) return;
  std::string text = "[" + Timestamp() + "] [" + LevelField(level) + "] " + message;
  // Only WARNING, ERROR and CRITICAL lines get the source position.
  if (level > INFO && file && line > 0) text += " (" + FileBaseName(file) + ":" + std::to_string(line) + ")";
  text += "\n";
  WriteAllToFd(fd_, text);
  ++linesWritten_;
  // The size is read by path on every hundredth line, so a file can grow past maxFileSize by up to
  // 99 lines before it is rotated.
  if (linesWritten_ % 100 == 0 && !path_.empty() && CurrentFileSize() >= maxFileSize) Rotate();
}

uint64_t Logger::CurrentFileSize() const {
  if (path_.empty()) return 0;
  std::error_code ec;
  uint64_t size = fs::file_size(path_, ec);
  return ec ? 0 : size;
}

bool Logger::ShiftCopies() {
  std::error_code ec;
  // The oldest copy is deleted first, and then copies move up from the highest number down so no
  // name is reused too early. With 5 copies, .4 goes to .5, down to .1 going to .2, and the file
  // itself becomes .1.
  if (maxBackups > 0) {
    bool exists = fs::exists(CopyName(maxBackups), ec);
    if (ec) return false;
    if (exists && !fs::remove(CopyName(maxBackups), ec)) return false;
  }
  for (int n = maxBackups - 1; n >= 1; --n) {
    bool exists = fs::exists(CopyName(n), ec);
    if (ec) return false;
    if (!exists) continue;
    fs::rename(CopyName(n), CopyName(n + 1), ec);
    if (ec) return false;
  }
  bool exists = fs::exists(path_, ec);
  if (ec) return false;
  if (exists) {
    fs::rename(path_, CopyName(1), ec);
    if (ec) return false;
  }
  return true;
}

void Logger::Rotate() {
  if (!initialized_) return;
  if (fd_ >= 0) {
    // maxFileSize / 1048576 is 10, the limit in MiB.
    WriteBanner("\n[Log rotation - file size exceeded " + std::to_string(maxFileSize / 1048576) + "MB]\n\n");
    CloseFile();
  }
  bool shifted = ShiftCopies();
  // The rotated banner is written only when the shift succeeded. If the reopen fails, fd_ stays -1
  // while initialized_ stays true, so Log drops later lines.
  if (OpenFile() && shifted)
    WriteBanner(kSeparator + "\nTarnwell - Log Rotated\nTimestamp: " + Timestamp() + "\n" + kSeparator + "\n\n");
}

}  // namespace Tarnwell
