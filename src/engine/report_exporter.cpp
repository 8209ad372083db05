/*
 * Writes comparison rows to a CSV file and counts them into a summary. A row's instance at source
 * index i counts only when it exists and lies within the row's instance list. The CSV has one size
 * column and one date column per source, plus one hash column per source when any instance carries
 * a hash.
 */
#include "engine/report_exporter.h"

#include "core/csv_escape.h"
#include "core/logger.h"
#include "platform/atomic_file.h"

namespace Tarnwell {

bool ReportExporter::WriteReport(const std::string& path, const std::string& text) {
  std::string error;
  if (WriteFileAtomically(path, text, &error)) return true;
  Logger::Instance().Error("ReportExporter: failed to write " + path + ": " + error);
  return false;
}

const FileInstance* ReportExporter::ExistingInstance(const ComparisonResult& row, size_t i) {
  return i < row.instances.size() && row.instances[i].exists ? &row.instances[i] : nullptr;
}

ReportSummary ReportExporter::ComputeSummary(const std::vector<ComparisonResult>& rows, size_t sourceCount) {
  ReportSummary summary;
  summary.total = rows.size();
  summary.onlyInSource.assign(sourceCount, 0);
  for (const ComparisonResult& row : rows) {
    size_t present = 0;
    const FileInstance* first = nullptr;
    size_t firstIndex = 0;
    bool sizesEqual = true;
    for (size_t i = 0; i < sourceCount; ++i) {
      const FileInstance* instance = ExistingInstance(row, i);
      if (!instance) continue;
      if (!first) {
        first = instance;
        firstIndex = i;
      } else if (instance->size != first->size) {
        sizesEqual = false;
      }
      ++present;
    }
    // Present in every source: the row is identical only when no content difference was recorded
    // and all sizes match. With three sources, sizes 10, 10 and 12 make it different.
    if (present == sourceCount) {
      if (!row.contentDifferent && sizesEqual)
        ++summary.identical;
      else
        ++summary.different;
    } else if (present == 1) {
      // Only one source holds the file, and firstIndex names that source.
      ++summary.onlyInSource[firstIndex];
    } else {
      // Held by more than one source but not all of them, or by none.
      ++summary.partial;
    }
  }
  return summary;
}

bool ReportExporter::ExportCsv(const std::vector<ComparisonResult>& rows, const std::vector<SourceLocation>& sources,
                               const std::string& path) {
  const size_t n = sources.size();
  // Any non-empty hash in any row turns the hash columns on for every row.
  bool withHashes = false;
  for (const ComparisonResult& row : rows)
    for (const FileInstance& instance : row.instances)
      if (!instance.hash.empty()) withHashes = true;

  std::string text = "Path,Status";
  for (size_t i = 1; i <= n; ++i) {
    std::string number = std::to_string(i);
    text += ",Size (Source " + number + "),Modified (Source " + number + ")";
    if (withHashes) text += ",SHA-256 (Source " + number + ")";
  }
  text += '\n';
  for (const ComparisonResult& row : rows) {
    text += CsvEscape(row.relativePath) + "," + CsvEscape(row.status);
    for (size_t i = 0; i < n; ++i) {
      const FileInstance* instance = ExistingInstance(row, i);
      if (!instance) {
        // Empty cells keep each row's columns in line with the header: two per absent source, or
        // three with hashes.
        text += withHashes ? ",,," : ",,";
        continue;
      }
      text += "," + std::to_string(instance->size) + "," + CsvEscape(instance->modified);
      if (withHashes) text += "," + CsvEscape(instance->hash);
    }
    text += '\n';
  }
  return WriteReport(path, text);
}

}  // namespace Tarnwell
