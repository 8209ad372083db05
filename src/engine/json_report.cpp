// ReportExporter::ExportJson: the JSON report, "version" "2.0".
#include <ctime>

#include "core/json_layout_writer.h"
#include "engine/report_exporter.h"
#include "platform/local_time.h"
#include "records/source_type_names.h"

namespace Tarnwell {
namespace {

void WriteSource(JsonLayoutWriter& json, const SourceLocation& source) {
  json.BeginObject();
  json.String("type", SourceTypeName(source.type));
  json.String("location", source.location);
  json.String("displayName", source.displayName);
  // Owner, repository and branch are written only for the two GitHub source types; other sources
  // carry just type, location and name.
  if (source.type == GITHUB_REPO || source.type == GITHUB_URL) {
    json.String("owner", source.owner);
    json.String("repo", source.repo);
    json.String("branch", source.branch);
  }
  json.End();
}

void WriteSummary(JsonLayoutWriter& json, const ReportSummary& summary) {
  json.BeginObject("summary");
  json.Number("totalFiles", summary.total);
  json.Number("identical", summary.identical);
  json.Number("different", summary.different);
  json.Number("partialExists", summary.partial);
  // The per-source counts are joined by hand and passed as raw JSON: counts 3, 0 and 5 give "[3,
  // 0, 5]", and no counts give "[]".
  std::string perSource = "[";
  for (size_t i = 0; i < summary.onlyInSource.size(); ++i)
    perSource += (i ? ", " : "") + std::to_string(summary.onlyInSource[i]);
  json.Raw("onlyInSource", perSource + "]");
  json.End();
}

// Every instance the row holds; those that exist with their size, time and local path.
void WriteRow(JsonLayoutWriter& json, const ComparisonResult& row) {
  json.BeginObject();
  json.String("path", row.relativePath);
  json.String("status", row.status);
  json.BeginArray("instances");
  for (const FileInstance& instance : row.instances) {
    json.BeginObject();
    json.Number("sourceIndex", instance.sourceIndex);
    json.Bool("exists", instance.exists);
    // An instance absent from its source is written with only its sourceIndex and exists false.
    if (instance.exists) {
      json.Number("size", instance.size);
      json.String("modified", instance.modified);
      json.String("path", instance.absolutePath);
    }
    json.End();
  }
  // End closes the innermost open container: first the instances array, then the row object.
  json.End();
  json.End();
}

}  // namespace

bool ReportExporter::ExportJson(const std::vector<ComparisonResult>& rows, const std::vector<SourceLocation>& sources,
                                const std::string& path) {
  JsonLayoutWriter json;
  json.BeginObject();
  json.String("version", "2.0");
  // Local time with no zone offset in the text.
  json.String("timestamp", FormatLocalTime(std::time(nullptr), "%Y-%m-%dT%H:%M:%S"));
  json.BeginArray("sources");
  for (const SourceLocation& source : sources) WriteSource(json, source);
  json.End();
  // The summary is recomputed from the rows and the source count, so it always matches the results
  // written below it.
  WriteSummary(json, ComputeSummary(rows, sources.size()));
  json.BeginArray("results");
  for (const ComparisonResult& row : rows) WriteRow(json, row);
  json.End();
  json.End();
  // The whole document is built in memory before anything is written; the result is whatever
  // WriteReport returns for that path.
  return WriteReport(path, json.Text());
}

}  // namespace Tarnwell
