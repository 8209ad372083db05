#pragma once
#include <string>
#include <vector>

#include "records/comparison_result.h"
#include "records/source_location.h"

namespace Tarnwell {

// The three exports of a run's rows: one behaviour, three sets of texts and one writer each.
enum class ExportFormat { Csv, Html, Json };

struct ExportTexts {
  const char* dialogTitle;
  const char* defaultFileName;
  const char* wildcard;
  const char* successText;
  const char* failureText;
  // Writes every row to path; false when the file could not be written.
  bool (*write)(const std::vector<ComparisonResult>& rows, const std::vector<SourceLocation>& sources,
                const std::string& path);
};

const ExportTexts& ExportTextsOf(ExportFormat format);

inline constexpr const char* kNoResultsToExportText = "No results to export";
inline constexpr const char* kNoResultsToExportTitle = "Info";
inline constexpr const char* kExportSucceededTitle = "Success";
inline constexpr const char* kExportFailedTitle = "Export Failed";

// Which kinds of rows the folder compare report takes; all of them unless the user unticks some.
struct ReportCategories {
  bool differences = true;
  bool identical = true;
  bool orphans = true;
  bool minor = true;
};

// The categories a row falls into: present in exactly one source (orphan); in every source with
// equal sizes and no content difference (identical); marked minor; in every source and not minor
// with a content difference or a size unlike the first present one (different). A row present
// in some but not all of several sources is none of them unless it is minor.
ReportCategories CategoriesOfRow(const ComparisonResult& row);

// The rows of a category that is ticked, in row order, each once.
std::vector<ComparisonResult> SelectReportRows(const std::vector<ComparisonResult>& rows,
                                               const ReportCategories& ticked);

// "Report saved to:\n<path>\n\n<count> items included."
std::string ReportSavedText(const std::string& path, size_t count);

inline constexpr const char* kReportDialogTitle = "Folder Compare Report";
inline constexpr const char* kNoReportResultsTitle = "No Results";
inline constexpr const char* kNoReportResultsText = "No comparison results to report.\n\nRun a comparison first.";
inline constexpr const char* kNothingToReportTitle = "Nothing to Report";
inline constexpr const char* kNothingToReportText = "No results match the selected filters.";
inline constexpr const char* kSaveReportTitle = "Save Folder Compare Report";
inline constexpr const char* kReportFileName = "folder_compare_report.html";
inline constexpr const char* kHtmlWildcard = "HTML files (*.html)|*.html";
inline constexpr const char* kReportFailedText = "Could not write report file.\n\nCheck that the destination is writable.";
inline constexpr const char* kReportSavedTitle = "Report Saved";

// "Filter updated! N patterns configured.", and when there are rows the reminder that the
// filters act at the next scan.
std::string FilterUpdatedText(size_t ruleCount, bool haveResults);
// The collaboration notice of a filter edit, with the number of shown rows after it.
std::string FilterChangedMessage(size_t shownRows);

inline constexpr const char* kFiltersTitle = "Filters";

}  // namespace Tarnwell
