#include <string>
#include <vector>

#include "cli/command_helpers.h"
#include "cli/command_processor.h"
#include "platform/ascii_text.h"

namespace Tarnwell {
namespace {

// Scripts may run scripts this many levels deep; a deeper "batch" line fails.
constexpr int kMaxBatchNesting = 16;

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
  if (batchDepth_ >= kMaxBatchNesting)
    return ErrorObjectResult("Batch files nest deeper than " + std::to_string(kMaxBatchNesting) + " levels: " + path);
  std::string script;
  if (!ReadFileToString(path, script)) return ErrorObjectResult("Cannot open script file: " + path);

  struct DepthGuard {
    int& depth;
    explicit DepthGuard(int& d) : depth(++d) {}
    ~DepthGuard() { --depth; }
  } guard(batchDepth_);

  std::vector<BatchEntry> entries;
  bool allSucceeded = true;
  std::vector<std::string> lines = SplitTextLines(script);
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string command = TrimBlanks(lines[i]);
    if (command.empty() || command[0] == '#') continue;
    const bool success = Execute(command).success;
    allSucceeded = allSucceeded && success;
    entries.push_back({i + 1, std::move(command), success});
  }
  return CommandResult(allSucceeded, BatchSummary(path, entries, allSucceeded), allSucceeded ? 0 : 1, "");
}

}  // namespace Tarnwell
