/*
 * Writes the N-way COMPARISON_RESULTS JSON through a sink template, so one writer can either fill
 * a string built at its exact size or only count bytes. BroadcastNWayResults reports each step on
 * standard error. With a running server it builds the document, keeps it as lastMessage_ and
 * writes it to the channel's server half. Without one it only computes the size.
 */
#include "cli/results_broadcaster.h"

#include <cstdio>

#include "cli/command_helpers.h"
#include "cli/results_ipc_channel.h"
#include "core/exact_size_text.h"
#include "core/json_escape.h"
#include "platform/local_time.h"

namespace Tarnwell {
namespace {

// Appends the newline before a single fputs so each status line goes out in one call, and flushes
// so the line appears at once.
void WriteStatusLine(const std::string& line) {
  std::string text = line + "\n";
  std::fputs(text.c_str(), stderr);
  std::fflush(stderr);
}

template <class Sink>
void WriteRowObject(Sink& sink, const ComparisonResult& row) {
  sink.Append("{\n  \"filename\": ");
  AppendJsonQuoted(sink, row.relativePath);
  sink.Append(row.contentDifferent ? ",\n  \"contentDifferent\": true" : ",\n  \"contentDifferent\": false");
  sink.Append(",\n  \"existsCount\": ");
  AppendDecimal(sink, static_cast<int64_t>(row.ExistingCount()));
  sink.Append("\n}");
}

// The COMPARISON_RESULTS document (ResultsBroadcaster::BuildNWayResultsMessage).
template <class Sink>
void WriteNWayResults(Sink& sink, const std::string& timestamp, const std::vector<std::string>& sources,
                      const std::vector<ComparisonResult>& rows, int total, int different, int missing) {
  sink.Append("{\n  \"type\": \"COMPARISON_RESULTS\",\n  \"timestamp\": ");
  AppendJsonQuoted(sink, timestamp);
  sink.Append(",\n  \"mode\": \"nway\",\n  \"sources\": ");
  WriteJsonStringArray(sink, sources);
  sink.Append(",\n  \"summary\": {\n    \"totalItems\": ");
  AppendDecimal(sink, total);
  sink.Append(",\n    \"different\": ");
  AppendDecimal(sink, different);
  sink.Append(",\n    \"missing\": ");
  AppendDecimal(sink, missing);
  // resultsJson is a JSON string whose content is itself JSON: the row objects below are escaped
  // as they are written, so their quotes and newlines become escape sequences inside this one
  // string value.
  sink.Append("\n  },\n  \"resultsJson\": \"");
  // The row objects joined by ",\n", so that "[" + resultsJson + "]" is a JSON array.
  JsonEscapingSink resultsJson(sink);
  for (size_t i = 0; i < rows.size(); ++i) {
    if (i > 0) resultsJson.Append(",\n");
    WriteRowObject(resultsJson, rows[i]);
  }
  sink.Append("\"\n}\n");
}

}  // namespace

std::string ResultsBroadcaster::BuildNWayResultsMessage(const std::vector<std::string>& sources,
                                                        const std::vector<ComparisonResult>& rows, int total,
                                                        int different, int missing) {
  const std::string timestamp = CurrentLocalTime();
  return BuildTextAtExactSize(
      [&](auto& sink) { WriteNWayResults(sink, timestamp, sources, rows, total, different, missing); });
}

void ResultsBroadcaster::BroadcastNWayResults(const std::vector<std::string>& sources,
                                              const std::vector<ComparisonResult>& rows, int total, int different,
                                              int missing) {
  // A null channel returns before the swap below, so LastMessage still returns the previously
  // built document.
  if (!channel_) {
    WriteStatusLine("[IPC] Broadcast disabled or no IPC server");
    return;
  }
  std::string().swap(lastMessage_);  // the old document goes before the new one is built
  if (!channel_->IsServerRunning()) {
    // Nobody to send it to: only its size is reported, so the document is not built.
    const std::string timestamp = CurrentLocalTime();
    TextSizeCounter size;
    WriteNWayResults(size, timestamp, sources, rows, total, different, missing);
    WriteStatusLine("[IPC] Broadcasting N-way results (" + std::to_string(size.Size()) + " bytes)...");
    WriteStatusLine("[IPC] Error: IPC server not running");
    return;
  }
  // The document takes its timestamp inside BuildNWayResultsMessage, and the size printed next is
  // the byte count of exactly the text that is written.
  lastMessage_ = BuildNWayResultsMessage(sources, rows, total, different, missing);
  WriteStatusLine("[IPC] Broadcasting N-way results (" + std::to_string(lastMessage_.size()) + " bytes)...");
  // A failed write is only reported, and lastMessage_ keeps the document either way.
  if (channel_->ServerWrite(lastMessage_)) {
    WriteStatusLine("[IPC] Results broadcast successfully");
  } else {
    WriteStatusLine("[IPC] Failed to broadcast N-way results");
  }
}

}  // namespace Tarnwell
