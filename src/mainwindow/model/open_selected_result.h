#pragma once
#include <string>
#include <vector>

#include "cli/source_copies.h"
#include "records/comparison_result.h"
#include "records/source_location.h"

namespace Tarnwell {

// The offer of the CSV comparison dialog for a table file (Yes, No and Cancel).
extern const char* const kCsvOfferTitle;
extern const char* const kCsvOfferText;

// How the open command shows a row's versions.
enum class ResultViewer {
  Text,      // the N-way viewer on the copies themselves
  CsvOffer,  // ask first: the CSV dialog on the first two copies, or the text viewer
  PdfText,   // the N-way viewer on the versions' extracted text
};

// What the open command shows, gathered from its copy of the row before its first dialog.
struct OpenSelectedResultPlan {
  ComparisonResult row;
  std::vector<std::string> paths;   // one local copy per source; empty where there is none
  std::vector<std::string> labels;  // each source's display name
  std::vector<bool> inLocalFolders;  // per source: the copy is the file in a local folder itself
  ResultViewer viewer = ResultViewer::Text;
};

// The text from the last "." of the whole relative path (folders included) to its end, in
// ASCII lower case; empty without a ".". "data.CSV" gives ".csv", "build.2/readme" ".2/readme".
std::string RowExtensionOf(const std::string& relativePath);

// The viewer for the extension: a table (".csv", ".tsv") is offered to the CSV dialog only
// when the first two sources both have a copy.
ResultViewer ViewerFor(const std::string& extension, const std::vector<std::string>& paths);

// One copy per source of sources (ResolveLocalCopy, fetched through providers), the labels
// and the viewer.
OpenSelectedResultPlan PlanOpenSelectedResult(const ComparisonResult& row, const std::vector<SourceLocation>& sources,
                                              SourceCopies& providers);

// The viewer's file name for a PDF's extracted text: the relative path and " [PDF text]".
std::string PdfTextFileName(const std::string& relativePath);

}  // namespace Tarnwell
