/*
 * Runs a script file of console commands line by line and reports each command's outcome as a JSON
 * summary. BatchLines reads the file through a descriptor in 64 KiB chunks and splits it at line
 * feeds. RunBatchFile skips blank and "#" lines and hands the rest to Execute. It counts nesting
 * in batchDepth_, so a script that runs scripts stops at kMaxBatchNesting levels. Every line runs
 * whatever the earlier lines returned.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "cli/command_helpers.h"
#include "cli/command_processor.h"
#include "platform/ascii_text.h"
#include "platform/fd_io.h"

namespace Tarnwell {
namespace {

// Scripts may run scripts this many levels deep; a deeper "batch" line fails.
constexpr int kMaxBatchNesting = 16;
constexpr size_t kMaxBatchLineBytes = size_t{1} << 20;

// A batch file read line by line, so a pipe the user names works and no line, however
// long its input, holds more than kMaxBatchLineBytes.
class BatchLines {
 public:
  // O_NOCTTY keeps a terminal device opened here from becoming the controlling terminal. A
  // directory is closed at once, so IsOpen reports false for it.
  explicit BatchLines(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY)) {
    struct stat st;
    if (fd_ >= 0 && (::fstat(fd_, &st) != 0 || S_ISDIR(st.st_mode))) Close();
  }
  ~BatchLines() { Close(); }
  BatchLines(const BatchLines&) = delete;
  BatchLines& operator=(const BatchLines&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  bool TooLong() const { return tooLong_; }

  // The next line without its line feed; false at the end, after a read error or once a
  // line is too long.
  bool Next(std::string& line) {
    for (;;) {
      size_t feed = pending_.find('\n');
      if (feed != std::string::npos) {
        line = pending_.substr(0, feed);
        pending_.erase(0, feed + 1);
        return true;
      }
      // The limit is tested only when no line feed is buffered, so the buffer may pass it by up to
      // one chunk before reading stops. A 2 MiB line stops after 17 reads, because 16 × 65,536
      // equals the limit and is not above it.
      if (pending_.size() > kMaxBatchLineBytes) {
        tooLong_ = true;
        return false;
      }
      char buffer[65536];
      ssize_t n = ReadSomeFromFd(fd_, buffer, sizeof buffer);
      if (n <= 0) {
        // At end of file, a last line without a line feed is still returned. After a read error,
        // the buffered bytes are dropped.
        if (pending_.empty() || n < 0) return false;
        line = std::move(pending_);
        pending_.clear();
        return true;
      }
      pending_.append(buffer, static_cast<size_t>(n));
    }
  }

 private:
  // fd_ becomes -1 so that the destructor does not close again a descriptor the constructor
  // already closed.
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

  int fd_;
  std::string pending_;
  bool tooLong_ = false;
};

struct BatchEntry {
  size_t lineNumber = 0;
  std::string command;
  bool success = false;
};

std::string BatchSummary(const std::string& path, const std::vector<BatchEntry>& entries, bool success) {
  std::string text = "{\n  \"batchScript\": \"" + EscapeJsonString(path) + "\",\n  \"results\": [\n";
  for (size_t i = 0; i < entries.size(); ++i) {
    const BatchEntry& entry = entries[i];
    text += "    {\n";
    text += "      \"lineNumber\": " + std::to_string(entry.lineNumber) + ",\n";
    text += "      \"command\": \"" + EscapeJsonString(entry.command) + "\",\n";
    text += std::string("      \"success\": ") + (entry.success ? "true" : "false") + "\n";
    // Leaving out the comma after the last entry keeps the array valid JSON.
    text += i + 1 < entries.size() ? "    },\n" : "    }\n";
  }
  text += "  ],\n";
  text += "  \"totalCommands\": " + std::to_string(entries.size()) + ",\n";
  text += std::string("  \"success\": ") + (success ? "true" : "false") + "\n";
  return text + "}\n";
}

}  // namespace

CommandResult CommandProcessor::HandleBatch(const std::vector<std::string>& words) {
  if (words.size() < 2) return ErrorObjectResult("Usage: batch <script-file>");
  return RunBatchFile(words[1]);
}

CommandResult CommandProcessor::RunBatchFile(const std::string& path) {
  // The depth is checked before the file is opened, so a script nested too deep is never read.
  if (batchDepth_ >= kMaxBatchNesting)
    return ErrorObjectResult("Batch files nest deeper than " + std::to_string(kMaxBatchNesting) + " levels: " + path);
  BatchLines lines(path);
  if (!lines.IsOpen()) return ErrorObjectResult("Cannot open script file: " + path);

  struct DepthGuard {
    int& depth;
    // The guard raises the depth only after the open has succeeded and lowers it on every return,
    // the too-long error included.
    explicit DepthGuard(int& d) : depth(++d) {}
    ~DepthGuard() { --depth; }
  } guard(batchDepth_);

  std::vector<BatchEntry> entries;
  bool allSucceeded = true;
  std::string line;
  // number counts every line read, blank and comment lines too, so each entry's lineNumber matches
  // its line in the file. Commands run before a too-long line stay run, even though the result is
  // then only an error.
  for (size_t number = 1; lines.Next(line); ++number) {
    std::string command = TrimBlanks(line);
    if (command.empty() || command[0] == '#') continue;
    const bool success = Execute(command).success;
    allSucceeded = allSucceeded && success;
    entries.push_back({number, std::move(command), success});
  }
  if (lines.TooLong())
    return ErrorObjectResult("A line of script file " + path + " is longer than " +
                             std::to_string(kMaxBatchLineBytes) + " bytes");
  return CommandResult(allSucceeded, BatchSummary(path, entries, allSucceeded), allSucceeded ? 0 : 1, "");
}

}  // namespace Tarnwell
