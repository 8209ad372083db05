/*
 * Runs the compare command. The words become a CompareRequest, and when a window instance is
 * reachable the request is only forwarded to it. Otherwise each word becomes a SourceLocation,
 * every source is checked for access, and the N-way engine produces the rows. CountRows then
 * classifies them. The rows are recorded in the automation state, broadcast when a broadcaster
 * exists, and handed to the state. The answer is a pretty-printed JSON summary.
 */
#include "cli/compare_command.h"

#include <cstdio>
#include <ctime>

#include "cli/automation_state.h"
#include "cli/command_helpers.h"
#include "cli/command_processor.h"
#include "cli/compare_arguments.h"
#include "cli/gui_answers.h"
#include "cli/results_broadcaster.h"
#include "engine/nway_comparison_engine.h"
#include "sources/source_access_check.h"

namespace Tarnwell {
namespace {

struct CompareCounts {
  int identical = 0;
  int different = 0;
  int missing = 0;
};

// Rows that some source lacks are missing; of the others, those whose copies differ are
// different (minor ones only unless minorCountsAsIdentical), the rest identical.
CompareCounts CountRows(const std::vector<ComparisonResult>& rows, size_t sourceCount, bool minorCountsAsIdentical) {
  // Example with 3 sources: a row held by 2 of them counts as missing. A row held by all 3 whose
  // copies differ only in a minor way counts as identical under --ignore-whitespace, and as
  // different without it.
  CompareCounts counts;
  for (const ComparisonResult& row : rows) {
    if (row.ExistingCount() != sourceCount)
      ++counts.missing;
    else if (row.CopiesDiffer() && !(minorCountsAsIdentical && row.isMinorDiff))
      ++counts.different;
    else
      ++counts.identical;
  }
  return counts;
}

// The first source that cannot be read, as SourceAccessError says it; empty when all can.
std::string FirstSourceError(const std::vector<SourceLocation>& locations) {
  for (const SourceLocation& location : locations)
    if (std::string error = SourceAccessError(location); !error.empty()) return error;
  return {};
}

// This compact form goes to the window instance; the summary below uses the spaced array form for
// the console.
std::string RunComparisonMessage(const std::vector<std::string>& paths) {
  return "{\"type\":\"RUN_COMPARISON\",\"sources\":" + CompactJsonStringArray(paths) + "}";
}

// The timestamp is seconds since the epoch, taken when the summary is built.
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
  // The whole line is built first, so each report goes out in a single fputs call.
  std::string line = "[Progress] " + message + " (" + std::to_string(percent) + "%)\n";
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
}

CommandResult CommandProcessor::HandleCompare(const std::vector<std::string>& words) {
  const CompareRequest request = ParseCompareWords(words);
  if (!request.error.empty()) return ErrorObjectResult(request.error);
  // Checked after the switches are parsed, so "compare a --deep" fails here with the usage text.
  if (request.sources.size() < 2) return ErrorObjectResult("Usage: compare <path1> <path2> [path3...]");
  const std::vector<std::string>& paths = request.sources;

  // The window instance reads the sources itself.
  if (IsGuiConnected()) {
    // The error text is left empty, so the prompt shows only the not-received output. Nothing is
    // recorded locally in either case.
    if (!SendToGui(RunComparisonMessage(paths))) return CommandResult(false, kGuiDidNotReceive, 1, "");
    return CommandResult(true, "Comparison request sent to GUI - watch the results panel.\n", 0, "");
  }

  try {
    std::vector<SourceLocation> locations;
    for (const std::string& path : paths) locations.push_back(CompareSourceLocation(path));
    if (std::string error = FirstSourceError(locations); !error.empty()) return ErrorObjectResult(error);

    std::vector<ComparisonResult> rows;
    {
      NWayComparisonEngine engine;
      rows = engine.RunNWayComparison(locations, request.options, PrintProgressLine, nullptr);
    }
    // An empty result set is treated as a failure, so the state keeps its previous comparison.
    if (rows.empty()) return ErrorObjectResult("No results returned");

    CompareCounts counts = CountRows(rows, locations.size(), request.minorCountsAsIdentical);
    state_->RecordComparison(paths, rows, counts.identical, counts.different, counts.missing, "CLI");
    // The total passed to the broadcaster is the row count, and identical rows are not sent
    // separately.
    if (broadcaster_)
      broadcaster_->BroadcastNWayResults(paths, rows, static_cast<int>(rows.size()), counts.different,
                                         counts.missing);
    // The count is saved before the move, because rows is empty once SetResults has taken it.
    const size_t rowCount = rows.size();
    state_->SetResults(std::move(rows), locations);  // the state keeps the rows; no second copy
    return CommandResult(true, CompareSummary(paths, rowCount, counts), 0, "");
  } catch (const std::exception& e) {
    // Failures from location parsing or the engine become an error object here, instead of the
    // "Error: " text that Execute would produce.
    return ErrorObjectResult(std::string("Comparison failed: ") + e.what());
  }
}

}  // namespace Tarnwell
