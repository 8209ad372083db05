#pragma once
#include <string>

#include "core/logger.h"
#include "platform/temp_folder.h"
#include "support/test_support.h"

namespace Tarnwell::TestKit {

// Reads what the process-wide logger writes. The first capture of a test program opens the
// logger at TRACE on a file in the process's private temp folder; each capture sees only the
// text logged after it was made. For suites that link the core library.
class LogCapture {
 public:
  LogCapture() : start_(ReadFile(LogPath()).size()) {}

  // The log text written since this capture was made.
  std::string Text() const {
    std::string all = ReadFile(LogPath());
    return all.size() > start_ ? all.substr(start_) : std::string();
  }

  // True when one line of Text() has the level field ("ERROR", "WARNING", ...) and text.
  bool HasLine(const std::string& level, const std::string& text) const {
    for (const std::string& line : Lines(Text()))
      if (line.find("[" + level) != std::string::npos && line.find(text) != std::string::npos) return true;
    return false;
  }

  // How often needle occurs in Text().
  size_t Count(const std::string& needle) const {
    std::string text = Text();
    size_t count = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + needle.size())) ++count;
    return count;
  }

 private:
  static const std::string& LogPath() {
    static const std::string path = [] {
      std::string file = ProcessTempFolder() + "/test.log";
      Logger::Instance().Open(file, TRACE);
      return file;
    }();
    return path;
  }

  size_t start_;
};

}  // namespace Tarnwell::TestKit
