#include "cli/results_broadcaster.h"

#include <cstdio>

#include "cli/command_helpers.h"
#include "cli/results_ipc_channel.h"
#include "core/json_escape.h"
#include "platform/local_time.h"

namespace Tarnwell {
namespace {

void WriteStatusLine(const std::string& line) {
  std::string text = line + "\n";
  std::fputs(text.c_str(), stderr);
  std::fflush(stderr);
}

}  // namespace

std::string ResultsBroadcaster::BuildRowObject(const ComparisonResult& row) {
  return "{\n  \"filename\": " + JsonQuote(row.relativePath) + ",\n  \"contentDifferent\": " +
         (row.contentDifferent ? "true" : "false") + ",\n  \"existsCount\": " + std::to_string(row.ExistingCount()) +
         "\n}";
}

std::string ResultsBroadcaster::BuildNWayResultsMessage(const std::vector<std::string>& sources,
                                                        const std::vector<std::string>& rowObjects, int total,
                                                        int different, int missing) {
  // The row objects are joined by ",\n", so "[" + resultsJson + "]" is a JSON array.
  std::string rows;
  for (size_t i = 0; i < rowObjects.size(); ++i) rows += (i > 0 ? ",\n" : "") + rowObjects[i];
  return "{\n"
         "  \"type\": \"COMPARISON_RESULTS\",\n"
         "  \"timestamp\": " + JsonQuote(CurrentLocalTime()) + ",\n"
         "  \"mode\": \"nway\",\n"
         "  \"sources\": " + FormatJsonStringArray(sources) + ",\n"
         "  \"summary\": {\n"
         "    \"totalItems\": " + std::to_string(total) + ",\n"
         "    \"different\": " + std::to_string(different) + ",\n"
         "    \"missing\": " + std::to_string(missing) + "\n"
         "  },\n"
         "  \"resultsJson\": " + JsonQuote(rows) + "\n"
         "}\n";
}

void ResultsBroadcaster::BroadcastNWayResults(const std::vector<std::string>& sources,
                                              const std::vector<ComparisonResult>& rows, int total, int different,
                                              int missing) {
  if (!channel_) {
    WriteStatusLine("[IPC] Broadcast disabled or no IPC server");
    return;
  }
  std::vector<std::string> rowObjects;
  rowObjects.reserve(rows.size());
  for (const ComparisonResult& row : rows) rowObjects.push_back(BuildRowObject(row));
  lastMessage_ = BuildNWayResultsMessage(sources, rowObjects, total, different, missing);
  WriteStatusLine("[IPC] Broadcasting N-way results (" + std::to_string(lastMessage_.size()) + " bytes)...");
  if (!channel_->IsServerRunning()) {
    WriteStatusLine("[IPC] Error: IPC server not running");
  } else if (channel_->ServerWrite(lastMessage_)) {
    WriteStatusLine("[IPC] Results broadcast successfully");
  } else {
    WriteStatusLine("[IPC] Failed to broadcast N-way results");
  }
}

}  // namespace Tarnwell
