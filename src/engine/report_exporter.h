#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "records/comparison_result.h"
#include "records/source_location.h"

namespace Tarnwell {

// The counts of a report's summary.
struct ReportSummary {
  uint64_t total = 0;
  uint64_t identical = 0;  // in every source, not content-different, all sizes equal
  uint64_t different = 0;  // in every source, content-different or sizes differ
  uint64_t partial = 0;    // in no source, or in more than one but not all
  std::vector<uint64_t> onlyInSource;  // per source: rows present in exactly that one
};

// Writes the rows of a finished N-way comparison as a CSV, HTML or JSON report. Each call
// builds the whole file and replaces path atomically (temp name + rename, every write
// checked). False, with "ReportExporter: failed to write <path>" logged, when the file
// cannot be written; the old file then stays as it was. Rows with fewer instances than
// sources count the missing ones as absent.
class ReportExporter {
 public:
  // "Path,Status", then per source "Size (Source i)", "Modified (Source i)" and, when any
  // instance holds a digest, "SHA-256 (Source i)"; one line per row, fields quoted as RFC
  // 4180 asks.
  static bool ExportCsv(const std::vector<ComparisonResult>& rows, const std::vector<SourceLocation>& sources,
                        const std::string& path);

  // A self-contained page "Tarnwell - N-Way Comparison Report" with the summary, the
  // sources and one table row per comparison row (class identical, different or partial).
  static bool ExportHtml(const std::vector<ComparisonResult>& rows, const std::vector<SourceLocation>& sources,
                         const std::string& path);

  // A JSON document, "version" "2.0", with the sources, the summary and every row's
  // instances (digests and content flags are not written).
  static bool ExportJson(const std::vector<ComparisonResult>& rows, const std::vector<SourceLocation>& sources,
                         const std::string& path);

  // The summary counts of rows over sourceCount sources.
  static ReportSummary ComputeSummary(const std::vector<ComparisonResult>& rows, size_t sourceCount);

 private:
  // Replaces path with text; logs and returns false on failure.
  static bool WriteReport(const std::string& path, const std::string& text);
  // The row's instance at source index i when it exists; null when absent or missing.
  static const FileInstance* ExistingInstance(const ComparisonResult& row, size_t i);

  static std::string HtmlHeader(const std::string& title);
  static std::string HtmlSummary(const ReportSummary& summary, const std::vector<SourceLocation>& sources);
  static std::string HtmlResultsTable(const std::vector<ComparisonResult>& rows, size_t sourceCount);
};

}  // namespace Tarnwell
