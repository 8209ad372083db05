/*
 * Builds the JSON list of non-identical rows carried by a finished run's collaboration notice.
 */
#include "mainwindow/model/collab_results_text.h"

#include "core/json_escape.h"
#include "mainwindow/model/row_counts.h"

namespace Tarnwell {
namespace {

std::string Entry(const std::string& path, const std::string& status) {
  return "{\"f\":\"" + JsonEscape(path) + "\",\"s\":\"" + JsonEscape(status) + "\"}";
}

}  // namespace

std::string CollaborationResultsText(const std::vector<ComparisonResult>& rows) {
  std::string text = "[";
  size_t entries = 0;
  for (const ComparisonResult& row : rows) {
    if (ClassifyRow(row) == RowClass::Identical) continue;
    if (entries > 0) text += ",";
    text += Entry(row.relativePath, row.status);
    // Identical rows never count, so with 250 rows of which 201 differ, the 200th listed entry is
    // followed by the truncated marker and the loop stops.
    if (++entries == kMaxCollabResultEntries) {
      text += "," + Entry("...", "truncated");
      break;
    }
  }
  return text + "]";
}

}  // namespace Tarnwell
