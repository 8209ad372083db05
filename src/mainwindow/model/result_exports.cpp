/*
 * Picks the texts and writer of each export format and sorts rows into the folder compare report's
 * categories. CategoriesOfRow classifies one row, SelectReportRows keeps the rows of any ticked
 * category, and the rest build message and notice texts.
 */
#include "mainwindow/model/result_exports.h"

#include "core/json_escape.h"
#include "engine/report_exporter.h"

namespace Tarnwell {

const ExportTexts& ExportTextsOf(ExportFormat format) {
  static const ExportTexts kTexts[] = {
      {"Export Results", "results.csv", "CSV files (*.csv)|*.csv", "Results exported successfully",
       "Could not export to CSV.\n\nCheck that the destination is writable.", &ReportExporter::ExportCsv},
      {"Export to HTML", "report.html", kHtmlWildcard, "HTML report exported successfully",
       "Could not export to HTML.\n\nCheck that the destination is writable.", &ReportExporter::ExportHtml},
      {"Export to JSON", "results.json", "JSON files (*.json)|*.json", "JSON exported successfully",
       "Could not export to JSON.\n\nCheck that the destination is writable.", &ReportExporter::ExportJson},
  };
  // The table follows ExportFormat's order, Csv, Html, Json, so the enum's value indexes it
  // directly.
  return kTexts[static_cast<int>(format)];
}

ReportCategories CategoriesOfRow(const ComparisonResult& row) {
  const size_t present = row.ExistingCount();
  // A row with no instances is never everywhere, so it can only be minor.
  const bool everywhere = !row.instances.empty() && present == row.instances.size();
  bool sizesDiffer = false;
  if (everywhere && present >= 2) {
    // Every instance exists here, so the first one is the first present one; sizes 10, 10, 12 set
    // sizesDiffer.
    for (const FileInstance& instance : row.instances) sizesDiffer |= instance.size != row.instances.front().size;
  }
  ReportCategories categories;
  categories.orphans = present == 1;
  categories.identical = everywhere && !row.contentDifferent && !sizesDiffer;
  categories.minor = row.isMinorDiff;
  // Minor rows never count as differences, but a minor row with matching content and sizes is also
  // identical.
  categories.differences = everywhere && !row.isMinorDiff && (row.contentDifferent || sizesDiffer);
  return categories;
}

std::vector<ComparisonResult> SelectReportRows(const std::vector<ComparisonResult>& rows,
                                               const ReportCategories& ticked) {
  std::vector<ComparisonResult> selected;
  for (const ComparisonResult& row : rows) {
    const ReportCategories is = CategoriesOfRow(row);
    // The categories are or'd, so a row in several ticked categories is still pushed once.
    if ((ticked.orphans && is.orphans) || (ticked.identical && is.identical) || (ticked.minor && is.minor) ||
        (ticked.differences && is.differences)) {
      selected.push_back(row);
    }
  }
  return selected;
}

std::string ReportSavedText(const std::string& path, size_t count) {
  return "Report saved to:\n" + path + "\n\n" + std::to_string(count) + " items included.";
}

std::string FilterUpdatedText(size_t ruleCount, bool haveResults) {
  std::string text = "Filter updated! " + std::to_string(ruleCount) + " patterns configured.";
  // The reminder is added only when rows are shown, since with none there is nothing to re-run.
  if (haveResults) text += "\n\nFilters apply at scan time. Click Compare to re-run with the new filter.";
  return text;
}

std::string FilterChangedMessage(size_t shownRows) {
  // The JSON is built by hand with quoted keys and values; only the row count is left unquoted,
  // giving a number.
  return "{" + JsonQuote("type") + ":" + JsonQuote("FILTER_CHANGED") + "," + JsonQuote("filter") + ":" +
         JsonQuote("pattern") + "," + JsonQuote("value") + ":" + JsonQuote("updated") + "," + JsonQuote("after") +
         ":" + std::to_string(shownRows) + "}";
}

}  // namespace Tarnwell
