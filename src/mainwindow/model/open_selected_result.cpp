/*
 * Plans how the open command shows a selected row: one resolved local copy, label and local-folder
 * flag per source, and a viewer chosen from the row's extension. It also holds the CSV offer text
 * and the file name used for a PDF's extracted text.
 */
#include "mainwindow/model/open_selected_result.h"

#include "mainwindow/model/resolve_local_copy.h"
#include "platform/ascii_text.h"

namespace Tarnwell {

const char* const kCsvOfferTitle = "CSV File Detected";
const char* const kCsvOfferText =
    "This appears to be a CSV/TSV file. Would you like to use the specialized CSV comparison viewer?\n\n"
    "CSV viewer features:\n"
    "- Side-by-side table view\n"
    "- Cell-level difference highlighting\n"
    "- Column alignment by headers\n"
    "- Numeric tolerance comparison\n\n"
    "Choose 'Yes' for CSV viewer or 'No' for text diff.";

std::string RowExtensionOf(const std::string& relativePath) {
  const size_t dot = relativePath.rfind('.');
  return dot == std::string::npos ? std::string() : AsciiLower(relativePath.substr(dot));
}

ResultViewer ViewerFor(const std::string& extension, const std::vector<std::string>& paths) {
  if (extension == ".pdf") return ResultViewer::PdfText;
  const bool table = extension == ".csv" || extension == ".tsv";
  // Only positions 0 and 1 are checked, as the CSV dialog takes the first two copies: copies at 0
  // and 2 but none at 1 give Text.
  if (table && paths.size() >= 2 && !paths[0].empty() && !paths[1].empty()) return ResultViewer::CsvOffer;
  return ResultViewer::Text;
}

OpenSelectedResultPlan PlanOpenSelectedResult(const ComparisonResult& row, const std::vector<SourceLocation>& sources,
                                              SourceCopies& providers) {
  OpenSelectedResultPlan plan;
  plan.row = row;
  // Every vector of the plan gets one entry per source, including an empty path where
  // ResolveLocalCopy finds no copy.
  for (size_t position = 0; position < sources.size(); ++position) {
    plan.paths.push_back(ResolveLocalCopy(row, position, providers));
    plan.labels.push_back(sources[position].displayName);
    plan.inLocalFolders.push_back(sources[position].type == LOCAL_PATH);
  }
  plan.viewer = ViewerFor(RowExtensionOf(row.relativePath), plan.paths);
  return plan;
}

std::string PdfTextFileName(const std::string& relativePath) { return relativePath + " [PDF text]"; }

}  // namespace Tarnwell
