#include "core/logger.h"

#include <chrono>
#include <filesystem>

#include "platform/local_time.h"

namespace Tarnwell {
namespace {

namespace fs = std::filesystem;

const std::string kSeparator(80, '=');

std::string Timestamp() { return FormatLocalTimeMillis(std::chrono::system_clock::now()); }

}  // namespace

Logger& Logger::Instance() {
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
  std::string text = file ? file : "";
  size_t slash = text.find_last_of("/\\");
  return slash == std::string::npos ? text : text.substr(slash + 1);
}

void Logger::WriteBanner(const std::string& text) {
  stream_ << text;
  stream_.flush();
}

void Logger::Open(const std::string& path, int level) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (initialized_) return;
  minLevel_ = level;
  path_ = path;
  std::error_code ec;
  fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);
  uint64_t size = fs::file_size(path, ec);
  if (!ec && size >= maxFileSize) ShiftCopies();
  stream_.open(path, std::ios::out | std::ios::app | std::ios::binary);
  if (!stream_.is_open()) return;
  initialized_ = true;
  WriteBanner(kSeparator + "\nTarnwell - Log Session Started\nTimestamp: " + Timestamp() + "\n" + kSeparator + "\n\n");
}

void Logger::Close() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!initialized_ || !stream_.is_open()) return;
  WriteBanner("\n" + kSeparator + "\nLog Session Ended: " + Timestamp() + "\n" + kSeparator + "\n\n");
  stream_.close();
  initialized_ = false;
}

void Logger::Log(int level, const std::string& message, const char* file, int line) {
  if (level < minLevel_) return;
  std::lock_guard<std::mutex> lock(mutex_);
  if (!initialized_ || !stream_.is_open()) return;
  std::string text = "[" + Timestamp() + "] [" + LevelField(level) + "] " + message;
  if (level > INFO && file && line > 0) text += " (" + FileBaseName(file) + ":" + std::to_string(line) + ")";
  text += "\n";
  stream_ << text;
  stream_.flush();
  ++linesWritten_;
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
  if (stream_.is_open()) {
    WriteBanner("\n[Log rotation - file size exceeded " + std::to_string(maxFileSize / 1048576) + "MB]\n\n");
    stream_.close();
  }
  bool shifted = ShiftCopies();
  stream_.open(path_, std::ios::out | std::ios::app | std::ios::binary);
  if (shifted && stream_.is_open())
    WriteBanner(kSeparator + "\nTarnwell - Log Rotated\nTimestamp: " + Timestamp() + "\n" + kSeparator + "\n\n");
}

}  // namespace Tarnwell
