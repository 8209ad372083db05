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
                                                        const std::vector<ComparisonResult>& rows, int total,
                                                        int different, int missing) {
  std::string message = "{\n"
                        "  \"type\": \"COMPARISON_RESULTS\",\n"
                        "  \"timestamp\": " + JsonQuote(CurrentLocalTime()) + ",\n"
                        "  \"mode\": \"nway\",\n"
                        "  \"sources\": " + FormatJsonStringArray(sources) + ",\n"
                        "  \"summary\": {\n"
                        "    \"totalItems\": " + std::to_string(total) + ",\n"
                        "    \"different\": " + std::to_string(different) + ",\n"
                        "    \"missing\": " + std::to_string(missing) + "\n"
                        "  },\n"
                        "  \"resultsJson\": \"";
  // The row objects joined by ",\n", so that "[" + resultsJson + "]" is a JSON array, escaped
  // piece by piece straight into the message: escaping works character by character.
  for (size_t i = 0; i < rows.size(); ++i) {
    if (i > 0) message += JsonEscape(",\n");
    message += JsonEscape(BuildRowObject(rows[i]));
  }
  message += "\"\n}\n";
  return message;
}

void ResultsBroadcaster::BroadcastNWayResults(const std::vector<std::string>& sources,
                                              const std::vector<ComparisonResult>& rows, int total, int different,
                                              int missing) {
  if (!channel_) {
    WriteStatusLine("[IPC] Broadcast disabled or no IPC server");
    return;
  }
  lastMessage_ = BuildNWayResultsMessage(sources, rows, total, different, missing);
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
