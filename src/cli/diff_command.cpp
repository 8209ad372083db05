#include <string>
#include <vector>

#include "analysis/binary_content.h"
#include "cli/automation_state.h"
#include "cli/command_helpers.h"
#include "cli/command_processor.h"
#include "cli/diff_text.h"
#include "cli/instance_content.h"
#include "cli/terminal_text.h"
#include "platform/path_checks.h"

namespace Tarnwell {
namespace {

constexpr int32_t kDefaultContext = 3;

const char* const kDiffUsage =
    "Usage: diff <filename> [--context N]\n"
    "       diff <path1> <path2> [--context N]  (direct file diff)\n";

// The last "--context N" from word 2 on whose N converts; word 1 is never an option.
int32_t ContextOption(const std::vector<std::string>& words) {
  int32_t context = kDefaultContext;
  for (size_t k = 2; k + 1 < words.size(); ++k)
    if (words[k] == "--context")
      if (std::optional<int32_t> value = ParseLeadingInt(words[k + 1])) context = *value;
  return context;
}

// A negative context would show no change at all, which reads as "identical".
CommandResult NegativeContextFailure(int32_t context) {
  return OutputFailure("Error: --context needs 0 or more lines, not " + std::to_string(context) + "\n");
}

std::string Quoted(const std::string& text) { return "\"" + TerminalName(text) + "\""; }

CommandResult CannotRead(const std::string& path) { return OutputFailure("Error: cannot read " + Quoted(path) + "\n"); }

CommandResult DiffTwoFiles(const std::string& pathA, const std::string& pathB, int32_t context) {
  std::string a, b;
  const bool readA = ReadFileToString(pathA, a);
  const bool readB = ReadFileToString(pathB, b);
  if (!readA || !readB) return CannotRead(readA ? pathB : pathA);
  if (HasNulInFirstBlock(a) || HasNulInFirstBlock(b)) return SuccessResult(FormatBinaryDiffSummary(a, b));
  if (a == b) return SuccessResult("(Files are identical)\n");
  return SuccessResult(BuildUnifiedDiffText(a, TerminalName(pathA), b, TerminalName(pathB), context));
}

// One source's copy of a result row's file, and the label that names it in the headers.
struct SourceCopy {
  std::string content;
  std::string label;
  bool unreadable = false;  // the source holds the file, but its copy could not be read
};

// Every kind of source is read through its provider; a missing file diffs as an empty text.
SourceCopy ReadSourceCopy(const ComparisonResult& row, size_t index, const SourceLocation& location) {
  if (!row.ExistsIn(index)) return {"", "[missing]"};
  SourceCopy copy;
  copy.label = "Source " + std::to_string(index + 1) + ": " + TerminalName(location.location);
  copy.unreadable = !ReadInstanceContent(location, row.instances[index], copy.content);
  return copy;
}

// The binary report of the copies, or nothing when no copy is binary.
std::string BinaryReport(const std::vector<SourceCopy>& copies) {
  for (const SourceCopy& copy : copies) {
    if (copy.content.empty() || !HasNulInFirstBlock(copy.content)) continue;
    std::string out = "(binary file)\n";
    if (copies.size() >= 2 && !copies[0].content.empty() && !copies[1].content.empty())
      out += FormatBinaryDiffSummary(copies[0].content, copies[1].content);
    return out;
  }
  return "";
}

}  // namespace

CommandResult CommandProcessor::HandleDiff(const std::vector<std::string>& words) {
  if (words.size() < 2) return OutputFailure(kDiffUsage);
  const int32_t context = ContextOption(words);
  if (context < 0) return NegativeContextFailure(context);
  if (words.size() >= 3 && !words[2].starts_with('-')) return DiffTwoFiles(words[1], words[2], context);

  const std::string& name = words[1];
  const std::vector<ComparisonResult> rows = state_->GetResults();
  const std::vector<SourceLocation> locations = state_->GetLocations();
  const ComparisonResult* row = nullptr;
  for (const ComparisonResult& candidate : rows)
    if (candidate.relativePath == name) {
      row = &candidate;
      break;
    }
  if (!row) return OutputFailure("Error: " + Quoted(name) + " not in current results.\n");

  std::vector<SourceCopy> copies;
  for (size_t i = 0; i < locations.size(); ++i) {
    copies.push_back(ReadSourceCopy(*row, i, locations[i]));
    if (copies.back().unreadable) return CannotRead(JoinPath(locations[i].location, row->instances[i].listedPath));
  }

  std::string out = "--- diff: " + TerminalName(name) + " ---\n";
  const std::string binary = BinaryReport(copies);
  if (!binary.empty()) return SuccessResult(out + binary);
  for (size_t i = 1; i < copies.size(); ++i) {
    if (i > 1) out += "\n";
    out += BuildUnifiedDiffText(copies[0].content, copies[0].label, copies[i].content, copies[i].label, context);
  }
  return SuccessResult(out);
}

}  // namespace Tarnwell
