#include <string>
#include <vector>

#include "cli/automation_state.h"
#include "cli/command_helpers.h"
#include "cli/command_processor.h"
#include "engine/report_exporter.h"
#include "platform/ascii_text.h"
#include "platform/atomic_file.h"

namespace Tarnwell {
namespace {

// One three-line block per content-different row. It names the files that differ, not how:
// no tool can apply it.
std::string ChangeListPatch(const std::vector<ComparisonResult>& rows) {
  std::string text;
  for (const ComparisonResult& row : rows) {
    if (!row.contentDifferent) continue;
    text += "--- " + row.relativePath + "\n";
    text += "+++ " + row.relativePath + "\n";
    text += "@@ -1 +1 @@ " + row.status + "\n";
  }
  return text;
}

}  // namespace

CommandResult CommandProcessor::HandleExport(const std::vector<std::string>& words) {
  if (words.size() < 3) return OutputFailure("Usage: export csv|html|json|patch <output-file>\n");
  const std::string format = AsciiLower(words[1]);
  const std::string& path = words[2];

  std::vector<ComparisonResult> rows = state_->GetResults();
  if (rows.empty()) return OutputFailure("No results to export. Run a comparison first.\n");
  std::vector<SourceLocation> sources = state_->GetLocations();

  bool written = false;
  if (format == "csv")
    written = ReportExporter::ExportCsv(rows, sources, path);
  else if (format == "html")
    written = ReportExporter::ExportHtml(rows, sources, path);
  else if (format == "json")
    written = ReportExporter::ExportJson(rows, sources, path);
  else if (format == "patch")
    written = WriteFileAtomically(path, ChangeListPatch(rows));
  else
    return OutputFailure("Unknown format: " + format + ". Use: csv|html|json|patch\n");

  if (!written) return OutputFailure("Error: Failed to write " + path + "\n");
  return SuccessResult("Exported " + std::to_string(rows.size()) + " results to " + path + "\n");
}

}  // namespace Tarnwell
