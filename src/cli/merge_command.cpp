#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "analysis/merge_nway.h"
#include "analysis/merged_text.h"
#include "cli/automation_state.h"
#include "cli/command_helpers.h"
#include "cli/command_processor.h"
#include "cli/instance_content.h"
#include "cli/terminal_text.h"
#include "platform/atomic_file.h"

namespace Tarnwell {
namespace {

// The first source is the base; consensus hunks resolve at once.
MergeOptions MergeCommandOptions() {
  MergeOptions options;
  options.baseMode = BaseMode::FirstSource;
  options.baseIndex = 0;
  options.majorityThreshold = 0.5;
  options.autoResolveConsensus = true;
  return options;
}

// The path after the last "--output" that has a word after it; empty without one.
std::string OutputPathOption(const std::vector<std::string>& words) {
  std::string path;
  for (size_t k = 2; k + 1 < words.size(); ++k)
    if (words[k] == "--output") path = words[k + 1];
  return path;
}

// The versions of the row's file that can be read, in source order, and the source each
// came from. A missing or unreadable version is left out, said on standard error, and never
// merged as an empty text.
struct MergeVersions {
  std::vector<std::string> texts;
  std::vector<size_t> sourceNumbers;
};

MergeVersions ReadMergeVersions(const ComparisonResult& row, const std::vector<SourceLocation>& sources) {
  MergeVersions versions;
  for (size_t i = 0; i < sources.size(); ++i) {
    std::string text;
    if (row.ExistsIn(i) && ReadInstanceContent(sources[i], row.instances[i], text)) {
      versions.texts.push_back(std::move(text));
      versions.sourceNumbers.push_back(i);
      continue;
    }
    std::string line =
        TerminalName(row.relativePath) + " is missing or unreadable in source " + std::to_string(i + 1) + "\n";
    std::fputs(line.c_str(), stderr);
  }
  return versions;
}

std::string ConflictReport(const std::string& name, const MergeResult& result) {
  std::string report = "Merge conflicts in " + TerminalName(name) + ":\n";
  for (const MergeHunk& hunk : result.hunks) {
    if (hunk.state != MergeHunkState::Conflict || hunk.resolved) continue;
    const int32_t baseLine = hunk.startLines.empty() ? 0 : hunk.startLines[0];
    report += "  Line ~" + std::to_string(baseLine) + ": conflict\n";
  }
  return report + "\n" + std::to_string(result.conflictCount) + " conflict(s) require manual resolution.\n";
}

}  // namespace

CommandResult CommandProcessor::HandleMerge(const std::vector<std::string>& words) {
  if (words.size() < 2) return OutputFailure("Usage: merge <filename> [--output <file>]\n");
  const std::string& name = words[1];
  const std::string outputPath = OutputPathOption(words);

  std::vector<ComparisonResult> rows = state_->GetResults();
  auto row = std::find_if(rows.begin(), rows.end(),
                          [&name](const ComparisonResult& candidate) { return candidate.relativePath == name; });
  if (row == rows.end()) return OutputFailure("Error: \"" + name + "\" not in current results.\n");

  MergeVersions versions = ReadMergeVersions(*row, state_->GetLocations());
  if (versions.texts.size() < 2) return OutputFailure("Error: Need at least 2 sources for merge.\n");

  const MergeOptions options = MergeCommandOptions();
  // Line ends are part of the lines, so a CRLF change merges like any other and stays.
  MergeResult result = MergeNWayTexts(std::move(versions.texts), options, LineEnds::CarriageReturnsKept);
  result.ApplyAutoResolutions(options);
  result.RecountStatistics();
  const std::string merged = BuildMergedText(result.hunks, true, versions.sourceNumbers);

  if (result.hasUnresolvedConflicts) {
    std::string report = ConflictReport(name, result);
    if (!outputPath.empty() && WriteFileAtomically(outputPath, merged))
      report += "Partial merge written to: " + outputPath + "\n";
    return CommandResult(false, report, 2, "");
  }
  if (outputPath.empty()) return SuccessResult(merged);
  if (!WriteFileAtomically(outputPath, merged)) return OutputFailure("Error: Cannot write " + outputPath + "\n");
  return SuccessResult("Merge complete: " + outputPath + "\n");
}

}  // namespace Tarnwell
