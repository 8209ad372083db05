/*
 * Writes the snapshot JSON through one lambda that BuildTextAtExactSize runs with a sink to
 * produce BuildResultsSnapshot's text. Rows are written in order, each one carrying its own
 * trailing comma except the last.
 */
#include "cli/results_snapshot.h"

#include "cli/command_helpers.h"
#include "core/exact_size_text.h"
#include "core/json_escape.h"

namespace Tarnwell {
namespace {

template <class Sink>
void WriteSnapshotRow(Sink& sink, const ComparisonResult& row, bool isLast) {
  sink.Append("    {\n      \"path\": ");
  AppendJsonQuoted(sink, row.relativePath);
  sink.Append(",\n      \"status\": ");
  AppendJsonQuoted(sink, row.status);
  sink.Append(",\n      \"existsInCount\": ");
  AppendDecimal(sink, static_cast<int64_t>(row.ExistingCount()));
  // Only the last row omits the comma, which keeps the array valid JSON; the caller passes isLast
  // as i + 1 == rows.size().
  sink.Append(isLast ? "\n    }\n" : "\n    },\n");
}

}  // namespace

std::string BuildResultsSnapshot(const std::vector<std::string>& sources, const std::vector<ComparisonResult>& rows,
                                 int identical, int different, int missing, int64_t timestamp) {
  return BuildTextAtExactSize([&](auto& sink) {
    sink.Append("{\n  \"sources\": ");
    WriteJsonStringArray(sink, sources);
    sink.Append(",\n  \"statistics\": {\n    \"totalItems\": ");
    AppendDecimal(sink, static_cast<int64_t>(rows.size()));
    sink.Append(",\n    \"identical\": ");
    AppendDecimal(sink, identical);
    sink.Append(",\n    \"different\": ");
    AppendDecimal(sink, different);
    sink.Append(",\n    \"missing\": ");
    AppendDecimal(sink, missing);
    sink.Append("\n  },\n  \"results\": [\n");
    // With no rows, an empty line stands between the brackets, giving "results": [, then a blank
    // line, then ].
    if (rows.empty()) sink.Append("\n");
    for (size_t i = 0; i < rows.size(); ++i) WriteSnapshotRow(sink, rows[i], i + 1 == rows.size());
    sink.Append("  ],\n  \"timestamp\": ");
    AppendDecimal(sink, timestamp);
    sink.Append("\n}\n");
  });
}

}  // namespace Tarnwell
