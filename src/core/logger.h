#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

namespace Tarnwell {

enum LogLevel : int32_t { TRACE = 0, DEBUG = 1, INFO = 2, WARNING = 3, ERROR = 4, CRITICAL = 5 };

// Who may read a log file: kShared files are created with mode 0644; kPrivate files are
// created with 0600, and an existing one is narrowed to 0600 when it is opened.
enum class LogFileAccess { kShared, kPrivate };

// The process-wide file logger. Until Open succeeds every line is dropped silently.
// Lines carry a local millisecond time stamp and an 8-character level field; the file is
// rotated by size (checked every 100 written lines), keeping 5 numbered copies.
class Logger {
 public:
  static Logger& Instance();

  Logger() = default;
  ~Logger();
  Logger(const Logger&) = delete;
  Logger& operator=(const Logger&) = delete;

  // Opens or creates the file (and its folders) and writes the start banner. Does nothing
  // while already open. A file of maxFileSize bytes or more is moved to copy 1 first.
  // A symbolic link, FIFO or anything else but a regular file at path is never written
  // through or waited on: no log is written then, and stderr says so once.
  void Open(const std::string& path, int level, LogFileAccess access = LogFileAccess::kShared);

  // Writes the end banner and closes the file; later lines are dropped until Open.
  void Close();

  // Writes one line when level >= the minimum level. A source position is shown only
  // above INFO, with a file and a positive line.
  void Log(int level, const std::string& message, const char* file = nullptr, int line = 0);

  void Error(const std::string& message, const char* file = nullptr, int line = 0) { Log(ERROR, message, file, line); }
  void Warning(const std::string& message, const char* file = nullptr, int line = 0) {
    Log(WARNING, message, file, line);
  }

  static constexpr uint64_t maxFileSize = 10485760;  // 10 MiB
  static constexpr int32_t maxBackups = 5;

  // The level field of a line: the level name padded with blanks to 8 characters.
  static std::string LevelField(int level);
  // The text after the last '/' or '\' of file.
  static std::string FileBaseName(const char* file);

 private:
  void Rotate();
  bool ShiftCopies();  // the file steps of a rotation; false when one fails
  uint64_t CurrentFileSize() const;
  std::string CopyName(int n) const { return path_ + "." + std::to_string(n); }
  void WriteBanner(const std::string& text);
  // Opens path_ for appending into fd_; false (fd_ -1) when it is not a regular file.
  bool OpenFile();
  void CloseFile();

  int fd_ = -1;
  LogFileAccess access_ = LogFileAccess::kShared;
  bool refusalShown_ = false;  // the not-a-regular-file line went to stderr
  std::string path_;
  std::atomic<int32_t> minLevel_{INFO};  // read without the lock by Log
  std::mutex mutex_;
  bool initialized_ = false;
  int32_t linesWritten_ = 0;  // lines written to the file, not dropped ones
};

}  // namespace Tarnwell
