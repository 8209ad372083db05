#include "cli/compare_command.h"

#include <cstdio>
#include <ctime>

#include "cli/automation_state.h"
#include "cli/command_helpers.h"
#include "cli/command_processor.h"
#include "cli/gui_answers.h"
#include "cli/results_broadcaster.h"
#include "core/json_escape.h"
#include "engine/nway_comparison_engine.h"

namespace Tarnwell {
namespace {

struct CompareCounts {
  int identical = 0;
  int different = 0;
  int missing = 0;
};

CompareCounts CountRows(const std::vector<ComparisonResult>& rows, size_t sourceCount) {
  CompareCounts counts;
  for (const ComparisonResult& row : rows) {
    if (row.ExistingCount() != sourceCount)
      ++counts.missing;
    else if (row.contentDifferent)
      ++counts.different;
    else
      ++counts.identical;
  }
  return counts;
}

// Fixed options: deep comparison is always on, so every file held by more than one source
// has its content compared.
ComparisonOptions CompareCommandOptions() {
  ComparisonOptions options;
  options.checkMissingFiles = true;
  options.checkFileSizes = true;
  options.checkModDates = true;
  options.ignoreCase = false;
  options.deepComparison = true;
  options.contentCheck = true;
  options.matchByIdentity = false;
  options.verifyIdentityContent = false;
  options.enableAlignment = true;
  return options;
}

std::string RunComparisonMessage(const std::vector<std::string>& paths) {
  std::string message = "{\"type\":\"RUN_COMPARISON\",\"sources\":[";
  for (size_t i = 0; i < paths.size(); ++i) message += (i > 0 ? "," : "") + JsonQuote(paths[i]);
  return message + "]}";
}

std::string CompareSummary(const std::vector<std::string>& paths, size_t rowCount, const CompareCounts& counts) {
  return "{\n"
         "  \"success\": true,\n"
         "  \"command\": \"compare\",\n"
         "  \"sources\": " + FormatJsonStringArray(paths) + ",\n"
         "  \"statistics\": {\n"
         "    \"totalItems\": " + std::to_string(rowCount) + ",\n"
         "    \"identical\": " + std::to_string(counts.identical) + ",\n"
         "    \"different\": " + std::to_string(counts.different) + ",\n"
         "    \"missing\": " + std::to_string(counts.missing) + "\n"
         "  },\n"
         "  \"timestamp\": " + std::to_string(static_cast<long long>(std::time(nullptr))) + "\n"
         "}\n";
}

}  // namespace

void PrintProgressLine(const std::string& message, int percent) {
  std::string line = "[Progress] " + message + " (" + std::to_string(percent) + "%)\n";
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
}

CommandResult CommandProcessor::HandleCompare(const std::vector<std::string>& words) {
  if (words.size() < 3) return ErrorObjectResult("Usage: compare <path1> <path2> [path3...]");
  std::vector<std::string> paths(words.begin() + 1, words.end());

  if (IsGuiConnected()) {
    if (!SendToGui(RunComparisonMessage(paths)))
      return CommandResult(false, kGuiDidNotReceive, 1, "");
    return CommandResult(true, "Comparison request sent to GUI - watch the results panel.\n", 0, "");
  }

  try {
    std::vector<SourceLocation> locations(paths.begin(), paths.end());
    std::vector<ComparisonResult> rows;
    {
      NWayComparisonEngine engine;
      rows = engine.RunNWayComparison(locations, CompareCommandOptions(), PrintProgressLine, nullptr);
    }
    if (rows.empty()) return ErrorObjectResult("No results returned");

    CompareCounts counts = CountRows(rows, locations.size());
    state_->RecordComparison(paths, rows, counts.identical, counts.different, counts.missing, "CLI");
    state_->SetResults(rows, locations);
    if (broadcaster_)
      broadcaster_->BroadcastNWayResults(paths, rows, static_cast<int>(rows.size()), counts.different,
                                         counts.missing);
    return CommandResult(true, CompareSummary(paths, rows.size(), counts), 0, "");
  } catch (const std::exception& e) {
    return ErrorObjectResult(std::string("Comparison failed: ") + e.what());
  }
}

}  // namespace Tarnwell
